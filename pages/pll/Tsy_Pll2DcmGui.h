#pragma once
// The controller of the PLL-to-DCM page: the PLL output's combo box and
// the picture that follows it.

#include "gui/Gq_WizardPage.h"

class QWidget;
class Tsy_Pll2Dcm;
class Tsy_Pll2DcmUI_Imp;

class Tsy_Pll2DcmGui : public Gq_WizardPage {
    Q_OBJECT
public:
    Tsy_Pll2DcmGui(Tsy_Pll2Dcm* page, QWidget* parent);
    ~Tsy_Pll2DcmGui() override;

    // The form, built on first use.
    Tsy_Pll2DcmUI_Imp* form() const;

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

    Tsy_Pll2Dcm* page_;
    Tsy_Pll2DcmUI_Imp* form_ = nullptr;
    bool writing_ = false;
};
