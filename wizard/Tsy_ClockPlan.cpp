#include "wizard/Tsy_ClockPlan.h"

#include "db/Tsy_WizData.h"
#include "port/UtStr.h"
#include "wizard/Tsy_BufferRecords.h"
#include "wizard/Tsy_Vocabulary.h"

namespace {

// Each DCM output as a multiple of the input frequency and its own phase.
struct OutputShape {
    const char* pin;
    enum Ratio { Same, Double, Divided, Synthesized } ratio;
    double phase;
};

const OutputShape kOutputs[] = {
    {"CLK0", OutputShape::Same, 0},          {"CLK90", OutputShape::Same, 90},
    {"CLK180", OutputShape::Same, 180},      {"CLK270", OutputShape::Same, 270},
    {"CLKDV", OutputShape::Divided, 0},      {"CLK2X", OutputShape::Double, 0},
    {"CLK2X180", OutputShape::Double, 180},  {"CLKFX", OutputShape::Synthesized, 0},
    {"CLKFX180", OutputShape::Synthesized, 180},
};

double number(const Tsy_Block& b, const char* attr)
{
    double v = 0.0;
    return UT_STR::ParseDouble(b.GetAttributeValue(attr), v) ? v : 0.0;
}

double outputMhz(const Tsy_Block& b, OutputShape::Ratio ratio, double finMhz, double clkdv)
{
    switch (ratio) {
    case OutputShape::Same: return finMhz;
    case OutputShape::Double: return 2.0 * finMhz;
    case OutputShape::Divided: return clkdv > 0.0 ? finMhz / clkdv : 0.0;
    case OutputShape::Synthesized: {
        double m = number(b, Tsy_Attr::CLKFX_MULTIPLY), d = number(b, Tsy_Attr::CLKFX_DIVIDE);
        return m > 0.0 && d > 0.0 ? finMhz * m / d : 0.0;
    }
    }
    return 0.0;
}

// A fixed shift moves every output by PHASE_SHIFT/256 of the input period.
double fixedShiftDegrees(const Tsy_Block& b)
{
    if (!b.GetAttributeValue(Tsy_Attr::CLKOUT_PHASE_SHIFT).EqualsNoCase("FIXED"))
        return 0.0;
    return 360.0 * number(b, Tsy_Attr::PHASE_SHIFT) / 256.0;
}

StringBase portOf(const Tsy_Block& b, const Tsy_Pin& pin, const StringBase& buffer)
{
    if (buffer.IsEmpty())
        return StringBase();
    StringBase given = pin.GetAttributeValue(Tsy_BufferRecords::SignalRecord(1, "O"));
    if (!given.IsEmpty())
        return given;
    StringBase inst = b.GetAttributeValue(Tsy_Attr::TESY_ONLY_INST_NUM);
    StringBase prefix = inst.IsEmpty() ? StringBase() : StringBase::Printf("U%s_", inst.c_str());
    return prefix + pin.GetName() + "_OUT";
}

} // namespace

namespace {

bool chosen(const Tsy_Pin* pin, const char* name, const Tsy_DcmPlanInput* pending)
{
    if (!pending)
        return pin && pin->IsActive();
    for (const StringBase& o : pending->outputs)
        if (o.EqualsNoCase(name))
            return pin != nullptr;
    return false;
}

} // namespace

std::vector<Tsy_ClockPlanRow> Tsy_ClockPlanOfDcm(const Tsy_Block& dcm, const Tsy_DcmPlanInput* pending)
{
    std::vector<Tsy_ClockPlanRow> rows;
    const double period = number(dcm, Tsy_Attr::CLKIN_PERIOD);
    const double finMhz = pending ? pending->inputMhz : period > 0.0 ? 1000.0 / period : 0.0;
    const double shift = pending ? pending->fixedShiftDegrees : fixedShiftDegrees(dcm);
    const double clkdv = pending ? pending->clkdvDivide : number(dcm, Tsy_Attr::CLKDV_DIVIDE);
    for (const OutputShape& o : kOutputs) {
        const Tsy_Pin* pin = dcm.GetNamedPin(o.pin);
        if (!chosen(pin, o.pin, pending))
            continue;
        Tsy_ClockPlanRow row;
        row.block = dcm.GetName();
        row.output = o.pin;
        row.frequencyMhz = outputMhz(dcm, o.ratio, finMhz, clkdv);
        row.periodNs = row.frequencyMhz > 0.0 ? 1000.0 / row.frequencyMhz : 0.0;
        double phase = o.phase + shift;
        while (phase < 0.0)
            phase += 360.0;
        while (phase >= 360.0)
            phase -= 360.0;
        row.phaseDegrees = phase;
        row.buffer = Tsy_BufferRecords::TypeOf(pin, 1);
        row.port = portOf(dcm, *pin, row.buffer);
        rows.push_back(row);
    }
    return rows;
}

std::vector<Tsy_ClockPlanRow> Tsy_ClockPlanOf(const Tsy_WizData& data)
{
    std::vector<Tsy_ClockPlanRow> rows;
    for (const auto& b : data.Blocks()) {
        if (!b->active || !b->GetType().StartsWith("DCM", Port::CompareNoCase))
            continue;
        std::vector<Tsy_ClockPlanRow> more = Tsy_ClockPlanOfDcm(*b);
        rows.insert(rows.end(), more.begin(), more.end());
    }
    return rows;
}
