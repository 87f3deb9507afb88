/*
 * Implements the clock wizard that the host loads as a plugin. pendra_create_wizard maps a keyword
 * to a wizard type and builds a Tsy_DCMwiz. InstantiatePages then creates the page sequence for
 * that type and the family's capabilities and loads the speed data; CustomizeGui chains the pages
 * and adds a clock plan side panel; Finish hands the design to a generator. The GetActive*Blk
 * methods find, convert or copy the DCM, PLL and PMCD blocks in designData_, which is shared with
 * the pages, ResolveTarget and ClockPlanRows. designData_ stays null until InstantiatePages runs,
 * and until then those methods return nothing.
 */
#include "wizard/Tsy_DCMwiz.h"

#include "planner/Tsy_PlanQuery.h"

#include "db/Tsy_WizData.h"
#include "generation/Tsy_DesignGen.h"
#include "gui/Gq_ImageManager.h"
#include "gui/Gq_Wizard.h"
#include "gui/Gq_WizardPage.h"
#include "wiz/Tsy_PluginApi.h"
#include "wiz/Tsy_WizPage.h"
#include "wizard/Tsy_DCMwizPage.h"
#include "wizard/Tsy_Capabilities.h"
#include "pages/dcm/Tsy_DCMgenSetup.h"
#include "pages/dcm/Tsy_DCMgenSetupGui.h"
#include "wizard/Tsy_ClockPlanPanel.h"
#include "wizard/Tsy_ClockReport.h"
#include "wizard/Tsy_PageKinds.h"
#include "wizard/Tsy_SpeedData.h"
#include "wizard/Tsy_Vocabulary.h"

#include <memory>
#include <type_traits>

extern const Gq_ImageEntry Tsy_EmbeddedImageTable[];

