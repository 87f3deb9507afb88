#include "generation/Tsy_PmcdGen.h"

#include "db/Tsy_WizData.h"
#include "generation/Tsy_BufferGen.h"
#include "generation/Tsy_DcmGen.h"
#include "generation/Tsy_GenContext.h"
#include "wizard/Tsy_Vocabulary.h"

namespace {

// The PMCD page wires each PMCD's CLKA input, which every configuration
// uses, to the DCM output that drives it: a PMCD whose CLKA is on no net has
// not been configured.
bool isWired(const Tsy_Block* pmcd)
{
    const Tsy_Pin* clka = pmcd ? pmcd->GetNamedPin("CLKA") : nullptr;
    return clka && !clka->GetSigName().IsEmpty();
}

} // namespace

Tsy_PmcdGen::Tsy_PmcdGen(Tsy_GenContext& context, Tsy_BufferGen& buffers, Tsy_DcmGen& dcm)
    : ctx_(context), buffers_(buffers), dcm_(dcm)
{
}

bool Tsy_PmcdGen::IsUsedBy(const Tsy_Block* dcm)
{
    StringBase mode = dcm->GetAttributeValue(Tsy_Attr::TESY_ONLY_PMCD);
    return !mode.IsEmpty() && !mode.EqualsNoCase("NONE");
}

bool Tsy_PmcdGen::IsConfigured(const Tsy_Block* dcm1) const
{
    if (dcm1->GetAttributeValue(Tsy_Attr::TESY_ONLY_PMCD).EqualsNoCase("SINGLE"))
        return isWired(ctx_.data.GetActiveBlock("PMCD"));
    return isWired(ctx_.data.GetActiveBlockInstNum("PMCD", 1)) && isWired(ctx_.data.GetActiveBlockInstNum("PMCD", 2));
}

void Tsy_PmcdGen::OutputPath(Tsy_Block* dcm1, int k)
{
    if (!IsConfigured(dcm1))
        ctx_.Report("The PMCD cannot be generated: the wizard has no Phase-Matched Clock Divider page to configure it.");
    ctx_.Report("The buffers of the PMCD outputs cannot be generated: the wizard has no Clock Buffers page that "
                "builds them.");
    static const char* const kDcmClocks[] = {"CLK0", "CLK90",    "CLK180", "CLK270",  "CLKDV",
                                             "CLK2X", "CLK2X180", "CLKFX", "CLKFX180"};
    for (const char* name : kDcmClocks)
        if (Tsy_Pin* pin = dcm1->GetNamedPin(name); pin && pin->IsActive())
            buffers_.LocalRouting(pin, false, k, 0);
    // An internal feedback through a PMCD is closed by the buffer of the PMCD
    // output that carries it; an external or absent feedback is the DCM's own.
    Tsy_Pin* clkfb = dcm1->GetNamedPin("CLKFB");
    if (clkfb && clkfb->GetSigName().IsEmpty() && !clkfb->IsGrounded()) {
        StringBase source = dcm1->GetAttributeValue(Tsy_Attr::FB_SOURCE);
        if (source.EqualsNoCase("EXTERNAL") || source.EqualsNoCase("NONE"))
            dcm_.Feedback(dcm1, k, false);
    }
}

void Tsy_PmcdGen::Connections(Tsy_Block* dcm1, int k)
{
    Tsy_NetlistBuilder& nl = ctx_.netlist;
    if (dcm1->GetAttributeValue(Tsy_Attr::TESY_ONLY_PMCD).EqualsNoCase("SINGLE")) {
        Tsy_Block* pmcd = ctx_.wizard.GetActivePMCDBlk(0);
        if (!pmcd) {
            ctx_.Report("The design uses a PMCD, but the part has none.");
            return;
        }
        nl.Tie(nl.Pin(pmcd, "REL", true), false);
        return;
    }
    Tsy_Block* first = ctx_.wizard.GetActivePMCDBlk(1);
    Tsy_Block* second = ctx_.wizard.GetActivePMCDBlk(2);
    if (!first || !second) {
        ctx_.Report("The design uses two PMCDs, but the part has none.");
        return;
    }
    // Both PMCDs are released together when the DCM locks, so their divided
    // clocks start in phase; LOCKED must then reach them even where the
    // designer did not ask for it as an output.
    Tsy_Pin* locked = dcm1->GetNamedPin("LOCKED");
    if (!locked)
        return;
    StringBase net = locked->GetSigName();
    if (net.IsEmpty()) {
        net = nl.OutputPort(ctx_.Prefixed("LOCKED_OUT", k));
        nl.Connect(locked, net);
    }
    nl.Connect(nl.Pin(first, "REL", true), net);
    nl.Connect(nl.Pin(second, "REL", true), net);
}
