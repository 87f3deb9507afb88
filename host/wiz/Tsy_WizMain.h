#pragma once
// The wizard base of the host framework. A plug-in derives its wizard from
// it; the host fills in the context (part, design database, message stream,
// flags, the family's opaque capability list), then runs it in GUI or batch
// mode.

#include "port/StringBase.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Gq_Wizard;
class Gq_WizardPage;
class Tsy_Block;
class Tsy_WizData;
class Tsy_WizPage;
namespace Port {
class Stream;
}

// Everything the host tells a wizard about the design it works on.
struct Tsy_WizContext {
    StringBase partName;
    StringBase familyName;
    StringBase deviceName;
    StringBase devicePrefix;
    StringBase speedGrade;
    StringBase moduleName;
    StringBase designVersion; // version string of the tool that wrote the loaded design
    std::vector<StringBase> deviceTraits;
    // The family's capabilities as the device catalogue lists them; only the
    // plug-in knows what they mean.
    std::vector<StringBase> familyCapabilities;
    Tsy_WizData* data = nullptr;
    Port::Stream* stream = nullptr;

    bool messageFlag = false;  // passed along with messages issued without a page
    bool loadedDesign = false; // the design came from a file or from settings
    bool defaultSetup = false; // a new design starts from the default setup
    bool retarget = false;     // the loaded design was made for another family
};

// A table of plain text cells a plug-in gives about its design: the host
// shows it and prints it without knowing what it lists.
struct Tsy_TextTable {
    StringBase title;
    std::vector<StringBase> columns;
    std::vector<std::vector<StringBase>> rows;
};

// How a run of the wizard ended.
enum class Tsy_WizOutcome {
    Finished,        // every page agreed and Finish wrote the design
    Refused,         // a page or Finish refused the design, or the window was cancelled
    SettingRejected, // a host setting named something the wizard does not have
};

class Tsy_WizMain {
public:
    static constexpr int kPageSlots = 12;

    Tsy_WizMain(const StringBase& keyword, bool batch);
    virtual ~Tsy_WizMain();
    // The wizard owns its pages: a copy would have two owners.
    Tsy_WizMain(const Tsy_WizMain&) = delete;
    Tsy_WizMain& operator=(const Tsy_WizMain&) = delete;

    virtual Tsy_WizOutcome Run();
    virtual Tsy_WizOutcome RunGuiMode();
    virtual Tsy_WizOutcome RunBatchMode();
    virtual bool CreateGuiDlgs(Gq_Wizard* wizard);
    virtual bool GoBackFromSummary();
    virtual bool DoFinishAtSummaryStart();
    virtual int Finish();
    virtual bool CustomizeGui(Gq_Wizard* wizard);
    virtual bool InstantiatePages();

    // Builds the GUI of the instantiated pages into the window, with the
    // summary page after the last one (RunGuiMode does this, then runs it).
    bool PrepareGui(Gq_Wizard* window);

    // What the design makes, as the plug-in describes it: shown on the
    // summary page and printed by a report. None by default.
    virtual std::vector<Tsy_TextTable> DesignTables() const { return {}; }
    // The same as one JSON document (text); empty when the plug-in has none.
    virtual std::string DesignReportJson() const { return std::string(); }
    // The timing constraints of the design Finish built, written beside the
    // HDL as <module>.sdc; empty when the plug-in gives none.
    virtual std::string ConstraintsText() const { return std::string(); }

    // Batch settings name blocks by the wizard's own targets ("dcm", "pll"
    // ...); the plug-in resolves them. Null with a reason when it cannot.
    virtual Tsy_Block* ResolveTarget(const StringBase& target, StringBase& reason);

    void SetContext(const Tsy_WizContext& context);
    const Tsy_WizContext& Context() const { return ctx_; }

