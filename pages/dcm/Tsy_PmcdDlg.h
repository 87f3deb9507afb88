#pragma once
// The Phase-Matched Clock Divider page: one PMCD ("Single PMCD") or two
// ("Parallel PMCDs") fed by outputs of the DCM. For each PMCD it chooses the
// DCM output on each of the inputs CLKA to CLKD and the divided outputs in
// use; Next checks the choice and stores it on the PMCD blocks, whose
// selected outputs the Clock Buffers page then lists in place of the DCM's.
// The page shows only when General Setup chose a PMCD; otherwise it hides
// itself and Next passes through.

#include "wizard/Tsy_DCMwizPage.h"

#include <vector>

class Tsy_PmcdDlg : public Tsy_DCMwizPage {
public:
    enum Mode { ModeSingle = 0, ModeParallel = 1 };
    enum Input { InA, InB, InC, InD, InputCount };
    enum Output { OutA1, OutA1D2, OutA1D4, OutA1D8, OutB1, OutC1, OutD1, OutputCount };
    enum FeedbackKind { FeedbackNone, FeedbackInternal, FeedbackExternal };

    // One PMCD as the page edits it. CLKA is always used.
    struct Pmcd {
        StringBase inputs[InputCount];
        bool used[InputCount] = {true, false, false, false};
        bool outputs[OutputCount] = {true, false, false, false, false, false, false};
    };

    struct Settings {
        int mode = ModeSingle;
        Pmcd pmcd[2];
    };

    Tsy_PmcdDlg(Tsy_DCMwiz* wizard, int instNum);
    ~Tsy_PmcdDlg() override;

    // Batch: the page entry and Next, when the DCM uses a PMCD; a page with
    // nothing to show accepts.
    bool ApplySilently() override;

    // Page entry: the mode, the retargeting rule, then the PMCDs from their
    // blocks. False when the page hides itself.
    bool Enter();
    bool LoadFromBlock();
    // Next (validate) and Back (no checks, no messages).
    bool StoreToBlock(bool validate);
    void LeaveBack();

    bool IsHidden() const { return hidden_; }
    Settings& GetSettings() { return settings_; }
    const Settings& GetSettings() const { return settings_; }
    void SetMessagesEnabled(bool on) { messagesEnabled_ = on; }

    // The DCM outputs an input may take: the DCM's selected clock outputs,
    // and whatever an input already holds.
    std::vector<StringBase> InputChoices(int pmcd, int input);
    // The clock an input takes when it comes into use: the first choice no
    // other input of the PMCD holds, else the first choice.
    StringBase DefaultChoice(int pmcd, int input);
    // "CLKA1 output of PMCD_INST is identified as the feedback clock to the
    // DCM."; empty when CLK0 closes no feedback loop or feeds no input.
    StringBase FeedbackNote() const;
    // The input of PMCD 1 (0) or 2 (1) that CLK0 drives, in the order the
    // reset-deassert rule tries them; -1 when none.
    int Clk0Input(int pmcd) const;
    FeedbackKind GetFeedbackKind() const { return fbKind_; }
    bool IsRetarget() const { return retarget_; }

    static const char* InputName(int input);
    static const char* OutputName(int output);
    // "PMCD_INST" (single), "PMCD_INST1" or "PMCD_INST2" (parallel).
    StringBase PmcdName(int pmcd) const;
    StringBase GetPageTitle() const;
    StringBase GetWindowTitle() const;

    // The blocks of the PMCDs in use (made when missing); null when the part
    // has no PMCD.
    Tsy_Block* PmcdBlock(int pmcd);

private:
    std::unique_ptr<Gq_WizardPage> MakeController(QWidget* parent) override;
    Tsy_Block* dcmBlock();
    int pmcdCount() const { return settings_.mode == ModeParallel ? 2 : 1; }
    void readMode();
    void applyRetargeting(Tsy_Block* dcm);
    void readFeedback(Tsy_Block* dcm);
    void loadPmcd(int pmcd, Tsy_Block* block);

    // The checks of Next, in order.
    bool validate();
    bool checkRetargetInputCount();
    bool checkMissingSelections();
    bool checkClk0Inputs();
    bool checkSecondClk0Input();
    bool checkUniqueInputs();
    bool checkClka1Outputs();
    bool checkDoubleMapping();
    bool checkDisabledClk0Output();
    // A question in the window, a note in batch (then the store goes on).
    bool askOrNote(const StringBase& text);
    void error(const StringBase& text);

    void storeSettings();
    void storePmcdBlocks();
    void storePmcd(int pmcd, Tsy_Block* block);
    void activatePmcdBlocks();
    void warnUnusedOutputs();

    Settings settings_;
    bool hidden_ = true;
    bool retarget_ = false;
    bool retargeted_ = false; // this entry turned two PMCDs into one
    bool messagesEnabled_ = true;
    FeedbackKind fbKind_ = FeedbackNone;
    bool clk0Feedback_ = false;
    // The reset-deassert input of each PMCD found by the CLK0 check.
    int rstInput_[2] = {InA, InA};
};
