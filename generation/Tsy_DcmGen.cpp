/*
 * Builds the DCM's own wiring into the netlist. FindDcmBlocks looks up the DCMs and keeps them in
 * the shared context. InputClock, Feedback, ResetLogic and RemainingPins then each wire one group
 * of a DCM's pins for instance index k. Buffers are made through the buffer generator, and
 * Feedback first asks the application generator whether the application logic closes the loop
 * instead. ResetLogic clocks its pulse from the net already on CLKIN, so InputClock must run
 * before it; RemainingPins skips the pins the other steps own and connects only control inputs
 * nothing drives yet, so it runs last.
 */
#include "generation/Tsy_DcmGen.h"

#include "db/Tsy_WizData.h"
#include "generation/Tsy_AppLogicGen.h"
#include "generation/Tsy_BufferGen.h"
#include "generation/Tsy_GenContext.h"
#include "wiz/Port_Stream.h"
#include "wizard/Tsy_Vocabulary.h"

namespace {

// True for the DCM status output names that RemainingPins gives ports; any other output pin is
// left as earlier steps wired it.
bool isStatusOutput(const StringBase& name)
{
    for (const char* status : {"DRDY", "STATUS", "DO", "PSDONE", "LOCKED"})
        if (name == status)
            return true;
    return false;
}

} // namespace

Tsy_DcmGen::Tsy_DcmGen(Tsy_GenContext& context, Tsy_BufferGen& buffers, const Tsy_AppLogicGen& application)
    : ctx_(context), buffers_(buffers), application_(application)
{
}

StringBase Tsy_DcmGen::FeedbackOutput(const Tsy_Block* block)
{
    // Any CLK_FEEDBACK value other than 1X (case ignored), empty included, selects CLK2X.
    return block->GetAttributeValue(Tsy_Attr::CLK_FEEDBACK).EqualsNoCase("1X") ? "CLK0" : "CLK2X";
}

Tsy_Block* Tsy_DcmGen::FindDcmBlock(int inst)
{
    Port::Stream* stream = ctx_.wizard.GetStream();
    // The error count is taken before the lookup so a message the lookup issued itself can be seen
    // afterwards; with no stream nothing is counted and a missing block is reported here.
    int before = stream ? stream->ErrorCount() : 0;
    Tsy_Block* b = ctx_.wizard.GetActiveDCMBlk(inst, true);
    // The lookup names a missing primitive itself; a copy it could not
    // make it leaves unsaid.
    if (!b && (!stream || stream->ErrorCount() == before))
        ctx_.Report("DCM block not found.");
    return b;
}

bool Tsy_DcmGen::FindDcmBlocks(bool twoDcms)
{
    ctx_.dcm1 = FindDcmBlock(1);
    // Reset on every call so a single-DCM run never keeps the second DCM of an earlier Finish.
    ctx_.dcm2 = nullptr;
    if (twoDcms) {
        ctx_.dcm2 = FindDcmBlock(2);
        // Only the second DCM's pin signals are cleared here; the caller clears the first DCM's
        // after Prepare.
        if (ctx_.dcm2)
            ctx_.dcm2->ClearAllPinSignals();
    }
    // Both lookups run before this check, so each missing DCM gets its own report; active is set
    // only when every needed DCM was found.
    if (!ctx_.dcm1 || (twoDcms && !ctx_.dcm2))
        return false;
    ctx_.dcm1->active = true;
    if (ctx_.dcm2)
        ctx_.dcm2->active = true;
    return true;
}

void Tsy_DcmGen::InputClock(Tsy_Block* block, int k)
{
    if (!block)
        return;
    Tsy_Pin* clkin = block->GetNamedPin("CLKIN");
    if (!clkin)
        return;
    clkin->SetIsActive(true);
    if (ctx_.wizType == Tsy_DCMwiz::TypeBoardDeskew && k == 2) {
        // Both DCMs of board deskew take the one input clock, after the
        // first DCM's input buffer.
        Tsy_Pin* first = ctx_.dcm1 ? ctx_.dcm1->GetNamedPin("CLKIN") : nullptr;
        // Falls back to the fixed name U1_CLKIN_IBUFG when the first DCM's CLKIN has no net yet,
        // so the first DCM's InputClock must run first for the two to share its buffered net.
        StringBase net = first && !first->GetSigName().IsEmpty() ? first->GetSigName() : StringBase("U1_CLKIN_IBUFG");
        ctx_.data.AddSignal(net, false, "");
        ctx_.netlist.Connect(clkin, net);
        return;
    }
    // The second DCM of a cascade gets its CLKIN from the first DCM's cascading output, which the
    // application logic wires through a global buffer.
    if (ctx_.wizType == Tsy_DCMwiz::TypeCascading && k == 2)
        return;
    // An INTERNAL source takes a plain input port named with k and no input buffer.
    if (block->GetAttributeValue(Tsy_Attr::CLKIN_SRC_TYPE).EqualsNoCase("INTERNAL")) {
        ctx_.netlist.Connect(clkin, ctx_.netlist.InputPort(ctx_.Prefixed("CLKIN_IN", k)));
        return;
    }
    // Any value but SINGLE, empty included, makes a differential input buffer.
    bool differential = !block->GetAttributeValue(Tsy_Attr::TESY_ONLY_CLKIN_EXTERNAL).EqualsNoCase("SINGLE");
    buffers_.InputBuffer(clkin, "CLKIN", k, differential, true);
}

