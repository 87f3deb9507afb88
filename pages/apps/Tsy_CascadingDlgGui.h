#pragma once
// The controller of the Cascading page: the cascading clock's combo box and
// the picture that follows it.

#include "gui/Gq_WizardPage.h"

class QWidget;
class Tsy_CascadingDlg;
class Tsy_CascadingDlgUI_Imp;

class Tsy_CascadingDlgGui : public Gq_WizardPage {
    Q_OBJECT
public:
    Tsy_CascadingDlgGui(Tsy_CascadingDlg* page, QWidget* parent);
    ~Tsy_CascadingDlgGui() override;

    Tsy_CascadingDlgUI_Imp* form() const;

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
    void showPictures();

    Tsy_CascadingDlg* page_;
    Tsy_CascadingDlgUI_Imp* form_ = nullptr;
    bool writing_ = false;
};
