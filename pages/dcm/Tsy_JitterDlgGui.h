#pragma once
// The controller of the Clock Frequency Synthesizer page: copies between the
// form and the page's settings and reacts to the form's buttons.

#include "gui/Gq_WizardPage.h"

class QLabel;
class QPushButton;
class QWidget;
class Tsy_JitterDlg;
class Tsy_JitterDlgUI;

class Tsy_JitterDlgGui : public Gq_WizardPage {
    Q_OBJECT
public:
    Tsy_JitterDlgGui(Tsy_JitterDlg* page, QWidget* parent);
    ~Tsy_JitterDlgGui() override;

    Tsy_JitterDlgUI* form() const;

    void onActive() override;
    void dataToWidgets() override;
    void widgetsToData() override;
    bool onNext() override;
    bool onBack() override;
    void onMoreInfo() override;

public slots:
    void OnRadioInputType();
    void OnRadioFoutMhzUnits();
    void OnRadioFoutNsUnits();
    void OnButtonCalculate();
    void OnButtonUseSuggestion();

protected:
    QWidget* buildPageWidget() override;

private:
    void readTexts();
    void changeUnits(int units);
    void showResults();
    void makeSuggestionRow();
    void showSuggestion();

    Tsy_JitterDlg* page_;
    Tsy_JitterDlgUI* form_ = nullptr;
    QLabel* suggestion_ = nullptr;
    QPushButton* useSuggestion_ = nullptr;
    // Set while the controller writes the form, so its own changes do not
    // come back as user actions.
    bool writing_ = false;
};
