/*
 * Builds the PLL's part of the netlist from the PLL block's attributes, through the shared
 * context's netlist builder and the buffer generator. Attribute values are trimmed and compared
 * without regard to case. A choice the code does not know is reported through the context, and the
 * pins it governs are left as they were. FindPllBlock supplies the block that the other steps
 * take. RemainingPins skips CLKIN1, CLKIN2, CLKFBIN and CLKINSEL and leaves them to the input
 * selection and feedback steps.
 */
#include "generation/Tsy_PllGen.h"

#include "db/Tsy_WizData.h"
#include "generation/Tsy_BufferGen.h"
#include "generation/Tsy_GenContext.h"
#include "wizard/Tsy_BufferRecords.h"
#include "wizard/Tsy_Vocabulary.h"

namespace {

bool is(const StringBase& value, const char* word)
{
    // Case-insensitive, so "false" and "FALSE" match alike.
    return value.EqualsNoCase(word);
}

StringBase trimmedValue(const Tsy_Block* block, const StringBase& name)
{
    // Trimmed so that stray blanks around a value do not defeat the comparisons.
    StringBase v = block->GetAttributeValue(name);
    v.Trim();
    return v;
}

} // namespace

Tsy_PllGen::Tsy_PllGen(Tsy_GenContext& context, Tsy_BufferGen& buffers) : ctx_(context), buffers_(buffers) {}

Tsy_Block* Tsy_PllGen::FindPllBlock()
{
    Tsy_Block* pll = ctx_.wizard.GetActivePLLBlk(true);
    if (pll)
        pll->active = true;
    return pll;
}

void Tsy_PllGen::Input(Tsy_Block* pll, const char* pinName, bool ground)
{
    Tsy_Pin* pin = pll->GetNamedPin(pinName);
    if (!pin)
        return;
    Tsy_NetlistBuilder& nl = ctx_.netlist;
    if (ground) {
        // Earlier connections are cleared before the tie, so no net from an earlier run stays on a
        // grounded input.
        pin->ClearAllConnections();
        pin->SetIsActive(true);
        nl.Tie(pin, false);
        return;
    }
    // The pin name is put into the attribute pattern, so CLKIN1 and CLKIN2 each read their own
    // setting. Any value but FALSE, an empty one included, builds an input buffer; only an
    // explicit FALSE takes the port straight.
    if (!is(trimmedValue(pll, StringBase::Printf(Tsy_Attr::TSY_CLKIN_N_SRC_IBUFG, pinName)), "FALSE")) {
        // Only DIFFERENTIAL gives a differential buffer; any other value gives a single-ended one.
        const bool differential =
            is(trimmedValue(pll, StringBase::Printf(Tsy_Attr::TSY_CLKIN_N_INPUT_BUFFER, pinName)), "DIFFERENTIAL");
        buffers_.InputBuffer(pin, pinName, 0, differential, false);
        return;
    }
    // CLKIN1 reads the port "CLKIN1_IN"; InputPort returns an existing input port of that name
    // rather than a second one.
    nl.Connect(pin, nl.InputPort(StringBase::Printf("%s_IN", pinName)));
}

void Tsy_PllGen::InputSelect(Tsy_Block* pll, bool withInputs)
{
    const StringBase select = trimmedValue(pll, Tsy_Attr::TESY_ONLY_CLKSEL);
    // "1" and "0" must match exactly after trimming, while "signal" matches in any case. At most
    // one of the three is true.
    const bool first = select == "1", second = select == "0", both = is(select, "signal");
    // On an unknown value, CLKINSEL and both clock inputs are left untouched.
    if (!first && !second && !both) {
        ctx_.Report(StringBase::Printf("The PLL input selection '%s' is not one the wizard can build: it must be 1 "
                                       "(CLKIN1), 0 (CLKIN2) or signal (both, switched by CLKINSEL).",
                                       select.c_str()));
        return;
    }
    Tsy_NetlistBuilder& nl = ctx_.netlist;
    // A PLL without CLKINSEL skips the select but still builds its inputs below.
    if (Tsy_Pin* clkinsel = pll->GetNamedPin("CLKINSEL")) {
        // Cleared first, so a switched port from an earlier run is dropped before the pin is tied
        // or connected again.
        clkinsel->ClearAllConnections();
        if (both) {
            nl.Connect(clkinsel, nl.InputPort("CLKINSEL_IN"));
        } else {
            clkinsel->SetIsActive(true);
            // "1" ties the select high and "0" grounds it.
            nl.Tie(clkinsel, first);
        }
    }
    if (!withInputs)
        return;
    // The input not selected is grounded, so that no port is left for it.
    Input(pll, "CLKIN1", second);
    // With "1", first is true, so CLKIN2 is grounded and CLKIN1 is built. With "signal", both
    // flags are false and both inputs are built.
    Input(pll, "CLKIN2", first);
}

