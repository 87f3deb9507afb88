#pragma once
// The controller of the Clock Switching page: the two clock combo boxes and
// the picture that follows them.

#include "Tsy_ClockSwitchingDlgUI.h"
#include "pages/apps/Tsy_AppPageGui.h"
#include "pages/apps/Tsy_ClockSwitchingDlg.h"

class Tsy_ClockSwitchingDlgGui : public Tsy_AppPageGuiOf<Tsy_ClockSwitchingDlg, Tsy_ClockSwitchingDlgUI_Imp> {
    Q_OBJECT
public:
    Tsy_ClockSwitchingDlgGui(Tsy_ClockSwitchingDlg* page, QWidget* parent);

    void widgetsToData() override;

public slots:
    void OnComboDCM1(const QString& text) { clockChosen(1, text); }
    void OnComboDCM2(const QString& text) { clockChosen(2, text); }

protected:
    void setUpForm() override;
    void fillForm() override;

private:
    void clockChosen(int inst, const QString& text);
    void showPictures();
};
