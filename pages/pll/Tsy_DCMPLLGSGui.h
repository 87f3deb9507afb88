#pragma once
// PLL General Setup in the wizard window: copies between the form and the
// page's settings, fills the lists, and hands every change of the form to
// the page's rules. Built only when the wizard shows its pages.

#include "gui/Gq_WizardPage.h"

#include <QPointer>

class QWidget;
class Tsy_DCMPLLGS;
class Tsy_DCMPLLGSWidget_Imp;

class Tsy_DCMPLLGSGui : public Gq_WizardPage {
    Q_OBJECT
public:
    Tsy_DCMPLLGSGui(Tsy_DCMPLLGS* page, QWidget* parent);
    ~Tsy_DCMPLLGSGui() override;

    void onActive() override;
    void onCancel() override;
    bool onBack() override;
    bool onNext() override;
    void onMoreInfo() override;
    void onAdvanced() override;
    void dataToWidgets() override { ApplyToGui(); }
    void widgetsToData() override { ReadFromGui(); }

    // The form into the page's settings, and back.
    void ReadFromGui();
    void ApplyToGui();
    // The lists of the form from the block's attribute definitions.
    void FillChoiceLists();
    void FillFeedbackChoices();

    Tsy_DCMPLLGSWidget_Imp* form() const;
    Tsy_DCMPLLGS* page() const { return page_; }

public slots:
    void onPaint();
    void init();
    void OnComboBoxCLKINSEL();
    void OnComboBoxFbSource();
    void OnComboBoxBandwidth();
    void OnCheckBoxPins();
    void OnCheckBoxCLKIN1buffer();
    void OnCheckBoxCLKIN2buffer();

protected:
    QWidget* buildPageWidget() override;

private:
    // ApplyToGui's steps.
    void applyInputs();
    void applyLoop();
    void applyPins();

    Tsy_DCMPLLGS* page_;
    QPointer<Tsy_DCMPLLGSWidget_Imp> form_;
    // The form-writing guard: slots do nothing while it is set.
    bool updating_ = false;
    // What the spin boxes were given: a stored M or D outside their range
    // stays as it is unless the designer changes the box.
    int shownMultiply_ = 0;
    int shownDivide_ = 0;
};
