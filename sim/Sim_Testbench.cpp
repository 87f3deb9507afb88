/*
 * Writes, as Verilog text, the testbench that runs a clock design against its plan, and works out
 * the plan's run times and the checks made before a run. Sim_TestbenchText assembles the bench in
 * a fixed order: a reg or wire for each design port, the design instantiated as dut, one block
 * toggling each planned input clock, zero-delay copies for each board feedback loop, one probe per
 * promised output, and the run sequence. That sequence releases the resets, waits for every LOCKED
 * output, opens and closes the measuring window, asks each probe to report, and races a separate
 * give_up block that ends the run at the timeout. Sim_ScheduleFor derives every delay from the
 * slowest clocks. Sim_CompleteDifferentialInputs should run before Sim_CheckPlanAgainstPorts so
 * that both sides of a differential pair are checked and driven.
 */
#include "sim/Sim_Testbench.h"

#include "hdl/Tsy_HdlNetlist.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace {

// Port roles in this file are decided by name suffix. A tail longer than the text gives false, and
// an empty tail always matches.
bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The check below refuses any input whose period is shorter than this, that is, faster than 100
// MHz x 1000 = 100 GHz.
constexpr double kSim_ShortestPeriodPs = 10.0;

// 1e6 / MHz gives ps, so 100 MHz gives 10000 ps and 27 MHz gives 37037.037 ps. A zero or negative
// frequency gives 0, which Sim_ScheduleFor treats as no clock and the plan check refuses.
double periodPs(double frequencyMhz)
{
    return frequencyMhz > 0.0 ? 1.0e6 / frequencyMhz : 0.0;
}

// Every delay written into the bench passes through here, fixed to three decimals, so the bench
// asks for sub-ps times that the simulator then rounds.
std::string number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// Returns the first input clock whose P or N side is this port. Null marks the port as no clock,
// so it gets a resting level instead.
const Sim_InputClock* clockOnPort(const Sim_Plan& plan, const std::string& port)
{
    for (const Sim_InputClock& c : plan.inputs)
        if (c.port == port || c.negativePort == port)
            return &c;
    return nullptr;
}

// The level an input that is no clock keeps: resets are held (and released
// by the run) and enables are on. The selects pick every multiplexer's first
// input, or with second its other one, so a clock the design switches
// between two sources is seen from each in turn.
bool isReset(const std::string& port)
{
    return endsWith(port, "RST_IN");
}

bool anyTail(const std::string& port, std::initializer_list<const char*> tails)
{
    for (const char* tail : tails)
        if (endsWith(port, tail))
            return true;
    return false;
}

// For example, with second false a port ending S0_IN rests high and one ending S1_IN low; with
// second true they swap. Enables rest high on either run, and every other port rests low.
bool restsHigh(const std::string& port, bool second)
{
    if (anyTail(port, {"ENABLE_IN", "CE_IN"}))
        return true;
    if (anyTail(port, {"S0_IN", "CE0_IN", "CLKINSEL_IN"}))
        return !second;
    return second && anyTail(port, {"S1_IN", "CE1_IN", "SELECT_IN"});
}

// A width of 4 gives "[3:0] ". A width of 1 or less gives no range, so the signal is a scalar.
std::string vectorOf(int width)
{
    return width > 1 ? "[" + std::to_string(width - 1) + ":0] " : "";
}

// Outputs become wires driven by dut. Inputs become regs with a starting level: ~0 sets every bit
// of a wide port. A clock's P side starts at 0 and its N side at ~0, so a pair starts opposite and
// stays opposite while both are toggled together.
void declarePorts(std::ostringstream& v, const Tsy_HdlNetlist& netlist, const Sim_Plan& plan, bool second)
{
    for (const Tsy_HdlSignal& p : netlist.ports) {
        if (p.kind == Tsy_HdlSignal::Output) {
            v << "    wire " << vectorOf(p.width) << p.name << ";\n";
            continue;
        }
        const Sim_InputClock* clock = clockOnPort(plan, p.name);
        const bool high = clock ? clock->negativePort == p.name : isReset(p.name) || restsHigh(p.name, second);
        v << "    reg " << vectorOf(p.width) << p.name << " = " << (high ? "~0" : "0") << ";\n";
    }
    // The probes see this flag, which stays low until the settle time after lock has passed.
    v << "    reg measuring = 1'b0;\n\n";
}

// Each port is connected by name to the bench signal of the same name declared above, in the
// netlist's port order.
void instantiateDesign(std::ostringstream& v, const Tsy_HdlNetlist& netlist)
{
    v << "    " << netlist.module << " dut (";
    for (size_t i = 0; i < netlist.ports.size(); ++i)
        v << (i ? ", " : "") << "." << netlist.ports[i].name << "(" << netlist.ports[i].name << ")";
    v << ");\n\n";
}

