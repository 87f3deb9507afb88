/*
 * Supplies the plumbing every clock-wizard page shares, and the rules some of them share.
 * Accessors forward to the owning wizard and, when the page has none, return an empty value
 * instead of following a null pointer. CreateGui builds the page's controller once, through the
 * subclass's MakeController, and GetGui returns it. The static helpers read DCM attributes to work
 * out which outputs the two-block applications keep for themselves.
 */
#include "wizard/Tsy_DCMwizPage.h"

#include "gui/Gq_FormText.h"
#include "gui/Gq_WizardPage.h"
#include "lib/Tsy_PrimitiveLibrary.h"
#include "port/UtStr.h"
#include "wizard/Tsy_DCMwiz.h"
#include "wizard/Tsy_Vocabulary.h"

#include <exception>

Tsy_DCMwizPage::Tsy_DCMwizPage(Tsy_DCMwiz* wizard, int instNum)
    : Tsy_WizPage(wizard), instNum_(instNum), dcmWiz_(wizard)
{
}

Tsy_DCMwizPage::~Tsy_DCMwizPage()
{
    // Calling this again after a subclass destructor already did is harmless, because resetting an
    // empty unique_ptr does nothing.
    DestroyController();
}

void Tsy_DCMwizPage::DestroyController()
{
    controller_.reset();
}

bool Tsy_DCMwizPage::CreateGui(QWidget* parent)
{
    // Batch runs are refused before anything else is checked. A second call then returns the
    // controller built by the first, so the form is never rebuilt.
    if (IsBatch())
        return false;
    if (controller_)
        return true;
    if (Gq::CanMakeWidgets()) {
        // An exception from the controller's constructor is turned into the same internal-error
        // message and false result as having no widget support at all.
        try {
            controller_ = MakeController(parent);
        } catch (const std::exception&) {
            controller_.reset();
        }
    }
    if (!controller_) {
        IssueMessage("Internal error: unable to create GUI object", true, false, false);
        return false;
    }
    return true;
}

Gq_WizardPage* Tsy_DCMwizPage::GetGui()
{
    return controller_.get();
}

int Tsy_DCMwizPage::GetWizType() const
{
    // Without a wizard the page reports TypeNone, which matches none of the wizard-type tests in
    // the helpers below.
    return dcmWiz_ ? dcmWiz_->GetWizTypeInt() : Tsy_DCMwiz::TypeNone;
}

Tsy_WizData* Tsy_DCMwizPage::GetWizData() const
{
    return dcmWiz_ ? dcmWiz_->GetDesignData() : nullptr;
}

Tsy_SpeedData* Tsy_DCMwizPage::GetSpeedData() const
{
    return dcmWiz_ ? dcmWiz_->GetSpdDataPtr() : nullptr;
}

StringBase Tsy_DCMwizPage::GetFamily() const
{
    return dcmWiz_ ? dcmWiz_->GetFamilyName() : StringBase();
}

bool Tsy_DCMwizPage::IsBatch() const
{
    return dcmWiz_ && dcmWiz_->IsBatch();
}

Tsy_Block* Tsy_DCMwizPage::GetActiveDCMBlk(int instNum, bool showMessage)
{
    return dcmWiz_ ? dcmWiz_->GetActiveDCMBlk(instNum, showMessage) : nullptr;
}

Tsy_Block* Tsy_DCMwizPage::GetActivePLLBlk(bool showMessage)
{
    return dcmWiz_ ? dcmWiz_->GetActivePLLBlk(showMessage) : nullptr;
}

Tsy_Block* Tsy_DCMwizPage::GetActivePMCDBlk(int instNum)
{
    return dcmWiz_ ? dcmWiz_->GetActivePMCDBlk(instNum) : nullptr;
}

Tsy_StrArray Tsy_DCMwizPage::ValueListOf(const Tsy_Block* block, const StringBase& attribute)
{
    Tsy_StrArray list;
    if (!block)
        return list;
    // The block's own attribute is used only when it carries a definition. Otherwise the allowed
    // values come from the definition of the block's primitive, in the order they are listed
    // there. A null block or an attribute neither of them knows gives an empty list.
    if (const Tsy_Attribute* a = block->GetNamedAttribute(attribute); a && a->GetDef())
        return a->GetValueList();
    if (const Tsy_AttrDef* def = block->GetDef() ? block->GetDef()->FindAttr(attribute.str()) : nullptr)
        for (const auto& v : def->values)
            list.Add(v);
    return list;
}

