// The Clock Buffers page and its buffer editor with a PLL as the source:
// the rows the PLL's outputs give in each mode, the records written on its
// output pins, the CLKOUTDCM outputs General Setup fixed to local routing,
// and the editor naming the PLL's pins.

#include "pages/dcm/Tsy_BufferEdit.h"
#include "pages/dcm/Tsy_ClockBufDlg.h"
#include "pages/dcm/Tsy_ClockBufRows.h"
#include "support/PllDesigns.h"
#include "support/TestDesign.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

class PllBuffers {
public:
    explicit PllBuffers(const std::string& recipe, bool batch = true) : d("dcm_pll", "t5da1-1", batch)
    {
        d.MarkLoaded();
        d.Instantiate();
        pll = SetUpPll(d.Wizard(), recipe);
        // Only the records General Setup and this page write.
        pll->GetNamedPin("CLKOUT0")->RemoveAttribute("TSY_CLKBUFTYPE1");
        page = FindPage<Tsy_ClockBufDlg>(d.Wizard());
    }
    Tsy_ClockBufRows* Load()
    {
        rows = &page->Rows();
        rows->SetNamePrefix();
        rows->LoadFromBlock();
        rows->RefreshRows(true);
        return rows;
    }
    // "I0|type|n|state" of each row that shows something.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> out;
        for (int r = 1; r <= Tsy_ClockBufRows::kRows; ++r) {
            const auto& row = rows->GetRow(r);
            if (row.i0.IsEmpty())
                continue;
            std::ostringstream s;
            s << row.i0 << "|" << row.type << "|" << row.bufIndex << "|" << row.state;
            out.push_back(s.str());
        }
        return out;
    }
    std::string Record(const char* pin, const char* name) const
    {
        return pll->GetNamedPin(pin)->GetAttributeValue(name).str();
    }

    TestDesign d;
    Tsy_Block* pll = nullptr;
    Tsy_ClockBufDlg* page = nullptr;
    Tsy_ClockBufRows* rows = nullptr;
};

// Global mode gives each used CLKOUT a BUFG; customize mode keeps the
// recorded buffers and adds the default; the CLKOUTDCM outputs keep the
// local routing General Setup fixed.
TEST(PllClockBuffers, RowsAndRecordsOfThePllOutputsInEachMode)
{
    struct Case {
        const char* recipe;
        std::vector<std::string> rows;
        std::string stored; // on the PLL after the silent run
    } cases[] = {
        {"+CLKOUT2; +CLKOUT5; USE_BUFG=USE_BUFGS",
         {"CLKOUT0|BUFG|1|1", "CLKOUT2|BUFG|1|1", "CLKOUT5|BUFG|1|1"},
         "USE_BUFG=USE_BUFGS CLKOUT0.TSY_CLKBUFTYPE1=BUFG CLKOUT2.TSY_CLKBUFTYPE1=BUFG CLKOUT5.TSY_CLKBUFTYPE1=BUFG "
         "CLKOUT1.TSY_CLKBUFTYPE1="},
        {"USE_BUFG=USE_GRID; +CLKOUT3; CLKOUT3#1=BUFGCE; CLKOUT3#2=LOCALROUTING",
         {"CLKOUT0|BUFG|1|1", "CLKOUT3|BUFGCE|1|1", "CLKOUT3|LOCALROUTING|2|1"},
         "USE_BUFG=USE_GRID CLKOUT0.TSY_CLKBUFTYPE1_NOEDIT=ENABLED_BUF"},
        {"TESY_ONLY_ENABLE_CLKOUTDCM=TRUE; USE_BUFG=USE_GRID; -CLKOUT0; CLKOUTDCM0#1=LOCALROUTING/DISABLED_BUF; "
         "CLKOUTDCM3#1=LOCALROUTING/DISABLED_BUF",
         {"CLKOUTDCM0|LOCALROUTING|1|0", "CLKOUTDCM3|LOCALROUTING|1|0"},
         "CLKOUTDCM3.TSY_CLKBUFTYPE1=LOCALROUTING CLKOUTDCM3.TSY_CLKBUFTYPE1_NOEDIT=DISABLED_BUF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recipe);
        PllBuffers p(c.recipe);
        p.Load();
        EXPECT_EQ(p.Rows(), c.rows);
        EXPECT_TRUE(p.page->ApplySilently());
        ExpectSettings(p.pll, c.stored);
    }
}

TEST(PllClockBuffers, TheEditorNamesThePllPins)
{
    // Out of batch, where the refusal is said; the editor needs no form.
    PllBuffers p("+CLKOUT1", false);
    Tsy_BufferEdit edit(p.page);
    edit.Prepare(p.d.Wizard().GetWizTypeInt(), 1, "NONE", 1, "", {}, "CLKOUT1", "", "BUFG", 1, false);
    EXPECT_TRUE(edit.IsPllDesign());
    EXPECT_EQ(edit.GroupTitle().str(), "Select buffer for PLL pin CLKOUT1");
    // The only buffer of an output goes with the output, on General Setup.
    p.pll->GetNamedPin("CLKOUT1")->SetAttributeValue("TSY_CLKBUFTYPE1", "BUFG");
    EXPECT_FALSE(edit.Delete());
    EXPECT_EQ(Texts(p.d.Stream().Notes()),
              std::vector<std::string>{"To remove all buffers from pin CLKOUT1, please return to the General Setup "
                                       "dialog and deselect this pin."});
    // A mux between two PLL outputs records its second input on the pin.
    edit.Prepare(p.d.Wizard().GetWizTypeInt(), 1, "NONE", 1, "", {}, "CLKOUT1", "CLKOUT0", "BUFGMUX", 2, false);
    ASSERT_TRUE(edit.StoreToPin());
    EXPECT_EQ(p.Record("CLKOUT1", "TSY_CLKBUFTYPE2"), "BUFGMUX");
    EXPECT_EQ(p.Record("CLKOUT1", "TSY_CLKBUF2_I1_PINNAME"), "CLKOUT0");
    EXPECT_EQ(p.Record("CLKOUT1", "TSY_CLKBUF2_O_SIGNAME"), "CLKOUT1_CLKOUT0_OUT");
}

} // namespace
