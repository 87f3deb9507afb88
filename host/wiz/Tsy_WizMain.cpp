/*
 * Implements the default behaviour of the wizard base. It keeps the context and the host's hooks,
 * owns up to twelve pages in fixed slots, and answers device and family questions from the context
 * with case ignored. Run picks the batch or GUI path. The batch path instantiates the pages, runs
 * the host's settings hook when one is set and then BeforeBatchPages, applies each page in slot
 * order, then calls Finish and the host's write hook.
 */
#include "wiz/Tsy_WizMain.h"

#include "db/Tsy_WizData.h"
#include "gui/Gq_HelpViewer.h"
#include "gui/Gq_SummaryPage.h"
#include "gui/Gq_Wizard.h"
#include "wiz/Port_Stream.h"
#include "wiz/Tsy_WizPage.h"

#include <QString>

Tsy_WizMain::Tsy_WizMain(const StringBase& keyword, bool batch) : keyword_(keyword), batch_(batch) {}

Tsy_WizMain::~Tsy_WizMain() = default;

void Tsy_WizMain::SetContext(const Tsy_WizContext& context)
{
    // The whole context is replaced, so anything read from it before this call is not kept.
    ctx_ = context;
}

void Tsy_WizMain::SetOutputHooks(std::function<bool(StringBase&)> write,
                                 std::function<std::vector<StringBase>()> plannedFiles)
{
    write_ = std::move(write);
    plannedFiles_ = std::move(plannedFiles);
}

void Tsy_WizMain::SetPlaceHooks(const StringBase& folder, PlaceHook take,
                                std::function<std::vector<StringBase>()> written)
{
    outputFolder_ = folder;
    takePlace_ = std::move(take);
    writtenFiles_ = std::move(written);
}

StringBase Tsy_WizMain::GetDeviceNoPrefix() const
{
    const StringBase& device = ctx_.deviceName;
    // The prefix match ignores case: with prefix "XC", "xcda1" gives "da1"; an empty or unmatched
    // prefix leaves the name as it is.
    if (!ctx_.devicePrefix.IsEmpty() && device.StartsWith(ctx_.devicePrefix, Port::CompareNoCase))
        return device.Mid(ctx_.devicePrefix.GetLength());
    return device;
}

namespace {

bool listHolds(const std::vector<StringBase>& list, const StringBase& word)
{
    for (const auto& entry : list)
        if (entry.EqualsNoCase(word))
            return true;
    return false;
}

} // namespace

bool Tsy_WizMain::HasDeviceTrait(const StringBase& trait) const
{
    return listHolds(ctx_.deviceTraits, trait);
}

bool Tsy_WizMain::HasFamilyCapability(const StringBase& capability) const
{
    return listHolds(ctx_.familyCapabilities, capability);
}

Tsy_WizPage* Tsy_WizMain::GetPage(int slot) const
{
    // Slots outside 0 to kPageSlots - 1 give null, as does an empty slot.
    return slot >= 0 && slot < kPageSlots ? pages_[slot].get() : nullptr;
}

void Tsy_WizMain::SetPage(int slot, std::unique_ptr<Tsy_WizPage> page)
{
    if (slot >= 0 && slot < kPageSlots)
        pages_[slot] = std::move(page);
}

void Tsy_WizMain::DeletePages()
{
    for (auto& page : pages_)
        page.reset();
}

Tsy_Block* Tsy_WizMain::ResolveTarget(const StringBase& target, StringBase& reason)
{
    // The base knows no targets, so every target is refused with this reason.
    reason = StringBase::Printf("this wizard has no block named '%s'", target.c_str());
    return nullptr;
}

bool Tsy_WizMain::InstantiatePages()
{
    return true;
}

bool Tsy_WizMain::CustomizeGui(Gq_Wizard*)
{
    return true;
}

int Tsy_WizMain::Finish()
{
    // Zero means success; FinishAndWrite treats any other value as failure.
    return 0;
}

bool Tsy_WizMain::GoBackFromSummary()
{
    return true;
}

bool Tsy_WizMain::DoFinishAtSummaryStart()
{
    return false;
}

bool Tsy_WizMain::ShowHelp(const StringBase& topicKey)
{
    // Batch mode returns before the help viewer, so no window is needed there.
    if (batch_)
        return false;
    return Gq_HelpViewer::showTopic(QString::fromStdString(topicKey.str()), window_);
}

Tsy_WizOutcome Tsy_WizMain::Run()
{
    return batch_ ? RunBatchMode() : RunGuiMode();
}

bool Tsy_WizMain::FinishAndWrite()
{
    if (Finish() != 0) {
        Tsy_WizPage::DoMessage("Finish failed: the design could not be generated, so nothing was written.", batch_,
                               ctx_.stream, true, ctx_.messageFlag, false);
        return false;
    }
    StringBase error;
    // Without a write hook, a successful Finish counts as written; the hook fills error with what
    // to report.
    if (write_ && !write_(error)) {
        Tsy_WizPage::DoMessage(error, batch_, ctx_.stream, true, ctx_.messageFlag, false);
        return false;
    }
    return true;
}

// Each page says itself whether it accepted the design; the first that does
// not stops the run before anything is written.
Tsy_WizOutcome Tsy_WizMain::RunBatchMode()
{
    if (!InstantiatePages())
        return Tsy_WizOutcome::Refused;
    if (beforePages_ && !beforePages_())
        return Tsy_WizOutcome::SettingRejected;
    BeforeBatchPages();
    // Slots are taken in order up to the first empty one, so a page placed after a gap is never
    // applied.
    for (const auto& page : pages_) {
        if (!page)
            break;
        if (!page->ApplySilently())
            return Tsy_WizOutcome::Refused;
    }
    return FinishAndWrite() ? Tsy_WizOutcome::Finished : Tsy_WizOutcome::Refused;
}

bool Tsy_WizMain::CreateGuiDlgs(Gq_Wizard* wizard)
{
    for (const auto& page : pages_) {
        // Same rule as in batch mode: building stops at the first empty slot.
        if (!page)
            break;
        page->CreateGui(wizard);
    }
    return true;
}

bool Tsy_WizMain::Consult(const std::string& question, std::string& answer)
{
    (void)question;
    // The default has no answers, so every question is refused with this text.
    answer = "this wizard answers no questions";
    return false;
}
