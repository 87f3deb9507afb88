// The simulation proof on designs finished the way pendra generate finishes
// them: each design's Verilog runs on the behavioural models and every
// output clock must show the figures worked out by hand below. A netlist or
// a promise that is off by a little must be caught.

#include "hdl/Tsy_HdlNetlist.h"
#include "hdl/Tsy_HdlWriter.h"
#include "run/Tsy_HostSession.h"
#include "sim/Sim_Proof.h"
#include "support/ConvDesigns.h"
#include "support/TestDesign.h"
#include "sim/Sim_PlanOfReport.h"
#include "wiz/Tsy_WizMain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Bundles one finished run: the recording stream, a session built on that stream, the run's return
// code and the module name the proofs look up. The stream is declared before the session, so it is
// initialised first and exists when the session is constructed from it.
struct Finished {
    Tsy_RecordingStream stream;
    Tsy_HostSession session{stream};
    // Stays -1 when Prepare does not return kOk, so a test asserting rc == kOk also catches a
    // failed preparation.
    int rc = -1;
    std::string module;
};

// A batch run finished in memory: "--wizard KEY --part PART", then settings.
std::unique_ptr<Finished> finish(const std::string& wizard, const std::string& part,
                                 const std::vector<std::string>& sets, const std::vector<std::string>& pins = {})
{
    // Handed out through a unique_ptr, so the session and the stream it was built on stay together
    // in one object that callers never copy.
    auto f = std::make_unique<Finished>();
    Tsy_RunOptions o;
    o.wizard = wizard;
    o.part = part;
    o.module = "clocks";
    o.sets = sets;
    o.pins = pins;
    // The tests below read the finished design through session.Data() rather than from written
    // files.
    o.keepInMemory = true;
    std::string error;
    // Run is called only after a kOk from Prepare; the error text is dropped here, and the
    // caller's rc check reports the failure.
    if (f->session.Prepare(o, error) == Tsy_HostSession::kOk)
        f->rc = f->session.Run();
    // The same module name that was set in the options, set whether or not the run succeeded.
    f->module = "clocks";
    return f;
}

// Here the design file supplies the wizard, part and module, so the module name is read back from
// the session's wizard once the run is over.
std::unique_ptr<Finished> finishFile(const std::string& path)
{
    auto f = std::make_unique<Finished>();
    Tsy_RunOptions o;
    o.designFile = path;
    o.keepInMemory = true;
    std::string error;
    if (f->session.Prepare(o, error) == Tsy_HostSession::kOk)
        f->rc = f->session.Run();
    // With no wizard in the session the module stays empty, and any proof against it will fail.
    f->module = f->session.Wizard() ? f->session.Wizard()->GetModuleName().str() : "";
    return f;
}

// Builds one promised output clock: the port, the input port it derives from, frequency, phase in
// degrees and duty in percent (50 unless given).
Sim_OutputClock out(const std::string& port, const std::string& source, double mhz, double phase, double duty = 50.0)
{
    Sim_OutputClock c;
    c.port = port;
    c.source = source;
    c.frequencyMhz = mhz;
    c.phaseDegrees = phase;
    c.dutyPercent = duty;
    return c;
}

// One simulation case: a factory that finishes a fresh design on each call, and the figures that
// design's outputs must show.
struct ProofCase {
    std::string name;
    std::function<std::unique_ptr<Finished>()> design;
    Sim_Plan plan; // worked out by hand from the settings
};

// The failure message: the proof's own error first, then the full report table.
std::string table(const Sim_Proof& proof)
{
    return proof.error + "\n" + Sim_ReportText(proof.report);
}

// Used by the first proof case and by the fault tests, which take proofCases()[0].plan as their
// starting point, so that case must stay first.
const std::string kExample = std::string(PENDRA_SOURCE_DIR) + "/examples/single_dcm.tsw";

