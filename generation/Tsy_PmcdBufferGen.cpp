/*
 * Builds the buffers recorded per row on PMCD outputs. rowsOf gathers the rows in PMCD, output and
 * record order. GenerateBuffers resets the per-run state and builds the global buffers and
 * multiplexers, stopping at the first failure; only then does it build the local-routing rows. A
 * name comes from the row's record through the context, or by default from BaseName. Block and
 * output-port names are made unique against this run's own lists, and the netlist builder checks
 * them again against the database. The feedback state lets at most one BUFG close the DCM's loop.
 */
#include "generation/Tsy_PmcdBufferGen.h"

#include "db/Tsy_WizData.h"
#include "generation/Tsy_GenContext.h"
#include "hdl/Tsy_HdlNames.h"
#include "wizard/Tsy_BufferRecords.h"
#include "wizard/Tsy_Vocabulary.h"

#include <algorithm>

namespace Rec = Tsy_BufferRecords;

namespace {

// This order is the order of the rows within one PMCD.
const char* const kPmcdOutputs[] = {"CLKA1", "CLKA1D2", "CLKA1D4", "CLKA1D8", "CLKB1", "CLKC1", "CLKD1"};
// A pin carries far fewer buffers than the page's sixteen rows.
constexpr int kMostBuffersPerOutput = 16;

bool isLocalType(const StringBase& type)
{
    // Case-insensitive; these rows wait for the second pass of GenerateBuffers.
    return type.EqualsNoCase("LOCALROUTING") || type.EqualsNoCase("LOWSKEWLINE");
}

// "U2 CLKB1" names CLKB1 of the second PMCD; a plain name the row's own.
StringBase stripInstance(const StringBase& shown, int& inst)
{
    StringBase s = shown;
    s.Trim();
    // The prefix must be "U1 " or "U2 " in any case, space included; without it, inst keeps the
    // value passed in. For example, " u2 clkb1" gives inst 2 and "CLKB1".
    if (s.StartsWith("U1 ", Port::CompareNoCase) || s.StartsWith("U2 ", Port::CompareNoCase)) {
        inst = s[1] == '2' ? 2 : 1;
        s = s.Mid(3);
        s.Trim();
    }
    // Upper case, to match pin names and the "CLKIN" test in SecondInput.
    return s.Upper();
}

} // namespace

Tsy_PmcdBufferGen::Tsy_PmcdBufferGen(Tsy_GenContext& context) : ctx_(context) {}

StringBase Tsy_PmcdBufferGen::MakeUniqueName(const StringBase& name, bool port, bool registered)
{
    // Ports and blocks have separate lists, and both hold only names of the current run, as
    // GenerateBuffers clears them.
    std::vector<StringBase>& taken = port ? portNames_ : blockNames_;
    auto isTaken = [&taken](const StringBase& n) { return std::find(taken.begin(), taken.end(), n) != taken.end(); };
    StringBase unique = name;
    // If "X_OUT" and "X_OUT1" are both taken, the result is "X_OUT2".
    for (int i = 1; i <= 99 && isTaken(unique); ++i)
        unique = StringBase::Printf("%s%d", name.c_str(), i);
    if (isTaken(unique))
        unique = name;
    // An unregistered lookup reserves nothing, so the same name can be returned again.
    if (registered)
        taken.push_back(unique);
    return unique;
}

StringBase Tsy_PmcdBufferGen::BaseName(const Tsy_Pin* pin)
{
    StringBase given = pin->GetAttributeValue(Tsy_Attr::TSY_PMCD_SIGNAME);
    given.Trim();
    // The page's name is used only when it is a legal HDL name. Otherwise pin CLKB1 of block P
    // gives "P_CLKB1".
    if (!given.IsEmpty() && Tsy_IsLegalHdlName(given.str()))
        return given;
    return StringBase::Printf("%s_%s", pin->GetBlock()->GetName().c_str(), pin->GetName().c_str());
}

