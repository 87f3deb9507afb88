#pragma once
// The controller of the Clock Forwarding page: copies between the form and
// the page's choices, lays the form out for the page's mode and redraws the
// picture as the choices change.

#include "gui/Gq_WizardPage.h"

class QWidget;
class Tsy_ClockFwdDlg;
class Tsy_ClockFwdDlgUI_Imp;

class Tsy_ClockFwdDlgGui : public Gq_WizardPage {
    Q_OBJECT
public:
    Tsy_ClockFwdDlgGui(Tsy_ClockFwdDlg* page, QWidget* parent);
    ~Tsy_ClockFwdDlgGui() override;

    Tsy_ClockFwdDlgUI_Imp* form() const;

    void onActive() override;
    void dataToWidgets() override;
    void widgetsToData() override;
    bool onNext() override;
    bool onBack() override;
    void onMoreInfo() override;

public slots:
    void OnComboClk(const QString&) { changed(); }
    void OnComboDDR(const QString&) { changed(); }
    void OnRadioDCM1clk0() { changed(); }
    void OnRadioDCM1clk2x() { changed(); }
    void OnRadioDCM1clkfx() { changed(); }
    void OnRadioDCM1clk180() { changed(); }
    void OnRadioDCM1inversion() { changed(); }
    void OnCheckODDR() { changed(); }
    void OnRadioDDRinit0() { changed(); }
    void OnRadioDDRinit1() { changed(); }
    void OnRadioDDRoppositeEdge() { changed(); }
    void OnRadioDDRsameEdge() { changed(); }
    void OnRadioDDRasyncReset() { changed(); }
    void OnRadioDDRsyncReset() { changed(); }

protected:
    QWidget* buildPageWidget() override;

private:
    void connectForm();
    void changed();
    void layOut();
    void showPictures();

    Tsy_ClockFwdDlg* page_;
    Tsy_ClockFwdDlgUI_Imp* form_ = nullptr;
    bool writing_ = false;
};
