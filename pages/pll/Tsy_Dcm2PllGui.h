#pragma once
// The controller of the DCM-to-PLL page: the filtered output's combo box and
// the picture that follows it.

#include "gui/Gq_WizardPage.h"

class QWidget;
class Tsy_Dcm2Pll;
class Tsy_Dcm2PllUI_Imp;

class Tsy_Dcm2PllGui : public Gq_WizardPage {
    Q_OBJECT
public:
    Tsy_Dcm2PllGui(Tsy_Dcm2Pll* page, QWidget* parent);
    ~Tsy_Dcm2PllGui() override;

    // The form, built on first use.
    Tsy_Dcm2PllUI_Imp* form() const;

    void onActive() override;
    void dataToWidgets() override;
    void widgetsToData() override;
    bool onNext() override;
    bool onBack() override;
    void onMoreInfo() override;

public slots:
    void OnComboClk(const QString& text);

protected:
    QWidget* buildPageWidget() override;

private:
    void showPicture();

    Tsy_Dcm2Pll* page_;
    Tsy_Dcm2PllUI_Imp* form_ = nullptr;
    bool writing_ = false;
};
