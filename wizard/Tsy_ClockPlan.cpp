/*
 * Builds the clock table of a design: the input clock rows, and for each active DCM, PLL and PMCD,
 * its output rows with each output's multiply, divide and delay relation to the input port it
 * comes from. TableBuilder first collects the local rows of every block, with PMCD rows last
 * because they are derived from DCM rows. It then finds the input rows, mirrors inputs that reach
 * output ports, and spreads each local row over the ports it reaches. With a netlist, feeders and
 * ports come from tracing signals through Tsy_ClockTrace; without one, they are predicted from
 * block settings and the Tsy_ClockChain kind. A relation is resolved by walking back through
 * feeding blocks and composing each block's own ratio and delay on the way out.
 */
#include "wizard/Tsy_ClockPlan.h"

#include "db/Tsy_WizData.h"
#include "port/UtStr.h"
#include "wizard/Tsy_ClockPlanRows.h"
#include "wizard/Tsy_ClockTrace.h"
#include "wizard/Tsy_Vocabulary.h"

#include <cmath>
#include <numeric>

using namespace Tsy_ClockPlanRows;

namespace {

// The pin a block's output takes its clock from.
StringBase inputPinOf(const Tsy_Block& b, const StringBase& output)
{
    // A PLL takes CLKIN2 or CLKIN1, a PMCD output takes the pin named by the first four characters
    // of its output name, and every other block takes CLKIN.
    if (IsType(b, "PLL"))
        return UsesClkin2Only(b) ? "CLKIN2" : "CLKIN1";
    if (IsType(b, "PMCD"))
        return output.Left(4);
    return "CLKIN";
}

// The port an input will be given at Finish, as the input buffer names it.
StringBase predictedInputPort(const Tsy_Block& b, const StringBase& pin)
{
    StringBase inst = b.GetAttributeValue(Tsy_Attr::TESY_ONLY_INST_NUM);
    // PLL ports get no prefix, and other blocks get "U<inst>_" when they have an instance number;
    // instance "2" with a single-ended CLKIN gives "U2_CLKIN_IN", and with a differential one
    // gives "U2_CLKIN_P_IN".
    StringBase prefix = inst.IsEmpty() || IsType(b, "PLL") ? StringBase() : StringBase::Printf("U%s_", inst.c_str());
    const bool differential =
        IsType(b, "PLL")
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
    // The ratio is multiplied through and reduced by the gcd, so 2/1 feeding a local 3/4 gives 6/4
    // and then 3/2; on overflow or a non-positive product, r keeps its default-constructed ratio.
    if (!overflow && mul > 0 && div > 0) {
        const long g = std::gcd(mul, div);
        r.multiplyBy = mul / g;
        r.divideBy = div / g;
    }
    // Delays add up along the chain and are passed to Wrapped with the local row's period.
    r.delayNs = Wrapped(in.delayNs + local.relation.delayNs, local.periodNs);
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

    // collectLocalRows must run first: inputRows reaches predictedFeeder through inputPort and
    // predictedFed, and predictedFeeder looks rows up in local_.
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
            std::vector<Tsy_ClockPlanRow> more = IsType(*b, "DCM")   ? Tsy_ClockPlanOfDcm(*b)
                                                 : IsType(*b, "PLL") ? PllRows(*b)
                                                                     : std::vector<Tsy_ClockPlanRow>();
            local_.insert(local_.end(), more.begin(), more.end());
        }
        // PMCD outputs follow the DCM outputs they divide.
        const std::vector<Tsy_ClockPlanRow> dcmRows = local_;
        for (const auto& b : data_.Blocks())
            if (b->active && IsType(*b, "PMCD")) {
                std::vector<Tsy_ClockPlanRow> more = PmcdRows(*b, PmcdDcm(data_), dcmRows);
                local_.insert(local_.end(), more.begin(), more.end());
            }
    }

    std::vector<StringBase> inputPinsOf(const Tsy_Block& b) const
    {
        if (IsType(b, "DCM"))
            return {"CLKIN"};
        // A PMCD has no input rows of its own, since its clock comes from a DCM; a PLL set to BOTH
        // gives two inputs.
        if (!IsType(b, "PLL"))
            return {};
        const StringBase sel = b.GetAttributeValue(Tsy_Attr::TESY_ONLY_CLKSEL);
        if (sel == Tsy_PllInputSelect::BOTH)
            return {"CLKIN1", "CLKIN2"};
        return {UsesClkin2Only(b) ? "CLKIN2" : "CLKIN1"};
    }

    double inputMhz(const Tsy_Block& b, const StringBase& pin) const
    {
        return IsType(b, "PLL") ? PllInputMhz(b, pin == "CLKIN2") : DcmPortMhz(b);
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
                // Rows are unique by port: a later block sharing a port is skipped and the first
                // block's frequency stays, and inputs with no port are skipped as well.
                bool known = false;
                for (const auto& r : rows)
                    known = known || (!row.port.IsEmpty() && r.port == row.port);
                if (row.port.IsEmpty() || known)
                    continue;
                row.frequencyMhz = inputMhz(*b, pin);
                row.periodNs = PeriodOf(row.frequencyMhz);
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
        // A missing, unparsable, non-finite or non-positive REF_JITTER gives -1; 0.01 UI gives 0.1
        // ns.
        if (!IsType(b, "PLL") || !UT_STR::ParseDouble(b.GetAttributeValue(Tsy_Attr::REF_JITTER), ui) ||
            !std::isfinite(ui) || ui <= 0.0)
            return -1.0;
        return ui * 10.0;
    }

    // An input clock repeated at an output port, through its input buffer.
    void addMirrors(const Tsy_InputClockRow& in, std::vector<Tsy_ClockPlanRow>& out) const
    {
        // Only with a netlist; each mirror relates to its own port at 1/1 with no delay, and its
        // first buffer becomes row.buffer.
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
        // The first active block of the type wins; a null inst matches any instance number.
        for (const auto& b : data_.Blocks())
            if (b->active && IsType(*b, type) && (!inst || b->GetAttributeValue(Tsy_Attr::TESY_ONLY_INST_NUM) == inst))
                return b.get();
        return nullptr;
    }

    // Before Finish: the other block's output the settings say feeds this
    // block, or null when its input is a port of its own.
    const Tsy_ClockPlanRow* predictedFeeder(const Tsy_Block& b, const StringBase& pin) const
    {
        const Tsy_Block* from = nullptr;
        StringBase output;
        // A PMCD names its source output in TESY_ONLY_PMCD_<pin>; in a cascade, DCM 2 takes DCM
        // 1's cascading clock; with DcmFeedsPll, the output name comes from the DCM; with
        // PllFeedsDcm, it comes from the DCM being fed.
        if (IsType(b, "PMCD")) {
            from = PmcdDcm(data_);
            output = b.GetAttributeValue(StringBase("TESY_ONLY_PMCD_") + pin);
        } else if (chain_ == Tsy_ClockChain::Cascaded && IsType(b, "DCM") &&
                   b.GetAttributeValue(Tsy_Attr::TESY_ONLY_INST_NUM) == "2") {
            from = activeOf("DCM", "1");
            output = from ? from->GetAttributeValue(Tsy_Attr::TESY_ONLY_CASCADING_CLK) : StringBase();
        } else if (chain_ == Tsy_ClockChain::DcmFeedsPll && IsType(b, "PLL")) {
            from = activeOf("DCM", nullptr);
            output = from ? from->GetAttributeValue(Tsy_Attr::TSY_DCM2PLL_CLKOUT) : StringBase();
        } else if (chain_ == Tsy_ClockChain::PllFeedsDcm && IsType(b, "DCM")) {
            from = activeOf("PLL", nullptr);
            output = b.GetAttributeValue(Tsy_Attr::TSY_PLL2DCM_CLKOUT);
        }
        return from ? FindRow(local_, from->GetName(), output) : nullptr;
    }

    // Before Finish: whether the block's input is taken by another block's
    // clock or port, so it is no input of its own.
    bool predictedFed(const Tsy_Block& b, const StringBase& pin) const
    {
        const bool second = b.GetAttributeValue(Tsy_Attr::TESY_ONLY_INST_NUM) == "2";
        // The second DCM of a shared input or a cascade, and the target of a conversion, count as
        // fed even when no feeding row is found.
        if (chain_ == Tsy_ClockChain::SharedInput && second)
            return true;
        if (chain_ == Tsy_ClockChain::Cascaded && second)
            return true;
        return (chain_ == Tsy_ClockChain::DcmFeedsPll && IsType(b, "PLL")) ||
               (chain_ == Tsy_ClockChain::PllFeedsDcm && IsType(b, "DCM")) || predictedFeeder(b, pin) != nullptr;
    }

    StringBase predictedPortOf(const Tsy_Block& b, const StringBase& pin) const
    {
        // With a shared input, the second DCM reports the port the first DCM would get on the same
        // pin.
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
        // The depth limit of 8 ends the walk if blocks feed each other in a loop; the relation
        // then stays empty.
        if (!b || depth > 8)
            return in;
        const StringBase pin = inputPinOf(*b, local.output);
        const Tsy_ClockPlanRow* feeding = nullptr;
        if (netlist_) {
            const Tsy_Pin* p = b->GetNamedPin(pin);
            Tsy_ClockTrace::Origin o = p ? Tsy_ClockTrace::OriginOf(data_, p->GetSigName()) : Tsy_ClockTrace::Origin();
            // A traced origin in a block continues the walk through that block's row; an origin at
            // a port ends it with a 1/1, zero-delay relation to that port.
            if (o.block)
                feeding = FindRow(local_, o.block->GetName(), o.pin);
            else if (!o.port.IsEmpty())
                in = {o.port, 1, 1, 0.0};
        } else {
            feeding = predictedFeeder(*b, pin);
            if (!feeding)
                in = {predictedPortOf(*b, pin), 1, 1, 0.0};
        }
        if (feeding)
            in = relationOf(*feeding, depth + 1);
        // An empty source port means the origin is unknown, and it is returned without composing;
        // otherwise a DCM doubling a port X clock gives X at 2/1.
        return in.sourcePort.IsEmpty() ? in : composed(in, local);
    }

    // Before Finish: the first block of a conversion only feeds the second;
    // its outputs get no buffers and reach no port.
    bool staysInside(const Tsy_ClockPlanRow& local) const
    {
        const Tsy_Block* b = data_.GetNamedBlock(local.block);
        // Only applies before Finish; with a netlist, the traced ports decide instead.
        return b && ((chain_ == Tsy_ClockChain::DcmFeedsPll && IsType(*b, "DCM")) ||
                     (chain_ == Tsy_ClockChain::PllFeedsDcm && IsType(*b, "PLL")));
    }

    void spread(const Tsy_ClockPlanRow& local, std::vector<Tsy_ClockPlanRow>& out) const
    {
        Tsy_ClockPlanRow row = local;
        row.relation = relationOf(local, 0);
        // Without a netlist there is one row per output, keeping the port and buffers predicted in
        // the local row, except for a conversion's first block, which has them cleared.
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
        // With a netlist, an output that reaches no port still gets one row without a port;
        // otherwise there is one row per port it reaches.
        if (reaches.empty())
            out.push_back(row);
        for (const auto& reach : reaches) {
            row.port = reach.port;
            row.buffers = reach.buffers;
            row.buffer = row.buffers.empty() ? StringBase() : row.buffers.front();
            out.push_back(row);
        }
    }

    // Held by reference, so a builder must not outlive the data it was given; Tsy_ClockTableOf
    // uses it only as a temporary.
    const Tsy_WizData& data_;
    const Tsy_ClockChain chain_;
    const bool netlist_;
    std::vector<Tsy_ClockPlanRow> local_;
};

} // namespace

Tsy_ClockTable Tsy_ClockTableOf(const Tsy_WizData& data, Tsy_ClockChain chain)
{
    // A new builder on each call, so nothing is cached between calls and every table reflects the
    // data as it is now.
    return TableBuilder(data, chain).Build();
}

std::vector<Tsy_ClockPlanRow> Tsy_ClockPlanOf(const Tsy_WizData& data, Tsy_ClockChain chain)
{
    return Tsy_ClockTableOf(data, chain).outputs;
}
