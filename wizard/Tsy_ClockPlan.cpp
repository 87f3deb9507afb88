#include "wizard/Tsy_ClockPlan.h"

#include "db/Tsy_WizData.h"
#include "port/UtStr.h"
#include "wizard/Tsy_BufferRecords.h"
#include "wizard/Tsy_ClockTrace.h"
#include "wizard/Tsy_Vocabulary.h"

#include <cmath>
#include <numeric>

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

// The divided outputs of a PMCD: the input they follow and its divider.
struct PmcdShape {
    const char* pin;
    const char* input;
    long divide;
};

const PmcdShape kPmcdOutputs[] = {
    {"CLKA1", Tsy_Attr::TESY_ONLY_PMCD_CLKA, 1}, {"CLKA1D2", Tsy_Attr::TESY_ONLY_PMCD_CLKA, 2},
    {"CLKA1D4", Tsy_Attr::TESY_ONLY_PMCD_CLKA, 4}, {"CLKA1D8", Tsy_Attr::TESY_ONLY_PMCD_CLKA, 8},
    {"CLKB1", Tsy_Attr::TESY_ONLY_PMCD_CLKB, 1}, {"CLKC1", Tsy_Attr::TESY_ONLY_PMCD_CLKC, 1},
    {"CLKD1", Tsy_Attr::TESY_ONLY_PMCD_CLKD, 1},
};

double number(const Tsy_AttrHolder& b, const StringBase& attr)
{
    double v = 0.0;
    return UT_STR::ParseDouble(b.GetAttributeValue(attr), v) && std::isfinite(v) ? v : 0.0;
}

bool isType(const Tsy_Block& b, const char* prefix)
{
    return b.GetType().StartsWith(prefix, Port::CompareNoCase);
}

double periodOf(double mhz)
{
    return mhz > 0.0 ? 1000.0 / mhz : 0.0;
}

// A delay folded into one period; a clock without a period keeps 0.
double wrapped(double delay, double period)
{
    if (!(period > 0.0) || !std::isfinite(delay))
        return 0.0;
    double d = std::fmod(delay, period);
    if (d < 0.0)
        d += period;
    // What rounding leaves just below a whole period is the period's start.
    return period - d < period * 1e-9 ? 0.0 : d;
}

// The frequency a typed input entry gives, in MHz or as a period in ns; 0
// when it holds no usable number.
double typedMhz(const Tsy_Block& b, const char* valueAttr, const char* unitsAttr)
{
    double v = number(b, valueAttr);
    if (v <= 0.0)
        return 0.0;
    return b.GetAttributeValue(unitsAttr).EqualsNoCase("NS") ? 1000.0 / v : v;
}

// The frequency at the DCM's input port: what General Setup shows, or the
// stored period (which is taken after the input divider) when the typed
// value is missing.
double dcmPortMhz(const Tsy_Block& dcm)
{
    double typed = typedMhz(dcm, Tsy_Attr::TESY_ONLY_CLKIN_VALUE, Tsy_Attr::FIN_UNITS);
    if (typed > 0.0)
        return typed;
    const bool halved = dcm.GetAttributeValue(Tsy_Attr::CLKIN_DIVIDE_BY_2).EqualsNoCase("TRUE");
    return periodOf(number(dcm, Tsy_Attr::CLKIN_PERIOD)) * (halved ? 2.0 : 1.0);
}

double dcmInputMhz(const Tsy_Block& dcm)
{
    const bool halved = dcm.GetAttributeValue(Tsy_Attr::CLKIN_DIVIDE_BY_2).EqualsNoCase("TRUE");
    return dcmPortMhz(dcm) / (halved ? 2.0 : 1.0);
}

// A fixed shift moves every output by PHASE_SHIFT/256 of the input period.
double fixedShiftDegrees(const Tsy_Block& b)
{
    if (!b.GetAttributeValue(Tsy_Attr::CLKOUT_PHASE_SHIFT).EqualsNoCase("FIXED"))
        return 0.0;
    return 360.0 * number(b, Tsy_Attr::PHASE_SHIFT) / 256.0;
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
        double m = number(b, Tsy_Attr::CLKFX_MULTIPLY), d = number(b, Tsy_Attr::CLKFX_DIVIDE);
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
        double m = number(b, Tsy_Attr::CLKFX_MULTIPLY), d = number(b, Tsy_Attr::CLKFX_DIVIDE);
        return m > 0.0 && d > 0.0 ? finMhz * m / d : 0.0;
    }
    }
    return 0.0;
}

