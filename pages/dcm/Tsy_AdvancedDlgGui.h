#pragma once
// The Advanced dialog of General Setup. It works on a copy of the page's less
// common settings; only OK hands them back.

#include "gui/Gq_Dialog.h"
#include "pages/dcm/Tsy_DCMgenSetup.h"

class Tsy_AdvancedDlgUI;

class Tsy_AdvancedDlgGui : public Gq_Dialog {
    Q_OBJECT
public:
    Tsy_AdvancedDlgGui(Tsy_DCMgenSetup* page, QWidget* parent = nullptr);
    ~Tsy_AdvancedDlgGui() override;

    // Takes the page's copy of its settings and shows it.
    void LoadFromPage();
    // Hands the settings to the page; true when the input divider or the
    // performance mode changed, so the page's frequency figures are stale.
    bool StoreToPage() const;

    Tsy_AdvancedDlgUI* form() const { return form_; }

public slots:
    void onOk();
    void onCancel();
    void onMoreInfo();

private:
    void readWidgets();
    void writeWidgets();

    Tsy_DCMgenSetup* page_;
    Tsy_AdvancedDlgUI* form_;
    Tsy_DCMgenSetup::AdvancedChoices choices_;
};
