#pragma once
// The controller of the Clock Switching page: the two clock combo boxes and
// the picture that follows them.

#include "gui/Gq_WizardPage.h"

class QWidget;
class Tsy_ClockSwitchingDlg;
class Tsy_ClockSwitchingDlgUI_Imp;

class Tsy_ClockSwitchingDlgGui : public Gq_WizardPage {
    Q_OBJECT
public:
    Tsy_ClockSwitchingDlgGui(Tsy_ClockSwitchingDlg* page, QWidget* parent);
    ~Tsy_ClockSwitchingDlgGui() override;

    Tsy_ClockSwitchingDlgUI_Imp* form() const;

    void onActive() override;
    void dataToWidgets() override;
    void widgetsToData() override;
    bool onNext() override;
    bool onBack() override;
    void onMoreInfo() override;

public slots:
    void OnComboDCM1(const QString& text);
    void OnComboDCM2(const QString& text);

protected:
    QWidget* buildPageWidget() override;

private:
    void showPictures();

    Tsy_ClockSwitchingDlg* page_;
    Tsy_ClockSwitchingDlgUI_Imp* form_ = nullptr;
    bool writing_ = false;
};