std::vector<ProofCase> proofCases()
{
    // 32/256 of the 10 ns input period is 1.25 ns. That is 45 degrees of CLK0 at 100 MHz, 90
    // degrees of CLK2X with its 5 ns period, and 22.5 degrees of CLKDV at 50 MHz with its 20 ns
    // period.
    const std::vector<std::string> fixedShift = {"dcm.CLKOUT_PHASE_SHIFT=FIXED", "dcm.PHASE_SHIFT=32"};
    return {
        {"bundled example: 50 MHz in, CLKFX x3", [] { return finishFile(kExample); },
         {{{"CLKIN_IN", "", 50.0}},
          {out("CLK0_OUT", "CLKIN_IN", 50.0, 0), out("CLK90_OUT", "CLKIN_IN", 50.0, 90),
           out("CLKFX_OUT", "CLKIN_IN", 150.0, 0)}}},
        {"every DLL output, CLKDV 2.5, CLKFX 5/2 and its inverse",
         [] {
             // 100 MHz in: CLKDV is 100 / 2.5 = 40 MHz, CLKFX is 100 x 5 / 2 = 250 MHz, and CLK2X
             // is 200 MHz. Each 180 and 270 output is the same frequency moved half or three
             // quarters of a turn.
             return finish("dcm", "t5da1-1",
                           {"dcm.TESY_ONLY_CLKIN_VALUE=100", "dcm.CLKDV_DIVIDE=2.5", "dcm.M_VALUE=5", "dcm.D_VALUE=2",
                            "dcm.JITTER_INPUT_TYPE=M_AND_D_STR"},
                           {"dcm.CLK180=on", "dcm.CLK270=on", "dcm.CLKDV=on", "dcm.CLK2X=on", "dcm.CLK2X180=on",
                            "dcm.CLKFX=on", "dcm.CLKFX180=on"});
         },
         {{{"CLKIN_IN", "", 100.0}},
          {out("CLK0_OUT", "CLKIN_IN", 100, 0), out("CLK180_OUT", "CLKIN_IN", 100, 180),
           out("CLK270_OUT", "CLKIN_IN", 100, 270), out("CLKDV_OUT", "CLKIN_IN", 40, 0),
           out("CLK2X_OUT", "CLKIN_IN", 200, 0), out("CLK2X180_OUT", "CLKIN_IN", 200, 180),
           out("CLKFX_OUT", "CLKIN_IN", 250, 0), out("CLKFX180_OUT", "CLKIN_IN", 250, 180)}}},
        {"fixed shift of 32/256 of the input period moves every output by 1.25 ns",
         [fixedShift] { return finish("dcm", "t2a40-4", fixedShift, {"dcm.CLK2X=on", "dcm.CLKDV=on"}); },
         {{{"CLKIN_IN", "", 100.0}},
          {out("CLK0_OUT", "CLKIN_IN", 100, 45), out("CLK2X_OUT", "CLKIN_IN", 200, 90),
           out("CLKDV_OUT", "CLKIN_IN", 50, 22.5)}}},
        {"differential input divided by two",
         [] {
             // The 200 MHz differential pair is halved at the input, giving CLK0 at 100 MHz. The P
             // pin is named as the source and the N pin as its partner.
             return finish("dcm", "t5da1-1",
                           {"dcm.TESY_ONLY_CLKIN_EXTERNAL=DIFFERENTIAL", "dcm.TESY_ONLY_CLKIN_VALUE=200",
                            "dcm.CLKIN_DIVIDE_BY_2=TRUE"});
         },
         {{{"CLKIN_P_IN", "CLKIN_N_IN", 200.0}}, {out("CLK0_OUT", "CLKIN_P_IN", 100, 0)}}},
        {"PLL: M 10, D 2, dividers 5, 4 and 10 with phases and a duty cycle",
         [] {
             // VCO 100 x 10 / 2 = 500 MHz. Over 5 this is 100 MHz, over 4 it is 125 MHz, over 10
             // it is 50 MHz. A duty of 0.375 is 37.5 percent, and a phase of -90 degrees is
             // promised as 270.
             return finish("dcm_pll", "t5da1-1",
                           {"pll.CLKFBOUT_MULT=10", "pll.DIVCLK_DIVIDE=2", "pll.CLKOUT0_DIVIDE=5",
                            "pll.CLKOUT0_PHASE=45.000", "pll.CLKOUT1_DIVIDE=4", "pll.CLKOUT1_DUTY_CYCLE=0.375",
                            "pll.CLKOUT2_DIVIDE=10", "pll.CLKOUT2_PHASE=-90.000"},
                           {"pll.CLKOUT1=on", "pll.CLKOUT2=on"});
         },
         {{{"CLKIN1_IN", "", 100.0}},
          {out("CLKOUT0_OUT", "CLKIN1_IN", 100, 45), out("CLKOUT1_OUT", "CLKIN1_IN", 125, 0, 37.5),
           out("CLKOUT2_OUT", "CLKIN1_IN", 50, 270)}}},
        {"PMCD dividing CLK0 by 1, 2, 4 and 8",
         [] {
             // The PMCD divides the 100 MHz CLK0 into 100, 50, 25 and 12.5 MHz, all promised at
             // phase 0.
             return finish("dcm", "t4a15-10", {"dcm.TESY_ONLY_PMCD=SINGLE"},
                           {"pmcd.CLKA1D2=on", "pmcd.CLKA1D4=on", "pmcd.CLKA1D8=on"});
         },
         {{{"CLKIN_IN", "", 100.0}},
          {out("PMCD_INST_CLKA1_OUT", "CLKIN_IN", 100, 0), out("PMCD_INST_CLKA1D2_OUT", "CLKIN_IN", 50, 0),
           out("PMCD_INST_CLKA1D4_OUT", "CLKIN_IN", 25, 0), out("PMCD_INST_CLKA1D8_OUT", "CLKIN_IN", 12.5, 0)}}},
        {"cascading: the second DCM runs on the first one's CLKDV",
         [] { return finish("dcm_cascading", "t2a40-4", {}); },
         {{{"U1_CLKIN_IN", "", 100.0}},
          {out("U1_CLK0_OUT", "U1_CLKIN_IN", 100, 0), out("U1_CLKDV_OUT", "U1_CLKIN_IN", 50, 0),
           out("U2_CLK0_OUT", "U1_CLKIN_IN", 50, 0)}}},
        {"board deskew: external feedback through the board, forwarded clock",
         [] { return finish("dcm_bddeskew", "t2a40-4", {}); },
         {{{"U1_CLKIN_IN", "", 100.0}},
          {out("U1_CLK0_OUT", "U1_CLKIN_IN", 100, 0), out("U1_CLK180_OUT", "U1_CLKIN_IN", 100, 180),
           out("DDR_CLK0_OUT", "U1_CLKIN_IN", 100, 0), out("U2_CLK0_OUT", "U1_CLKIN_IN", 100, 0)}}},
        {"clock forwarding through a DDR register clocked by CLK0 and CLK180",
         [] { return finish("dcm_clkfwd", "t2a40-4", {}); },
         {{{"CLKIN_IN", "", 100.0}},
          {out("CLK0_OUT", "CLKIN_IN", 100, 0), out("DDR_CLK0_OUT", "CLKIN_IN", 100, 0)}}},
        {"forwarding through an ODDR on a generation-5 part",
         [] { return finish("dcm_clkfwd", "t5da1-1", {}); },
         {{{"CLKIN_IN", "", 100.0}},
          {out("CLK0_OUT", "CLKIN_IN", 100, 0), out("DDR_CLK0_OUT", "CLKIN_IN", 100, 0)}}},
        {"a second buffer on CLK0 that the enable port opens",
         [] { return finish("dcm", "t5da1-1", {"dcm.CLK0.TSY_CLKBUFTYPE1=BUFGCE"}); },
         {{{"CLKIN_IN", "", 100.0}}, {out("CLK0_OUT", "CLKIN_IN", 100, 0), out("CLK0_OUT1", "CLKIN_IN", 100, 0)}}},
        {"clock switching: the multiplexer passes the first DCM's CLK2X",
         [] { return finish("dcm_clkswitch", "t4a15-10", {"dcm1.TESY_ONLY_DCM_SWITCHING_CLK=CLK2X"}); },
         {{{"U1_CLKIN_IN", "", 100.0}, {"U2_CLKIN_IN", "", 80.0}},
          {out("U1_U2_CLK_OUT", "U1_CLKIN_IN", 200, 0)}}},
    };
}

