#pragma once
// The controller of the Clock Forwarding page: copies between the form and
// the page's choices, lays the form out for the page's mode and redraws the
// picture as the choices change.

#include "Tsy_ClockFwdDlgUI.h"
#include "pages/apps/Tsy_AppPageGui.h"
#include "pages/apps/Tsy_ClockFwdDlg.h"

class Tsy_ClockFwdDlgGui : public Tsy_AppPageGuiOf<Tsy_ClockFwdDlg, Tsy_ClockFwdDlgUI_Imp, Tsy_DdrPageGui> {
    Q_OBJECT
public:
    Tsy_ClockFwdDlgGui(Tsy_ClockFwdDlg* page, QWidget* parent);

    void widgetsToData() override;

public slots:
    void OnComboClk(const QString&) { choiceChanged(); }
    void OnRadioDCM1clkfx() { choiceChanged(); }

protected:
    void setUpForm() override;
    void fillForm() override;

private:
    void layOut();
    void showPictures();
};
