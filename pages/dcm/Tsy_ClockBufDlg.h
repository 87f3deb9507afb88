#pragma once
// The Clock Buffers page: which global clock buffer (or other clock routing)
// each selected output of the DCM, PLL or PMCD drives. Its rules live in its
// rows model, which batch runs use directly and the controller shows.

#include "pages/dcm/Tsy_ClockBufRows.h"
#include "wizard/Tsy_DCMwizPage.h"

#include <memory>

class Tsy_ClockBufDlg : public Tsy_DCMwizPage {
public:
    Tsy_ClockBufDlg(Tsy_DCMwiz* wizard, int instNum);
    ~Tsy_ClockBufDlg() override;

    // Batch: loads the buffer rows from the block, fills in the default
    // buffers and stores with the checks of Next.
    bool ApplySilently() override;
    // The same operation as GetGui under its second name.
    virtual Gq_WizardPage* GetGuiPage() { return GetGui(); }

    // The rows model, made on first use: its rows are read from the design
    // as it is then.
    Tsy_ClockBufRows& Rows();

private:
    std::unique_ptr<Gq_WizardPage> MakeController(QWidget* parent) override;

    std::unique_ptr<Tsy_ClockBufRows> rows_;
};
