#pragma once
// The controller of the Board Deskew page: copies between the form and the
// page's choices, and redraws the picture as they change.

#include "Tsy_BoardDeskewDlgUI.h"
#include "pages/apps/Tsy_AppPageGui.h"
#include "pages/apps/Tsy_BoardDeskewDlg.h"

class Tsy_BoardDeskewDlgGui : public Tsy_AppPageGuiOf<Tsy_BoardDeskewDlg, Tsy_BoardDeskewDlgUI_Imp, Tsy_DdrPageGui> {
    Q_OBJECT
public:
    Tsy_BoardDeskewDlgGui(Tsy_BoardDeskewDlg* page, QWidget* parent);

    void widgetsToData() override;

public slots:
    void OnRadioDCM2clk0() { choiceChanged(); }
    void OnRadioDCM2clk2x() { choiceChanged(); }

protected:
    void setUpForm() override;
    void fillForm() override;
    void settleChoice() override;

private:
    void showPictures();
};
