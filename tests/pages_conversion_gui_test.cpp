// The conversion pages in a wizard window under Qt's offscreen platform: the
// outputs each form offers, the picture and captions that follow a choice,
// what Next leaves on the blocks, and the clock that crosses between the
// blocks as the PLL and DCM setup pages after them show it. With
// PENDRA_SCREENSHOT_DIR set, both pages are also saved as pictures.

#include "Tsy_Dcm2PllUI.h"
#include "Tsy_Pll2DcmUI.h"
#include "pages/dcm/Tsy_DCMgenSetup.h"
#include "pages/pll/Tsy_DCMPLLGS.h"
#include "pages/pll/Tsy_Dcm2Pll.h"
#include "pages/pll/Tsy_Dcm2PllGui.h"
#include "pages/pll/Tsy_Pll2Dcm.h"
#include "pages/pll/Tsy_Pll2DcmGui.h"
#include "run/Tsy_HostSession.h"
#include "support/GuiTest.h"
#include "support/TestDesign.h"
#include "wiz/Tsy_MessageStreams.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// One page of a conversion wizard on t5da1-1 in a window of its own.
template <typename Page>
struct Rig {
    Rig(const char* keyword, const std::function<void(Tsy_Block* dcm, Tsy_Block* pll)>& before, int inst = 0)
        : d(keyword, "t5da1-1", false)
    {
        d.MarkLoaded();
        d.Instantiate();
        dcm = d.Wizard().GetActiveDCMBlk(1, false);
        pll = d.Wizard().GetActivePLLBlk(false);
        before(dcm, pll);
        page = FindPage<Page>(d.Wizard(), inst);
        w = std::make_unique<PageWindow>(page);
    }
    void Next() { QTest::mouseClick(w->window.button(Gq_Wizard::Next), Qt::LeftButton); }
    template <typename T>
    T* Find(const char* name) { return Named<T>(&w->window, name); }

    TestDesign d;
    Tsy_Block* dcm = nullptr;
    Tsy_Block* pll = nullptr;
    Page* page = nullptr;
    std::unique_ptr<PageWindow> w;
};

bool pinOn(const Tsy_Block* b, const char* pin)
{
    const Tsy_Pin* p = b->GetNamedPin(pin);
    return p && p->IsActive();
}

} // namespace