std::vector<Tsy_PmcdBufferGen::Row> Tsy_PmcdBufferGen::rowsOf(const std::vector<Tsy_Block*>& pmcds) const
{
    std::vector<Row> rows;
    // inst is k + 1, so a single configuration's PMCD is instance 1.
    for (size_t k = 0; k < pmcds.size(); ++k)
        for (const char* output : kPmcdOutputs) {
            Tsy_Pin* pin = pmcds[k]->GetNamedPin(output);
            if (!pin || !pin->IsActive())
                continue;
            for (int n = 1; n <= kMostBuffersPerOutput; ++n) {
                StringBase type = Rec::TypeOf(pin, n);
                type.Trim();
                if (type.IsEmpty())
                    break;
                // Disabled rows and the rows not in use build nothing.
                const int state = Rec::ReadRowState(n, pin);
                // Rows in the feedback state are built like enabled ones.
                if (state == Rec::StateEnabled || state == Rec::StateFeedback)
                    rows.push_back({pmcds[k], pin, n, type.Upper(), static_cast<int>(k) + 1});
            }
        }
    return rows;
}

bool Tsy_PmcdBufferGen::GenerateBuffers(const std::vector<Tsy_Block*>& pmcds, Tsy_Block* dcm)
{
    // All per-run state is reset, so names and the loop flag of an earlier call do not carry over.
    dcm_ = dcm;
    feedbackClosed_ = false;
    blockNames_.clear();
    portNames_.clear();
    feedbackOutput_ = StringBase();
    // The feedback output is known only with internal DCM feedback. When it stays empty, no output
    // name matches it in ConnectOutput and no BUFG closes the loop.
    if (dcm && !pmcds.empty() && dcm->GetAttributeValue(Tsy_Attr::FB_SOURCE).EqualsNoCase("INTERNAL"))
        feedbackOutput_ = pmcds.front()->GetAttributeValue(Tsy_Attr::TESY_ONLY_PMCD_FB);
    const std::vector<Row> rows = rowsOf(pmcds);
    for (const Row& row : rows) {
        bool built = true;
        // BUFG and BUFGCE have a single input, mux types go to BuildMux and local types are
        // skipped in this pass. Any other type is reported.
        if (row.type == "BUFG" || row.type == "BUFGCE")
            built = BuildSingleInput(row);
        else if (Rec::IsMuxType(row.type))
            built = BuildMux(row, pmcds);
        else if (!isLocalType(row.type)) {
            ctx_.Report(StringBase::Printf("The buffer type '%s' recorded for buffer %d on %s of %s is not one the "
                                           "wizard can build on a PMCD output.",
                                           row.type.c_str(), row.n, row.pin->GetName().c_str(),
                                           row.pmcd->GetName().c_str()));
            built = false;
        }
        if (!built)
            return false;
    }
    // Local routing marks the ports the buffers left, so the clean-up of the
    // associations goes first: it must not undo the marks.
    if (pmcds.size() > 1)
        DropParallelAssociations(rows);
    // Second pass: only local-routing rows, after every buffer net exists.
    for (const Row& row : rows)
        if (isLocalType(row.type))
            BuildLocalRouting(row);
    return true;
}

StringBase Tsy_PmcdBufferGen::Recorded(const Row& row, const char* port)
{
    const StringBase where = StringBase::Printf("%s of %s", row.pin->GetName().c_str(), row.pmcd->GetName().c_str());
    // The location reads, for example, "CLKB1 of" followed by the PMCD's name, for messages about
    // the record.
    return ctx_.RecordedSignal(row.pin, row.n, port, where);
}

StringBase Tsy_PmcdBufferGen::RecordedOr(const Row& row, const char* port, const StringBase& fallback)
{
    StringBase name = Recorded(row, port);
    // An empty record falls back to the default name.
    return name.IsEmpty() ? fallback : name;
}

