#pragma once
// The Cascading page: one output of DCM instance 1 (the cascading clock)
// drives the input of DCM instance 2. The page fixes what the cascade needs
// on both DCMs: the first one's feedback follows the cascading clock, the
// cascading output gets the buffer the generator builds between the two,
// and the second DCM takes its input from inside the device.

#include "wizard/Tsy_DCMwizPage.h"

class Tsy_CascadingDlg : public Tsy_DCMwizPage {
public:
    static constexpr const char* kDefaultClock = "CLKDV";

    explicit Tsy_CascadingDlg(Tsy_DCMwiz* wizard);
    ~Tsy_CascadingDlg() override;

    // Loads, then stores as Next does: a batch run gets the whole cascade.
    bool ApplySilently() override;

    // Reads the cascading clock from DCM 1, correcting one the family does
    // not allow (with a note); false without the DCM.
    bool LoadFromBlock();
    // What Next does: false (the page stays) without both DCMs.
    bool StoreToBlock();

    const StringBase& GetClock() const { return clock_; }
    void SetClock(const StringBase& clock) { clock_ = clock; }
    // The outputs that can cascade on this family, in the form's order.
    Tsy_StrArray GetClockList();
    // "DCM_ADV" and the like, for the group titles.
    StringBase GetGroupTitle(int inst) const;
    StringBase GetInst1Note() const;
    // The feedback the first DCM gets with that cascading clock.
    StringBase FeedbackFor(const StringBase& clock) const;
    // The pictures of the chosen arrangement: DCM 1, then DCM 2. An unknown
    // clock says so and shows the CLK0 picture.
    StringBase Dcm1Picture();
    static StringBase Dcm2Picture() { return "cascadeDcm2"; }

private:
    std::unique_ptr<Gq_WizardPage> MakeController(QWidget* parent) override;
    void correctClock(Tsy_Block* dcm1);

    StringBase family_;
    StringBase clock_ = kDefaultClock;
    StringBase lastClock_;
};