void Tsy_DcmGen::Feedback(Tsy_Block* block, int k, bool mirror)
{
    // When the application logic shares the feedback it connects CLKFB to its own global buffer
    // net, so nothing is built here.
    if (!block || application_.SharesFeedback(block, k))
        return;
    Tsy_Pin* clkfb = block->GetNamedPin("CLKFB");
    if (!clkfb)
        return;
    StringBase source = block->GetAttributeValue(Tsy_Attr::FB_SOURCE);
    if (source.EqualsNoCase("INTERNAL")) {
        // A missing feedback output is reported by OutputPin and CLKFB stays unconnected.
        if (Tsy_Pin* out = ctx_.OutputPin(block, FeedbackOutput(block), "feedback output"))
            buffers_.GlobalBuffer(out, clkfb, k, 0, false, mirror, k);
    } else if (source.EqualsNoCase("EXTERNAL")) {
        bool differential = !block->GetAttributeValue(Tsy_Attr::TESY_ONLY_FB_EXTERNAL).EqualsNoCase("SINGLE");
        buffers_.InputBuffer(clkfb, "CLKFB", k, differential, false);
    } else {
        clkfb->SetIsActive(true);
        Tsy_NetlistBuilder::Tie(clkfb, false);
    }
}

StringBase Tsy_DcmGen::LockedInverter(Tsy_Block* partner, int k)
{
    // The second DCM of a cascade stays in reset until the first has locked.
    Tsy_Pin* locked = partner ? partner->GetNamedPin("LOCKED") : nullptr;
    // Callers skip the connection when the returned net is empty.
    if (!locked) {
        ctx_.Report("The first DCM has no LOCKED output to hold the second DCM in reset with.");
        return StringBase();
    }
    Tsy_NetlistBuilder& nl = ctx_.netlist;
    StringBase in = nl.NetOf(locked, "U1_LOCKED_INV_IN");
    Tsy_Block* inv = nl.NewBlock(ctx_.Prefixed("INV_INST", k), "INV");
    StringBase out = nl.NewNet("U2_LOCKED_INV_RST");
    if (inv) {
        nl.Connect(nl.Pin(inv, "I", true), in);
        nl.Connect(nl.Pin(inv, "O", false), out);
    }
    return out;
}

void Tsy_DcmGen::ResetLogic(Tsy_Block* block, int k, Tsy_Block* partner)
{
    if (!block)
        return;
    Tsy_Pin* rst = block->GetNamedPin("RST");
    // Only the second DCM of a cascade with a known partner counts; the first DCM is always passed
    // a null partner.
    const bool cascadeSecond = ctx_.wizType == Tsy_DCMwiz::TypeCascading && k == 2 && partner;
    // Any TESY_ONLY_RESET_LOGIC value other than TRUE means no reset pulse is built.
    if (!block->GetAttributeValue(Tsy_Attr::TESY_ONLY_RESET_LOGIC).EqualsNoCase("TRUE")) {
        // The second DCM of a cascade has no reset logic of its own, and its
        // RST is not given a port: the first DCM's lock releases it.
        if (cascadeSecond && rst) {
            StringBase net = LockedInverter(partner, k);
            if (!net.IsEmpty())
                ctx_.netlist.Connect(rst, net);
        }
        return;
    }
    Tsy_Pin* clkin = block->GetNamedPin("CLKIN");
    StringBase clock = clkin ? clkin->GetSigName() : StringBase();
    // The pulse's flip-flops are clocked by CLKIN's net; for the second cascade DCM that net is
    // the cascading buffer the application logic made earlier.
    if (!rst || clock.IsEmpty()) {
        ctx_.Report(StringBase::Printf("The reset logic of %s cannot be built: %s.", block->GetName().c_str(),
                                       rst ? "its input clock is not connected" : "it has no RST input"));
        return;
    }
    // Only the second cascade DCM passes its partner, so its OR takes the inverted lock instead of
    // a user reset port.
    ResetPulse(block, k, cascadeSecond ? partner : nullptr, clock);
}

