#pragma once
// The clock wizard: the one class the plug-in exports. It builds the pages of
// its wizard type from the page-kind table, names their Back and Next
// buttons, loads the speed data, finds or creates the clock blocks the pages
// edit, and hands over to design generation at Finish.

#include "wiz/Tsy_WizMain.h"
#include "wizard/Tsy_ClockPlan.h"

#include <memory>
#include <vector>

#define TSY_EXPORT __attribute__((visibility("default")))

class Gq_ImageManager;
class Tsy_Block;
class Tsy_SpeedData;
class Tsy_WizData;
enum class Tsy_PageKind;

class TSY_EXPORT Tsy_DCMwiz : public Tsy_WizMain {
public:
    enum WizType {
        TypeNone = 0,
        TypeDcm = 1,
        TypeBoardDeskew = 2,
        TypeClockForwarding = 3,
        TypeClockSwitching = 4,
        TypeCascading = 5,
        TypePll = 6,
        TypeDcmToPll = 7,
        TypePllToDcm = 8
    };

    Tsy_DCMwiz(const StringBase& keyword, bool batch);
    ~Tsy_DCMwiz() override;

    bool InstantiatePages() override;
    bool CustomizeGui(Gq_Wizard* wizard) override;
    // The clock plan beside the pages: the blocks as stored, and the DCM
    // whose General Setup is on screen as its form holds it.
    std::vector<Tsy_ClockPlanRow> ClockPlanRows(Gq_Wizard* window);
    int Finish() override;
    // The clock table of the design as it stands: predicted ports before
    // Finish, the netlist's after.
    std::vector<Tsy_TextTable> DesignTables() const override;
    std::string DesignReportJson() const override;
    std::string ConstraintsText() const override;
    Tsy_Block* ResolveTarget(const StringBase& target, StringBase& reason) override;
    // The clock planner's questions (planner/Tsy_PlanQuery.h).
    bool Consult(const std::string& question, std::string& answer) override;

protected:
    // One note naming the pages the wizard runs without.
    void BeforeBatchPages() override;

public:

    bool FinishDCMWiz();
    bool LoadSpdFile(bool batch);

    static WizType ConvertWizTypeStr(const StringBase& keyword);
    // Types 1, 3, 7 and 8 use one DCM; 2, 4 and 5 use instances 1 and 2.
    static bool IsSingleDcmType(int wizType);
    // Whether this build can run the wizard type from start to Finish.
    static bool IsTypeAvailable(int wizType);

    Tsy_Block* GetActiveDCMBlk(int instNum, bool showMessage);
    Tsy_Block* GetActivePLLBlk(bool showMessage);
    Tsy_Block* GetActivePMCDBlk(int instNum);
    StringBase AddDCMPrefix(const StringBase& name, int which) const;

    WizType GetWizType() const { return wizType_; }
    int GetWizTypeInt() const { return wizType_; }
    // The image registry is the GUI layer's single instance, not the wizard's.
    Gq_ImageManager* GetImPtr() const { return imageManager_; }
    Tsy_SpeedData* GetSpdDataPtr() const { return speedData_.get(); }
    bool IsSpdFileLoaded() const { return spdLoaded_; }
    void SetSpdFileFlag(bool loaded) { spdLoaded_ = loaded; }
    Tsy_WizData* GetDesignData() const { return designData_; }
    // The name of the page in a slot, from the page-kind table.
    StringBase GetPageName(int slot) const;
    // The first page of that kind, or null when the wizard has none.
    Tsy_WizPage* PageOfKind(Tsy_PageKind kind) const;
    // The names of the pages of this wizard type that this build lacks.
    const std::vector<StringBase>& MissingPages() const { return missingPages_; }
    // The note that names them; empty when the wizard has every page.
    StringBase MissingPagesNote() const;

    // What the part's family offers, read from the capability list the host
    // passes.
    bool IsPerformanceModeKeys() const;
    bool IsPmcdFamily() const;
    bool IsBufgctrlFamily() const;
    bool IsBufgmuxCtrlFamily() const;
    // The DCM primitive type of the device's family.
    StringBase GetDCMPrimName() const;

private:
    void reportMissing(const char* text) const;

    WizType wizType_;
    Gq_ImageManager* imageManager_;
    std::unique_ptr<Tsy_SpeedData> speedData_;
    bool spdLoaded_;
    Tsy_WizData* designData_;
    std::vector<Tsy_PageKind> pageKinds_; // per filled page slot
    std::vector<StringBase> pageNames_;   // per filled page slot
    std::vector<StringBase> missingPages_;
};

extern "C" TSY_EXPORT Tsy_WizMain* pendra_create_wizard(const char* keyword, bool batch);
// The host interface version this plug-in was built against.
extern "C" TSY_EXPORT int pendra_plugin_api_version();
