#pragma once
// PLL Output Clock Settings: for every PLL output the General Setup page
// turned on, its counter's divide value, phase and duty cycle, the output
// frequency it gives for each input clock and an estimate of its jitter.
// M and D come from General Setup; everything else here follows from them.
//
// The page owns the rules and runs without widgets: in batch mode nothing
// else is built, and in the wizard window its controller (Tsy_PLLOCSGui)
// only moves values between the form and the page.

#include "pages/pll/Tsy_PllOutputMath.h"
#include "wizard/Tsy_DCMwizPage.h"

#include <memory>
#include <vector>

class Tsy_PLLOCS : public Tsy_DCMwizPage {
public:
    // CLKOUT0..5, then CLKOUTDCM0..5; row r and row r + 6 share counter r.
    static constexpr int kRows = 12;
    static constexpr int kPairs = 6;

    struct Row {
        bool used = false;
        int divide = 8;
        StringBase phase = "0";
        StringBase duty = ".5";
        StringBase jitter = "0 ns";
        Tsy_PllOutputMath::JitterFailure jitterFailure = Tsy_PllOutputMath::JitterFailure::NoVco;
        bool HasJitter() const { return jitterFailure == Tsy_PllOutputMath::JitterFailure::None; }
        std::vector<StringBase> phases;
        std::vector<StringBase> duties;
    };
    struct Input {
        bool used = false;
        float freq = 0;   // MHz
        float period = 0; // ns
        StringBase text;  // as typed on General Setup
        bool ns = false;  // typed as a period
    };

    Tsy_PLLOCS(Tsy_DCMwiz* wizard, int instNum);
    ~Tsy_PLLOCS() override;

    bool ApplySilently() override;

    bool LoadFromBlock();
    bool StoreToBlock();
    // What Next checks before it stores, in order; false at the first
    // refusal, after its message.
    bool Validate();
    bool CheckOutputRanges();
    bool CheckRowSettings();

    // The phase and duty lists of the used rows and their jitter estimates,
    // after a divide value changed.
    void Recompute();
    // A row's selections held to its lists: a value the lists lost goes
    // back to 0 degrees and the duty cycle nearest one half.
    void KeepSelectionsOnLists(int row);

    static const char* RowName(int row);
    // The VCO of input k (0 = CLKIN1, 1 = CLKIN2); 0 when the input is unused.
    float Vco(int input) const;
    StringBase OutputText(int row, int input) const;
    // "CLKIN1 Input Frequency: 100 MHz" and the like.
    StringBase InputLabel(int input) const;
    void GetDivideRange(int& low, int& high) const;

    Row& GetRow(int row) { return rows_[row]; }
    const Row& GetRow(int row) const { return rows_[row]; }
    const Input& GetInput(int input) const { return inputs_[input]; }
    int GetM() const { return m_; }
    int GetD() const { return d_; }

protected:
    // Defined with the controller (Tsy_PLLOCSGui.cpp).
    std::unique_ptr<Gq_WizardPage> MakeController(QWidget* parent) override;

private:
    void readInputs(Tsy_Block* block);
    void readInput(Tsy_Block* block, int input, const char* period, const char* value, const char* units);
    void readRows(Tsy_Block* block);
    void readJitterConstants(Tsy_Block* block);
    void readDivideRange(Tsy_Block* block);
    void computeLists();
    void computeJitter();
    float jitterInput() const;
    void reportMissingJitter();
    // CheckOutputRanges' figures and its failing rows of one input.
    bool rangeLimits(float& maxFreq, StringBase& minPeriod) const;
    StringBase failingRows(int input, float maxFreq, bool definedOnly) const;
    StringBase rangeText(int input, float maxFreq, const StringBase& minPeriod) const;
    void storePair(Tsy_Block* block, int n);

    Row rows_[kRows];
    Input inputs_[2];
    int m_ = 8;
    int d_ = 1;
    float maxHighLow_ = 0;
    float refJitter_ = 0;
    Tsy_PllOutputMath::JitterConstants constants_;
    int divideLow_ = 1;
    int divideHigh_ = 128;
};