// A flip-flop set at power-up and three more stages stretch the pulse; each
// stage's output also feeds the OR that drives RST, with the user's reset (or,
// for the second DCM of a cascade, the first DCM's inverted lock).
void Tsy_DcmGen::ResetPulse(Tsy_Block* block, int k, Tsy_Block* partner, const StringBase& clock)
{
    Tsy_NetlistBuilder& nl = ctx_.netlist;
    Tsy_Block* or3 = nl.NewBlock(ctx_.Prefixed("OR3_INST", k), "OR3");
    Tsy_Block* fds = nl.NewBlock(ctx_.Prefixed("FDS_INST", k), "FDS");
    if (!or3 || !fds)
        return;
    // S and D are tied low, so from the first clock edge the FDS shifts in 0.
    nl.Tie(nl.Pin(fds, "S", true), false);
    nl.Tie(nl.Pin(fds, "D", true), false);
    nl.Connect(nl.Pin(fds, "C", true), clock);
    StringBase stage = nl.NewNet(ctx_.Prefixed("FDS_Q_OUT", k));
    nl.Connect(nl.Pin(fds, "Q", false), stage);
    // Stage i drives OR3 input orInputs[i-1]: FD1 to I2, FD2 to I1, FD3 to I0; the FDS output
    // itself only feeds FD1.
    const char* const orInputs[] = {"I2", "I1", "I0"};
    for (int i = 1; i <= 3; ++i) {
        Tsy_Block* fd = nl.NewBlock(ctx_.Prefixed(StringBase::Printf("FD%d_INST", i), k), "FD");
        if (!fd)
            return;
        nl.Connect(nl.Pin(fd, "D", true), stage);
        nl.Connect(nl.Pin(fd, "C", true), clock);
        // stage now names this flip-flop's output, so the next FD chains from it and a change at
        // FDS_Q_OUT reaches FD3 three edges later.
        stage = nl.NewNet(ctx_.Prefixed(StringBase::Printf("FD%d_Q_OUT", i), k));
        nl.Connect(nl.Pin(fd, "Q", false), stage);
        nl.Connect(nl.Pin(or3, orInputs[i - 1], true), stage);
    }
    StringBase or3Out = nl.NewNet(ctx_.Prefixed("OR3_O_OUT", k));
    nl.Connect(nl.Pin(or3, "O", false), or3Out);

    Tsy_Block* or2 = nl.NewBlock(ctx_.Prefixed("OR2_INST", k), "OR2");
    if (!or2)
        return;
    nl.Connect(nl.Pin(or2, "I1", true), or3Out);
    // An empty inverter net (the partner had no LOCKED, already reported) leaves I0 unconnected.
    StringBase i0 = partner ? LockedInverter(partner, k) : nl.InputPort(ctx_.Prefixed("USER_RST_IN", k));
    if (!i0.IsEmpty())
        nl.Connect(nl.Pin(or2, "I0", true), i0);
    StringBase rstNet = nl.NewNet(ctx_.Prefixed("RST_IN", k));
    nl.Connect(nl.Pin(or2, "O", false), rstNet);
    // ResetLogic has already checked that RST exists.
    nl.Connect(block->GetNamedPin("RST"), rstNet);
}

void Tsy_DcmGen::RemainingPins(Tsy_Block* block, int k)
{
    if (!block)
        return;
    const bool cascade = ctx_.wizType == Tsy_DCMwiz::TypeCascading;
    for (const auto& pinPtr : block->Pins()) {
        Tsy_Pin* pin = pinPtr.get();
        const StringBase& name = pin->GetName();
        if (pin->IsInput()) {
            // CLKIN and CLKFB belong to InputClock and Feedback; the second cascade DCM's RST
            // belongs to the first DCM's inverted lock, so it gets no port.
            if (name != "CLKIN" && name != "CLKFB" && !(name == "RST" && cascade && k == 2))
                ctx_.ControlInput(pin, k);
            continue;
        }
        // The first cascade DCM's LOCKED drives the second DCM's reset and gets no status port of
        // its own.
        if (isStatusOutput(name) && !(name == "LOCKED" && cascade && k == 1))
            ctx_.StatusOutput(pin, ctx_.Prefixed(name + "_OUT", k));
    }
}