// The parameter is an index into proofCases(), not the case itself.
class SimulationProof : public ::testing::TestWithParam<size_t> {};

TEST_P(SimulationProof, EveryOutputShowsItsFiguresAndTheDesignLocks)
{
    // Copied rather than referenced, because proofCases() returns a temporary vector that is gone
    // after this statement.
    const ProofCase c = proofCases()[GetParam()];
    SCOPED_TRACE(c.name);
    auto design = c.design();
    ASSERT_EQ(design->rc, Tsy_HostSession::kOk) << Texts(design->stream.Texts()).size();
    const Sim_Proof proof = Sim_ProveDesign(*design->session.Data(), design->module, c.plan, {});
    EXPECT_EQ(proof.outcome, Sim_Proof::Match) << table(proof);
    ASSERT_EQ(proof.report.rows.size(), c.plan.outputs.size());
    // A lock time above zero shows the simulated blocks reached lock before their outputs were
    // measured.
    EXPECT_GT(proof.report.lockedAtPs, 0.0);
    for (const Sim_Row& r : proof.report.rows)
        EXPECT_TRUE(r.Matches()) << r.promised.port << "\n" << table(proof);
}

// The promises of the design's own clock table, as the wizard reports it.
Sim_Plan planOfTable(Finished& design)
{
    Sim_Plan plan;
    std::string error;
    // A failed parse is recorded as a test failure, but the plan is still returned as far as it
    // was filled.
    EXPECT_TRUE(Sim_PlanOfReport(design.session.Wizard()->DesignReportJson(), plan, error)) << error;
    return plan;
}

