#pragma once
// PLL General Setup of the one PLL of a PLL design: which input clocks are
// used and at what frequency, the outputs, the feedback source, the multiply
// and divide values, the bandwidth, the reference-clock jitter, the control
// pins and the input buffers. The page reloads everything from its PLL block
// each time it is shown (and when the user goes back) and writes it back when
// the user leaves forward, after the output, input and VCO checks. Every rule
// lives here and runs without widgets; the controller only copies between
// these settings and the form.

#include "wizard/Tsy_DCMwizPage.h"

#include <memory>
#include <vector>


class Tsy_DCMPLLGS : public Tsy_DCMwizPage {
public:
    // The pins the page selects, in the order of the form.
    enum Pin {
        PinRST,
        PinCLKOUT0,
        PinCLKOUT1,
        PinCLKOUT2,
        PinCLKOUT3,
        PinCLKOUT4,
        PinCLKOUT5,
        PinLOCKED,
        PinDO,
        PinCLKOUTDCM0,
        PinCLKOUTDCM1,
        PinCLKOUTDCM2,
        PinCLKOUTDCM3,
        PinCLKOUTDCM4,
        PinCLKOUTDCM5,
        PinCount
    };
    static constexpr int kOutputsPerSet = 6;
    static constexpr int kMaxMultiply = 64;

    // The page state. Index 0 of the input arrays is CLKIN1, index 1 CLKIN2.
    struct Settings {
        bool reconfigPins = false;
        bool clkoutDcmEnabled = false;
        bool inputBuffer[2] = {true, true};
        bool singleEnded[2] = {true, true};
        bool periodEntry[2] = {false, false}; // entered in ns instead of MHz
        StringBase clkinText[2];
        StringBase inputSelection = "1";
        StringBase feedback;
        StringBase bandwidth;
        StringBase compensation;
        StringBase jitterText = ".1";
        bool jitterInPs = false;
        int multiply = 1;
        int divide = 1;
        bool pins[PinCount] = {};
    };

    // What the settings imply for the form and the symbol.
    struct Derived {
        bool clkinUsed[2] = {true, false};
        bool clkfbOutUsed = false;
        bool feedbackInputUsed = false;
        bool clkoutSelectable[kOutputsPerSet] = {true, true, true, true, true, true};
        bool clkoutDcmSelectable[kOutputsPerSet] = {};
        bool doSelectable = false;
    };

    // One pin label of the block symbol and whether the settings use it.
    struct SymbolPin {
        const char* label;
        bool used;
    };

    Tsy_DCMPLLGS(Tsy_DCMwiz* wizard, int instNum);
    ~Tsy_DCMPLLGS() override;

    bool ApplySilently() override;

    void ResetDefaults();
    // Fails when there is no design database or PLL block.
    bool LoadFromBlock();
    // Load, then the rules the page applies when it is shown.
    bool Activate();
    // The checks of Next, then the store; false keeps the user on the page.
    bool StoreToBlock();
    bool CheckOutputSelection();
    bool ValidateClockInputs(Tsy_Block* block);

    void UpdateInputVisibility();
    void UpdateFeedbackPins();
    void UpdateDcmOutputOptions();
    // After the Advanced dialog closed with OK.
    void AdvancedChanged(bool clkoutDcmWasEnabled);

    // The legal values the lists offer, from the block's attribute
    // definitions; the feedback list follows the CLKOUTDCM enable.
    Tsy_StrArray InputSelections();
    Tsy_StrArray Bandwidths();
    Tsy_StrArray FeedbackSources();
    Tsy_StrArray CompensationModes();
    // The ranges of M and D; false when the definition gives none.
    bool MultiplyRange(int& low, int& high);
    bool DivideRange(int& low, int& high);

    // Left and right pin labels of the symbol, with whether each is in use.
    std::vector<SymbolPin> SymbolInputs() const;
    std::vector<SymbolPin> SymbolOutputs() const;
    static const char* SymbolTitle() { return "PLL_ADV  "; }

    static const char* PinName(int pin);
    static bool IsClkoutPin(int pin) { return pin >= PinCLKOUT0 && pin <= PinCLKOUT5; }
    static bool IsClkoutDcmPin(int pin) { return pin >= PinCLKOUTDCM0 && pin <= PinCLKOUTDCM5; }
    static bool IsClkfboutSource(const StringBase& feedback);
    static bool IsClkfbdcmSource(const StringBase& feedback);
    static bool IsExternalSource(const StringBase& feedback);

    Settings& GetSettings() { return s_; }
    const Settings& GetSettings() const { return s_; }
    const Derived& GetDerived() const { return d_; }
    bool IsLoaded() const { return loaded_; }
    // The conversion wizards decide the input, the feedback and the
    // compensation themselves.
    bool IsDcmToPll() const;
    bool IsPllToDcm() const;
    // With a DCM before it, CLKIN1 runs at the DCM output the PLL filters:
    // the designer sets it on the DCM pages and this page only shows it.
    bool IsClkin1Derived() const { return IsDcmToPll(); }
    // CLKIN1's text from that DCM output, in the unit CLKIN1 is shown in.
    void DeriveClkin1();

protected:
    std::unique_ptr<Gq_WizardPage> MakeController(QWidget* parent) override;

private:
    // LoadFromBlock's steps.
    void tidyBlock(Tsy_Block* block);
    void readInputs(const Tsy_Block* block);
    void readJitter(const Tsy_Block* block);
    void readOptions(const Tsy_Block* block);
    void readPins(const Tsy_Block* block);
    void readFeedback(const Tsy_Block* block);
    void noteUnlistedFlags(const Tsy_Block* block);
    // StoreToBlock's steps.
    bool checkListedValues();
    bool checkRange(const char* attribute, int value, bool (Tsy_DCMPLLGS::*range)(int&, int&));
    void storeNotices();
    void storePins(Tsy_Block* block);
    void activateOutputCounters(Tsy_Block* block);
    void storeFeedback(Tsy_Block* block);
    void storeLoop(Tsy_Block* block);
    void storeClockOutputBuffers(Tsy_Block* block);
    void storeInputBuffers(Tsy_Block* block);
    // One input's checks; stores its period when they pass.
    bool checkInput(Tsy_Block* block, int input, bool checkVco);
    bool inputInRange(double mhz) const;
    bool vcoInRange(double mhz) const;
    StringBase inputRangeMessage(int input, bool empty) const;
    StringBase vcoRangeMessage(int input) const;
    void selectDefaultOutput(int firstPin);
    int countSelected(int firstPin) const;
    Tsy_StrArray valuesOf(const char* attribute);
    bool rangeOf(const char* attribute, int& low, int& high);
    const Tsy_Block* definitionBlock();

    Settings s_;
    Derived d_;
    bool loaded_ = false;
    // The speed-data limits of the last check, in MHz.
    float clkinMin_ = 0, clkinMax_ = 0, vcoMin_ = 0, vcoMax_ = 0;
    // Flags and units a design file holds that are on no list; a batch run
    // refuses them, the form shows what the page reads them as.
    std::vector<std::pair<StringBase, StringBase>> unlistedFlags_;
};
