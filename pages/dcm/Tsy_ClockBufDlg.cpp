#include "pages/dcm/Tsy_ClockBufDlg.h"

#include "wizard/Tsy_DCMwiz.h"

Tsy_ClockBufDlg::Tsy_ClockBufDlg(Tsy_DCMwiz* wizard, int instNum) : Tsy_DCMwizPage(wizard, instNum) {}

Tsy_ClockBufDlg::~Tsy_ClockBufDlg()
{
    DestroyController();
}

Tsy_ClockBufRows& Tsy_ClockBufDlg::Rows()
{
    if (!rows_)
        rows_ = std::make_unique<Tsy_ClockBufRows>(this, GetInstNum());
    return *rows_;
}

bool Tsy_ClockBufDlg::ApplySilently()
{
    if (GetDCMWiz())
        GetDCMWiz()->SetBatch(true);
    Tsy_ClockBufRows& rows = Rows();
    rows.SetBatch(true);
    rows.SetNamePrefix();
    rows.LoadFromBlock();
    rows.RefreshRows(true);
    // A batch run goes on to Finish: it must meet the same checks as Next.
    return rows.StoreToBlock(true);
}