// Each edge is placed from its ideal time, so the average period is exact
// whatever the resolution.
void driveClocks(std::ostringstream& v, const Sim_Plan& plan)
{
    // Each input gets its own forever loop. The half period is added to a real-valued ideal time,
    // and each delay is that time minus $realtime, so the rounding of one delay is taken back by
    // the next. At 27 MHz the edges fall at 18518.519, 37037.037 and so on, never drifting by a
    // whole ps.
    for (size_t i = 0; i < plan.inputs.size(); ++i) {
        const Sim_InputClock& c = plan.inputs[i];
        v << "    initial begin : drive_" << i << "\n"
          << "        real edge_at;\n"
          << "        edge_at = 0.0;\n"
          << "        forever begin\n"
          << "            edge_at = edge_at + " << number(periodPs(c.frequencyMhz) / 2.0) << ";\n"
          << "            #(edge_at - $realtime);\n"
          << "            " << c.port << " = ~" << c.port << ";\n";
        // The N side flips in the same step as the P side, keeping the pair complementary.
        if (!c.negativePort.empty())
            v << "            " << c.negativePort << " = ~" << c.negativePort << ";\n";
        v << "        end\n    end\n\n";
    }
}

// Each loop copies the output port onto the feedback input port with no delay whenever it changes,
// and drives the N side with its inverse.
void closeBoardLoops(std::ostringstream& v, const Tsy_HdlNetlist& netlist)
{
    for (const Sim_BoardLoop& loop : Sim_BoardLoops(netlist)) {
        v << "    always @(" << loop.from << ") begin\n        " << loop.to << " = " << loop.from << ";\n";
        if (!loop.toNegative.empty())
            v << "        " << loop.toNegative << " = ~" << loop.from << ";\n";
        v << "    end\n\n";
    }
}

// A probe's ID is its index in plan.outputs. All probes share the one measuring flag, so they
// measure over the same window.
void attachProbes(std::ostringstream& v, const Sim_Plan& plan)
{
    for (size_t i = 0; i < plan.outputs.size(); ++i)
        v << "    tsy_sim_probe #(.ID(" << i << ")) probe_" << i << " (.clk(" << plan.outputs[i].port
          << "), .measuring(measuring));\n";
    v << "\n";
}

// Uses === 1'b1 so that an X or Z on a LOCKED output does not count as locked. With no port ending
// LOCKED_OUT the result is empty and the run does not wait.
std::string lockCondition(const Tsy_HdlNetlist& netlist)
{
    std::string all;
    for (const Tsy_HdlSignal& p : netlist.ports)
        if (p.kind == Tsy_HdlSignal::Output && endsWith(p.name, "LOCKED_OUT"))
            all += (all.empty() ? "" : " && ") + p.name + " === 1'b1";
    return all;
}

void runSequence(std::ostringstream& v, const Tsy_HdlNetlist& netlist, const Sim_Plan& plan,
                 const Sim_Schedule& schedule, const std::string& dumpFile)
{
    v << "    initial begin : run\n";
    if (!dumpFile.empty())
        v << "        $dumpfile(\"" << dumpFile << "\");\n        $dumpvars(0, " << Sim_BenchName(netlist) << ");\n";
    // Resets start held from declarePorts and are released together after resetPs. A reset port
    // that is also a planned clock is left to its driver.
    v << "        #(" << number(schedule.resetPs) << ");\n";
    for (const Tsy_HdlSignal& p : netlist.ports)
        if (p.kind == Tsy_HdlSignal::Input && isReset(p.name) && !clockOnPort(plan, p.name))
            v << "        " << p.name << " = 0;\n";
    const std::string locked = lockCondition(netlist);
    if (!locked.empty())
        v << "        wait (" << locked << ");\n";
    // The lock time is printed first. Measuring then starts settlePs later and lasts windowPs, so
    // every probe reports on the same stretch of time.
    v << "        $display(\"PENDRA_LOCKED %0.3f\", $realtime);\n"
      << "        #(" << number(schedule.settlePs) << ") measuring = 1'b1;\n"
      << "        #(" << number(schedule.windowPs) << ") measuring = 1'b0;\n";
    // The probes are asked to report only after measuring has dropped, one after another in plan
    // order.
    for (size_t i = 0; i < plan.outputs.size(); ++i)
        v << "        probe_" << i << ".report;\n";
    v << "        $display(\"PENDRA_DONE\");\n        $finish;\n    end\n\n";
    // This block runs concurrently from time 0. If LOCKED never arrives, or the sequence outlasts
    // timeoutPs, it prints the time-out line and ends the run; otherwise the run block's $finish
    // comes first.
    v << "    initial begin : give_up\n"
      << "        #(" << number(schedule.timeoutPs) << ");\n"
      << "        $display(\"PENDRA_TIMEOUT %0.3f\", $realtime);\n"
      << "        $finish;\n    end\n";
}

