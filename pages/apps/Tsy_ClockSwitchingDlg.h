#pragma once
// The Clock Switching page: each of two DCMs gives one output, and a global
// clock multiplexer switches between them. The page sets each DCM's
// feedback, phase shift and input for its switching clock and records the
// multiplexer on both switching outputs, each naming the other input.

#include "wizard/Tsy_DCMwizPage.h"

class Tsy_ClockSwitchingDlg : public Tsy_DCMwizPage {
public:
    static constexpr const char* kDefaultClock = "CLK0";

    explicit Tsy_ClockSwitchingDlg(Tsy_DCMwiz* wizard);
    ~Tsy_ClockSwitchingDlg() override;

    // Loads, then stores as Next does.
    bool ApplySilently() override;

    // Reads both switching clocks, correcting one the family does not offer
    // (with a note); false without the DCMs.
    bool LoadFromBlock();
    // What Next does. False (the page stays) without both DCMs, or when a
    // DCM has no switching clock (refused with a message).
    bool StoreToBlock();

    // inst is 1 or 2.
    const StringBase& GetClock(int inst) const { return choice_[index(inst)]; }
    void SetClock(int inst, const StringBase& clock) { choice_[index(inst)] = clock; }
    // The outputs a DCM of this family can switch; empty when its DCM has no
    // such choice.
    Tsy_StrArray GetClockList();
    StringBase GetGroupTitle(int inst) const;
    // "BUFGCTRL" where the family has it, else "BUFGMUX".
    StringBase MuxType() const;
    // The feedback a DCM gets with that switching clock: "1X", "2X" or "NONE".
    StringBase FeedbackFor(const StringBase& clock) const;
    StringBase MuxPicture() const;
    // The picture of a DCM's switching clock; an unknown one says so and
    // shows the CLK0 picture.
    StringBase DcmPicture(int inst);

private:
    std::unique_ptr<Gq_WizardPage> MakeController(QWidget* parent) override;
    static int index(int inst) { return inst == 2 ? 1 : 0; }
    void correctClock(Tsy_Block* dcm, int inst);
    void storeDcm(Tsy_Block* dcm, int inst);
    void storeBufferMarks(Tsy_Block* dcm, int inst);

    StringBase family_;
    StringBase choice_[2] = {kDefaultClock, kDefaultClock};
    StringBase last_[2];
};
