/*
 * Gives the clock pages speed-file limits and factors for one part, through a delay controller
 * shared by every user of the same personality. Load builds the part's PM_PIC and gets or creates
 * its controller in a registry keyed by that PM_PIC pointer. releaseController and the destructor
 * give the controller back before the PM_PIC is deleted. For families with performance-mode keys,
 * generic limit names are rewritten with an MS_ or MR_ infix, and the result is cached per mode.
 * Without a wizard or a loaded controller, lookups return 0.
 */
#include "wizard/Tsy_SpeedData.h"

#include "lib/Dly_SpeedController.h"
#include "lib/PM_PIC.h"
#include "port/Exception.h"
#include "port/SharedResourceMgr.h"
#include "wizard/Tsy_DCMwiz.h"
#include "wiz/Tsy_WizPage.h"

#include <cfloat>
#include <limits>
#include <string>

namespace {

using ControllerRegistry = Util::Details::SharedRegistry<const PM_PIC*, Dly_SpeedController>;

// Users of the same personality share one controller.
ControllerRegistry& controllers()
{
    // The registry is looked up by a name built from the controller and key type names.
    return Util::Details::SharedRegistryFor<const PM_PIC*, Dly_SpeedController>(std::string("Dly_SpeedController") +
                                                                                "PM_PIC*");
}

const char* const kGenericKeys[] = {
    "CLKOUT_FREQ_1X_LF_Min", "CLKOUT_FREQ_1X_LF_Max", "CLKOUT_FREQ_2X_LF_Min", "CLKOUT_FREQ_2X_LF_Max",
    "CLKOUT_FREQ_DV_LF_Min", "CLKOUT_FREQ_DV_LF_Max", "CLKOUT_FREQ_FX_LF_Min", "CLKOUT_FREQ_FX_LF_Max",
    "CLKIN_FREQ_DLL_LF_Min", "CLKIN_FREQ_DLL_LF_Max", "CLKIN_FREQ_FX_LF_Min",  "CLKIN_FREQ_FX_LF_Max",
    "PSCLK_FREQ_LF_Min",     "PSCLK_FREQ_LF_Max",     "CLKOUT_FREQ_1X_HF_Min", "CLKOUT_FREQ_1X_HF_Max",
    "CLKOUT_FREQ_2X_HF_Min", "CLKOUT_FREQ_2X_HF_Max", "CLKOUT_FREQ_DV_HF_Min", "CLKOUT_FREQ_DV_HF_Max",
    "CLKOUT_FREQ_FX_HF_Min", "CLKOUT_FREQ_FX_HF_Max", "CLKIN_FREQ_DLL_HF_Min", "CLKIN_FREQ_DLL_HF_Max",
    "CLKIN_FRQ_FX_HF_Min",   "CLKIN_FRQ_FX_HF_Max",   "PSCLK_FREQ_HF_Min",     "PSCLK_FREQ_HF_Max",
};

const char* const kMembra3eCappedKeys[] = {"CLKOUT_FREQ_FX_LF_Max", "CLKOUT_FREQ_FX_HF_Max", "CLKOUT_FRQ_FX_LF_Max",
                                           "CLKOUT_FRQ_FX_HF_Max"};

// "CLKIN_FREQ_DLL_LF_Min" -> "CLKIN_FREQ_DLL_LF_MS_Min"; the synthesizer's
// high-frequency input keys are spelled FRQ generically but FREQ per mode.
StringBase withModeInfix(const StringBase& generic, const char* infix)
{
    // The last three characters are taken to be Min or Max. For example, "CLKIN_FRQ_FX_HF_Max"
    // with "MR_" becomes "CLKIN_FREQ_FX_HF_MR_Max".
    StringBase base = generic.Left(generic.GetLength() - 3);
    StringBase tail = generic.Mid(generic.GetLength() - 3);
    if (base.StartsWith("CLKIN_FRQ_FX_HF_"))
        base = StringBase("CLKIN_FREQ_FX_HF_");
    return base + infix + tail;
}

} // namespace

Tsy_SpeedData::Tsy_SpeedData() = default;

Tsy_SpeedData::~Tsy_SpeedData()
{
    // Releasing before the delete matters, because the registry entry is keyed by the pic_
    // pointer.
    releaseController();
    delete pic_;
}

void Tsy_SpeedData::releaseController()
{
    if (controller_ && pic_)
        controllers().Release(pic_);
    controller_ = nullptr;
}

bool Tsy_SpeedData::Load(const StringBase& partName)
{
    // The previous part's controller is released while its PM_PIC still exists, and only then is
    // that PM_PIC replaced.
    releaseController();
    delete pic_;
    pic_ = new PM_PIC(partName.str(), 1, 0);
    // On an invalid part the method fails with no controller, so later lookups return 0.
    if (!pic_->IsValid())
        return false;
    pic_->fill_defaults();
    try {
        // A controller already registered for this personality is reused; only the first user
        // creates one.
        controller_ = controllers().Get(pic_);
        if (!controller_)
            controller_ = controllers().Create(pic_, std::make_unique<Dly_SpeedController>(pic_));
    } catch (const Port::Exception&) {
        controller_ = nullptr;
        return false;
    }
    membra3e_ = wizard_ && wizard_->GetFamilyName().Compare("membra3e", Port::CompareNoCase) == 0;
    return true;
}

