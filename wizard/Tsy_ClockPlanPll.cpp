// The rows of a PLL's outputs.

#include "wizard/Tsy_ClockPlanRows.h"

#include "db/Tsy_WizData.h"
#include "port/UtStr.h"
#include "wizard/Tsy_Vocabulary.h"

#include <cmath>

using namespace Tsy_ClockPlanRows;

namespace {

// The counter is the pin name's last character, so CLKOUT3 and CLKOUTDCM3 both give 3; a non-digit
// or a digit above 5 gives -1.
int pllCounter(const StringBase& pin)
{
    const StringBase last = pin.Mid(pin.GetLength() - 1);
    int n = -1;
    return UT_STR::ParseInt(last, n) && n >= 0 && n <= 5 ? n : -1;
}

// Values below 1, at or above 1e6, or unparsable give 0, which later marks the frequency and ratio
// as unknown.
long wholeNumber(const Tsy_Block& b, const StringBase& attr)
{
    double v = Number(b, attr);
    return v >= 1.0 && v < 1e6 ? std::lround(v) : 0;
}

// What every output counter divides: the input, times M, over D.
struct PllFigures {
    double finMhz;
    long m;
    long d;
};

// Output counter n drives both CLKOUTn and CLKOUTDCMn.
Tsy_ClockPlanRow pllRow(const Tsy_Block& pll, const Tsy_Pin& pin, int n, const PllFigures& f)
{
    const long o = wholeNumber(pll, StringBase::Printf(Tsy_Attr::CLKOUT_N_DIVIDE, n));
    // Fout = Fin × M / (D × O); for example, 100 MHz with M=8, D=1, O=4 gives 200 MHz. Any zero
    // factor gives 0.
    const double mhz = f.m > 0 && f.d > 0 && o > 0 ? f.finMhz * f.m / (double(f.d) * o) : 0.0;
    // The counter's phase attribute is already in degrees of the output's own period; PinRow folds
    // it into one period.
    Tsy_ClockPlanRow row = PinRow(pll, pin, mhz, Number(pll, StringBase::Printf(Tsy_Attr::CLKOUT_N_PHASE, n)));
    // With M=8, D=1, O=4 the relation becomes 2/1; a zero O makes it unknown.
    SetRatio(row, f.m, f.d * o);
    const double duty = Number(pll, StringBase::Printf(Tsy_Attr::CLKOUT_N_DUTY_CYCLE, n));
    // A duty cycle outside the open range (0, 1) falls back to 0.5.
    row.dutyCycle = duty > 0.0 && duty < 1.0 ? duty : 0.5;
    // The jitter estimate is keyed by the full pin name and trimmed; it is empty when none is
    // held.
    row.jitter =
        pll.GetAttributeValue(StringBase::Printf(Tsy_Attr::TSY_PLL_EST_JITTER_OUTPUT, pin.GetName().c_str())).Trim();
    return row;
}

} // namespace

bool Tsy_ClockPlanRows::UsesClkin2Only(const Tsy_Block& pll)
{
    return pll.GetAttributeValue(Tsy_Attr::TESY_ONLY_CLKSEL) == Tsy_PllInputSelect::CLKIN2;
}

double Tsy_ClockPlanRows::PllInputMhz(const Tsy_Block& pll, bool second)
{
    double typed = second ? TypedMhz(pll, Tsy_Attr::TESY_ONLY_CLKIN2_VALUE, Tsy_Attr::TESY_ONLY_FIN2_UNITS)
                          : TypedMhz(pll, Tsy_Attr::TESY_ONLY_CLKIN1_VALUE, Tsy_Attr::TESY_ONLY_FIN1_UNITS);
    // A typed entry wins; otherwise the stored period is turned into MHz, giving 0 when the period
    // is missing.
    return typed > 0.0 ? typed : PeriodOf(Number(pll, second ? Tsy_Attr::CLKIN2_PERIOD : Tsy_Attr::CLKIN1_PERIOD));
}

std::vector<Tsy_ClockPlanRow> Tsy_ClockPlanRows::PllRows(const Tsy_Block& pll)
{
    std::vector<Tsy_ClockPlanRow> rows;
    // CLKIN2's frequency is used only when CLKSEL selects CLKIN2 alone; otherwise CLKIN1's is
    // used.
    const PllFigures f{PllInputMhz(pll, UsesClkin2Only(pll)), wholeNumber(pll, Tsy_Attr::CLKFBOUT_MULT),
                       wholeNumber(pll, Tsy_Attr::DIVCLK_DIVIDE)};
    for (const auto& pin : pll.Pins()) {
        const int n = pllCounter(pin->GetName());
        // Rows follow the block's pin order and cover only active output pins named CLKOUT… that
        // end in a counter digit.
        if (pin->IsActive() && !pin->IsInput() && pin->GetName().StartsWith("CLKOUT") && n >= 0)
            rows.push_back(pllRow(pll, *pin, n, f));
    }
    return rows;
}