TEST_P(SimulationProof, TheDesignsOwnClockTableHoldsInSimulation)
{
    const ProofCase c = proofCases()[GetParam()];
    SCOPED_TRACE(c.name);
    auto design = c.design();
    ASSERT_EQ(design->rc, Tsy_HostSession::kOk);
    // Unlike the first test, this one takes its promises from the wizard's own table. The port
    // check stops that table from passing simply by leaving an output out.
    const Sim_Plan plan = planOfTable(*design);
    for (const Sim_OutputClock& expected : c.plan.outputs)
        EXPECT_TRUE(std::any_of(plan.outputs.begin(), plan.outputs.end(),
                                [&](const Sim_OutputClock& o) { return o.port == expected.port; }))
            << expected.port << " is not in the clock table";
    const Sim_Proof proof = Sim_ProveDesign(*design->session.Data(), design->module, plan, {});
    EXPECT_EQ(proof.outcome, Sim_Proof::Match) << table(proof);
}

TEST(SimulationProof, AClockSwitchedBetweenTwoSourcesMustShowEachAsPromised)
{
    // The multiplexer passes the first DCM's CLK2X. The table lists the switched output once per
    // source, and the entry for the U2 source is the one made 10 percent off below.
    auto design = finish("dcm_clkswitch", "t4a15-10", {"dcm1.TESY_ONLY_DCM_SWITCHING_CLK=CLK2X"});
    ASSERT_EQ(design->rc, Tsy_HostSession::kOk);
    Sim_Plan plan = planOfTable(*design);
    int switched = 0;
    for (Sim_OutputClock& c : plan.outputs)
        if (c.port == "U1_U2_CLK_OUT" && c.source == "U2_CLKIN_IN") {
            c.frequencyMhz *= 1.1;
            ++switched;
        }
    // Exactly one entry must be altered; otherwise the mismatch checked below would not come from
    // the U2 source alone.
    ASSERT_EQ(switched, 1);
    const Sim_Proof proof = Sim_ProveDesign(*design->session.Data(), design->module, plan, {});
    // Every row for the switched port must fail, including the U1 one left untouched, and every
    // other row must still match.
    EXPECT_EQ(proof.outcome, Sim_Proof::Mismatch) << table(proof);
    for (const Sim_Row& r : proof.report.rows)
        EXPECT_EQ(r.Matches(), r.promised.port != "U1_U2_CLK_OUT") << r.promised.port << table(proof);
}

// The range is taken from the size of the case list when the suite is instantiated.
INSTANTIATE_TEST_SUITE_P(Designs, SimulationProof, ::testing::Range<size_t>(0, proofCases().size()));

