#pragma once
// What the four application pages (board deskew, clock forwarding, clock
// switching, cascading) share: the family rules they apply to the outputs
// and feedback of their DCMs, the value lists of their choices, and the
// buffer marks they fix on the outputs the application uses.

#include "db/Tsy_WizData.h"
#include "port/StringBase.h"

#include <initializer_list>

class Tsy_DCMwizPage;

namespace Tsy_AppPage {

// The nine clock outputs of a DCM, in the order the pages list them.
extern const char* const kDcmOutputs[9];

// "CLK180" for "CLK0", "CLK2X180" for "CLK2X", "CLKFX180" for "CLKFX";
// empty for any other output.
StringBase PartnerOf(const StringBase& clock);
// The Taldor-II Pro families: no 2X feedback and no CLK2X outputs to
// cascade or switch.
bool IsTaldor2Pro(const StringBase& family);
// Families whose internal feedback the application pages set to 1X whatever
// output they use: the Taldor-II Pro and the fourth-generation families.
bool IsFeedbackOnly1X(const StringBase& family);

// The allowed values of an application attribute on the wizard's DCM
// (the "<primitive>_INST" block, else the primitive's own block), leaving
// out the values named in drop. Empty when the DCM has no such attribute.
Tsy_StrArray DcmAttributeValues(Tsy_DCMwizPage& page, const char* attribute, std::initializer_list<const char*> drop = {});
// The list without the values named in drop.
Tsy_StrArray Without(const Tsy_StrArray& list, std::initializer_list<const char*> drop);
bool ListHas(const Tsy_StrArray& list, const StringBase& value);

// "For DCM_ADV INST1" and the like, the title of a DCM's group on a form.
StringBase GroupTitle(const StringBase& dcmPrimitive, int inst);
// The picture of an OFDDR flip-flop by kind and by whether its second clock
// is the first one inverted; empty for a kind that has none.
StringBase FlipFlopPictureName(const StringBase& kind, bool inverted);

// Makes the output pin of that name active or inactive; nothing when the
// block has no such pin.
void SetPinActive(Tsy_Block* block, const StringBase& pin, bool active);
// All blocks and signals inactive: the page makes active again what its
// application uses.
void DeactivateAll(Tsy_WizData* data);

// Buffer n of the pin becomes a buffer of that type fixed by the
// application (state "DISABLED_BUF" or "FEEDBACK_BUF").
void MarkBuffer(Tsy_Pin* pin, int n, const char* type, const char* state);
// Removes the buffers an application fixed on the pin (disabled and
// feedback buffers) and its multiplexer inputs; the buffers the designer
// added keep their order, renumbered without gaps.
void ClearApplicationRecords(Tsy_Pin* pin);
// Removes only the feedback buffers of the pin.
void ClearFeedbackRecords(Tsy_Pin* pin);

} // namespace Tsy_AppPage