    const StringBase& GetKeyword() const { return keyword_; }
    bool IsBatch() const { return batch_; }
    void SetBatch(bool batch) { batch_ = batch; }
    bool GetMessageFlag() const { return ctx_.messageFlag; }
    bool IsLoadedDesign() const { return ctx_.loadedDesign; }
    bool IsDefaultSetup() const { return ctx_.defaultSetup; }
    bool IsRetarget() const { return ctx_.retarget; }
    const StringBase& GetPartName() const { return ctx_.partName; }
    const StringBase& GetFamilyName() const { return ctx_.familyName; }
    const StringBase& GetSpeedGrade() const { return ctx_.speedGrade; }
    const StringBase& GetModuleName() const { return ctx_.moduleName; }
    const StringBase& GetDesignVersion() const { return ctx_.designVersion; }
    Tsy_WizData* GetWizData() const { return ctx_.data; }
    Port::Stream* GetStream() const { return ctx_.stream; }
    // The device name without its family prefix ("da1").
    StringBase GetDeviceNoPrefix() const;
    bool HasDeviceTrait(const StringBase& trait) const;
    bool HasFamilyCapability(const StringBase& capability) const;
    const std::vector<StringBase>& FamilyCapabilities() const { return ctx_.familyCapabilities; }

    Tsy_WizPage* GetPage(int slot) const;
    Gq_WizardPage* GetSummaryPage() const { return summaryPage_; }
    void SetSummaryPage(Gq_WizardPage* page) { summaryPage_ = page; }

    // A question of the host's caller that only the plug-in understands (a
    // text in, a text out, JSON by the plug-in's own convention): the host
    // carries both without reading them. False with the reason in answer
    // when the wizard has no answer.
    virtual bool Consult(const std::string& question, std::string& answer);

    // Opens a help topic in GUI mode; false in batch mode or for an unknown key.
    virtual bool ShowHelp(const StringBase& topicKey);
    Gq_Wizard* GetWindow() const { return window_; }

    // What the host does once Finish succeeded (write the design files), and
    // the files it will write, for the summary page. Set by the host.
    void SetOutputHooks(std::function<bool(StringBase& error)> write,
                        std::function<std::vector<StringBase>()> plannedFiles);
    // Where Finish writes: the host's output folder, and its check of a new
    // module name and folder the designer gives on the summary page (false
    // with the reason; true takes them). The files written, once written.
    using PlaceHook = std::function<bool(const StringBase& module, const StringBase& folder, StringBase& error)>;
    void SetPlaceHooks(const StringBase& folder, PlaceHook take, std::function<std::vector<StringBase>()> written);
    const StringBase& GetOutputFolder() const { return outputFolder_; }
    // Runs before the pages in batch mode (the host's settings); false stops
    // the run with SettingRejected.
    void SetBeforePagesHook(std::function<bool()> hook) { beforePages_ = std::move(hook); }

protected:
    // Runs in batch mode once the host's settings are in, before the first
    // page: the place for notes about the run as a whole.
    virtual void BeforeBatchPages() {}
    // A page for a slot out of range is dropped.
    void SetPage(int slot, std::unique_ptr<Tsy_WizPage> page);
    void DeletePages();
    // Finish, then the host's output; messages tell why it failed.
    bool FinishAndWrite();
    // Finish pressed in the window: the place on the summary page taken, a
    // missing folder made only when the designer agrees, then the written
    // files shown.
    bool FinishFromWindow();
    bool TakeSummaryPlace();

private:
    StringBase keyword_;
    bool batch_;
    Tsy_WizContext ctx_;
    std::array<std::unique_ptr<Tsy_WizPage>, kPageSlots> pages_;
    Gq_WizardPage* summaryPage_ = nullptr;
    Gq_Wizard* window_ = nullptr;
    std::function<bool(StringBase&)> write_;
    std::function<std::vector<StringBase>()> plannedFiles_;
    std::function<bool()> beforePages_;
    StringBase outputFolder_;
    PlaceHook takePlace_;
    std::function<std::vector<StringBase>()> writtenFiles_;
};