const Tsy_StrArray& Tsy_DCMwizPage::GetDcmValueList(int which)
{
    // The result lives in the member work list, so the next call overwrites the list that an
    // earlier caller still holds by reference.
    workList_.Empty();
    static const char* const names[] = {Tsy_Attr::CLKDV_DIVIDE, Tsy_Attr::CLKOUT_PHASE_SHIFT, Tsy_Attr::DESKEW_ADJUST};
    Tsy_WizData* data = GetWizData();
    if (!data || which < 0 || which > 2)
        return workList_;
    StringBase type = dcmWiz_->GetDCMPrimName();
    // The block named after the primitive with "_INST" appended is preferred; failing that, any
    // block of that primitive type is used.
    const Tsy_Block* block = data->GetNamedBlock(StringBase::Printf("%s_INST", type.c_str()));
    if (!block)
        block = data->GetPrimitiveBlock(type);
    workList_ = ValueListOf(block, names[which]);
    return workList_;
}

int Tsy_DCMwizPage::InstNumOf(const Tsy_Block* block)
{
    int n = 0;
    // A null block, or a value that is not an integer, yields 0 rather than an error.
    return block && UT_STR::ParseInt(block->GetAttributeValue(Tsy_Attr::TESY_ONLY_INST_NUM), n) ? n : 0;
}

// The 180-degree partner of a forwarded clock.
static StringBase partnerOf(const StringBase& c0)
{
    if (c0.EqualsNoCase("CLK0"))
        return "CLK180";
    if (c0.EqualsNoCase("CLK2X"))
        return "CLK2X180";
    if (c0.EqualsNoCase("CLKFX"))
        return "CLKFX180";
    // Any output other than these three has no partner, so the caller gets an empty second clock.
    return StringBase();
}

void Tsy_DCMwizPage::GetApplicationClockOutputs(const Tsy_Block* block, int wizType, bool ddrClockOnly,
                                                StringBase& first, StringBase& second)
{
    first = StringBase();
    second = StringBase();
    if (!block)
        return;
    int inst = InstNumOf(block);
    // Board deskew reserves outputs only on instance 1, and cascading (below) likewise only on
    // instance 1. For example, with DDR_C0 set to CLK2X and DDR_C1 set to anything but INVERSION,
    // first becomes CLK2X and second becomes CLK2X180. With INVERSION, second stays empty.
    if (wizType == Tsy_DCMwiz::TypeClockForwarding || (wizType == Tsy_DCMwiz::TypeBoardDeskew && inst == 1)) {
        if (ddrClockOnly) {
            first = block->GetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_CLK);
            return;
        }
        first = block->GetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_C0);
        if (!block->GetAttributeValue(Tsy_Attr::TESY_ONLY_DDR_C1).EqualsNoCase("INVERSION"))
            second = partnerOf(first);
    } else if (wizType == Tsy_DCMwiz::TypeClockSwitching) {
        first = block->GetAttributeValue(Tsy_Attr::TESY_ONLY_DCM_SWITCHING_CLK);
    } else if (wizType == Tsy_DCMwiz::TypeCascading && inst == 1) {
        first = block->GetAttributeValue(Tsy_Attr::TESY_ONLY_CASCADING_CLK);
    } else if (wizType == Tsy_DCMwiz::TypeDcmToPll) {
        first = block->GetAttributeValue(Tsy_Attr::TSY_DCM2PLL_CLKOUT);
    }
}

bool Tsy_DCMwizPage::IsFeedbackSharedWithAppClock(const Tsy_Block* block, int wizType)
{
    if (!block || !block->GetAttributeValue(Tsy_Attr::FB_SOURCE).EqualsNoCase("INTERNAL"))
        return false;
    // Feedback of 1X uses CLK0; any other value is taken to use CLK2X. For example, with FB_SOURCE
    // INTERNAL, CLK_FEEDBACK 2X and a switching clock of CLK2X, clock switching answers true.
    StringBase fbOut = block->GetAttributeValue(Tsy_Attr::CLK_FEEDBACK).EqualsNoCase("1X") ? "CLK0" : "CLK2X";
    auto same = [&](const char* attr) { return block->GetAttributeValue(attr).EqualsNoCase(fbOut); };
    switch (wizType) {
    case Tsy_DCMwiz::TypeClockSwitching:
        return same(Tsy_Attr::TESY_ONLY_DCM_SWITCHING_CLK);
    case Tsy_DCMwiz::TypeClockForwarding:
        return same(Tsy_Attr::TESY_ONLY_DDR_CLK) || same(Tsy_Attr::TESY_ONLY_DDR_C0);
    case Tsy_DCMwiz::TypeCascading:
        return InstNumOf(block) == 1 && same(Tsy_Attr::TESY_ONLY_CASCADING_CLK);
    default:
        return false;
    }
}
