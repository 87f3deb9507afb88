#pragma once
// The controller of the Cascading page: the cascading clock's combo box and
// the picture that follows it.

#include "Tsy_CascadingDlgUI.h"
#include "pages/apps/Tsy_AppPageGui.h"
#include "pages/apps/Tsy_CascadingDlg.h"

class Tsy_CascadingDlgGui : public Tsy_AppPageGuiOf<Tsy_CascadingDlg, Tsy_CascadingDlgUI_Imp> {
    Q_OBJECT
public:
    Tsy_CascadingDlgGui(Tsy_CascadingDlg* page, QWidget* parent);

    void widgetsToData() override;

public slots:
    void OnComboClk(const QString& text);

protected:
    void setUpForm() override;
    void fillForm() override;

private:
    void showPictures();
};
