#pragma once
// The Clock Forwarding page: a DCM output leaves the device through a DDR
// output flip-flop clocked by two DCM clocks of opposite phase (C0, C1),
// through an ODDR register on the families that have one, or straight
// through an output buffer. The page records the choice on the DCM block and
// fixes the buffers of the outputs it uses; generation builds the logic.

#include "wizard/Tsy_DCMwizPage.h"

class Tsy_ClockFwdDlg : public Tsy_DCMwizPage {
public:
    enum C0 { C0CLK0 = 0, C0CLK2X = 1, C0CLKFX = 2 };
    enum C1 { C1Partner = 0, C1Inversion = 1 };

    struct OddrOptions {
        bool use = true;
        bool init1 = false;
        bool sameEdge = false;
        bool syncReset = false;
    };

    Tsy_ClockFwdDlg(Tsy_DCMwiz* wizard, int instNum);
    ~Tsy_ClockFwdDlg() override;

    // Loads from the design (never from a form), then stores as Next does.
    bool ApplySilently() override;

    // Reads the choices from the DCM block, correcting what the family does
    // not allow (with a note); false without the block.
    bool LoadFromBlock();
    // What Next does; false (the page stays) without the DCM block.
    bool StoreToBlock();

    // Set: ODDR mode (one forwarded clock, an ODDR or none); clear: DDR
    // flip-flop mode (a flip-flop and its clocks C0 and C1).
    bool IsOddrMode() const { return oddr_; }
    // CLK2X as C0 needs 2X feedback, which Taldor-II Pro does not have.
    bool IsC0Allowed(C0 c0) const;

    const StringBase& GetFlipFlop() const { return flipFlop_; }
    // "None" forwards without a flip-flop and so without a second clock.
    void SetFlipFlop(const StringBase& kind);
    C0 GetC0() const { return c0_; }
    void SetC0(C0 c0) { c0_ = c0; }
    C1 GetC1() const { return c1_; }
    void SetC1(C1 c1) { c1_ = c1; }
    const StringBase& GetForwardedClock() const { return forwarded_; }
    void SetForwardedClock(const StringBase& clock) { forwarded_ = clock; }
    const OddrOptions& GetOddr() const { return oddrOptions_; }
    void SetOddr(const OddrOptions& o);
    bool IsNone() const { return flipFlop_.EqualsNoCase("NONE"); }

    // The flip-flops the family lists (ODDR mode: "ODDR" and "None").
    Tsy_StrArray GetFlipFlopList();
    // The DCM outputs that can be forwarded in ODDR mode.
    Tsy_StrArray GetClockList();
    static StringBase C0Name(C0 c0);
    // The output the page forwards: C0, or the chosen clock in ODDR mode.
    StringBase GetForwardedPin() const;
    // "Select C0", or "Select feedback clock output" without a flip-flop.
    StringBase GetC0GroupTitle() const;
    // The two pictures of the chosen arrangement: the DCM and the register.
    StringBase DcmPicture() const;
    StringBase RegisterPicture() const;

private:
    std::unique_ptr<Gq_WizardPage> MakeController(QWidget* parent) override;
    void loadFlipFlop(const Tsy_Block* dcm);
    void loadDdrClocks(const Tsy_Block* dcm);
    void loadOddr(const Tsy_Block* dcm);
    void clearStaleSignalNames(Tsy_Block* dcm);
    void deactivateStalePins(Tsy_Block* dcm);
    void storeChoices(Tsy_Block* dcm);
    void storeBufferSettings(Tsy_Block* dcm);
    void forget(Tsy_Block* dcm, const StringBase& pin);

    StringBase family_;
    bool oddr_ = false;
    StringBase flipFlop_ = "OFDDRCPE";
    C0 c0_ = C0CLK0;
    C1 c1_ = C1Partner;
    StringBase forwarded_ = "CLK0";
    OddrOptions oddrOptions_;
    int lastC0_ = -1;
    int lastC1_ = -1;
    StringBase lastForwarded_;
};