// Returns the first pin with this name, or null when the instance does not use it.
const Tsy_HdlPinUse* pinOf(const Tsy_HdlInstance& inst, const std::string& pin)
{
    for (const Tsy_HdlPinUse& p : inst.pins)
        if (p.pin == pin)
            return &p;
    return nullptr;
}

// An absent parameter gives an empty string, which Sim_BoardLoops reads as no 2X feedback.
std::string parameterOf(const Tsy_HdlInstance& inst, const std::string& name)
{
    for (const Tsy_HdlParameter& p : inst.parameters)
        if (p.name == name)
            return p.value;
    return "";
}

bool isOutputPort(const Tsy_HdlNetlist& netlist, const std::string& net)
{
    for (const Tsy_HdlSignal& p : netlist.ports)
        if (p.kind == Tsy_HdlSignal::Output && p.name == net)
            return true;
    return false;
}

// The output port a clock net reaches through buffers and assignments;
// empty when it leaves the design nowhere.
std::string portReachedFrom(const Tsy_HdlNetlist& netlist, const std::string& start)
{
    // Breadth-first: the list grows while it is walked, and nets already seen are not filtered
    // out. The cap of 64 entries keeps a loop of assignments from growing the list without end.
    std::vector<std::string> nets = {start};
    for (size_t i = 0; i < nets.size() && nets.size() < 64; ++i) {
        if (isOutputPort(netlist, nets[i]))
            return nets[i];
        for (const Tsy_HdlAssign& a : netlist.assigns)
            if (a.source == nets[i])
                nets.push_back(a.target);
        for (const Tsy_HdlInstance& inst : netlist.instances) {
            const Tsy_HdlPinUse* in = pinOf(inst, "I");
            const Tsy_HdlPinUse* out = pinOf(inst, "O");
            if (in && out && in->conn.kind == Tsy_HdlConnection::Net && in->conn.net == nets[i]
                && out->conn.kind == Tsy_HdlConnection::Net)
                nets.push_back(out->conn.net);
        }
    }
    return "";
}

// The input buffer that drives a net, or null.
const Tsy_HdlInstance* inputBufferDriving(const Tsy_HdlNetlist& netlist, const std::string& net)
{
    // Only IBUFG and IBUFGDS count, and the first one driving the net is returned.
    for (const Tsy_HdlInstance& inst : netlist.instances) {
        const Tsy_HdlPinUse* out = pinOf(inst, "O");
        if ((inst.type == "IBUFG" || inst.type == "IBUFGDS") && out && out->conn.kind == Tsy_HdlConnection::Net
            && out->conn.net == net)
            return &inst;
    }
    return nullptr;
}

// Gives an empty name for an absent pin or one connected to something other than a net.
std::string netOn(const Tsy_HdlPinUse* pin)
{
    return pin && pin->conn.kind == Tsy_HdlConnection::Net ? pin->conn.net : "";
}

} // namespace

// Clocks that already name an N side are left alone. If several IBUFGDS take this P port, the last
// one's IB wins; an IB that is not on a net gives an empty name.
void Sim_CompleteDifferentialInputs(const Tsy_HdlNetlist& netlist, Sim_Plan& plan)
{
    for (Sim_InputClock& c : plan.inputs) {
        if (!c.negativePort.empty())
            continue;
        for (const Tsy_HdlInstance& inst : netlist.instances)
            if (inst.type == "IBUFGDS" && netOn(pinOf(inst, "I")) == c.port)
                c.negativePort = netOn(pinOf(inst, "IB"));
    }
}

std::vector<Sim_BoardLoop> Sim_BoardLoops(const Tsy_HdlNetlist& netlist)
{
    std::vector<Sim_BoardLoop> loops;
    for (const Tsy_HdlInstance& dcm : netlist.instances) {
        if (dcm.type.rfind("DCM", 0) != 0)
            continue;
        const Tsy_HdlInstance* buffer = inputBufferDriving(netlist, netOn(pinOf(dcm, "CLKFB")));
        if (!buffer)
            continue;
        const std::string multiple = parameterOf(dcm, "CLK_FEEDBACK");
        const std::string output = multiple.find("2X") != std::string::npos ? "CLK2X" : "CLK0";
        Sim_BoardLoop loop;
        loop.from = portReachedFrom(netlist, netOn(pinOf(dcm, output)));
        loop.to = netOn(pinOf(*buffer, "I"));
        loop.toNegative = netOn(pinOf(*buffer, "IB"));
        if (!loop.from.empty() && !loop.to.empty())
            loops.push_back(loop);
    }
    return loops;
}