TEST(DcmToPllForm, EachChoiceRedrawsThePictureAndNextStoresIt)
{
    Rig<Tsy_Dcm2Pll> r("dcm_dcm2pll", [](Tsy_Block* dcm, Tsy_Block*) {
        dcm->SetAttributeValue("TSY_DCM2PLL_CLKOUT", "CLKDV");
    });
    ASSERT_TRUE(r.w->active);
    auto* form = static_cast<Tsy_Dcm2PllGui*>(r.w->gui)->form();
    EXPECT_EQ(form->windowTitle(), "Corvane Pendra - Filter DCM Output Clock");
    EXPECT_EQ(form->textLabelClk->text(), "Select the DCM_ADV output clock to filter:");
    EXPECT_EQ(form->textLabelNote->text(), "You may select the PLL_ADV output clocks and clock buffers in later dialogs.");
    EXPECT_EQ(Items(form->comboClk),
              QStringList({"CLK0", "CLK90", "CLK180", "CLK270", "CLKDV", "CLK2X", "CLK2X180", "CLKFX", "CLKFX180"}));
    EXPECT_EQ(form->comboClk->currentText(), "CLKDV");
    EXPECT_EQ(form->framePicture->base(), "dcm2pll2");
    struct Case {
        const char* clock;
        const char* picture;
        QStringList captions;
    } cases[] = {
        {"CLK0", "dcm2pll", {"textCLK0"}},
        {"CLKFX", "dcm2pll2", {"textCLK0", "textCLKFX"}},
        {"CLK2X180", "dcm2pll2", {"textCLK0", "textCLK2X180"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clock);
        ASSERT_TRUE(Choose(form->comboClk, c.clock));
        EXPECT_EQ(form->framePicture->base(), c.picture);
        EXPECT_EQ(form->framePicture->captionNames(), c.captions);
    }
    ASSERT_TRUE(Choose(form->comboClk, "CLKFX"));
    Snap(&r.w->window, "dcm2pll");
    r.Next();
    EXPECT_EQ(r.w->window.currentIndex(), 1);
    EXPECT_EQ(r.dcm->GetAttributeValue("TSY_DCM2PLL_CLKOUT"), "CLKFX");
    EXPECT_TRUE(pinOn(r.dcm, "CLKFX"));
    EXPECT_EQ(r.pll->GetAttributeValue("TESY_ONLY_PLL_FBSRC_CLKOUT"), "CLKFBOUT without BUFG");
}

TEST(PllToDcmForm, TheChosenOutputIsCaptionedAndAloneAfterNext)
{
    Rig<Tsy_Pll2Dcm> r("dcm_pll2dcm", [](Tsy_Block*, Tsy_Block* pll) {
        pll->GetNamedPin("CLKOUTDCM0")->SetIsActive(true);
        pll->SetAttributeValue("TESY_ONLY_ENABLE_CLKOUTDCM", "FALSE");
    });
    ASSERT_TRUE(r.w->active);
    auto* form = static_cast<Tsy_Pll2DcmGui*>(r.w->gui)->form();
    EXPECT_EQ(form->windowTitle(), "Corvane Pendra - Filter DCM Input Clock");
    EXPECT_EQ(form->textLabelClk->text(), "Select the PLL_ADV output clock to filter:");
    EXPECT_EQ(form->textLabelNote->text(), "You may select the DCM_ADV output clocks in a later dialog.");
    EXPECT_EQ(Items(form->comboClk),
              QStringList({"CLKOUTDCM0", "CLKOUTDCM1", "CLKOUTDCM2", "CLKOUTDCM3", "CLKOUTDCM4", "CLKOUTDCM5"}));
    EXPECT_EQ(form->framePicture->base(), "pll2dcm");
    EXPECT_EQ(form->framePicture->captionNames(), QStringList{"textCLKOUTDCM0"});
    ASSERT_TRUE(Choose(form->comboClk, "CLKOUTDCM4"));
    EXPECT_EQ(form->framePicture->captionNames(), QStringList{"textCLKOUTDCM4"});
    Snap(&r.w->window, "pll2dcm");
    r.Next();
    EXPECT_EQ(r.w->window.currentIndex(), 1);
    for (const char* pin : {"CLKOUTDCM0", "CLKOUTDCM1", "CLKOUTDCM2", "CLKOUTDCM3", "CLKOUTDCM5"})
        EXPECT_FALSE(pinOn(r.pll, pin)) << pin;
    EXPECT_TRUE(pinOn(r.pll, "CLKOUTDCM4"));
    EXPECT_EQ(r.pll->GetAttributeValue("TESY_ONLY_ENABLE_CLKOUTDCM"), "TRUE");
}

TEST(ConversionForms, NextWithoutAPllStaysOnThePage)
{
    Rig<Tsy_Dcm2Pll> r("dcm_dcm2pll", [](Tsy_Block*, Tsy_Block*) {});
    while (Tsy_Block* b = r.d.Data().GetPrimitiveBlock("PLL_ADV"))
        r.d.Data().RemoveBlock(b);
    r.Next();
    EXPECT_EQ(r.w->window.currentIndex(), 0);
    EXPECT_TRUE(Contains(Texts(r.d.Stream().Errors()), "Tessaly internal data error"));
    EXPECT_EQ(r.dcm->GetAttributeValue("CLK_FEEDBACK"), "1X");
}

// With a DCM before it, PLL General Setup shows CLKIN1 as the DCM output it
// filters, in the unit chosen, and does not let it be typed.
TEST(ConversionForms, PllSetupShowsTheFilteredDcmOutput)
{
    // 40 MHz into M = 16: a VCO of 640 MHz.
    Rig<Tsy_DCMPLLGS> r("dcm_dcm2pll", [](Tsy_Block* dcm, Tsy_Block* pll) {
        for (auto [name, value] : {std::pair{"CLKIN_PERIOD", "10.000"}, {"TSY_DCM2PLL_CLKOUT", "CLKDV"},
                                   {"CLKDV_DIVIDE", "2.5"}})
            dcm->SetAttributeValue(name, value);
        pll->SetAttributeValue("CLKFBOUT_MULT", "16");
    }, 1);
    ASSERT_TRUE(r.w->active);
    auto* clkin1 = r.Find<QLineEdit>("LineEditCLKIN1");
    EXPECT_EQ(clkin1->text(), "40.000");
    EXPECT_TRUE(clkin1->isReadOnly());
    Pick(r.Find<QRadioButton>("RadioButtonNsCLKIN1"));
    EXPECT_EQ(clkin1->text(), "25.000");
    r.Next();
    EXPECT_EQ(Texts(r.d.Stream().Errors()), std::vector<std::string>{});
    EXPECT_EQ(r.pll->GetAttributeValue("CLKIN1_PERIOD"), "25.000");
    EXPECT_EQ(r.pll->GetAttributeValue("TESY_ONLY_FIN1_UNITS"), "NS");
}

// After a PLL, DCM General Setup shows its input as the PLL output that
// drives it, from inside the device.
TEST(ConversionForms, DcmSetupShowsThePllOutputAsAnInternalInput)
{
    Rig<Tsy_DCMgenSetup> r("dcm_pll2dcm", [](Tsy_Block* dcm, Tsy_Block* pll) {
        dcm->SetAttributeValue("TSY_PLL2DCM_CLKOUT", "CLKOUTDCM3");
        for (auto [name, value] : {std::pair{"CLKIN1_PERIOD", "10.000"}, {"CLKFBOUT_MULT", "6"},
                                   {"DIVCLK_DIVIDE", "1"}, {"CLKOUT3_DIVIDE", "4"}})
            pll->SetAttributeValue(name, value);
    }, 1);
    ASSERT_TRUE(r.w->active);
    auto* fin = r.Find<QLineEdit>("LineEditFin");
    EXPECT_EQ(fin->text(), "150.000");
    EXPECT_FALSE(fin->isEnabled());
    EXPECT_TRUE(r.Find<QRadioButton>("RadioClkinInternal")->isChecked());
    r.Next();
    EXPECT_EQ(r.dcm->GetAttributeValue("CLKIN_PERIOD"), "6.667");
    EXPECT_EQ(r.dcm->GetAttributeValue("CLKIN_SRC_TYPE"), "INTERNAL");
}

// Both conversion wizards as the host runs them in a window, from their
// default setup: Next through every page reaches the summary, and the
// blocks hold what the pages forced and the clock that crossed between them.
TEST(ConversionForms, BothWizardsWalkToTheSummary)
{
    struct Case {
        const char* keyword;
        const char *dcmAttr, *dcmValue, *pllAttr, *pllValue;
    } cases[] = {
        {"dcm_dcm2pll", "TSY_DCM2PLL_CLKOUT", "CLK0", "CLKIN1_PERIOD", "10.000"},
        {"dcm_pll2dcm", "CLKIN_SRC_TYPE", "INTERNAL", "COMPENSATION", "PLL2DCM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        Tsy_RecordingStream stream;
        Tsy_HostSession session{stream};
        Gq_Wizard window;
        Tsy_RunOptions o;
        o.wizard = c.keyword;
        o.part = "t5da1-1";
        o.module = "top";
        o.batch = false;
        std::string error;
        ASSERT_EQ(session.Prepare(o, error), Tsy_HostSession::kOk) << error;
        session.Wizard()->InstantiatePages();
        session.Wizard()->PrepareGui(&window);
        window.start();
        EXPECT_TRUE(window.note().isEmpty()) << window.note().toStdString();
        for (int guard = 0; guard < 10 && window.currentIndex() + 1 < window.pageCount(); ++guard)
            ASSERT_TRUE(window.goNext()) << window.currentIndex() << ": "
                                         << (stream.Errors().empty() ? "" : stream.Errors()[0].str());
        EXPECT_EQ(window.currentPage(), session.Wizard()->GetSummaryPage());
        auto* wizard = dynamic_cast<Tsy_DCMwiz*>(session.Wizard());
        ASSERT_NE(wizard, nullptr);
        EXPECT_EQ(wizard->GetActiveDCMBlk(1, false)->GetAttributeValue(c.dcmAttr), c.dcmValue);
        EXPECT_EQ(wizard->GetActivePLLBlk(false)->GetAttributeValue(c.pllAttr), c.pllValue);
    }
}
