/*
 * Computes clock frequencies in MHz from attributes stored on DCM and PLL blocks. positive reads
 * an attribute as a finite number above zero, and ratio divides only positive operands and returns
 * a finite result, so a missing or bad attribute becomes 0. That 0 then carries through every
 * later product and ratio. DcmOutputMhz and PllOutputMhz do the arithmetic for one output pin.
 * PllInputMhz and DcmInputMhz read the pin name from an attribute on the DCM and hand it to them.
 * EntryText turns the result into entry-field text.
 */
#include "wizard/Tsy_ConversionClock.h"

#include "db/Tsy_WizData.h"
#include "port/UtStr.h"
#include "wizard/Tsy_Vocabulary.h"

#include <cmath>

namespace Tsy_ConversionClock {

namespace {

// A positive finite number of the attribute, 0 for anything else.
double positive(const Tsy_Block& b, const StringBase& attribute)
{
    double v = 0.0;
    // A parse failure, infinity, NaN, zero and negatives all give 0.
    if (!UT_STR::ParseDouble(b.GetAttributeValue(attribute), v) || !std::isfinite(v) || v <= 0.0)
        return 0.0;
    return v;
}

double ratio(double numerator, double denominator)
{
    // A NaN operand passes this check, but the isfinite test on the result turns it into 0.
    if (numerator <= 0.0 || denominator <= 0.0)
        return 0.0;
    const double r = numerator / denominator;
    return std::isfinite(r) ? r : 0.0;
}

// CLKOUTn and CLKOUTDCMn (n = 0 to 5) name counter n; -1 for any other pin.
int counterOf(const StringBase& output)
{
    // Matching ignores case, so clkoutdcm3 gives 3, the same counter as CLKOUT3.
    for (int n = 0; n <= 5; ++n)
        if (output.EqualsNoCase(StringBase::Printf("CLKOUT%d", n)) ||
            output.EqualsNoCase(StringBase::Printf("CLKOUTDCM%d", n)))
            return n;
    return -1;
}

} // namespace

double DcmOutputMhz(const Tsy_Block& dcm, const StringBase& output)
{
    // Input frequency = 1000 / period in ns, so 20 ns gives 50 MHz. An unknown period gives 0, and
    // then every output is 0 too.
    const double fin = ratio(1000.0, positive(dcm, Tsy_Attr::CLKIN_PERIOD));
    const StringBase o = output.Upper();
    // The output name is upper-cased, so these comparisons ignore case.
    if (o == "CLK0" || o == "CLK90" || o == "CLK180" || o == "CLK270")
        return fin;
    if (o == "CLK2X" || o == "CLK2X180")
        return 2.0 * fin;
    if (o == "CLKDV")
        return ratio(fin, positive(dcm, Tsy_Attr::CLKDV_DIVIDE));
    // For example, 50 MHz x 5 / 2 gives 125 MHz. A missing multiply makes the numerator 0, and the
    // result is 0.
    if (o == "CLKFX" || o == "CLKFX180")
        return ratio(fin * positive(dcm, Tsy_Attr::CLKFX_MULTIPLY), positive(dcm, Tsy_Attr::CLKFX_DIVIDE));
    return 0.0;
}

double PllOutputMhz(const Tsy_Block& pll, const StringBase& output)
{
    const int counter = counterOf(output);
    if (counter < 0)
        return 0.0;
    const double fin = ratio(1000.0, positive(pll, Tsy_Attr::CLKIN1_PERIOD));
    // VCO = fin x CLKFBOUT_MULT / DIVCLK_DIVIDE. For example, 100 MHz x 8 / 1 gives 800 MHz, and a
    // counter divider of 4 then gives 200 MHz.
    const double vco = ratio(fin * positive(pll, Tsy_Attr::CLKFBOUT_MULT), positive(pll, Tsy_Attr::DIVCLK_DIVIDE));
    // The divider's attribute name comes from a printf pattern filled in with the counter number.
    return ratio(vco, positive(pll, StringBase::Printf(Tsy_Attr::CLKOUT_N_DIVIDE, counter)));
}

double PllInputMhz(const Tsy_Block& dcm)
{
    // The output name is read from the DCM itself; if the attribute is unset, no branch matches
    // and the result is 0.
    return DcmOutputMhz(dcm, dcm.GetAttributeValue(Tsy_Attr::TSY_DCM2PLL_CLKOUT));
}

double DcmInputMhz(const Tsy_Block& dcm, const Tsy_Block& pll)
{
    return PllOutputMhz(pll, dcm.GetAttributeValue(Tsy_Attr::TSY_PLL2DCM_CLKOUT));
}

StringBase EntryText(double mhz, bool periodInNs)
{
    // Zero, negative, NaN and infinite values give empty text.
    if (!(mhz > 0.0) || !std::isfinite(mhz))
        return StringBase();
    // For example, 125 MHz shown as a period gives "8.000".
    return StringBase::Printf("%3.3f", periodInNs ? 1000.0 / mhz : mhz);
}

} // namespace Tsy_ConversionClock
