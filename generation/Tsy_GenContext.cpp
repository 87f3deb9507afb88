/*
 * Implements the context one Finish shares. Every generator reports through Report, which also
 * sets failed, and names its blocks and nets through Prefixed. The helpers check recorded signal
 * names, fetch output pins, and give status outputs and control inputs their default ports.
 * RememberSelection must run while the pins still show the designer's choice, before wiring makes
 * more pins active, for WasSelected and StatusOutput to tell selected outputs apart.
 */
#include "generation/Tsy_GenContext.h"

#include "db/Tsy_WizData.h"
#include "hdl/Tsy_HdlNames.h"
#include "wiz/Port_Stream.h"
#include "wizard/Tsy_BufferRecords.h"
#include "wizard/Tsy_Vocabulary.h"
#include "wizard/Tsy_Family.h"

// The netlist builder's message callback forwards to Report, so its messages also fail the Finish.
Tsy_GenContext::Tsy_GenContext(Tsy_DCMwiz& wizard, Tsy_DCMwiz::WizType wizType, Tsy_WizData& data)
    : wizard(wizard), wizType(wizType), generation45(Tsy_Family::IsGeneration45(wizard.GetFamilyName())), data(data),
      netlist(data, [this](const StringBase& text) { Report(text); })
{
}

StringBase Tsy_GenContext::Prefixed(const StringBase& name, int k) const
{
    return wizard.AddDCMPrefix(name, k);
}

void Tsy_GenContext::Report(const StringBase& text)
{
    // failed is set even with no stream, so a message that cannot be shown still fails the Finish.
    failed = true;
    Port::Stream* stream = wizard.GetStream();
    if (!stream)
        return;
    // Batch runs log the message; the GUI shows it in a dialog.
    if (wizard.IsBatch())
        stream->Log(text, true);
    else
        stream->Message(text, true, wizard.GetMessageFlag(), false);
}

StringBase Tsy_GenContext::RecordedSignal(const Tsy_Pin* pin, int n, const char* port, const StringBase& where)
{
    // Buffer numbers start at 1; zero or negative n, or a null pin, yields an empty name without a
    // report.
    if (!pin || n <= 0)
        return StringBase();
    StringBase name = pin->GetAttributeValue(Tsy_BufferRecords::SignalRecord(n, port));
    name.Trim();
    // A blank or whitespace-only record means no name was given and is not an error.
    if (name.IsEmpty())
        return name;
    std::string problem = Tsy_HdlNameProblem(name.str());
    if (problem.empty())
        return name;
    Report(StringBase::Printf("The signal name '%s' given to %s of buffer %d on %s is not a legal Verilog and VHDL "
                              "name: it %s.  Please change it on the Clock Buffers page.",
                              name.c_str(), port, n, where.c_str(), problem.c_str()));
    // An illegal name is reported and then treated as absent.
    return StringBase();
}

Tsy_Pin* Tsy_GenContext::OutputPin(Tsy_Block* block, const StringBase& name, const char* role)
{
    Tsy_Pin* pin = block ? block->GetNamedPin(name) : nullptr;
    // An input pin of that name counts as missing.
    if (!pin || pin->IsInput()) {
        Report(StringBase::Printf("The %s '%s' is not an output of %s.", role, name.c_str(),
                                  block ? block->GetName().c_str() : "the DCM"));
        return nullptr;
    }
    pin->SetIsActive(true);
    return pin;
}

bool Tsy_GenContext::IsConversion() const
{
    return wizType == Tsy_DCMwiz::TypeDcmToPll || wizType == Tsy_DCMwiz::TypePllToDcm;
}

int Tsy_GenContext::PllPortIndex() const
{
    // kPllPorts (3) only beside a DCM; a lone PLL uses index 0 like the single-DCM types.
    return IsConversion() ? kPllPorts : 0;
}

void Tsy_GenContext::RememberSelection(const Tsy_Block* block)
{
    if (!block)
        return;
    for (const auto& pin : block->Pins())
        if (pin->IsActive())
            selected_.insert(pin.get());
}

bool Tsy_GenContext::WasSelected(const Tsy_Pin* pin) const
{
    return selected_.count(pin) > 0;
}

void Tsy_GenContext::StatusOutput(Tsy_Pin* pin, const StringBase& port)
{
    const StringBase net = pin->GetSigName();
    // A pin already on an active net keeps it; the port is only added as an association on that
    // net, and only for a pin selected before wiring.
    if (!net.IsEmpty() && netlist.IsActiveSignal(net)) {
        if (WasSelected(pin))
            data.GetNamedSignal(net)->AddAttribute(Tsy_Attr::ASSOC_WITH, netlist.OutputPort(port, pin->GetWidth()));
        return;
    }
    // An inactive pin with no active net loses any connection left over.
    if (!pin->IsActive())
        pin->ClearAllConnections();
    else
        netlist.Connect(pin, netlist.OutputPort(port, pin->GetWidth()));
}

void Tsy_GenContext::ControlInput(Tsy_Pin* pin, int k)
{
    // Inactive inputs are tied low even if connected; active ones already driven, grounded or tied
    // high are left as they are.
    if (!pin->IsActive())
        netlist.Tie(pin, false);
    else if (pin->GetSigName().IsEmpty() && !pin->IsGrounded() && !pin->IsVcc())
        netlist.Connect(pin, netlist.InputPort(Prefixed(pin->GetName() + "_IN", k), pin->GetWidth()));
}