void Tsy_PllGen::FeedbackChoice(Tsy_Block* pll)
{
    // Only "TRUE", in any case, reads the CLKOUTDCM feedback attribute.
    const bool dcmSide = is(trimmedValue(pll, Tsy_Attr::TESY_ONLY_ENABLE_CLKOUTDCM), "TRUE");
    Feedback(pll, trimmedValue(pll, dcmSide ? Tsy_Attr::TESY_ONLY_PLL_FBSRC_CLKOUTDCM
                                            : Tsy_Attr::TESY_ONLY_PLL_FBSRC_CLKOUT));
}

void Tsy_PllGen::Feedback(Tsy_Block* pll, const StringBase& source)
{
    Tsy_Pin* clkfbin = pll->GetNamedPin("CLKFBIN");
    if (!clkfbin)
        return;
    if (is(source, "External")) {
        buffers_.InputBuffer(clkfbin, "CLKFBIN", 0, false, false);
        return;
    }
    // Four spellings are accepted, in any case.
    const bool withBufg = is(source, "CLKFBOUT with BUFG") || is(source, "CLKFBDCM with BUFG");
    const bool direct = is(source, "CLKFBOUT without BUFG") || is(source, "CLKFBDCM without BUFG");
    if (!withBufg && !direct) {
        ctx_.Report(StringBase::Printf("The PLL feedback source '%s' is not one the wizard can build.  Please choose "
                                       "External, or CLKFBOUT or CLKFBDCM with or without BUFG, on the PLL General "
                                       "Setup page.",
                                       source.c_str()));
        return;
    }
    // The first eight characters pick the output: "CLKFBDCM with BUFG" drives from CLKFBDCM, and
    // the two CLKFBOUT choices drive from CLKFBOUT.
    const bool dcmSide = source.Left(8).Upper() == "CLKFBDCM";
    Tsy_Pin* out = ctx_.OutputPin(pll, dcmSide ? "CLKFBDCM" : "CLKFBOUT", "feedback output");
    // Without that output the step ends and CLKFBIN is left as it was.
    if (!out)
        return;
    if (withBufg) {
        buffers_.GlobalBuffer(out, clkfbin, 0, Tsy_BufferGen::kApplicationBuffer, false, true, 0);
        return;
    }
    Tsy_NetlistBuilder& nl = ctx_.netlist;
    // Without a buffer, one new net joins the output and CLKFBIN. Its name is made unique, so a
    // repeated build gets "CLKFBOUT_CLKFBIN1".
    StringBase net = nl.NewNet(dcmSide ? "CLKFBDCM_CLKFBIN" : "CLKFBOUT_CLKFBIN");
    nl.Connect(out, net);
    nl.Connect(clkfbin, net);
}

// Unlike a DCM's, a PLL output builds every buffer recorded on it: the
// CLKOUTDCM outputs' local routing that General Setup fixed included.
void Tsy_PllGen::OutputBuffers(Tsy_Block* pll)
{
    namespace Rec = Tsy_BufferRecords;
    for (const auto& pinPtr : pll->Pins()) {
        Tsy_Pin* pin = pinPtr.get();
        // The six-letter test, which is case-sensitive, admits CLKOUTDCM outputs as well as CLKOUT
        // ones. CLKFBOUT fails it, because it begins "CLKFBO".
        if (pin->IsInput() || !pin->IsActive() || pin->GetName().Left(6) != "CLKOUT")
            continue;
        // Records are numbered from 1, and the first empty type ends the pin's list.
        for (int n = 1; n <= Tsy_BufferGen::kMostBuffersPerPin; ++n) {
            StringBase kind = Rec::TypeOf(pin, n);
            kind.Trim();
            if (kind.IsEmpty())
                break;
            // Both local types go to LocalRouting, with the flag set only for LOWSKEWLINE.
            if (is(kind, "LOCALROUTING") || is(kind, "LOWSKEWLINE"))
                buffers_.LocalRouting(pin, is(kind, "LOWSKEWLINE"), 0, n);
            else
                buffers_.RecordedBuffer(pll, pin, 0, n, kind);
        }
    }
}

// DO carries the reconfiguration port's data out beside DRDY.
void Tsy_PllGen::RemainingPins(Tsy_Block* pll)
{
    const int k = ctx_.PllPortIndex();
    for (const auto& pinPtr : pll->Pins()) {
        Tsy_Pin* pin = pinPtr.get();
        const StringBase& name = pin->GetName();
        if (pin->IsInput()) {
            // These four pins are wired by InputSelect and Feedback.
            if (name != "CLKIN1" && name != "CLKIN2" && name != "CLKFBIN" && name != "CLKINSEL")
                ctx_.ControlInput(pin, k);
            continue;
        }
        // Only these three outputs get ports here; the clock and feedback outputs are left to the
        // other steps. LOCKED, for example, gets the port from Prefixed("LOCKED_OUT", k).
        if (name == "DRDY" || name == "LOCKED" || name == "DO")
            ctx_.StatusOutput(pin, ctx_.Prefixed(name + "_OUT", k));
    }
}
