#pragma once
// The Phase-Matched Clock Divider page in the wizard window: copies between
// the form and the page's settings and passes the form's events to the
// page's rules.

#include "gui/Gq_WizardPage.h"

#include <QPointer>

class QWidget;
class Tsy_PmcdDlg;
class Tsy_PmcdDlgUI_Imp;

class Tsy_PmcdDlgGui : public Gq_WizardPage {
    Q_OBJECT
public:
    Tsy_PmcdDlgGui(Tsy_PmcdDlg* page, QWidget* parent);
    ~Tsy_PmcdDlgGui() override;

    void onActive() override;
    void dataToWidgets() override { ApplyToGui(); }
    void widgetsToData() override { ReadFromGui(); }
    bool onNext() override;
    bool onBack() override;
    void onMoreInfo() override;

    void ReadFromGui();
    void ApplyToGui();

    Tsy_PmcdDlgUI_Imp* form() const;
    Tsy_PmcdDlg* page() const { return page_; }

public slots:
    void OnRadioSingle();
    void OnRadioParallel();
    void OnComboPmcd1ClkA(const QString& clock);
    void OnComboPmcd1ClkB(const QString& clock);
    void OnComboPmcd1ClkC(const QString& clock);
    void OnComboPmcd1ClkD(const QString& clock);
    void OnComboPmcd2ClkA(const QString& clock);
    void OnComboPmcd2ClkB(const QString& clock);
    void OnComboPmcd2ClkC(const QString& clock);
    void OnComboPmcd2ClkD(const QString& clock);
    // An input or output box was ticked or cleared.
    void OnCheckPin();

protected:
    QWidget* buildPageWidget() override;

private:
    void connectForm();
    void changed();
    void applyPmcd(int pmcd);

    Tsy_PmcdDlg* page_;
    QPointer<Tsy_PmcdDlgUI_Imp> form_;
    bool updating_ = false;
};
