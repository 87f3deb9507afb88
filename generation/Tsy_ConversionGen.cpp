/*
 * Joins a DCM and a PLL in the netlist. From DCM to PLL, a chosen DCM output drives the PLL's
 * CLKIN1 and the DCM's inverted LOCKED drives the PLL's RST. From PLL to DCM, a chosen CLKOUTDCM
 * output drives the DCM's CLKIN. The DCM's RST then follows RST_IN ORed with the PLL's loss of
 * lock, delayed through an SRL16. The chosen output is read from an attribute on the DCM and
 * checked against a list of the outputs the page offers.
 */
#include "generation/Tsy_ConversionGen.h"

#include "db/Tsy_WizData.h"
#include "generation/Tsy_GenContext.h"
#include "wizard/Tsy_Vocabulary.h"

namespace {

// Both lists end in nullptr, where isOffered stops.
const char* const kDcmOutputsForPll[] = {"CLK0",  "CLK90", "CLK180", "CLK270",   "CLKDV",
                                         "CLK2X", "CLK2X180", "CLKFX", "CLKFX180", nullptr};
const char* const kPllOutputsForDcm[] = {"CLKOUTDCM0", "CLKOUTDCM1", "CLKOUTDCM2",
                                         "CLKOUTDCM3", "CLKOUTDCM4", "CLKOUTDCM5", nullptr};

bool isOffered(const StringBase& name, const char* const* offered)
{
    // The comparison is case-sensitive; ChosenOutput uppercases first, so "clk90" matches "CLK90".
    for (; *offered; ++offered)
        if (name == *offered)
            return true;
    return false;
}

} // namespace

Tsy_ConversionGen::Tsy_ConversionGen(Tsy_GenContext& context) : ctx_(context) {}

Tsy_Pin* Tsy_ConversionGen::ChosenOutput(Tsy_Block* dcm, Tsy_Block* from, const char* attribute,
                                         const char* const* offered, const char* page)
{
    StringBase name = dcm->GetAttributeValue(attribute);
    name.Trim();
    name = name.Upper();
    if (!isOffered(name, offered)) {
        // Empty and unknown choices get different messages; either way null comes back and the
        // caller builds nothing.
        ctx_.Report(name.IsEmpty()
                        ? StringBase::Printf("No clock output of %s is chosen to connect the DCM and the PLL.  "
                                             "Please choose one on the %s page.",
                                             from->GetName().c_str(), page)
                        : StringBase::Printf("The clock output '%s' chosen to connect the DCM and the PLL is not "
                                             "one the %s page offers.",
                                             name.c_str(), page));
        return nullptr;
    }
    // The pages may not have marked the chosen output in use; the design
    // needs it driven all the same.
    return ctx_.OutputPin(from, name, "clock output chosen");
}

void Tsy_ConversionGen::DcmToPll(Tsy_Block* dcm, Tsy_Block* pll)
{
    Tsy_Pin* clkin1 = pll->GetNamedPin("CLKIN1");
    // A PLL without CLKIN1 skips the connection silently, before the choice is checked.
    if (!clkin1)
        return;
    Tsy_Pin* out =
        ChosenOutput(dcm, dcm, Tsy_Attr::TSY_DCM2PLL_CLKOUT, kDcmOutputsForPll, "Filter DCM Output Clock");
    if (!out)
        return;
    // An output that already drives a buffer (CLK0 for the feedback loop)
    // hands the PLL that same net.
    const StringBase& name = out->GetName();
    Tsy_NetlistBuilder& nl = ctx_.netlist;
    // E.g. a chosen CLK90 is offered the name "CLK90_CLKIN1".
    const StringBase fallback = name == "CLK0" ? StringBase("CLK0_BUF") : StringBase::Printf("%s_CLKIN1", name.c_str());
    StringBase net = nl.NetOf(out, fallback);
    nl.Connect(clkin1, net);
}

StringBase Tsy_ConversionGen::Inverter(const StringBase& in, const StringBase& out)
{
    Tsy_NetlistBuilder& nl = ctx_.netlist;
    Tsy_Block* inv = nl.NewBlock("INV_INST", "INV");
    // With no block, an empty name comes back and the input net drives nothing.
    if (!inv)
        return StringBase();
    StringBase inverted = nl.NewNet(out);
    nl.Connect(nl.Pin(inv, "I", true), in);
    nl.Connect(nl.Pin(inv, "O", false), inverted);
    return inverted;
}

