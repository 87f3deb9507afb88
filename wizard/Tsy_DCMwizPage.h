#pragma once
// The base of every logical page of the clock wizard, with the helpers that
// several pages share.
//
// Every page has the same shape. The logical page (this class's subclass)
// holds the page's settings and all its rules, and loads, checks and stores
// them on the design database without any widget: batch runs use nothing
// else. Its controller (a Gq_WizardPage subclass, the page's *Gui class) is
// made only when the wizard window asks for it, and only moves data between
// the logical page and the form through dataToWidgets and widgetsToData,
// calling the logical page for every decision. The controller's file defines
// the logical page's MakeController, so the logical page's own files never
// name a widget.

#include "db/Tsy_WizData.h"
#include "wiz/Tsy_WizPage.h"

#include <memory>

class Tsy_DCMwiz;
class Tsy_SpeedData;

class Tsy_DCMwizPage : public Tsy_WizPage {
public:
    enum DcmValueList { ListClkdvDivide = 0, ListPhaseShift = 1, ListDeskewAdjust = 2 };
    // How a frequency entry is read: as a frequency or as its period.
    enum Units { UnitsMHz = 0, UnitsNs = 1 };

    Tsy_DCMwizPage(Tsy_DCMwiz* wizard, int instNum);
    ~Tsy_DCMwizPage() override;

    bool ApplySilently() override { return true; }
    // Makes the controller and its form, once; never in batch mode (false),
    // and an error without an application to show widgets in.
    bool CreateGui(QWidget* parent) final;
    // Null until CreateGui made the controller.
    Gq_WizardPage* GetGui() final;

    Tsy_DCMwiz* GetDCMWiz() const { return dcmWiz_; }
    int GetInstNum() const { return instNum_; }
    // A Tsy_DCMwiz::WizType value.
    int GetWizType() const;
    Tsy_WizData* GetWizData() const;
    Tsy_SpeedData* GetSpeedData() const;
    StringBase GetFamily() const;
    bool IsBatch() const;

    Tsy_Block* GetActiveDCMBlk(int instNum, bool showMessage);
    Tsy_Block* GetActivePLLBlk(bool showMessage);
    Tsy_Block* GetActivePMCDBlk(int instNum);

    // The allowed values of CLKDV_DIVIDE, CLKOUT_PHASE_SHIFT or DESKEW_ADJUST
    // of the wizard's DCM primitive, in the work list.
    const Tsy_StrArray& GetDcmValueList(int which);
    // The allowed values of any attribute of a block's primitive, in order.
    static Tsy_StrArray ValueListOf(const Tsy_Block* block, const StringBase& attribute);

    // Up to two DCM outputs the two-block application reserves for itself.
    static void GetApplicationClockOutputs(const Tsy_Block* block, int wizType, bool ddrClockOnly, StringBase& first,
                                           StringBase& second);
    // Whether the internal feedback output is also the application's clock.
    static bool IsFeedbackSharedWithAppClock(const Tsy_Block* block, int wizType);
    // The instance number a block carries, 0 when none.
    static int InstNumOf(const Tsy_Block* block);

protected:
    Tsy_StrArray& WorkList() { return workList_; }
    // Defined in the controller's file; parent is the wizard window.
    virtual std::unique_ptr<Gq_WizardPage> MakeController(QWidget* parent) = 0;
    // Every page calls this first in its destructor: the controller reads
    // the page's members and must go before them.
    void DestroyController();

private:
    std::unique_ptr<Gq_WizardPage> controller_;
    int instNum_;
    Tsy_StrArray workList_;
    Tsy_DCMwiz* dcmWiz_;
};