StringBase defaultPort(const Tsy_Block& b, const Tsy_Pin& pin)
{
    StringBase inst = b.GetAttributeValue(Tsy_Attr::TESY_ONLY_INST_NUM);
    StringBase prefix = inst.IsEmpty() ? StringBase() : StringBase::Printf("U%s_", inst.c_str());
    return prefix + pin.GetName() + "_OUT";
}

// The port the first buffer will drive.
StringBase predictedPort(const Tsy_Block& b, const Tsy_Pin& pin, const StringBase& buffer)
{
    if (buffer.IsEmpty())
        return StringBase();
    StringBase given = pin.GetAttributeValue(Tsy_BufferRecords::SignalRecord(1, "O"));
    return given.IsEmpty() ? defaultPort(b, pin) : given;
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

// The row of one output pin before it is traced: its figures and the
// relation to the block's input port.
Tsy_ClockPlanRow pinRow(const Tsy_Block& b, const Tsy_Pin& pin, double mhz, double phaseDegrees)
{
    Tsy_ClockPlanRow row;
    row.block = b.GetName();
    row.output = pin.GetName();
    row.frequencyMhz = mhz > 0.0 && std::isfinite(mhz) ? mhz : 0.0;
    row.periodNs = periodOf(row.frequencyMhz);
    row.relation.delayNs = wrapped(phaseDegrees / 360.0 * row.periodNs, row.periodNs);
    row.phaseDegrees = row.periodNs > 0.0 ? row.relation.delayNs / row.periodNs * 360.0 : 0.0;
    // Later buffers lead to ports of their own, which only the netlist names.
    row.buffer = Tsy_BufferRecords::TypeOf(&pin, 1);
    if (!row.buffer.IsEmpty())
        row.buffers.push_back(row.buffer);
    row.port = predictedPort(b, pin, row.buffer);
    return row;
}

void setRatio(Tsy_ClockPlanRow& row, long mul, long div)
{
    if (mul <= 0 || div <= 0) {
        row.relation.multiplyBy = row.relation.divideBy = 0;
        return;
    }
    long g = std::gcd(mul, div);
    row.relation.multiplyBy = mul / g;
    row.relation.divideBy = div / g;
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

} // namespace

std::vector<Tsy_ClockPlanRow> Tsy_ClockPlanOfDcm(const Tsy_Block& dcm, const Tsy_DcmPlanInput* pending)
{
    std::vector<Tsy_ClockPlanRow> rows;
    const double finMhz = pending ? pending->inputMhz : dcmInputMhz(dcm);
    const double shift = pending ? pending->fixedShiftDegrees : fixedShiftDegrees(dcm);
    const double clkdv = pending ? pending->clkdvDivide : number(dcm, Tsy_Attr::CLKDV_DIVIDE);
    const double inPeriod = periodOf(finMhz);
    for (const OutputShape& o : kDcmOutputs) {
        const Tsy_Pin* pin = dcm.GetNamedPin(o.pin);
        if (!chosen(pin, o.pin, pending))
            continue;
        long mul = 0, div = 0;
        dcmRatio(dcm, o.ratio, clkdv, mul, div);
        double mhz = dcmMhz(dcm, o.ratio, finMhz, clkdv);
        // The output's own phase is of its own period; the fixed shift is of the input's.
        double ownPeriod = periodOf(mhz);
        double delay = o.phase / 360.0 * ownPeriod + shift / 360.0 * inPeriod;
        Tsy_ClockPlanRow row = pinRow(dcm, *pin, mhz, ownPeriod > 0.0 ? delay / ownPeriod * 360.0 : 0.0);
        setRatio(row, mul, div);
        row.jitter = dcmJitter(dcm, o);
        if (feedsPmcd(dcm)) {
            row.buffer = StringBase();
            row.buffers.clear();
            row.port = defaultPort(dcm, *pin);
        }
        rows.push_back(row);
    }
    return rows;
}

namespace {

int pllCounter(const StringBase& pin)
{
    const StringBase last = pin.Mid(pin.GetLength() - 1);
    int n = -1;
    return UT_STR::ParseInt(last, n) && n >= 0 && n <= 5 ? n : -1;
}

bool usesClkin2Only(const Tsy_Block& pll)
{
    return pll.GetAttributeValue(Tsy_Attr::TESY_ONLY_CLKSEL) == Tsy_PllInputSelect::CLKIN2;
}

// The frequency the PLL General Setup page shows for one of its inputs.
double pllInputMhz(const Tsy_Block& pll, bool second)
{
    double typed = second ? typedMhz(pll, Tsy_Attr::TESY_ONLY_CLKIN2_VALUE, Tsy_Attr::TESY_ONLY_FIN2_UNITS)
                          : typedMhz(pll, Tsy_Attr::TESY_ONLY_CLKIN1_VALUE, Tsy_Attr::TESY_ONLY_FIN1_UNITS);
    return typed > 0.0 ? typed : periodOf(number(pll, second ? Tsy_Attr::CLKIN2_PERIOD : Tsy_Attr::CLKIN1_PERIOD));
}

long wholeNumber(const Tsy_Block& b, const StringBase& attr)
{
    double v = number(b, attr);
    return v >= 1.0 && v < 1e6 ? std::lround(v) : 0;
}

std::vector<Tsy_ClockPlanRow> pllRows(const Tsy_Block& pll)
{
    std::vector<Tsy_ClockPlanRow> rows;
    const double fin = pllInputMhz(pll, usesClkin2Only(pll));
    const long m = wholeNumber(pll, Tsy_Attr::CLKFBOUT_MULT), d = wholeNumber(pll, Tsy_Attr::DIVCLK_DIVIDE);
    for (const auto& pin : pll.Pins()) {
        const int n = pllCounter(pin->GetName());
        if (!pin->IsActive() || pin->IsInput() || !pin->GetName().StartsWith("CLKOUT") || n < 0)
            continue;
        const long o = wholeNumber(pll, StringBase::Printf(Tsy_Attr::CLKOUT_N_DIVIDE, n));
        const double mhz = m > 0 && d > 0 && o > 0 ? fin * m / (double(d) * o) : 0.0;
        Tsy_ClockPlanRow row =
            pinRow(pll, *pin, mhz, number(pll, StringBase::Printf(Tsy_Attr::CLKOUT_N_PHASE, n)));
        setRatio(row, m, d * o);
        double duty = number(pll, StringBase::Printf(Tsy_Attr::CLKOUT_N_DUTY_CYCLE, n));
        row.dutyCycle = duty > 0.0 && duty < 1.0 ? duty : 0.5;
        row.jitter = pll.GetAttributeValue(
                            StringBase::Printf(Tsy_Attr::TSY_PLL_EST_JITTER_OUTPUT, pin->GetName().c_str()))
                         .Trim();
        rows.push_back(row);
    }
    return rows;
}

const Tsy_ClockPlanRow* findRow(const std::vector<Tsy_ClockPlanRow>& rows, const StringBase& block,
                                const StringBase& pin)
{
    for (const auto& r : rows)
        if (r.block == block && r.output.EqualsNoCase(pin))
            return &r;
    return nullptr;
}

// The DCM a PMCD hangs on: the first DCM of the design.
const Tsy_Block* pmcdDcm(const Tsy_WizData& data)
{
    for (const auto& b : data.Blocks())
        if (b->active && isType(*b, "DCM"))
            return b.get();
    return nullptr;
}

std::vector<Tsy_ClockPlanRow> pmcdRows(const Tsy_Block& pmcd, const Tsy_Block* dcm,
                                       const std::vector<Tsy_ClockPlanRow>& dcmRows)
{
    std::vector<Tsy_ClockPlanRow> rows;
    for (const PmcdShape& s : kPmcdOutputs) {
        const Tsy_Pin* pin = pmcd.GetNamedPin(s.pin);
        if (!pin || !pin->IsActive())
            continue;
        const Tsy_ClockPlanRow* in =
            dcm ? findRow(dcmRows, dcm->GetName(), pmcd.GetAttributeValue(s.input)) : nullptr;
        // The divided outputs rise with their input.
        Tsy_ClockPlanRow row = pinRow(pmcd, *pin, in ? in->frequencyMhz / double(s.divide) : 0.0, 0.0);
        setRatio(row, 1, s.divide);
        rows.push_back(row);
    }
    return rows;
}

// The pin a block's output takes its clock from.
StringBase inputPinOf(const Tsy_Block& b, const StringBase& output)
{
    if (isType(b, "PLL"))
        return usesClkin2Only(b) ? "CLKIN2" : "CLKIN1";
    if (isType(b, "PMCD"))
        return output.Left(4);
    return "CLKIN";
}

// The port an input will be given at Finish, as the input buffer names it.
StringBase predictedInputPort(const Tsy_Block& b, const StringBase& pin)
{
    StringBase inst = b.GetAttributeValue(Tsy_Attr::TESY_ONLY_INST_NUM);
    StringBase prefix = inst.IsEmpty() || isType(b, "PLL") ? StringBase() : StringBase::Printf("U%s_", inst.c_str());
    const bool differential =
        isType(b, "PLL")
            ? b.GetAttributeValue(StringBase::Printf(Tsy_Attr::TSY_CLKIN_N_INPUT_BUFFER, pin.c_str()))
                  .EqualsNoCase(Tsy_PllInputBuffer::DIFFERENTIAL)
            : !b.GetAttributeValue(Tsy_Attr::CLKIN_SRC_TYPE).EqualsNoCase("INTERNAL") &&
                  !b.GetAttributeValue(Tsy_Attr::TESY_ONLY_CLKIN_EXTERNAL).EqualsNoCase("SINGLE");
    return prefix + pin + (differential ? "_P_IN" : "_IN");
}

Tsy_ClockRelation composed(const Tsy_ClockRelation& in, const Tsy_ClockPlanRow& local)
{
    Tsy_ClockRelation r;
    r.sourcePort = in.sourcePort;
    long mul = 0, div = 0;
    // A ratio too large to hold is as good as unknown.
    const bool overflow = __builtin_mul_overflow(in.multiplyBy, local.relation.multiplyBy, &mul) ||
                          __builtin_mul_overflow(in.divideBy, local.relation.divideBy, &div);
    if (!overflow && mul > 0 && div > 0) {
        const long g = std::gcd(mul, div);
        r.multiplyBy = mul / g;
        r.divideBy = div / g;
    }
    r.delayNs = wrapped(in.delayNs + local.relation.delayNs, local.periodNs);
    return r;
}

// Builds the table: the rows of every clock block with their relations to
// the input ports resolved, then spread over the ports they reach.
class TableBuilder {
public:
    TableBuilder(const Tsy_WizData& data, Tsy_ClockChain chain)
        : data_(data), chain_(chain), netlist_(Tsy_ClockTrace::HasNetlist(data))
    {
    }

    Tsy_ClockTable Build()
    {
        collectLocalRows();
        Tsy_ClockTable table;
        table.inputs = inputRows();
        for (const auto& in : table.inputs)
            addMirrors(in, table.outputs);
        for (const auto& local : local_)
            spread(local, table.outputs);
        return table;
    }

private:
    void collectLocalRows()
    {
        for (const auto& b : data_.Blocks()) {
            if (!b->active)
                continue;
            std::vector<Tsy_ClockPlanRow> more = isType(*b, "DCM")   ? Tsy_ClockPlanOfDcm(*b)
                                                 : isType(*b, "PLL") ? pllRows(*b)
                                                                     : std::vector<Tsy_ClockPlanRow>();
            local_.insert(local_.end(), more.begin(), more.end());
        }
        // PMCD outputs follow the DCM outputs they divide.
        const std::vector<Tsy_ClockPlanRow> dcmRows = local_;
        for (const auto& b : data_.Blocks())
            if (b->active && isType(*b, "PMCD")) {
                std::vector<Tsy_ClockPlanRow> more = pmcdRows(*b, pmcdDcm(data_), dcmRows);
                local_.insert(local_.end(), more.begin(), more.end());
            }
    }

    std::vector<StringBase> inputPinsOf(const Tsy_Block& b) const
    {
        if (isType(b, "DCM"))
            return {"CLKIN"};
        if (!isType(b, "PLL"))
            return {};
        const StringBase sel = b.GetAttributeValue(Tsy_Attr::TESY_ONLY_CLKSEL);
        if (sel == Tsy_PllInputSelect::BOTH)
            return {"CLKIN1", "CLKIN2"};
        return {usesClkin2Only(b) ? "CLKIN2" : "CLKIN1"};
    }

    double inputMhz(const Tsy_Block& b, const StringBase& pin) const
    {
        return isType(b, "PLL") ? pllInputMhz(b, pin == "CLKIN2") : dcmPortMhz(b);
    }

    // The input's port: where its net comes from in a netlist, else the name
    // Finish will give it. Empty when another clock block drives it.
    StringBase inputPort(const Tsy_Block& b, const StringBase& pin) const
    {
        const Tsy_Pin* p = b.GetNamedPin(pin);
        if (!netlist_)
            return predictedFed(b, pin) ? StringBase() : predictedInputPort(b, pin);
        return p ? Tsy_ClockTrace::OriginOf(data_, p->GetSigName()).port : StringBase();
    }

    std::vector<Tsy_InputClockRow> inputRows() const
    {
        std::vector<Tsy_InputClockRow> rows;
        for (const auto& b : data_.Blocks()) {
            if (!b->active)
                continue;
            for (const StringBase& pin : inputPinsOf(*b)) {
                Tsy_InputClockRow row;
                row.block = b->GetName();
                row.pin = pin;
                row.port = inputPort(*b, pin);
                bool known = false;
                for (const auto& r : rows)
                    known = known || (!row.port.IsEmpty() && r.port == row.port);
                if (row.port.IsEmpty() || known)
                    continue;
                row.frequencyMhz = inputMhz(*b, pin);
                row.periodNs = periodOf(row.frequencyMhz);
                row.jitterNs = inputJitterNs(*b);
                rows.push_back(row);
            }
        }
        return rows;
    }

    // The PLL holds its reference jitter in UI, counted as 10000 ps each.
    static double inputJitterNs(const Tsy_Block& b)
    {
        double ui = 0.0;
        if (!isType(b, "PLL") || !UT_STR::ParseDouble(b.GetAttributeValue(Tsy_Attr::REF_JITTER), ui) ||
            !std::isfinite(ui) || ui <= 0.0)
            return -1.0;
        return ui * 10.0;
    }

    // An input clock repeated at an output port, through its input buffer.
    void addMirrors(const Tsy_InputClockRow& in, std::vector<Tsy_ClockPlanRow>& out) const
    {
        if (!netlist_ || in.port.IsEmpty())
            return;
        for (const auto& reach : Tsy_ClockTrace::PortsFrom(data_, in.port)) {
            Tsy_ClockPlanRow row;
            row.block = in.block;
            row.output = in.pin;
            row.frequencyMhz = in.frequencyMhz;
            row.periodNs = in.periodNs;
            row.port = reach.port;
            row.buffers = reach.buffers;
            row.buffer = row.buffers.empty() ? StringBase() : row.buffers.front();
            row.relation = {in.port, 1, 1, 0.0};
            out.push_back(row);
        }
    }

    const Tsy_Block* activeOf(const char* type, const char* inst) const
    {
        for (const auto& b : data_.Blocks())
            if (b->active && isType(*b, type) && (!inst || b->GetAttributeValue(Tsy_Attr::TESY_ONLY_INST_NUM) == inst))
                return b.get();
        return nullptr;
    }

    // Before Finish: the other block's output the settings say feeds this
    // block, or null when its input is a port of its own.
    const Tsy_ClockPlanRow* predictedFeeder(const Tsy_Block& b, const StringBase& pin) const
    {
        const Tsy_Block* from = nullptr;
        StringBase output;
        if (isType(b, "PMCD")) {
            from = pmcdDcm(data_);
            output = b.GetAttributeValue(StringBase("TESY_ONLY_PMCD_") + pin);
        } else if (chain_ == Tsy_ClockChain::Cascaded && isType(b, "DCM") &&
                   b.GetAttributeValue(Tsy_Attr::TESY_ONLY_INST_NUM) == "2") {
            from = activeOf("DCM", "1");
            output = from ? from->GetAttributeValue(Tsy_Attr::TESY_ONLY_CASCADING_CLK) : StringBase();
        } else if (chain_ == Tsy_ClockChain::DcmFeedsPll && isType(b, "PLL")) {
            from = activeOf("DCM", nullptr);
            output = from ? from->GetAttributeValue(Tsy_Attr::TSY_DCM2PLL_CLKOUT) : StringBase();
        } else if (chain_ == Tsy_ClockChain::PllFeedsDcm && isType(b, "DCM")) {
            from = activeOf("PLL", nullptr);
            output = b.GetAttributeValue(Tsy_Attr::TSY_PLL2DCM_CLKOUT);
        }
        return from ? findRow(local_, from->GetName(), output) : nullptr;
    }

    // Before Finish: whether the block's input is taken by another block's
    // clock or port, so it is no input of its own.
    bool predictedFed(const Tsy_Block& b, const StringBase& pin) const
    {
        const bool second = b.GetAttributeValue(Tsy_Attr::TESY_ONLY_INST_NUM) == "2";
        if (chain_ == Tsy_ClockChain::SharedInput && second)
            return true;
        if (chain_ == Tsy_ClockChain::Cascaded && second)
            return true;
        return (chain_ == Tsy_ClockChain::DcmFeedsPll && isType(b, "PLL")) ||
               (chain_ == Tsy_ClockChain::PllFeedsDcm && isType(b, "DCM")) || predictedFeeder(b, pin) != nullptr;
    }

    StringBase predictedPortOf(const Tsy_Block& b, const StringBase& pin) const
    {
        if (chain_ == Tsy_ClockChain::SharedInput && b.GetAttributeValue(Tsy_Attr::TESY_ONLY_INST_NUM) == "2") {
            const Tsy_Block* first = activeOf("DCM", "1");
            return first ? predictedInputPort(*first, pin) : StringBase();
        }
        return predictedInputPort(b, pin);
    }

    Tsy_ClockRelation relationOf(const Tsy_ClockPlanRow& local, int depth) const
    {
        Tsy_ClockRelation in;
        const Tsy_Block* b = data_.GetNamedBlock(local.block);
        if (!b || depth > 8)
            return in;
        const StringBase pin = inputPinOf(*b, local.output);
        const Tsy_ClockPlanRow* feeding = nullptr;
        if (netlist_) {
            const Tsy_Pin* p = b->GetNamedPin(pin);
            Tsy_ClockTrace::Origin o = p ? Tsy_ClockTrace::OriginOf(data_, p->GetSigName()) : Tsy_ClockTrace::Origin();
            if (o.block)
                feeding = findRow(local_, o.block->GetName(), o.pin);
            else if (!o.port.IsEmpty())
                in = {o.port, 1, 1, 0.0};
        } else {
            feeding = predictedFeeder(*b, pin);
            if (!feeding)
                in = {predictedPortOf(*b, pin), 1, 1, 0.0};
        }
        if (feeding)
            in = relationOf(*feeding, depth + 1);
        return in.sourcePort.IsEmpty() ? in : composed(in, local);
    }

    // Before Finish: the first block of a conversion only feeds the second;
    // its outputs get no buffers and reach no port.
    bool staysInside(const Tsy_ClockPlanRow& local) const
    {
        const Tsy_Block* b = data_.GetNamedBlock(local.block);
        return b && ((chain_ == Tsy_ClockChain::DcmFeedsPll && isType(*b, "DCM")) ||
                     (chain_ == Tsy_ClockChain::PllFeedsDcm && isType(*b, "PLL")));
    }

    void spread(const Tsy_ClockPlanRow& local, std::vector<Tsy_ClockPlanRow>& out) const
    {
        Tsy_ClockPlanRow row = local;
        row.relation = relationOf(local, 0);
        if (!netlist_) {
            if (staysInside(local)) {
                row.port = row.buffer = StringBase();
                row.buffers.clear();
            }
            out.push_back(row);
            return;
        }
        const Tsy_Block* b = data_.GetNamedBlock(local.block);
        const Tsy_Pin* p = b ? b->GetNamedPin(local.output) : nullptr;
        std::vector<Tsy_ClockTrace::Reach> reaches =
            p ? Tsy_ClockTrace::PortsFrom(data_, p->GetSigName()) : std::vector<Tsy_ClockTrace::Reach>();
        row.port = StringBase();
        row.buffers.clear();
        row.buffer = StringBase();
        if (reaches.empty())
            out.push_back(row);
        for (const auto& reach : reaches) {
            row.port = reach.port;
            row.buffers = reach.buffers;
            row.buffer = row.buffers.empty() ? StringBase() : row.buffers.front();
            out.push_back(row);
        }
    }

    const Tsy_WizData& data_;
    const Tsy_ClockChain chain_;
    const bool netlist_;
    std::vector<Tsy_ClockPlanRow> local_;
};

} // namespace

Tsy_ClockTable Tsy_ClockTableOf(const Tsy_WizData& data, Tsy_ClockChain chain)
{
    return TableBuilder(data, chain).Build();
}

std::vector<Tsy_ClockPlanRow> Tsy_ClockPlanOf(const Tsy_WizData& data, Tsy_ClockChain chain)
{
    return Tsy_ClockTableOf(data, chain).outputs;
}