// The PLL would otherwise lock to the DCM's output while it still moves.
void Tsy_ConversionGen::DcmLockToPllReset(Tsy_Block* dcm, Tsy_Block* pll)
{
    Tsy_Pin* locked = dcm->GetNamedPin("LOCKED");
    Tsy_Pin* rst = pll->GetNamedPin("RST");
    // A missing LOCKED, a LOCKED that is an input, or a missing RST leaves the PLL's reset
    // untouched.
    if (!locked || locked->IsInput() || !rst)
        return;
    Tsy_NetlistBuilder& nl = ctx_.netlist;
    StringBase lock = nl.NewNet("DCM_LOCKED_INV_IN");
    nl.Connect(locked, lock);
    // RST is high exactly while LOCKED is low; if the inverter cannot be made, RST stays
    // unconnected.
    StringBase reset = Inverter(lock, "PLL_LOCKED_INV_RST");
    if (!reset.IsEmpty())
        nl.Connect(rst, reset);
}

void Tsy_ConversionGen::PllToDcm(Tsy_Block* dcm, Tsy_Block* pll)
{
    Tsy_Pin* clkin = dcm->GetNamedPin("CLKIN");
    if (!clkin)
        return;
    Tsy_Pin* out =
        ChosenOutput(dcm, pll, Tsy_Attr::TSY_PLL2DCM_CLKOUT, kPllOutputsForDcm, "Filter DCM Input Clock");
    if (!out)
        return;
    Tsy_NetlistBuilder& nl = ctx_.netlist;
    // E.g. CLKOUTDCM0 drives the new net "CLKOUTDCM0_CLKIN", which is shared with the DCM's CLKIN.
    StringBase net = nl.NewNet(StringBase::Printf("%s_CLKIN", out->GetName().c_str()));
    nl.Connect(out, net);
    nl.Connect(clkin, net);
}

// A shift register of one stage (address 0) clocked by the PLL's input.
StringBase Tsy_ConversionGen::DelayedLossOfLock(Tsy_Block* pll)
{
    Tsy_Pin* locked = pll->GetNamedPin("LOCKED");
    Tsy_Pin* clkin1 = pll->GetNamedPin("CLKIN1");
    if (!locked || locked->IsInput() || !clkin1)
        return StringBase();
    // The SRL16 is clocked by the net CLKIN1 already carries, so the PLL's input clock must be
    // connected before this runs.
    const StringBase clock = clkin1->GetSigName();
    if (clock.IsEmpty()) {
        ctx_.Report("The PLL's lock cannot hold the DCM in reset: the PLL's input clock CLKIN1 is not connected.");
        return StringBase();
    }
    Tsy_NetlistBuilder& nl = ctx_.netlist;
    Tsy_Block* srl = nl.NewBlock("SRL16_INST", "SRL16");
    if (!srl)
        return StringBase();
    StringBase lock = nl.NewNet("PLL_ADV_LOCKED_OUT");
    nl.Connect(locked, lock);
    StringBase lossOfLock = Inverter(lock, "PLL_ADV_LOCKED_INV");
    // All four address pins tied low select the first stage, so Q is D one CLK edge later.
    for (const char* address : {"A0", "A1", "A2", "A3"})
        nl.Tie(nl.Pin(srl, address, true), false);
    nl.Connect(nl.Pin(srl, "D", true), lossOfLock);
    nl.Connect(nl.Pin(srl, "CLK", true), clock);
    StringBase delayed = nl.NewNet("SRL16_Q_OUT");
    nl.Connect(nl.Pin(srl, "Q", false), delayed);
    return delayed;
}

void Tsy_ConversionGen::PllLockReset(Tsy_Block* dcm, Tsy_Block* pll)
{
    Tsy_Pin* rst = pll->GetNamedPin("RST");
    if (!rst)
        return;
    Tsy_Pin* dcmRst = dcm->GetNamedPin("RST");
    Tsy_NetlistBuilder& nl = ctx_.netlist;
    // With no active PLL reset there is no RST_IN; the DCM's RST is cleared, made active and tied
    // low.
    if (!rst->IsActive()) {
        // Without a reset of the PLL the DCM has none either.
        if (dcmRst) {
            dcmRst->ClearAllConnections();
            dcmRst->SetIsActive(true);
            nl.Tie(dcmRst, false);
        }
        return;
    }
    StringBase userReset = nl.InputPort("RST_IN");
    nl.Connect(rst, userReset);
    StringBase delayed = DelayedLossOfLock(pll);
    Tsy_Block* or2 = nl.NewBlock("OR2_INST", "OR2");
    if (!or2)
        return;
    Tsy_Pin* i0 = nl.Pin(or2, "I0", true);
    // Without the delayed loss of lock, I0 is tied low and the DCM's reset follows RST_IN alone.
    if (delayed.IsEmpty())
        nl.Tie(i0, false);
    else
        nl.Connect(i0, delayed);
    nl.Connect(nl.Pin(or2, "I1", true), userReset);
    StringBase reset = nl.NewNet("OR2_OUT");
    nl.Connect(nl.Pin(or2, "O", false), reset);
    // The DCM is in reset while RST_IN is high, or from one CLKIN1 edge after LOCKED falls until
    // one edge after it rises.
    nl.Connect(dcmRst, reset);
}
