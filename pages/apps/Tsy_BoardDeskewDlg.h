#pragma once
// The Board Deskew page. DCM instance 1 forwards a clock off chip through a
// DDR output flip-flop (or a plain output buffer) and takes it back from the
// board as its external feedback; DCM instance 2 takes the same input clock
// with internal feedback and drives the clock inside the device. The page
// chooses the forwarded clock and its second phase, the flip-flop, and the
// second DCM's feedback, and fixes both DCMs for them.

#include "wizard/Tsy_DCMwizPage.h"

class Tsy_BoardDeskewDlg : public Tsy_DCMwizPage {
public:
    enum Clock { ClockCLK0 = 0, ClockCLK2X = 1 };
    enum SecondPhase { PhasePartner = 0, PhaseInversion = 1 };
    enum Feedback { Feedback1X = 0, Feedback2X = 1 };

    // The ODDR-register options of the fourth and fifth generation.
    struct OddrOptions {
        bool use = true;
        bool init1 = false;
        bool sameEdge = false;
        bool syncReset = false;
    };

    explicit Tsy_BoardDeskewDlg(Tsy_DCMwiz* wizard);
    ~Tsy_BoardDeskewDlg() override;

    // Loads, then stores as Next does.
    bool ApplySilently() override;

    // Reads both DCMs' settings, correcting what the family does not allow
    // (with a note); false without the DCMs.
    bool LoadFromBlock();
    // What Next does; false (the page stays) without both DCMs.
    bool StoreToBlock();

    // Set: the family forwards through an ODDR register; clear: through
    // the OFDDR flip-flops, whose clocks the page chooses.
    bool IsOddrVariant() const { return oddr_; }
    // Whether the family's feedback can follow CLK2X (2X feedback).
    bool Is2XAllowed() const;

    Clock GetClock() const { return clock_; }
    void SetClock(Clock c) { clock_ = c; }
    SecondPhase GetSecondPhase() const { return phase_; }
    void SetSecondPhase(SecondPhase p) { phase_ = p; }
    Feedback GetFeedback() const { return feedback_; }
    void SetFeedback(Feedback f) { feedback_ = f; }
    const StringBase& GetFlipFlop() const { return flipFlop_; }
    void SetFlipFlop(const StringBase& kind) { flipFlop_ = kind; }
    const OddrOptions& GetOddr() const { return oddrOptions_; }
    void SetOddr(const OddrOptions& o) { oddrOptions_ = o; }

    // The OFDDR flip-flops and "None", as the family lists them.
    Tsy_StrArray GetFlipFlopList();
    StringBase GetClockName() const { return clock_ == ClockCLK2X ? "CLK2X" : "CLK0"; }
    // "CLK180" or "CLK2X180", the label of the second-phase choice.
    StringBase GetPartnerName() const;
    StringBase GetGroupTitle(int inst) const;
    // The note under the second DCM's choice; empty where 2X is allowed.
    StringBase GetInst2Note() const;
    // The pictures of the chosen arrangement.
    StringBase Dcm1Picture() const;
    StringBase Dcm2Picture();
    StringBase FlipFlopPicture() const;

private:
    std::unique_ptr<Gq_WizardPage> MakeController(QWidget* parent) override;
    void loadFlipFlop(Tsy_Block* dcm1);
    void loadClocks(Tsy_Block* dcm1);
    void loadOddr(const Tsy_Block* dcm1);
    void loadFeedback(Tsy_Block* dcm2);
    void clearStaleChoice(Tsy_Block* dcm1);
    void storeDcm1(Tsy_Block* dcm1);
    void storeDcm2(Tsy_Block* dcm2);
    void storeBufferMarks(Tsy_Block* dcm1, Tsy_Block* dcm2);
    bool isNone() const { return flipFlop_.EqualsNoCase("NONE"); }

    StringBase family_;
    bool oddr_ = false;
    Clock clock_ = ClockCLK0;
    SecondPhase phase_ = PhasePartner;
    Feedback feedback_ = Feedback1X;
    StringBase flipFlop_ = "OFDDRCPE";
    OddrOptions oddrOptions_;
    int lastClock_ = -1;
    int lastPhase_ = -1;
};
