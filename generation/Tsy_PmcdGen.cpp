#include "generation/Tsy_PmcdGen.h"

#include "db/Tsy_WizData.h"
#include "generation/Tsy_BufferGen.h"
#include "generation/Tsy_DcmGen.h"
#include "generation/Tsy_GenContext.h"
#include "wizard/Tsy_Vocabulary.h"

namespace {

const char* const kDcmClocks[] = {"CLK0",  "CLK90",    "CLK180", "CLK270",  "CLKDV",
                                  "CLK2X", "CLK2X180", "CLKFX",  "CLKFX180"};
const char* const kInputs[] = {"CLKA", "CLKB", "CLKC", "CLKD"};
// The net of a DCM clock is named after the first PMCD input it drives.
const char* const kInputNets[] = {"%s_CLKA", "%s_CLKB", "%s_CLKC", "%s_CLKD"};
const char* const kInputAttrs[] = {Tsy_Attr::TESY_ONLY_PMCD_CLKA, Tsy_Attr::TESY_ONLY_PMCD_CLKB,
                                   Tsy_Attr::TESY_ONLY_PMCD_CLKC, Tsy_Attr::TESY_ONLY_PMCD_CLKD};

bool isDcmClock(const StringBase& name)
{
    for (const char* clock : kDcmClocks)
        if (name.EqualsNoCase(clock))
            return true;
    return false;
}

} // namespace

Tsy_PmcdGen::Tsy_PmcdGen(Tsy_GenContext& context, Tsy_BufferGen& buffers, Tsy_DcmGen& dcm)
    : ctx_(context), buffers_(buffers), dcm_(dcm), pmcdBuffers_(context)
{
}

bool Tsy_PmcdGen::IsUsedBy(const Tsy_Block* dcm)
{
    StringBase mode = dcm->GetAttributeValue(Tsy_Attr::TESY_ONLY_PMCD);
    return !mode.IsEmpty() && !mode.EqualsNoCase("NONE");
}

void Tsy_PmcdGen::RetirePmcds(Tsy_WizData& data)
{
    for (const auto& b : data.Blocks())
        if (b->GetType().EqualsNoCase("PMCD"))
            b->active = false;
}

bool Tsy_PmcdGen::FindPmcds(Tsy_Block* dcm1)
{
    pmcds_.clear();
    // Only the PMCDs the configuration names are in the design.
    RetirePmcds(ctx_.data);
    const bool single = dcm1->GetAttributeValue(Tsy_Attr::TESY_ONLY_PMCD).EqualsNoCase("SINGLE");
    for (int inst : single ? std::vector<int>{0} : std::vector<int>{1, 2}) {
        Tsy_Block* pmcd = ctx_.wizard.GetActivePMCDBlk(inst);
        if (!pmcd) {
            ctx_.Report(single ? "The design uses a PMCD, but the part has none."
                               : "The design uses two PMCDs, but the part has none.");
            pmcds_.clear();
            return false;
        }
        pmcd->active = true;
        // The nets of an earlier Finish are made anew.
        pmcd->ClearAllPinSignals();
        pmcds_.push_back(pmcd);
    }
    return true;
}

// Each input in use takes the net of the DCM clock that drives it; a clock
// that drives several inputs drives them on one net, named after the first.
bool Tsy_PmcdGen::WireInputs(Tsy_Block* dcm1, Tsy_Block* pmcd)
{
    Tsy_NetlistBuilder& nl = ctx_.netlist;
    for (int i = 0; i < 4; ++i) {
        Tsy_Pin* input = pmcd->GetNamedPin(kInputs[i]);
        StringBase clock = pmcd->GetAttributeValue(kInputAttrs[i]);
        clock.Trim();
        if (!input)
            continue;
        if (clock.IsEmpty()) {
            if (i == 0) {
                ctx_.Report(StringBase::Printf("CLKA of %s has no DCM clock: the PMCD page has not configured it.",
                                               pmcd->GetName().c_str()));
                return false;
            }
            input->SetIsActive(false);
            continue;
        }
        Tsy_Pin* source = isDcmClock(clock) ? dcm1->GetNamedPin(clock.Upper()) : nullptr;
        if (!source) {
            ctx_.Report(StringBase::Printf("%s of %s takes its clock from '%s', which is not a clock output of %s.",
                                           kInputs[i], pmcd->GetName().c_str(), clock.c_str(),
                                           dcm1->GetName().c_str()));
            return false;
        }
        nl.Connect(input, nl.NetOf(source, StringBase::Printf(kInputNets[i], pmcd->GetName().c_str())));
    }
    return true;
}

void Tsy_PmcdGen::OutputPath(Tsy_Block* dcm1, int k)
{
    if (!FindPmcds(dcm1))
        return;
    for (Tsy_Block* pmcd : pmcds_)
        if (!WireInputs(dcm1, pmcd))
            return;
    if (!pmcdBuffers_.GenerateBuffers(pmcds_, dcm1))
        return;
    CloseFeedback(dcm1, k);
    // The DCM's clocks also leave the design on local routing: a clock that
    // feeds no PMCD input is not aligned with the PMCD outputs, but it is
    // still the designer's.
    for (const char* name : kDcmClocks)
        if (Tsy_Pin* pin = dcm1->GetNamedPin(name); pin && pin->IsActive())
            buffers_.LocalRouting(pin, false, k, 0);
}

