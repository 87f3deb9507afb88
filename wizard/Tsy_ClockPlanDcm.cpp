// The rows of a DCM's outputs.

#include "wizard/Tsy_ClockPlanRows.h"

#include "db/Tsy_WizData.h"
#include "wizard/Tsy_Vocabulary.h"

#include <cmath>

using namespace Tsy_ClockPlanRows;

namespace {

// Each DCM output as a multiple of the input frequency and the phase, in
// degrees of its own period, that the block gives it.
struct OutputShape {
    const char* pin;
    enum Ratio { Same, Double, Divided, Synthesized } ratio;
    double phase;
};

const OutputShape kDcmOutputs[] = {
    {"CLK0", OutputShape::Same, 0},          {"CLK90", OutputShape::Same, 90},
    {"CLK180", OutputShape::Same, 180},      {"CLK270", OutputShape::Same, 270},
    {"CLKDV", OutputShape::Divided, 0},      {"CLK2X", OutputShape::Double, 0},
    {"CLK2X180", OutputShape::Double, 180},  {"CLKFX", OutputShape::Synthesized, 0},
    {"CLKFX180", OutputShape::Synthesized, 180},
};

double dcmInputMhz(const Tsy_Block& dcm)
{
    const bool halved = dcm.GetAttributeValue(Tsy_Attr::CLKIN_DIVIDE_BY_2).EqualsNoCase("TRUE");
    return DcmPortMhz(dcm) / (halved ? 2.0 : 1.0);
}

// A fixed shift moves every output by PHASE_SHIFT/256 of the input period.
double fixedShiftDegrees(const Tsy_Block& b)
{
    if (!b.GetAttributeValue(Tsy_Attr::CLKOUT_PHASE_SHIFT).EqualsNoCase("FIXED"))
        return 0.0;
    return 360.0 * Number(b, Tsy_Attr::PHASE_SHIFT) / 256.0;
}

// The output's frequency as a ratio of the DCM's input port; 0/0 when the
// settings give none.
void dcmRatio(const Tsy_Block& b, OutputShape::Ratio ratio, double clkdv, long& mul, long& div)
{
    mul = 1;
    div = 1;
    switch (ratio) {
    case OutputShape::Same: break;
    case OutputShape::Double: mul = 2; break;
    case OutputShape::Divided:
        // CLKDV divides in halves: 1.5, 2, 2.5 ...
        mul = 2;
        div = clkdv > 0.0 && clkdv < 1e6 ? std::lround(2.0 * clkdv) : 0;
        break;
    case OutputShape::Synthesized: {
        double m = Number(b, Tsy_Attr::CLKFX_MULTIPLY), d = Number(b, Tsy_Attr::CLKFX_DIVIDE);
        mul = m >= 1.0 && m < 1e6 ? std::lround(m) : 0;
        div = d >= 1.0 && d < 1e6 ? std::lround(d) : 0;
        break;
    }
    }
    if (b.GetAttributeValue(Tsy_Attr::CLKIN_DIVIDE_BY_2).EqualsNoCase("TRUE"))
        div *= 2;
}

double dcmMhz(const Tsy_Block& b, OutputShape::Ratio ratio, double finMhz, double clkdv)
{
    switch (ratio) {
    case OutputShape::Same: return finMhz;
    case OutputShape::Double: return 2.0 * finMhz;
    case OutputShape::Divided: return clkdv > 0.0 ? finMhz / clkdv : 0.0;
    case OutputShape::Synthesized: {
        double m = Number(b, Tsy_Attr::CLKFX_MULTIPLY), d = Number(b, Tsy_Attr::CLKFX_DIVIDE);
        return m > 0.0 && d > 0.0 ? finMhz * m / d : 0.0;
    }
    }
    return 0.0;
}

// A DCM whose outputs feed PMCDs routes them out locally, without a buffer.
bool feedsPmcd(const Tsy_Block& dcm)
{
    const StringBase mode = dcm.GetAttributeValue(Tsy_Attr::TESY_ONLY_PMCD);
    return !mode.IsEmpty() && !mode.EqualsNoCase("NONE");
}

bool chosen(const Tsy_Pin* pin, const char* name, const Tsy_DcmPlanInput* pending)
{
    if (!pending)
        return pin && pin->IsActive();
    for (const StringBase& o : pending->outputs)
        if (o.EqualsNoCase(name))
            return pin != nullptr;
    return false;
}

StringBase dcmJitter(const Tsy_Block& b, const OutputShape& o)
{
    if (o.ratio != OutputShape::Synthesized)
        return StringBase();
    for (const char* attr : {Tsy_Attr::JITTER_PK2PK, Tsy_Attr::TESY_ONLY_JITTER_PK2PK_NONOISE}) {
        StringBase held = b.GetAttributeValue(attr);
        if (!held.Trim().IsEmpty())
            return held.Trim() + " ns";
    }
    return StringBase();
}

// What the whole block gives every output: the input at the block, the
// fixed shift and the CLKDV divider.
struct DcmFigures {
    double finMhz = 0.0;
    double shiftDegrees = 0.0;
    double clkdv = 0.0;
};

Tsy_ClockPlanRow dcmRow(const Tsy_Block& dcm, const Tsy_Pin& pin, const OutputShape& o, const DcmFigures& f)
{
    long mul = 0, div = 0;
    dcmRatio(dcm, o.ratio, f.clkdv, mul, div);
    const double mhz = dcmMhz(dcm, o.ratio, f.finMhz, f.clkdv);
    // The output's own phase is of its own period; the fixed shift is of the input's.
    const double ownPeriod = PeriodOf(mhz);
    const double delay = o.phase / 360.0 * ownPeriod + f.shiftDegrees / 360.0 * PeriodOf(f.finMhz);
    Tsy_ClockPlanRow row = PinRow(dcm, pin, mhz, ownPeriod > 0.0 ? delay / ownPeriod * 360.0 : 0.0);
    SetRatio(row, mul, div);
    row.jitter = dcmJitter(dcm, o);
    if (feedsPmcd(dcm)) {
        row.buffer = StringBase();
        row.buffers.clear();
        row.port = DefaultPort(dcm, pin);
    }
    return row;
}

} // namespace

double Tsy_ClockPlanRows::DcmPortMhz(const Tsy_Block& dcm)
{
    double typed = TypedMhz(dcm, Tsy_Attr::TESY_ONLY_CLKIN_VALUE, Tsy_Attr::FIN_UNITS);
    if (typed > 0.0)
        return typed;
    const bool halved = dcm.GetAttributeValue(Tsy_Attr::CLKIN_DIVIDE_BY_2).EqualsNoCase("TRUE");
    return PeriodOf(Number(dcm, Tsy_Attr::CLKIN_PERIOD)) * (halved ? 2.0 : 1.0);
}

std::vector<Tsy_ClockPlanRow> Tsy_ClockPlanOfDcm(const Tsy_Block& dcm, const Tsy_DcmPlanInput* pending)
{
    DcmFigures f;
    f.finMhz = pending ? pending->inputMhz : dcmInputMhz(dcm);
    f.shiftDegrees = pending ? pending->fixedShiftDegrees : fixedShiftDegrees(dcm);
    f.clkdv = pending ? pending->clkdvDivide : Number(dcm, Tsy_Attr::CLKDV_DIVIDE);
    std::vector<Tsy_ClockPlanRow> rows;
    for (const OutputShape& o : kDcmOutputs) {
        const Tsy_Pin* pin = dcm.GetNamedPin(o.pin);
        if (chosen(pin, o.pin, pending))
            rows.push_back(dcmRow(dcm, *pin, o, f));
    }
    return rows;
}