// What goes wrong, and where the proof must say so.
struct Fault {
    std::string name;
    std::function<void(std::string& verilog, Sim_Plan& plan)> make;
    // When this is empty the open or misclosed feedback faults apply, and which stays empty.
    std::vector<std::string> ports; // the outputs that must fail; none: the run must not lock
    std::string which; // "period", "duty" or "phase"
};

// Only the first occurrence is replaced. A missing text fails the test through ASSERT_NE, which
// returns from replace alone and leaves the text unchanged.
void replace(std::string& text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

TEST(SimulationProof, CatchesAModelSettingOrAPromiseThatIsOff)
{
    // Applies f to every promised output whose port matches.
    auto moveOutput = [](Sim_Plan& plan, const std::string& port, const std::function<void(Sim_OutputClock&)>& f) {
        for (Sim_OutputClock& c : plan.outputs)
            if (c.port == port)
                f(c);
    };
    const std::vector<Fault> faults = {
        {"CLKFX multiplied by 4 instead of 3",
         [](std::string& v, Sim_Plan&) { replace(v, ".CLKFX_MULTIPLY(3)", ".CLKFX_MULTIPLY(4)"); }, {"CLKFX_OUT"},
         "period"},
        {"a fixed shift of one step the design does not have",
         [](std::string& v, Sim_Plan&) {
             // A FIXED shift moves every output of the DCM, which is why all three ports are
             // listed as failing on phase.
             replace(v, ".CLKOUT_PHASE_SHIFT(\"NONE\")", ".CLKOUT_PHASE_SHIFT(\"FIXED\")");
             replace(v, ".PHASE_SHIFT(0)", ".PHASE_SHIFT(1)");
         },
         {"CLK0_OUT", "CLK90_OUT", "CLKFX_OUT"}, "phase"},
        {"CLK90 promised at 80 degrees",
         [&](std::string&, Sim_Plan& p) { moveOutput(p, "CLK90_OUT", [](Sim_OutputClock& c) { c.phaseDegrees = 80; }); },
         {"CLK90_OUT"}, "phase"},
        {"CLKFX promised 3 ps too slow",
         [&](std::string&, Sim_Plan& p) {
             // Microseconds in one MHz period are turned into picoseconds: 1e6 / 150 = 6666.67 ps,
             // plus 3 ps gives 6669.67 ps, or about 149.933 MHz.
             moveOutput(p, "CLKFX_OUT", [](Sim_OutputClock& c) { c.frequencyMhz = 1.0e6 / (1.0e6 / 150.0 + 3.0); });
         },
         {"CLKFX_OUT"}, "period"},
        {"CLK0 promised at 45 percent high",
         [&](std::string&, Sim_Plan& p) { moveOutput(p, "CLK0_OUT", [](Sim_OutputClock& c) { c.dutyPercent = 45; }); },
         {"CLK0_OUT"}, "duty"},
        {"the feedback loop left open",
         [](std::string& v, Sim_Plan&) { replace(v, ".CLKFB   (CLKFB_IN)", ".CLKFB   (1'b0)"); }, {}, ""},
        {"the loop closed on CLK90",
         [](std::string& v, Sim_Plan&) { replace(v, ".CLKFB   (CLKFB_IN)", ".CLKFB   (CLK90_OUT)"); }, {}, ""},
    };
    // The netlist and its Verilog are built once. Each fault then starts from a fresh copy of the
    // text and of the first case's plan.
    auto design = finishFile(kExample);
    ASSERT_EQ(design->rc, Tsy_HostSession::kOk);
    Tsy_HdlNetlist netlist;
    std::string error;
    ASSERT_TRUE(Tsy_BuildHdlNetlist(*design->session.Data(), design->module, netlist, error)) << error;
    const std::string verilog = Tsy_WriteVerilog(netlist, {});
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.name);
        std::string changed = verilog;
        Sim_Plan plan = proofCases()[0].plan;
        f.make(changed, plan);
        const Sim_Proof proof = Sim_ProveNetlist(netlist, changed, plan, {});
        EXPECT_EQ(proof.outcome, Sim_Proof::Mismatch) << table(proof);
        // A run must finish exactly when the fault names failing ports. The feedback faults are
        // the ones expected never to lock.
        EXPECT_EQ(proof.report.finished, !f.ports.empty()) << table(proof);
        for (const Sim_Row& r : proof.report.rows) {
            if (std::find(f.ports.begin(), f.ports.end(), r.promised.port) == f.ports.end()) {
                // An output the fault does not name matches when the run finished and fails when
                // it never locked.
                EXPECT_EQ(r.Matches(), proof.report.finished) << r.promised.port << table(proof);
                continue;
            }
            // Each fault must fail its named figure and pass the others: a period fault clears
            // only periodOk, and a duty fault clears only dutyOk.
            EXPECT_EQ(r.periodOk, f.which != "period") << table(proof);
            EXPECT_EQ(r.dutyOk, f.which != "duty") << table(proof);
            // Against a wrong period every edge drifts, so the phase says nothing more.
            if (f.which != "period") {
                EXPECT_EQ(r.phaseOk, f.which != "phase") << table(proof);
            }
        }
    }
}

