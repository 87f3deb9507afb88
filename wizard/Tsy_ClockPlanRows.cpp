/*
 * Shared helpers for the DCM, PLL and PMCD row builders: reading attributes as numbers, turning
 * frequencies into periods, folding delays into one period, and building the common part of an
 * output row. Each builder starts from PinRow, which normalises frequency, period and phase and
 * records the first buffer and the port it is expected to drive. The builder then sets the ratio
 * with SetRatio.
 */
#include "wizard/Tsy_ClockPlanRows.h"

#include "db/Tsy_WizData.h"
#include "port/UtStr.h"
#include "wizard/Tsy_BufferRecords.h"
#include "wizard/Tsy_Vocabulary.h"

#include <cmath>
#include <numeric>

namespace {

// The port the first buffer will drive.
StringBase predictedPort(const Tsy_Block& b, const Tsy_Pin& pin, const StringBase& buffer)
{
    // With no buffer the output reaches no port yet.
    if (buffer.IsEmpty())
        return StringBase();
    // A name stored on the pin for buffer 1's O signal takes precedence over the default name.
    StringBase given = pin.GetAttributeValue(Tsy_BufferRecords::SignalRecord(1, "O"));
    return given.IsEmpty() ? Tsy_ClockPlanRows::DefaultPort(b, pin) : given;
}

} // namespace

namespace Tsy_ClockPlanRows {

double Number(const Tsy_AttrHolder& b, const StringBase& attr)
{
    double v = 0.0;
    // Unparsable, infinite or NaN values all give 0.
    return UT_STR::ParseDouble(b.GetAttributeValue(attr), v) && std::isfinite(v) ? v : 0.0;
}

bool IsType(const Tsy_Block& b, const char* prefix)
{
    return b.GetType().StartsWith(prefix, Port::CompareNoCase);
}

double PeriodOf(double mhz)
{
    return mhz > 0.0 ? 1000.0 / mhz : 0.0;
}

double Wrapped(double delay, double period)
{
    // The negated test also rejects a NaN period.
    if (!(period > 0.0) || !std::isfinite(delay))
        return 0.0;
    // fmod keeps the sign, so -2.5 in a 10 ns period gives -2.5, which becomes 7.5.
    double d = std::fmod(delay, period);
    if (d < 0.0)
        d += period;
    // What rounding leaves just below a whole period is the period's start.
    return period - d < period * 1e-9 ? 0.0 : d;
}

double TypedMhz(const Tsy_Block& b, const char* valueAttr, const char* unitsAttr)
{
    double v = Number(b, valueAttr);
    if (v <= 0.0)
        return 0.0;
    // NS means the value is a period: 10 ns gives 100 MHz.
    return b.GetAttributeValue(unitsAttr).EqualsNoCase("NS") ? 1000.0 / v : v;
}

StringBase DefaultPort(const Tsy_Block& b, const Tsy_Pin& pin)
{
    StringBase inst = b.GetAttributeValue(Tsy_Attr::TESY_ONLY_INST_NUM);
    // Instance 2 with pin CLK0 gives U2_CLK0_OUT; with no instance number it gives CLK0_OUT.
    StringBase prefix = inst.IsEmpty() ? StringBase() : StringBase::Printf("U%s_", inst.c_str());
    return prefix + pin.GetName() + "_OUT";
}

Tsy_ClockPlanRow PinRow(const Tsy_Block& b, const Tsy_Pin& pin, double mhz, double phaseDegrees)
{
    Tsy_ClockPlanRow row;
    row.block = b.GetName();
    row.output = pin.GetName();
    row.frequencyMhz = mhz > 0.0 && std::isfinite(mhz) ? mhz : 0.0;
    row.periodNs = PeriodOf(row.frequencyMhz);
    // At 100 MHz a 450° phase is 12.5 ns, which wraps to 2.5 ns and is stored back as 90°. With no
    // frequency the period is 0, so delay and phase are 0.
    row.relation.delayNs = Wrapped(phaseDegrees / 360.0 * row.periodNs, row.periodNs);
    row.phaseDegrees = row.periodNs > 0.0 ? row.relation.delayNs / row.periodNs * 360.0 : 0.0;
    // Later buffers lead to ports of their own, which only the netlist names.
    row.buffer = Tsy_BufferRecords::TypeOf(&pin, 1);
    if (!row.buffer.IsEmpty())
        row.buffers.push_back(row.buffer);
    row.port = predictedPort(b, pin, row.buffer);
    return row;
}

void SetRatio(Tsy_ClockPlanRow& row, long mul, long div)
{
    if (mul <= 0 || div <= 0) {
        row.relation.multiplyBy = row.relation.divideBy = 0;
        return;
    }
    // The ratio is reduced by the gcd, so 8/4 is stored as 2/1.
    long g = std::gcd(mul, div);
    row.relation.multiplyBy = mul / g;
    row.relation.divideBy = div / g;
}

const Tsy_ClockPlanRow* FindRow(const std::vector<Tsy_ClockPlanRow>& rows, const StringBase& block,
                                const StringBase& pin)
{
    // The block name must match exactly and the pin name only case-insensitively; the first match
    // is returned.
    for (const auto& r : rows)
        if (r.block == block && r.output.EqualsNoCase(pin))
            return &r;
    return nullptr;
}

} // namespace Tsy_ClockPlanRows
