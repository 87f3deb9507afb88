#include "generation/Tsy_GenContext.h"

#include "db/Tsy_WizData.h"
#include "wiz/Port_Stream.h"
#include "wizard/Tsy_Family.h"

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

Tsy_Pin* Tsy_GenContext::OutputPin(Tsy_Block* block, const StringBase& name, const char* role)
{
    Tsy_Pin* pin = block ? block->GetNamedPin(name) : nullptr;
    if (!pin || pin->IsInput()) {
        Report(StringBase::Printf("The %s '%s' is not an output of %s.", role, name.c_str(),
                                  block ? block->GetName().c_str() : "the DCM"));
        return nullptr;
    }
    pin->SetIsActive(true);
    return pin;
}