StringBase Tsy_PmcdBufferGen::BlockName(const Row& row)
{
    // A BUFG on CLKA1 gives "CLKA1_BUFG_INST"; a second BUFG on CLKA1 in the same run gives
    // "CLKA1_BUFG_INST1".
    StringBase name = StringBase::Printf("%s_%s_INST", row.pin->GetName().c_str(), row.type.c_str());
    return MakeUniqueName(name, false, true);
}

StringBase Tsy_PmcdBufferGen::OutputPort(const Row& row, const StringBase& fallback)
{
    // The recorded O name, or the fallback, is reserved among this run's ports.
    return MakeUniqueName(RecordedOr(row, "O", fallback), true, true);
}

void Tsy_PmcdBufferGen::ConnectOutput(const Row& row, Tsy_Block* buffer, const StringBase& port)
{
    Tsy_NetlistBuilder& nl = ctx_.netlist;
    Tsy_Pin* out = nl.Pin(buffer, "O", false);
    // The first BUFG on the output that carries the feedback clock drives
    // the DCM's CLKFB through CLKFB_IN, which also names the output port.
    const bool closesLoop = !feedbackClosed_ && row.inst == 1 && row.type == "BUFG" && dcm_ &&
                            row.pin->GetName().EqualsNoCase(feedbackOutput_);
    if (!closesLoop) {
        StringBase made = nl.OutputPort(port);
        nl.Connect(out, made);
        // Local-routing and association marks from an earlier run are removed from the new port;
        // BuildLocalRouting adds them later where a row asks for them.
        if (Tsy_Signal* s = ctx_.data.GetNamedSignal(made))
            for (const char* mark : {Tsy_Attr::USELOWSKEWLINES, Tsy_Attr::USELOCALROUTING, Tsy_Attr::ASSOC_WITH})
                s->RemoveAttribute(mark);
        return;
    }
    // The port is still made, so its name exists, and is tied to the loop net through ASSOC_WITH
    // below, while O drives the loop net.
    StringBase made = nl.OutputPort(port);
    StringBase loop = nl.NewNet(ctx_.Prefixed("CLKFB_IN", 0));
    nl.Connect(out, loop);
    nl.Connect(dcm_->GetNamedPin("CLKFB"), loop);
    ctx_.data.GetNamedSignal(loop)->AddAttribute(Tsy_Attr::ASSOC_WITH, made);
    feedbackClosed_ = true;
}

bool Tsy_PmcdBufferGen::BuildSingleInput(const Row& row)
{
    Tsy_NetlistBuilder& nl = ctx_.netlist;
    const StringBase base = BaseName(row.pin);
    // The defaults are "<base>_OUT" for the port and "<base>_BUF" for the input net.
    const StringBase port = OutputPort(row, base + "_OUT");
    const StringBase input = RecordedOr(row, "I", base + "_BUF");
    Tsy_Block* buffer = nl.NewBlock(BlockName(row), row.type);
    if (!buffer)
        return false;
    // A second buffer on the output shares the net of the first.
    const StringBase net = nl.NetOf(row.pin, input);
    // The shared buffer net loses any local-routing mark it carried.
    if (Tsy_Signal* s = ctx_.data.GetNamedSignal(net))
        s->RemoveAttribute(Tsy_Attr::USELOCALROUTING);
    nl.Connect(nl.Pin(buffer, "I", true), net);
    // Only BUFGCE has an enable, read from port CE or by default from "<pin>_ENABLE_IN", for
    // example "CLKB1_ENABLE_IN".
    if (row.type == "BUFGCE")
        ControlPin(buffer, "CE", RecordedOr(row, "CE", row.pin->GetName() + "_ENABLE_IN"));
    ConnectOutput(row, buffer, port);
    return true;
}

