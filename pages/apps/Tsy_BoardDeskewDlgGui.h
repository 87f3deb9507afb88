#pragma once
// The controller of the Board Deskew page: copies between the form and the
// page's choices, and redraws the picture as they change.

#include "gui/Gq_WizardPage.h"

class QWidget;
class Tsy_BoardDeskewDlg;
class Tsy_BoardDeskewDlgUI_Imp;

class Tsy_BoardDeskewDlgGui : public Gq_WizardPage {
    Q_OBJECT
public:
    Tsy_BoardDeskewDlgGui(Tsy_BoardDeskewDlg* page, QWidget* parent);
    ~Tsy_BoardDeskewDlgGui() override;

    Tsy_BoardDeskewDlgUI_Imp* form() const;

    void onActive() override;
    void dataToWidgets() override;
    void widgetsToData() override;
    bool onNext() override;
    bool onBack() override;
    void onMoreInfo() override;

public slots:
    void OnRadioDCM1clk0() { changed(); }
    void OnRadioDCM1clk2x() { changed(); }
    void OnRadioDCM1clk180() { changed(); }
    void OnRadioDCM1inversion() { changed(); }
    void OnRadioDCM2clk0() { changed(); }
    void OnRadioDCM2clk2x() { changed(); }
    void OnRadioDDRinit0() { changed(); }
    void OnRadioDDRinit1() { changed(); }
    void OnRadioDDRoppositeEdge() { changed(); }
    void OnRadioDDRsameEdge() { changed(); }
    void OnRadioDDRasyncReset() { changed(); }
    void OnRadioDDRsyncReset() { changed(); }
    void OnCheckODDR() { changed(); }
    void OnComboDDR(const QString&) { changed(); }

protected:
    QWidget* buildPageWidget() override;

private:
    void connectForm();
    // A choice changed: read it, and show what follows from it.
    void changed();
    void showPictures();

    Tsy_BoardDeskewDlg* page_;
    Tsy_BoardDeskewDlgUI_Imp* form_ = nullptr;
    bool writing_ = false;
};