namespace {

// In the order of the wizard types, from TypeDcm on.
const char* const kKeywords[] = {"dcm",           "dcm_bddeskew", "dcm_clkfwd",  "dcm_clkswitch",
                                 "dcm_cascading", "dcm_pll",      "dcm_dcm2pll", "dcm_pll2dcm"};

QString toQString(const StringBase& text)
{
    return QString::fromStdString(text.str());
}

StringBase joined(const std::vector<StringBase>& names)
{
    StringBase text;
    for (size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

} // namespace

// An unknown keyword leaves wizType_ as TypeNone.
Tsy_DCMwiz::Tsy_DCMwiz(const StringBase& keyword, bool batch)
    : Tsy_WizMain(keyword, batch), wizType_(ConvertWizTypeStr(keyword)),
      imageManager_(Gq_ImageManager::getInstance()), spdLoaded_(false), designData_(nullptr)
{
    // A batch run builds no widget and shows no picture: copying the
    // pictures into the registry cost it more than reading its design.
    // On a 64-bit host one entry is 24 bytes; the registry walks the table
    // with the size we give it. The table lasts: the loader keeps this
    // library loaded until the process ends.
    if (!batch)
        imageManager_->addLastingImages(Tsy_EmbeddedImageTable, static_cast<int>(sizeof(Gq_ImageEntry)));
}

Tsy_DCMwiz::~Tsy_DCMwiz()
{
    // Pages go first: they may still look at the speed data.
    DeletePages();
}

Tsy_DCMwiz::WizType Tsy_DCMwiz::ConvertWizTypeStr(const StringBase& keyword)
{
    // The type is the keyword's position in kKeywords, counted from TypeDcm, so the third keyword
    // gives TypeDcm + 2. The array must therefore stay in the enum's order.
    int type = TypeDcm;
    for (const char* known : kKeywords) {
        if (keyword.Compare(known, Port::CompareNoCase) == 0)
            return static_cast<WizType>(type);
        ++type;
    }
    return TypeNone;
}

bool Tsy_DCMwiz::IsSingleDcmType(int wizType)
{
    // Only board deskew, clock switching and cascading count as two-DCM types; every other value,
    // TypeNone included, counts as single.
    return wizType != TypeBoardDeskew && wizType != TypeClockSwitching && wizType != TypeCascading;
}

bool Tsy_DCMwiz::IsTypeAvailable(int wizType)
{
    // This range test assumes the types from TypeDcm to TypePllToDcm are contiguous.
    return wizType >= TypeDcm && wizType <= TypePllToDcm;
}

bool Tsy_DCMwiz::IsPerformanceModeKeys() const
{
    return HasFamilyCapability(Tsy_Capability::PerformanceModes);
}

bool Tsy_DCMwiz::IsPmcdFamily() const
{
    return HasFamilyCapability(Tsy_Capability::Pmcd);
}

bool Tsy_DCMwiz::IsBufgctrlFamily() const
{
    return HasFamilyCapability(Tsy_Capability::Bufgctrl);
}

bool Tsy_DCMwiz::IsBufgmuxCtrlFamily() const
{
    return HasFamilyCapability(Tsy_Capability::BufgmuxCtrl);
}

StringBase Tsy_DCMwiz::GetDCMPrimName() const
{
    const StringBase prefix(Tsy_Capability::DcmPrimitivePrefix);
    // The primitive name is the rest of the first capability that starts with the prefix; if no
    // capability does, the result is empty.
    for (const auto& capability : FamilyCapabilities())
        if (capability.StartsWith(prefix, Port::CompareNoCase))
            return capability.Mid(prefix.GetLength());
    return StringBase();
}

StringBase Tsy_DCMwiz::GetPageName(int slot) const
{
    return slot >= 0 && slot < static_cast<int>(pageNames_.size()) ? pageNames_[static_cast<size_t>(slot)]
                                                                    : StringBase();
}

Tsy_WizPage* Tsy_DCMwiz::PageOfKind(Tsy_PageKind kind) const
{
    // Returns the first slot holding that kind, or null.
    for (size_t slot = 0; slot < pageKinds_.size(); ++slot)
        if (pageKinds_[slot] == kind)
            return GetPage(static_cast<int>(slot));
    return nullptr;
}

bool Tsy_DCMwiz::InstantiatePages()
{
    // The three lists are cleared so that a second call does not append to the first.
    designData_ = GetWizData();
    pageKinds_.clear();
    pageNames_.clear();
    missingPages_.clear();
    for (const Tsy_PageStep& step : Tsy_PageSequence(wizType_, FamilyCapabilities())) {
        // A step whose kind has no factory is only recorded for MissingPagesNote and takes no
        // slot, so the later pages move up.
        if (!step.kind->create) {
            missingPages_.push_back(step.name);
            continue;
        }
        const int slot = static_cast<int>(pageKinds_.size());
        // Pages beyond kPageSlots are dropped, which keeps pageKinds_ and pageNames_ index-aligned
        // with the page slots.
        if (slot >= kPageSlots)
            break;
        SetPage(slot, step.kind->create(*this, step.instance));
        pageKinds_.push_back(step.kind->kind);
        pageNames_.push_back(step.name);
    }
    // Speed data loads after the pages exist. With no part set, the result is still true.
    LoadSpdFile(IsBatch());
    // Without speed data no page can check anything.
    return spdLoaded_ || GetPartName().IsEmpty();
}

StringBase Tsy_DCMwiz::MissingPagesNote() const
{
    if (missingPages_.empty())
        return StringBase();
    const bool several = missingPages_.size() > 1;
    // For one missing page named Timing, this reads "This build has no Timing page yet; the wizard
    // runs without it."
    return StringBase::Printf("This build has no %s page%s yet; the wizard runs without %s.",
                              joined(missingPages_).c_str(), several ? "s" : "", several ? "them" : "it");
}

void Tsy_DCMwiz::BeforeBatchPages()
{
    // Shown once, before any page runs in batch mode.
    if (!missingPages_.empty())
        Tsy_WizPage::DoMessage(MissingPagesNote(), IsBatch(), GetStream(), false, GetMessageFlag(), false);
}

bool Tsy_DCMwiz::CustomizeGui(Gq_Wizard* wizard)
{
    if (wizard) {
        wizard->setCaption("Corvane Pendra");
        wizard->showMoreInfo(false);
        wizard->showAdvanced(false);
        wizard->setNote(toQString(MissingPagesNote()));
        // The panel asks for rows through a lambda that captures this and the window.
        auto* plan = new Tsy_ClockPlanPanel([this, wizard] { return ClockPlanRows(wizard); });
        plan->setMinimumWidth(460);
        wizard->setSidePanel(plan);
        // The panel refreshes whenever a page is shown or edited.
        QObject::connect(wizard, &Gq_Wizard::pageShown, plan, &Tsy_ClockPlanPanel::refresh);
        QObject::connect(wizard, &Gq_Wizard::edited, plan, &Tsy_ClockPlanPanel::refresh);
    }
    // Pages are chained by slot up to the first empty one. Each Back button names the previous
    // page, and each Next button names the following page, or "Summary" on the last.
    for (int i = 0; i < kPageSlots && GetPage(i); ++i) {
        Gq_WizardPage* gui = GetPage(i)->GetGui();
        if (!gui)
            continue;
        if (i > 0)
            gui->setPageBackName(toQString(GetPageName(i - 1)));
        bool last = i + 1 >= kPageSlots || !GetPage(i + 1);
        if (last) {
            gui->setPageNextName("Summary");
            if (GetSummaryPage())
                GetSummaryPage()->setPageBackName(toQString(GetPageName(i)));
        } else {
            gui->setPageNextName(toQString(GetPageName(i + 1)));
        }
        if (wizard) {
            wizard->addPage(gui);
            if (last && GetSummaryPage())
                wizard->addPage(GetSummaryPage());
        }
    }
    return true;
}

namespace {

Tsy_ClockChain chainOf(Tsy_DCMwiz::WizType type)
{
    // Types without a chained layout, TypeNone included, fall back to Separate.
    switch (type) {
    case Tsy_DCMwiz::TypeBoardDeskew: return Tsy_ClockChain::SharedInput;
    case Tsy_DCMwiz::TypeCascading: return Tsy_ClockChain::Cascaded;
    case Tsy_DCMwiz::TypeDcmToPll: return Tsy_ClockChain::DcmFeedsPll;
    case Tsy_DCMwiz::TypePllToDcm: return Tsy_ClockChain::PllFeedsDcm;
    default: return Tsy_ClockChain::Separate;
    }
}

Tsy_ClockReportHead reportHead(const Tsy_DCMwiz& wiz)
{
    return {wiz.GetModuleName(), wiz.GetPartName(), wiz.GetKeyword()};
}

} // namespace

// The General Setup on screen has not stored its form yet: its DCM's rows
// come from what the form holds, every other clock from the design.
std::vector<Tsy_ClockPlanRow> Tsy_DCMwiz::ClockPlanRows(Gq_Wizard* window)
{
    std::vector<Tsy_ClockPlanRow> rows;
    if (!designData_)
        return rows;
    Tsy_DCMgenSetup* editing = nullptr;
    // Finds the General Setup page the window is showing and calls ReadFromGui on it, so the
    // pending input taken below includes edits that are not yet stored.
    for (int i = 0; i < kPageSlots && GetPage(i); ++i)
        if (auto* setup = dynamic_cast<Tsy_DCMgenSetup*>(GetPage(i)); setup && setup->GetGui() &&
                                                                      setup->GetGui() == window->currentPage()) {
            static_cast<Tsy_DCMgenSetupGui*>(setup->GetGui())->ReadFromGui();
            editing = setup;
        }
    const Tsy_Block* onScreen = editing ? GetActiveDCMBlk(editing->GetInstNum(), false) : nullptr;
    bool placed = false;
    // The design's rows for the on-screen DCM are replaced by rows built from the pending form.
    // These go where the first such row stood, and the later rows of that DCM are dropped.
    for (const Tsy_ClockPlanRow& row : Tsy_ClockPlanOf(*designData_, chainOf(wizType_))) {
        if (onScreen && row.block == onScreen->GetName()) {
            if (!placed) {
                Tsy_DcmPlanInput pending = editing->PendingPlanInput();
                std::vector<Tsy_ClockPlanRow> more = Tsy_ClockPlanOfDcm(*onScreen, &pending);
                rows.insert(rows.end(), more.begin(), more.end());
            }
            placed = true;
            continue;
        }
        rows.push_back(row);
    }
    // A DCM the page has not made active yet has no rows in the design.
    if (onScreen && !placed) {
        // If the design had no rows for that DCM, its rows go first.
        Tsy_DcmPlanInput pending = editing->PendingPlanInput();
        std::vector<Tsy_ClockPlanRow> more = Tsy_ClockPlanOfDcm(*onScreen, &pending);
        rows.insert(rows.begin(), more.begin(), more.end());
    }
    return rows;
}


std::vector<Tsy_TextTable> Tsy_DCMwiz::DesignTables() const
{
    if (!GetWizData())
        return {};
    // The table is rebuilt from the current design on each call; the same holds for the JSON and
    // constraint text below.
    return Tsy_ClockTextTables(Tsy_ClockTableOf(*GetWizData(), chainOf(wizType_)));
}

std::string Tsy_DCMwiz::DesignReportJson() const
{
    if (!GetWizData())
        return std::string();
    return Tsy_ClockReportJson(Tsy_ClockTableOf(*GetWizData(), chainOf(wizType_)), reportHead(*this));
}

std::string Tsy_DCMwiz::ConstraintsText() const
{
    if (!GetWizData())
        return std::string();
    return Tsy_ClockConstraints(Tsy_ClockTableOf(*GetWizData(), chainOf(wizType_)), reportHead(*this));
}

int Tsy_DCMwiz::Finish()
{
    return FinishDCMWiz() ? 0 : -1;
}

bool Tsy_DCMwiz::FinishDCMWiz()
{
    // The generator is chosen by type, and the switch then picks the design method.
    std::unique_ptr<Tsy_DesignGen> gen = Tsy_DesignGen::Create(this, wizType_);
    // Without a generator nothing can be built: that is a failed Finish, not
    // a finished design.
    if (!gen)
        return false;
    switch (wizType_) {
    case TypePll:
        return gen->GeneratePLLDesign();
    case TypeDcmToPll:
        return gen->GenerateDCMToPLLDesign();
    case TypePllToDcm:
        return gen->GeneratePLLToDCMDesign();
    default:
        // Every other type, the two-DCM ones included, uses GenerateDCMDesign.
        return gen->GenerateDCMDesign();
    }
}

// No busy note is shown: a speed file is read in a few milliseconds, once per
// process, and a note would cost the window more than the read itself.
bool Tsy_DCMwiz::LoadSpdFile(bool batch)
{
    // Returns false without a message when no part is set or speed data is already loaded; in the
    // second case spdLoaded_ keeps its earlier value.
    if (GetPartName().IsEmpty() || speedData_)
        return false;
    speedData_ = std::make_unique<Tsy_SpeedData>();
    speedData_->SetWizard(this);
    if (speedData_->Load(GetPartName())) {
        spdLoaded_ = true;
        return true;
    }
    // Failed speed data is dropped, so a later call tries again.
    speedData_.reset();
    StringBase text("Error loading speedsfile for %1.");
    text.Arg(1, GetPartName());
    Tsy_WizPage::DoMessage(text, batch, GetStream(), true, GetMessageFlag(), false);
    return false;
}

void Tsy_DCMwiz::reportMissing(const char* text) const
{
    Tsy_WizPage::DoMessage(text, IsBatch(), GetStream(), true, GetMessageFlag(), false);
}

Tsy_Block* Tsy_DCMwiz::GetActiveDCMBlk(int instNum, bool /*showMessage*/)
{
    if (!designData_)
        return nullptr;
    const bool single = IsSingleDcmType(wizType_);
    const StringBase dcmType = GetDCMPrimName();
    // A single-DCM wizard takes the active block of the family type; a two-DCM wizard looks for
    // the active block with the instance number.
    Tsy_Block* block =
        single ? designData_->GetActiveBlock(dcmType) : designData_->GetActiveBlockInstNum(dcmType, instNum);
    if (block)
        return block;
    int n = single ? 0 : instNum;
    // Next, an existing block is converted to the family type: DCM only for a DCM_SP family, then
    // DCM_SP for any family.
    if (dcmType == "DCM_SP")
        if (Tsy_Block* converted = designData_->ConvertActiveBlk("DCM", dcmType, n))
            return converted;
    if (Tsy_Block* converted = designData_->ConvertActiveBlk("DCM_SP", dcmType, n))
        return converted;
    // Last comes the primitive itself; a missing primitive is reported regardless of showMessage.
    Tsy_Block* primitive = designData_->GetPrimitiveBlock(dcmType);
    if (!primitive) {
        reportMissing("DCM block not found.");
        return nullptr;
    }
    if (single)
        return primitive;
    // Each DCM of a two-DCM wizard is its own copy, "DCM_ADV_INST2" for the
    // second DCM of a DCM_ADV family.
    Tsy_Block* copy = designData_->CopyBlock(primitive, StringBase::Printf("%s_INST%d", dcmType.c_str(), instNum));
    if (!copy)
        return nullptr;
    copy->SetAttributeValue(Tsy_Attr::TESY_ONLY_INST_NUM, StringBase::Printf("%d", instNum));
    copy->active = true;
    return copy;
}

Tsy_Block* Tsy_DCMwiz::GetActivePLLBlk(bool showMessage)
{
    if (!designData_)
        return nullptr;
    // Order: an active PLL_ADV, then a PLL_BASE converted to PLL_ADV, then the PLL_ADV primitive
    // made active.
    if (Tsy_Block* block = designData_->GetActiveBlock("PLL_ADV"))
        return block;
    if (designData_->GetPrimitiveBlock("PLL_BASE"))
        if (Tsy_Block* converted = designData_->ConvertActiveBlk("PLL_BASE", "PLL_ADV", 0))
            return converted;
    if (Tsy_Block* primitive = designData_->GetPrimitiveBlock("PLL_ADV")) {
        primitive->active = true;
        return primitive;
    }
    if (showMessage)
        reportMissing("PLL block not found.");
    return nullptr;
}

Tsy_Block* Tsy_DCMwiz::GetActivePMCDBlk(int instNum)
{
    if (!designData_)
        return nullptr;
    // Instance 0 means the single active PMCD; instances 1 and 2 are looked up by number.
    Tsy_Block* block = instNum == 0 ? designData_->GetActiveBlock("PMCD") : designData_->GetBlockInstNum("PMCD", instNum);
    if (block)
        return block;
    Tsy_Block* primitive = designData_->GetPrimitiveBlock("PMCD");
    if (!primitive)
        return nullptr;
    if (instNum == 0) {
        primitive->active = true;
        return primitive;
    }
    // Any other instance number makes the primitive inactive and returns null.
    if (instNum != 1 && instNum != 2) {
        primitive->active = false;
        return nullptr;
    }
    Tsy_Block* copy = designData_->CopyBlock(primitive, StringBase::Printf("PMCD_INST%d", instNum));
    if (!copy)
        return nullptr;
    copy->SetAttributeValue(Tsy_Attr::TESY_ONLY_INST_NUM, StringBase::Printf("%d", instNum));
    copy->active = true;
    // Once a copy exists the primitive is made inactive.
    primitive->active = false;
    return copy;
}

StringBase Tsy_DCMwiz::AddDCMPrefix(const StringBase& name, int which) const
{
    // TypeDcm and TypeClockForwarding keep names bare. The other types prefix U1_, U2_ or PLL_
    // according to which, so which 2 turns CLK0 into U2_CLK0; any other value leaves the name
    // bare.
    if (wizType_ == TypeDcm || wizType_ == TypeClockForwarding)
        return name;
    switch (which) {
    case 1: return StringBase::Printf("U1_%s", name.c_str());
    case 2: return StringBase::Printf("U2_%s", name.c_str());
    case 3: return StringBase::Printf("PLL_%s", name.c_str());
    default: return name;
    }
}

Tsy_Block* Tsy_DCMwiz::ResolveTarget(const StringBase& target, StringBase& reason)
{
    const StringBase& t = target;
    // This range test assumes the PLL types run contiguously from TypePll to TypePllToDcm.
    const bool pllType = wizType_ >= TypePll && wizType_ <= TypePllToDcm;
    auto refuse = [&](const char* why) -> Tsy_Block* {
        reason = why;
        return nullptr;
    };
    if (t.EqualsNoCase("dcm") || t.EqualsNoCase("dcm1") || t.EqualsNoCase("dcm2")) {
        // Both "dcm" and "dcm1" mean the first DCM.
        int inst = t.EqualsNoCase("dcm2") ? 2 : 1;
        if (wizType_ == TypePll)
            return refuse("this wizard has no DCM");
        if (inst == 2 && IsSingleDcmType(wizType_))
            return refuse("this wizard has one DCM only (use dcm)");
        Tsy_Block* b = GetActiveDCMBlk(inst, true);
        return b ? b : refuse("the part has no DCM");
    }
    if (t.EqualsNoCase("pll")) {
        if (!pllType)
            return refuse("this wizard has no PLL");
        Tsy_Block* b = GetActivePLLBlk(true);
        return b ? b : refuse("the part has no PLL");
    }
    if (t.EqualsNoCase("pmcd") || t.EqualsNoCase("pmcd1") || t.EqualsNoCase("pmcd2")) {
        // PMCD targets are accepted only for TypeDcm on families with a PMCD capability.
        if (wizType_ != TypeDcm || !IsPmcdFamily())
            return refuse("this wizard has no PMCD");
        int inst = t.EqualsNoCase("pmcd") ? 0 : t.EqualsNoCase("pmcd1") ? 1 : 2;
        Tsy_Block* b = GetActivePMCDBlk(inst);
        return b ? b : refuse("the part has no PMCD");
    }
    return refuse("unknown target (use dcm, dcm2, pll, pmcd, pmcd1 or pmcd2)");
}

bool Tsy_DCMwiz::Consult(const std::string& question, std::string& answer)
{
    // The answer is produced by Tsy_AnswerPlanQuery against this wizard.
    return Tsy_AnswerPlanQuery(*this, question, answer);
}

extern "C" Tsy_WizMain* pendra_create_wizard(const char* keyword, bool batch)
{
    // A null keyword is treated as empty; that maps to TypeNone, and no wizard is built.
    Tsy_DCMwiz::WizType type = Tsy_DCMwiz::ConvertWizTypeStr(keyword ? keyword : "");
    if (!Tsy_DCMwiz::IsTypeAvailable(type))
        return nullptr;
    return new Tsy_DCMwiz(keyword, batch);
}

extern "C" int pendra_plugin_api_version()
{
    return kTsyPluginApiVersion;
}

// The build fails if an exported signature differs from the type the host calls.
static_assert(std::is_same_v<decltype(&pendra_create_wizard), Tsy_PluginFactory>, "the factory the host calls");
static_assert(std::is_same_v<decltype(&pendra_plugin_api_version), Tsy_PluginVersion>, "the version the host asks");