void Tsy_PmcdBufferGen::ControlPin(Tsy_Block* block, const char* pin, const StringBase& port)
{
    Tsy_NetlistBuilder& nl = ctx_.netlist;
    // InputPort gives one port for one name, so controls recorded under the same name share it.
    nl.Connect(nl.Pin(block, pin, true), nl.InputPort(port));
}

Tsy_Pin* Tsy_PmcdBufferGen::SecondInput(const Row& row, const std::vector<Tsy_Block*>& pmcds)
{
    // The row's own I1 record comes first, then the pin's general mux record.
    StringBase text = row.pin->GetAttributeValue(Rec::PinRecord(row.n, "I1"));
    if (text.IsEmpty())
        text = row.pin->GetAttributeValue(Tsy_Attr::TSY_CLKMUX_I1);
    // A name without a "U1 " or "U2 " prefix refers to the row's own PMCD.
    int inst = row.inst;
    const StringBase name = stripInstance(text, inst);
    // A mux may switch a PMCD output with the input clock itself.
    if (name == "CLKIN" && dcm_)
        if (Tsy_Pin* clkin = dcm_->GetNamedPin("CLKIN"); clkin && !clkin->GetSigName().IsEmpty())
            return clkin;
    // An instance outside the list, such as "U2 CLKB1" in a single configuration, gives no block,
    // and the input is reported.
    Tsy_Block* block = inst >= 1 && static_cast<size_t>(inst) <= pmcds.size() ? pmcds[static_cast<size_t>(inst) - 1]
                                                                              : nullptr;
    Tsy_Pin* pin = block && !name.IsEmpty() ? block->GetNamedPin(name) : nullptr;
    // The source must be an active output.
    if (pin && !pin->IsInput() && pin->IsActive())
        return pin;
    ctx_.Report(text.IsEmpty()
                    ? StringBase::Printf("The clock multiplexer of buffer %d on %s of %s has no input I1.", row.n,
                                         row.pin->GetName().c_str(), row.pmcd->GetName().c_str())
                    : StringBase::Printf("The clock multiplexer of buffer %d on %s of %s takes its input I1 from '%s', "
                                         "which is not a selected output of the PMCD.",
                                         row.n, row.pin->GetName().c_str(), row.pmcd->GetName().c_str(),
                                         text.c_str()));
    return nullptr;
}

// The input clock after its input buffer, or a PMCD output's buffer net.
StringBase Tsy_PmcdBufferGen::SecondInputNet(const Tsy_Pin* second) const
{
    if (second->GetName() != "CLKIN")
        return BaseName(second) + "_BUF";
    // These names serve only when CLKIN has no active net, since NetOf keeps an existing one.
    if (!dcm_->GetAttributeValue(Tsy_Attr::CLKIN_SRC_TYPE).EqualsNoCase("EXTERNAL"))
        return "CLKIN_IN";
    return dcm_->GetAttributeValue(Tsy_Attr::TESY_ONLY_CLKIN_EXTERNAL).EqualsNoCase("SINGLE") ? "CLKIN_IBUFG"
                                                                                                : "CLKIN_IBUFGDS";
}