// An internal feedback through CLK0 is closed by the buffer of the PMCD
// output that carries it; a 2X loop, an external or an absent feedback is
// the DCM's own.
void Tsy_PmcdGen::CloseFeedback(Tsy_Block* dcm1, int k)
{
    const bool internal = dcm1->GetAttributeValue(Tsy_Attr::FB_SOURCE).EqualsNoCase("INTERNAL");
    const bool throughPmcd = internal && dcm1->GetAttributeValue(Tsy_Attr::CLK_FEEDBACK).EqualsNoCase("1X");
    if (!throughPmcd) {
        if (dcm1->GetAttributeValue(Tsy_Attr::FB_SOURCE).EqualsNoCase("EXTERNAL"))
            ExternalFeedback(dcm1);
        else
            dcm_.Feedback(dcm1, k, false);
        return;
    }
    if (pmcdBuffers_.ClosedFeedback())
        return;
    const StringBase output = pmcds_.front()->GetAttributeValue(Tsy_Attr::TESY_ONLY_PMCD_FB);
    ctx_.Report(output.IsEmpty()
                    ? StringBase::Printf("The DCM's feedback loop cannot be closed: no input of %s is on CLK0, so no "
                                         "PMCD output carries the feedback clock.",
                                         pmcds_.front()->GetName().c_str())
                    : StringBase::Printf("The DCM's feedback loop cannot be closed: %s of %s carries the feedback "
                                         "clock but has no Global Buffer.  Please select it and use BUFG for it on "
                                         "the Clock Buffers page.",
                                         output.c_str(), pmcds_.front()->GetName().c_str()));
}

// The DCM's feedback from outside the chip, through an input buffer from the
// feedback input port(s), built once per Finish.
void Tsy_PmcdGen::ExternalFeedback(Tsy_Block* dcm1)
{
    Tsy_NetlistBuilder& nl = ctx_.netlist;
    const bool single = dcm1->GetAttributeValue(Tsy_Attr::TESY_ONLY_FB_EXTERNAL).EqualsNoCase("SINGLE");
    Tsy_Block* buffer = single ? nl.NewBlock("CLKFB_IBUFG_INST", "IBUFG") : nl.NewBlock("CLKFB_IBUFGDS_INST", "IBUFGDS");
    if (!buffer)
        return;
    if (single) {
        nl.Connect(nl.Pin(buffer, "I", true), nl.InputPort("CLKFB_IN"));
    } else {
        nl.Connect(nl.Pin(buffer, "I", true), nl.InputPort("CLKFB_P_IN"));
        nl.Connect(nl.Pin(buffer, "IB", true), nl.InputPort("CLKFB_N_IN"));
    }
    const StringBase net = nl.NewNet(single ? "CLKFB_IBUFG" : "CLKFB_IBUFGDS");
    ctx_.data.GetNamedSignal(net)->RemoveAttribute(Tsy_Attr::ASSOC_WITH);
    nl.Connect(nl.Pin(buffer, "O", false), net);
    nl.Connect(dcm1->GetNamedPin("CLKFB"), net);
}

void Tsy_PmcdGen::Connections(Tsy_Block* dcm1, int k)
{
    if (pmcds_.empty())
        return;
    Tsy_NetlistBuilder& nl = ctx_.netlist;
    // The PMCDs are reset with the DCM, from the DCM's own reset net.
    Tsy_Pin* dcmRst = dcm1->GetNamedPin("RST");
    const StringBase resetNet = dcmRst && dcmRst->IsActive() ? dcmRst->GetSigName() : StringBase();
    for (Tsy_Block* pmcd : pmcds_) {
        Tsy_Pin* rst = nl.Pin(pmcd, "RST", true);
        if (resetNet.IsEmpty())
            nl.Tie(rst, false);
        else
            nl.Connect(rst, resetNet);
    }
    if (pmcds_.size() == 1) {
        nl.Tie(nl.Pin(pmcds_.front(), "REL", true), false);
        return;
    }
    // Both PMCDs are released together when the DCM locks, so their divided
    // clocks start in phase; LOCKED must then reach them even where the
    // designer did not ask for it as an output.
    Tsy_Pin* locked = dcm1->GetNamedPin("LOCKED");
    if (!locked) {
        ctx_.Report(StringBase::Printf("%s has no LOCKED output to release the two PMCDs with.",
                                       dcm1->GetName().c_str()));
        return;
    }
    StringBase net = locked->GetSigName();
    if (net.IsEmpty() || !nl.IsActiveSignal(net)) {
        net = nl.OutputPort(ctx_.Prefixed("LOCKED_OUT", k));
        nl.Connect(locked, net);
    }
    for (Tsy_Block* pmcd : pmcds_)
        nl.Connect(nl.Pin(pmcd, "REL", true), net);
}