// Keys outside the generic list pass unchanged; among them
// "FINE_SHIFT_RANGE_MS" and "FINE_SHIFT_RANGE_MR", which carry their mode in
// their own names.
StringBase Tsy_SpeedData::TranslateKey(const StringBase& key)
{
    if (!wizard_ || !wizard_->IsPerformanceModeKeys())
        return key;
    // A mode outside the two known ones is reset to MaxSpeed before the cache is indexed.
    if (perfMode_ != MaxSpeed && perfMode_ != MaxRange)
        perfMode_ = MaxSpeed;
    auto& known = translated_[perfMode_];
    auto it = known.find(key.str());
    // Each key is translated once per mode; later calls return the cached string.
    if (it == known.end())
        it = known.emplace(key.str(), translateKey(key)).first;
    return it->second;
}

StringBase Tsy_SpeedData::translateKey(const StringBase& key) const
{
    for (const char* generic : kGenericKeys) {
        if (key.Compare(generic, Port::CompareNoCase) != 0)
            continue;
        StringBase genericKey(generic);
        // In MaxRange, the two 2X high-frequency output keys keep their generic names. The
        // returned name uses the table's spelling rather than the caller's case.
        if (perfMode_ == MaxRange
            && (genericKey == "CLKOUT_FREQ_2X_HF_Min" || genericKey == "CLKOUT_FREQ_2X_HF_Max"))
            return key;
        return withModeInfix(genericKey, perfMode_ == MaxRange ? "MR_" : "MS_");
    }
    return key;
}

float Tsy_SpeedData::GetSpeedValue(const StringBase& key)
{
    StringBase translated = TranslateKey(key);
    if (!wizard_ || !controller_)
        return 0.0f;
    double v = controller_->GetBelDelay(translated.str(), nullptr);
    // DBL_MAX marks a value missing from the speed file. It produces one warning and a result of
    // 0.
    if (v == DBL_MAX) {
        StringBase text;
        text.Format("Unable to get data for %s from the speedsfile; the data on this dialog will not be accurate!!",
                    translated.c_str());
        Tsy_WizPage::DoMessage(text, quiet_, wizard_->GetStream(), true, wizard_->GetMessageFlag(), false);
        return 0.0f;
    }
    if (membra3e_)
        for (const char* capped : kMembra3eCappedKeys)
            if (translated.Compare(capped, Port::CompareNoCase) == 0)
                return 311.0f;
    // For example, a controller value of 2.5e-9 is returned as 2.5.
    return static_cast<float>(v * 1000000000.0);
}

float Tsy_SpeedData::GetFactor(const StringBase& key)
{
    if (!wizard_ || !controller_)
        return 0.0f;
    double v = controller_->GetFactor(key.str());
    if (v == DBL_MAX) {
        StringBase text;
        text.Format("Unable to get data for %s from the speedsfile; the data on this dialog will not be accurate!!",
                    key.c_str());
        Tsy_WizPage::DoMessage(text, quiet_, wizard_->GetStream(), true, wizard_->GetMessageFlag(), false);
        // A missing factor returns infinity, where a missing speed value returns 0.
        return std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(v);
}

float Tsy_SpeedData::FreqToPeriod(float mhz)
{
    // A zero input gives 0 instead of dividing by zero. For example, 200 becomes 5, and 5 becomes
    // 200.
    return mhz == 0.0f ? 0.0f : 1000.0f / mhz;
}

float Tsy_SpeedData::PeriodToFreq(float ns)
{
    return ns == 0.0f ? 0.0f : 1000.0f / ns;
}

float Tsy_SpeedData::Multiply10000(float v)
{
    return v == 0.0f ? 0.0f : v * 10000.0f;
}

float Tsy_SpeedData::Divide10000(float v)
{
    return v == 0.0f ? 0.0f : v / 10000.0f;
}

bool Tsy_SpeedData::ReduceRatio(int a, int b, int& aOut, int& bOut)
{
    // The inputs pass through unchanged whenever no reduction applies, and the method always
    // returns true.
    aOut = a;
    bOut = b;
    // A ratio of non-positive numbers has no reduction; searching one would
    // divide by zero.
    if (a <= 0 || b <= 0)
        return true;
    if (a == b) {
        aOut = bOut = 1;
        return true;
    }
    int smaller = a < b ? a : b;
    int larger = a < b ? b : a;
    int divisor = 1;
    // The first k that divides the smaller number gives the largest divisor q of it that also
    // divides the larger one. For a=6, b=4: k=1 gives q=4, which 6 does not divide; k=2 gives q=2,
    // which it does, so the result is 3 and 2. For 7 and 5 the loop ends at q=1.
    for (int k = 1; k <= smaller; ++k) {
        if (smaller % k != 0)
            continue;
        int q = smaller / k;
        if (q == 1 || larger % q == 0) {
            divisor = q;
            break;
        }
    }
    aOut = a / divisor;
    bOut = b / divisor;
    return true;
}

int Tsy_SpeedData::CheckMultiplyDivide(float m, float d)
{
    // Returns 0 when the multiplier is outside 2 to 32, 1 when only the divider is outside 1 to
    // 32, and 2 when both are in range. The multiplier is tested first, so m=1 with d=40 gives 0.
    if (m < 2.0f || m > 32.0f)
        return 0;
    if (d < 1.0f || d > 32.0f)
        return 1;
    return 2;
}