bool Tsy_PmcdBufferGen::BuildMux(const Row& row, const std::vector<Tsy_Block*>& pmcds)
{
    Tsy_Pin* second = SecondInput(row, pmcds);
    if (!second)
        return false;
    Tsy_NetlistBuilder& nl = ctx_.netlist;
    const StringBase base = BaseName(row.pin);
    const StringBase src = row.pin->GetName();
    // With base "P_CLKA1" and CLKB1 as the second input, the default port is "P_CLKA1_CLKB1_OUT".
    const StringBase port = OutputPort(row, StringBase::Printf("%s_%s_OUT", base.c_str(), second->GetName().c_str()));
    const StringBase i0 = RecordedOr(row, "I0", RecordedOr(row, "I", base + "_BUF"));
    const StringBase i1 = RecordedOr(row, "I1", SecondInputNet(second));
    Tsy_Block* mux = nl.NewBlock(BlockName(row), row.type);
    if (!mux)
        return false;
    // NetOf reuses the output's existing net, so the mux shares it with the output's other
    // buffers.
    nl.Connect(nl.Pin(mux, "I0", true), nl.NetOf(row.pin, i0));
    nl.Connect(nl.Pin(mux, "I1", true), nl.NetOf(second, i1));
    auto byDefault = [&src](const char* suffix) { return StringBase::Printf("%s_%s", src.c_str(), suffix); };
    // Muxes other than BUFGCTRL have a single select, by default "<pin>_SELECT_IN".
    if (row.type != "BUFGCTRL") {
        ControlPin(mux, "S", RecordedOr(row, "S", byDefault("SELECT_IN")));
    } else {
        // The dialog records the first select and enable as S0 and CE0, or as
        // S and CE.
        ControlPin(mux, "S0", RecordedOr(row, "S0", RecordedOr(row, "S", byDefault("S0_IN"))));
        ControlPin(mux, "S1", RecordedOr(row, "S1", byDefault("S1_IN")));
        ControlPin(mux, "CE0", RecordedOr(row, "CE0", RecordedOr(row, "CE", byDefault("CE0_IN"))));
        ControlPin(mux, "CE1", RecordedOr(row, "CE1", byDefault("CE1_IN")));
        for (const char* ignore : {"IGNORE0", "IGNORE1"}) {
            const StringBase choice = row.pin->GetAttributeValue(Rec::PinRecord(row.n, ignore));
            // GND or VCC, in any case, ties the pin. Any other value gives a port, by default for
            // example "CLKA1_IGNORE0_IN".
            if (choice.EqualsNoCase("GND") || choice.EqualsNoCase("VCC"))
                Tsy_NetlistBuilder::Tie(nl.Pin(mux, ignore, true), choice.EqualsNoCase("VCC"));
            else
                ControlPin(mux, ignore, RecordedOr(row, ignore, byDefault(ignore) + "_IN"));
        }
    }
    // A mux output always ends at a port and never closes the feedback loop.
    nl.Connect(nl.Pin(mux, "O", false), nl.OutputPort(port));
    return true;
}

// The clean-up of the Clock Buffers page for parallel PMCDs: the nets of the
// listed outputs carry no association of an earlier run.
void Tsy_PmcdBufferGen::DropParallelAssociations(const std::vector<Row>& rows)
{
    // Each row's output net is found through the pin's signal name; a pin without a net is
    // skipped.
    for (const Row& row : rows)
        if (Tsy_Signal* s = ctx_.data.GetNamedSignal(row.pin->GetSigName()))
            s->RemoveAttribute(Tsy_Attr::ASSOC_WITH);
}

// An output on local routing leaves through a port marked for the router:
// the buffer net it already drives names the port, or the output drives the
// port itself.
void Tsy_PmcdBufferGen::BuildLocalRouting(const Row& row)
{
    Tsy_NetlistBuilder& nl = ctx_.netlist;
    const bool lowSkew = row.type == "LOWSKEWLINE";
    // The inner call reserves the name for this run; the builder then makes it unique against the
    // database and adds the port.
    const StringBase port = nl.OutputPort(OutputPort(row, BaseName(row.pin) + "_OUT"));
    ctx_.data.GetNamedSignal(port)->AddAttribute(lowSkew ? Tsy_Attr::USELOWSKEWLINES : Tsy_Attr::USELOCALROUTING,
                                                 "TRUE");
    Tsy_Signal* net = row.pin->GetSigName().IsEmpty() ? nullptr : ctx_.data.GetNamedSignal(row.pin->GetSigName());
    // When a buffer net already leaves the output, the output stays on it and the port is only
    // associated; otherwise the output drives the port itself.
    if (net && net->IsActive())
        net->AddAttribute(Tsy_Attr::ASSOC_WITH, port);
    else
        nl.Connect(row.pin, port);
}
