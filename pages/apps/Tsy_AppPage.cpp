/*
 * Implements the helpers the application pages share: case-insensitive list lookup and filtering,
 * the DCM attribute value lists read from the wizard data, group titles and picture names, pin
 * activation, and the numbered buffer records kept on output pins. The functions hold no state;
 * each works only on the block, pin or list it is given. Clearing records walks a pin's buffers
 * from the highest number down, so if a removal shifts the higher buffers down, it only touches
 * buffers already checked.
 */
#include "pages/apps/Tsy_AppPage.h"

#include "wizard/Tsy_BufferRecords.h"
#include "wizard/Tsy_DCMwiz.h"
#include "wizard/Tsy_DCMwizPage.h"
#include "wizard/Tsy_Family.h"
#include "wizard/Tsy_Vocabulary.h"

namespace Tsy_AppPage {

const char* const kDcmOutputs[9] = {"CLK0",  "CLK90",    "CLK180", "CLK270",  "CLKDV",
                                    "CLK2X", "CLK2X180", "CLKFX",  "CLKFX180"};

StringBase PartnerOf(const StringBase& clock)
{
    // The match ignores case, so "clk2x" also gives "CLK2X180"; the partner returned is always
    // upper case.
    if (clock.EqualsNoCase("CLK0"))
        return "CLK180";
    if (clock.EqualsNoCase("CLK2X"))
        return "CLK2X180";
    if (clock.EqualsNoCase("CLKFX"))
        return "CLKFX180";
    return StringBase();
}

bool IsTaldor2Pro(const StringBase& family)
{
    return Tsy_Family::IsTaldor2Pro(family);
}

bool IsFeedbackOnly1X(const StringBase& family)
{
    return Tsy_Family::IsTaldor2Pro(family) || Tsy_Family::IsGeneration4(family);
}

bool ListHas(const Tsy_StrArray& list, const StringBase& value)
{
    // Case-insensitive; an empty list gives false.
    for (const StringBase& item : list.Items())
        if (item.EqualsNoCase(value))
            return true;
    return false;
}

Tsy_StrArray Without(const Tsy_StrArray& list, std::initializer_list<const char*> drop)
{
    Tsy_StrArray kept;
    for (const StringBase& item : list.Items()) {
        bool dropped = false;
        // Every drop name is compared even after a match; items equal apart from case are dropped
        // together, and the kept items stay in their order.
        for (const char* d : drop)
            dropped = dropped || item.EqualsNoCase(d);
        if (!dropped)
            kept.Add(item);
    }
    return kept;
}

Tsy_StrArray DcmAttributeValues(Tsy_DCMwizPage& page, const char* attribute, std::initializer_list<const char*> drop)
{
    Tsy_WizData* data = page.GetWizData();
    // Without the wizard data or the DCM wizard there is nothing to read, so the caller gets an
    // empty list.
    if (!data || !page.GetDCMWiz())
        return Tsy_StrArray();
    const StringBase type = page.GetDCMWiz()->GetDCMPrimName();
    // The named instance block, e.g. "DCM_ADV_INST" for the primitive "DCM_ADV", comes first; the
    // primitive's own block is the fallback.
    const Tsy_Block* block = data->GetNamedBlock(StringBase::Printf("%s_INST", type.c_str()));
    if (!block)
        block = data->GetPrimitiveBlock(type);
    return Without(Tsy_DCMwizPage::ValueListOf(block, attribute), drop);
}

StringBase GroupTitle(const StringBase& dcmPrimitive, int inst)
{
    // Any inst other than 2 is titled INST1, and an empty primitive name reads "DCM", e.g. "For
    // DCM INST2".
    const char* format = inst == 2 ? "For %s INST2" : "For %s INST1";
    return StringBase::Printf(format, dcmPrimitive.IsEmpty() ? "DCM" : dcmPrimitive.c_str());
}

StringBase FlipFlopPictureName(const StringBase& kind, bool inverted)
{
    static const char* const kPictures[][3] = {
        {"OFDDRCPE", "ofddrcpeInvert", "ofddrcpeNoInvert"},
        {"OFDDRRSE", "ofddrrseInvert", "ofddrrseNoInvert"},
        {"OFDDRTCPE", "ofddrtcpeInvert", "ofddrtcpeNoInvert"},
        {"OFDDRTRSE", "ofddrtrseInvert", "ofddrtrseNoInvert"},
    };
    // The kind is matched case-insensitively against the first column; the second column is the
    // inverted picture, the third the non-inverted one.
    for (const auto& p : kPictures)
        if (kind.EqualsNoCase(p[0]))
            return inverted ? p[1] : p[2];
    return StringBase();
}

void SetPinActive(Tsy_Block* block, const StringBase& pin, bool active)
{
    // The pin is looked up only with a block and a non-empty name; otherwise, or when the block
    // lacks the pin, nothing changes.
    if (Tsy_Pin* p = block && !pin.IsEmpty() ? block->GetNamedPin(pin) : nullptr)
        p->SetIsActive(active);
}

void DeactivateAll(Tsy_WizData* data)
{
    if (!data)
        return;
    data->SetAllBlksIsActive(false);
    data->SetAllSigsIsActive(false);
}

void MarkBuffer(Tsy_Pin* pin, int n, const char* type, const char* state)
{
    if (!pin)
        return;
    // Both the type and the state record of buffer n are written, so clearRecordsInState can later
    // find the buffer by its state.
    pin->SetAttributeValue(Tsy_BufferRecords::TypeRecord(n), type);
    pin->SetAttributeValue(Tsy_BufferRecords::StateRecord(n), state);
}

namespace {

void clearRecordsInState(Tsy_Pin* pin, std::initializer_list<const char*> states)
{
    if (!pin)
        return;
    for (int n = Tsy_BufferRecords::HighestBuffer(pin); n >= 1; --n)
        for (const char* state : states)
            if (Tsy_BufferRecords::HasState(pin, n, state)) {
                Tsy_BufferRecords::RemoveBuffer(pin, n);
                // Once a state matches, buffer n is gone, so the remaining states are not tested
                // against it.
                break;
            }
}

} // namespace

void ClearApplicationRecords(Tsy_Pin* pin)
{
    if (!pin)
        return;
    // Disabled and feedback buffers go; buffers in any other state stay.
    clearRecordsInState(pin, {Tsy_BufState::DISABLED, Tsy_BufState::FEEDBACK});
    // The multiplexer inputs are removed even when no buffer record matched.
    pin->RemoveAttribute(Tsy_Attr::TSY_CLKMUX_I0);
    pin->RemoveAttribute(Tsy_Attr::TSY_CLKMUX_I1);
}

void ClearFeedbackRecords(Tsy_Pin* pin)
{
    clearRecordsInState(pin, {Tsy_BufState::FEEDBACK});
}

} // namespace Tsy_AppPage
