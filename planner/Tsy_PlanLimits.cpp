/*
 * Fills the planner's limits from the wizard's speed data and primitive definitions.
 * Tsy_ReadPlanLimits loads the speed data when needed, mutes it, and calls the DCM reader twice
 * where the part has performance-mode keys (max range, then default) before the PLL reader,
 * restoring the quiet setting afterwards. Each reader stops early with present false when its
 * primitive block is missing, and readPll also clears present when the M or D range cannot be
 * read. Phase lists, duty lists and jitter constants are stored in vectors indexed directly by
 * divide value or M.
 */
#include "planner/Tsy_PlanLimits.h"

#include "db/Tsy_WizData.h"
#include "pages/dcm/Tsy_JitterDlg.h"
#include "port/UtStr.h"
#include "wizard/Tsy_DCMwiz.h"
#include "wizard/Tsy_DCMwizPage.h"
#include "wizard/Tsy_Family.h"
#include "wizard/Tsy_SpeedData.h"
#include "wizard/Tsy_SpeedKeys.h"
#include "wizard/Tsy_Vocabulary.h"

#include <algorithm>
#include <cmath>

namespace Key = Tsy_SpeedKey;
namespace Math = Tsy_PllOutputMath;

namespace {

double speed(Tsy_SpeedData& data, const char* pattern, const char* fill = "")
{
    // The pattern is a printf format, so a key with no conversion simply ignores fill.
    return data.GetSpeedValue(StringBase::Printf(pattern, fill));
}

Tsy_MhzRange range(Tsy_SpeedData& data, const char* minKey, const char* maxKey, const char* fill = "")
{
    return {speed(data, minKey, fill), speed(data, maxKey, fill)};
}

void readDivides(const Tsy_StrArray& list, Tsy_DcmLimits& dcm)
{
    for (const auto& item : list.Items()) {
        double v = 0.0;
        // An entry that does not parse, or is not positive, is left out of both vectors, so
        // clkdvDivides and clkdvTexts keep the same length and pair up by index.
        if (UT_STR::ParseDouble(item, v) && v > 0.0) {
            dcm.clkdvDivides.push_back(v);
            dcm.clkdvTexts.push_back(item.str());
        }
    }
}

std::vector<double> numbersOf(const std::vector<StringBase>& list)
{
    std::vector<double> out;
    for (const auto& item : list) {
        double v = 0.0;
        // Unparsable entries are dropped, so the result can be shorter than the list it came from.
        if (UT_STR::ParseDouble(item, v))
            out.push_back(v);
    }
    return out;
}

// The "min:max" entries of an integer attribute's definition, as the PLL
// pages read them: the last one read wins.
bool rangeOf(const Tsy_Block* block, const char* attribute, int& low, int& high)
{
    const Tsy_Attribute probe(attribute, StringBase(), nullptr);
    bool found = false;
    const Tsy_StrArray entries = Tsy_DCMwizPage::ValueListOf(block, attribute);
    // GetRangeValues comes first in the expression so it runs for every entry; each entry that
    // parses overwrites low and high. The result is false when none parses or when the last one
    // read has low above high.
    for (const auto& entry : entries.Items())
        found = probe.GetRangeValues(entry, low, high) || found;
    return found && low <= high;
}

void readDcm(Tsy_DCMwiz& wizard, Tsy_SpeedData& data, Tsy_DcmLimits& dcm, bool maxRange)
{
    const Tsy_Block* block = wizard.GetWizData()->GetPrimitiveBlock(wizard.GetDCMPrimName());
    dcm.present = block != nullptr;
    if (!dcm.present)
        return;
    dcm.gen45 = Tsy_Family::IsGeneration45(wizard.GetFamilyName());
    // Generation-45 parts spell their input keys with an MR_ or MS_ infix for the mode; other
    // families use the bare key.
    const char* infix = dcm.gen45 ? (maxRange ? "MR_" : "MS_") : "";
    // The mode is set on the shared speed data itself, so it stays set for every read that
    // follows.
    data.SetPerformanceMode(maxRange ? Tsy_SpeedData::MaxRange : Tsy_SpeedData::MaxSpeed);
    dcm.dllIn[0] = range(data, Key::CLKIN_DLL_LF_MIN, Key::CLKIN_DLL_LF_MAX, infix);
    dcm.dllIn[1] = range(data, Key::CLKIN_DLL_HF_MIN, Key::CLKIN_DLL_HF_MAX, infix);
    dcm.dfsIn[0] = range(data, Key::CLKIN_FX_LF_MIN, Key::CLKIN_FX_LF_MAX, infix);
    // The high-frequency synthesizer input of generation-45 parts is read from the _MODES keys.
    dcm.dfsIn[1] = dcm.gen45 ? range(data, Key::CLKIN_FX_HF_MIN_MODES, Key::CLKIN_FX_HF_MAX_MODES, infix)
                             : range(data, Key::CLKIN_FX_HF_MIN, Key::CLKIN_FX_HF_MAX, infix);
    const char* modes[2] = {"LF", "HF"};
    for (int i = 0; i < 2; ++i) {
        // The output keys are filled with the LF or HF mode name, not with the performance infix.
        dcm.out2x[i] = range(data, Key::CLKOUT_2X_MIN, Key::CLKOUT_2X_MAX, modes[i]);
        dcm.outDv[i] = range(data, Key::CLKOUT_DV_MIN, Key::CLKOUT_DV_MAX, modes[i]);
    }
    dcm.outFx[0] = range(data, Key::CLKOUT_FX_LF_MIN, Key::CLKOUT_FX_LF_MAX);
    dcm.outFx[1] = range(data, Key::CLKOUT_FX_HF_MIN, Key::CLKOUT_FX_HF_MAX);
    readDivides(Tsy_DCMwizPage::ValueListOf(block, Tsy_Attr::CLKDV_DIVIDE), dcm);
    const Tsy_StrArray clocks = Tsy_DCMwizPage::ValueListOf(block, Tsy_Attr::TESY_ONLY_CASCADING_CLK);
    for (const auto& clock : clocks.Items())
        dcm.cascadingClocks.push_back(clock.Upper().str());
    dcm.minM = Tsy_JitterDlg::kMinM;
    dcm.maxM = Tsy_JitterDlg::kMaxM;
    dcm.minD = Tsy_JitterDlg::kMinD;
    dcm.maxD = Tsy_JitterDlg::kMaxD;
    // Zeroed ranges have min 0, so Contains rejects every frequency in high-frequency mode.
    if (maxRange)
        dcm.dllIn[1] = dcm.dfsIn[1] = Tsy_MhzRange();
}

void readDivideRange(const Tsy_Block* block, Tsy_PllLimits& pll)
{
    // The defaults 1 to 128 stand unless an entry parses as low:high with 1 <= low <= high; the
    // last such entry wins.
    pll.minDivide = 1;
    pll.maxDivide = 128;
    const Tsy_StrArray entries = Tsy_DCMwizPage::ValueListOf(block, Tsy_Attr::TSY_CLKOUT_DIVIDE_DEFAULT);
    for (const auto& entry : entries.Items()) {
        int colon = entry.GetIndexOfString(":");
        int low = 0, high = 0;
        // colon > 0 needs at least one character before the colon.
        if (colon > 0 && UT_STR::ParseInt(entry.Left(static_cast<size_t>(colon)), low) &&
            UT_STR::ParseInt(entry.Mid(static_cast<size_t>(colon) + 1), high) && low >= 1 && low <= high) {
            pll.minDivide = low;
            pll.maxDivide = high;
        }
    }
}

std::vector<double> loopRatios(const Tsy_PllLimits& pll)
{
    // Equal fractions divide to the same double, so equal values are equal
    // ratios.
    std::vector<double> ratios;
    // (maxD-minD+1)*(maxM-minM+1) ratios before duplicates go: M 1..2 with D 1..2 gives 1, 2, 0.5,
    // 1, which becomes 0.5, 1, 2.
    for (int d = pll.minD; d <= pll.maxD; ++d)
        for (int m = pll.minM; m <= pll.maxM; ++m)
            ratios.push_back(static_cast<double>(m) / d);
    std::sort(ratios.begin(), ratios.end());
    ratios.erase(std::unique(ratios.begin(), ratios.end()), ratios.end());
    return ratios;
}

void readJitterConstants(Tsy_SpeedData& data, Tsy_PllLimits& pll)
{
    // The PLL General Setup page starts at bandwidth OPTIMIZED, whose
    // constants are those of HIGH.
    pll.jitter.assign(static_cast<size_t>(pll.maxM) + 1, Math::JitterConstants());
    for (int m = pll.minM; m <= pll.maxM; ++m) {
        Math::JitterConstants& k = pll.jitter[static_cast<size_t>(m)];
        // The slots pair up in order with the entries of Key::kPllJitterConstants.
        float* const slots[] = {&k.k1, &k.k2, &k.k3, &k.k4, &k.k5, &k.k6, &k.k7, &k.k12};
        k.complete = true;
        int i = 0;
        for (int n : Key::kPllJitterConstants) {
            float v = data.GetFactor(StringBase::Printf(Key::PLL_JITTER_KN, m, "HIGH", n));
            *slots[i++] = v;
            // One non-finite factor marks the whole M incomplete, though every value is still
            // stored.
            k.complete = k.complete && std::isfinite(v);
        }
    }
}

void readPll(Tsy_DCMwiz& wizard, Tsy_SpeedData& data, Tsy_PllLimits& pll)
{
    const Tsy_Block* block = wizard.GetWizData()->GetPrimitiveBlock("PLL_ADV");
    pll.present = block != nullptr;
    if (!pll.present)
        return;
    pll.clkin = range(data, Key::PLL_CLKIN_MIN, Key::PLL_CLKIN_MAX);
    pll.vco = range(data, Key::PLL_VCO_MIN, Key::PLL_VCO_MAX);
    float maxOut = 0.0f;
    StringBase minPeriod;
    Math::OutputLimits(wizard.GetSpeedGrade(), wizard.GetDeviceNoPrefix(), maxOut, minPeriod);
    // The range runs from the fixed lowest output up to the maximum OutputLimits gives for the
    // speed grade and device.
    pll.out = {Math::kLowestOutputMhz, maxOut};
    // present is worked out again: both M and D ranges must parse and start at 1 or more, which
    // the M-indexed jitter table relies on.
    pll.present = rangeOf(block, Tsy_Attr::CLKFBOUT_MULT, pll.minM, pll.maxM) &&
                  rangeOf(block, Tsy_Attr::DIVCLK_DIVIDE, pll.minD, pll.maxD) && pll.minM >= 1 && pll.minD >= 1;
    if (!pll.present)
        return;
    readDivideRange(block, pll);
    pll.loopRatios = loopRatios(pll);
    pll.maxHighLow = static_cast<float>(speed(data, Key::PLL_O_MAX_HT_LT));
    // Sized maxDivide+1 so the divide value is the index; entries below minDivide stay empty.
    pll.phases.assign(static_cast<size_t>(pll.maxDivide) + 1, {});
    pll.duties.assign(static_cast<size_t>(pll.maxDivide) + 1, {});
    for (int n = pll.minDivide; n <= pll.maxDivide; ++n) {
        pll.phases[static_cast<size_t>(n)] = numbersOf(Math::PhaseList(n));
        pll.duties[static_cast<size_t>(n)] = numbersOf(Math::DutyList(n, pll.maxHighLow));
    }
    readJitterConstants(data, pll);
}

} // namespace

Tsy_PlanLimits Tsy_ReadPlanLimits(Tsy_DCMwiz& wizard)
{
    Tsy_PlanLimits limits;
    // When the data is still missing, or the wizard has no design data, the default limits return
    // with both present flags false.
    if (!wizard.GetSpdDataPtr())
        wizard.LoadSpdFile(true);
    Tsy_SpeedData* data = wizard.GetSpdDataPtr();
    if (!data || !wizard.GetWizData())
        return limits;
    // The caller's quiet setting is put back after all reads.
    const bool quiet = data->IsQuiet();
    data->SetQuiet(true);
    // The max-range DCM read comes first, so the speed data is left in MaxSpeed mode when readPll
    // runs.
    if (wizard.IsPerformanceModeKeys())
        readDcm(wizard, *data, limits.dcmMaxRange, true);
    readDcm(wizard, *data, limits.dcm, false);
    readPll(wizard, *data, limits.pll);
    data->SetQuiet(quiet);
    return limits;
}