TEST(SimulationProof, AStatedInputPeriodTheClockDoesNotHaveIsNoted)
{
    auto design = finishFile(kExample);
    ASSERT_EQ(design->rc, Tsy_HostSession::kOk);
    Tsy_HdlNetlist netlist;
    std::string error;
    ASSERT_TRUE(Tsy_BuildHdlNetlist(*design->session.Data(), design->module, netlist, error)) << error;
    const std::string verilog = Tsy_WriteVerilog(netlist, {});
    const Sim_Plan plan = planOfTable(*design);
    // With the Verilog as written the stated period agrees with the clock, so there are no notes.
    EXPECT_TRUE(Sim_ProveNetlist(netlist, verilog, plan, {}).report.notes.empty());
    std::string changed = verilog;
    // The clock at the block still runs at 20 ns (50 MHz); only the stated period becomes 25 ns.
    replace(changed, ".CLKIN_PERIOD(20.000)", ".CLKIN_PERIOD(25.000)");
    const Sim_Proof proof = Sim_ProveNetlist(netlist, changed, plan, {});
    // The model runs on the clock it is given; the period stated beside it is only noted.
    EXPECT_EQ(proof.outcome, Sim_Proof::Match) << table(proof);
    ASSERT_EQ(proof.report.notes.size(), 1u) << table(proof);
    EXPECT_NE(proof.report.notes[0].find("CLKIN_PERIOD is 25.000 ns, but the clock at the block runs at 20.000 ns"),
              std::string::npos)
        << proof.report.notes[0];
    EXPECT_NE(Sim_ReportText(proof.report).find("Note: "), std::string::npos);
}

// The DCM-to-PLL and PLL-to-DCM designs, finished as their pages leave them.
class ConversionProof : public ::testing::TestWithParam<ConvDesign> {};

TEST_P(ConversionProof, TheClockTableHoldsInSimulation)
{
    // The name of the DCM output that the conversion design feeds onward.
    const std::string into = GetParam().clock;
    // The PLL divides a 200 MHz clock down to 100 MHz here; which of the two
    // edges its output starts on is not fixed by the design, so the phase
    // against the input port is known only to half a turn.
    if (into == "CLK2X180" || into == "CLKFX180")
        GTEST_SKIP() << "phase of a divided " << into << " is known only to 180 degrees";
    ConvWizard w(GetParam());
    // Finish returns 0 on success; on failure the stream's error texts are printed.
    ASSERT_EQ(w.test.Wizard().Finish(), 0) << testing::PrintToString(Texts(w.test.Stream().Errors()));
    Sim_Plan plan;
    std::string error;
    ASSERT_TRUE(Sim_PlanOfReport(w.test.Wizard().DesignReportJson(), plan, error)) << error;
    // The conversion designs are proved under the module name "clocks".
    const Sim_Proof proof = Sim_ProveDesign(w.test.Data(), "clocks", plan, {});
    EXPECT_EQ(proof.outcome, Sim_Proof::Match) << table(proof);
}

// One proof per conversion design, each finished the way its page leaves it.
INSTANTIATE_TEST_SUITE_P(ConvDesigns, ConversionProof, ::testing::ValuesIn(ConvDesigns()));

} // namespace