// For example, a 100 MHz input (10000 ps) and a slowest output of 25 MHz (40000 ps) give: reset
// 80000, settle 160000, window max(1280000, 640000) = 1280000, and timeout 80000 + 40000000 +
// 160000 + 1280000 = 41520000 ps. With no input, 10000 ps stands in for the input period.
Sim_Schedule Sim_ScheduleFor(const Sim_Plan& plan)
{
    double slowestIn = 0.0, slowestOut = 0.0;
    for (const Sim_InputClock& c : plan.inputs)
        slowestIn = std::max(slowestIn, periodPs(c.frequencyMhz));
    for (const Sim_OutputClock& c : plan.outputs)
        slowestOut = std::max(slowestOut, periodPs(c.frequencyMhz));
    if (slowestIn <= 0.0)
        slowestIn = 10000.0;
    // An output promised far slower than its inputs is not waited for: the
    // run stays short, and such an output shows too few edges and fails.
    const double slowest = std::min(std::max(slowestIn, slowestOut), 1024.0 * slowestIn);
    Sim_Schedule s;
    // Long enough for a reset chain clocked by the input to run out.
    s.resetPs = 8.0 * slowestIn;
    s.settlePs = 4.0 * slowest;
    // The window is at least 64 input periods, even when every output is fast.
    s.windowPs = std::max(32.0 * slowest, 64.0 * slowestIn);
    // A PLL with the largest input divider needs some thousand input cycles to lock.
    s.timeoutPs = s.resetPs + 4000.0 * slowestIn + s.settlePs + s.windowPs;
    return s;
}

std::string Sim_BenchName(const Tsy_HdlNetlist& netlist)
{
    // The bench takes a second name only when the design already uses the first, so the two
    // modules never share a name.
    return netlist.module == "pendra_sim_bench" ? "pendra_sim_bench_top" : "pendra_sim_bench";
}

bool Sim_CheckPlanAgainstPorts(const Tsy_HdlNetlist& netlist, const Sim_Plan& plan, std::string& error)
{
    // A port also counts as missing when it is a bus, because width must be 1.
    auto has = [&](const std::string& name, Tsy_HdlSignal::Kind kind) {
        return std::any_of(netlist.ports.begin(), netlist.ports.end(),
                           [&](const Tsy_HdlSignal& p) { return p.name == name && p.kind == kind && p.width == 1; });
    };
    for (const Sim_InputClock& c : plan.inputs) {
        // Both sides of a pair are checked; an empty N side is skipped.
        for (const std::string& port : {c.port, c.negativePort})
            if (!port.empty() && !has(port, Tsy_HdlSignal::Input)) {
                error = "the design has no input clock port " + port;
                return false;
            }
        // Written as !(f > 0) so that NaN is refused along with zero and negatives.
        if (!(c.frequencyMhz > 0.0)) {
            error = "the design states no frequency for its input clock " + c.port;
            return false;
        }
        // Edges closer than a few steps of the 1 ps resolution cannot be placed.
        if (periodPs(c.frequencyMhz) < kSim_ShortestPeriodPs) {
            error = "the input clock " + c.port + " is too fast to simulate at a resolution of 1 ps";
            return false;
        }
    }
    for (const Sim_OutputClock& c : plan.outputs)
        if (!has(c.port, Tsy_HdlSignal::Output)) {
            error = "the design has no output clock port " + c.port;
            return false;
        }
    return true;
}

std::string Sim_TestbenchText(const Tsy_HdlNetlist& netlist, const Sim_Plan& plan, const Sim_Schedule& schedule,
                              bool secondInputs, const std::string& dumpFile)
{
    std::ostringstream v;
    // Time unit and precision are both 1 ps, so every #(...) delay above is in ps and is rounded
    // to a whole ps.
    v << "`timescale 1ps / 1ps\n\n"
      << "module " << Sim_BenchName(netlist) << ";\n";
    // Declarations come first so that the instance and the blocks after it refer to declared regs
    // and wires.
    declarePorts(v, netlist, plan, secondInputs);
    instantiateDesign(v, netlist);
    driveClocks(v, plan);
    closeBoardLoops(v, netlist);
    attachProbes(v, plan);
    runSequence(v, netlist, plan, schedule, dumpFile);
    v << "endmodule\n";
    return v.str();
}
