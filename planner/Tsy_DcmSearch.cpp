/*
 * Works out what one DCM fed at a fixed input frequency can produce, and picks the pins and
 * settings that best match a list of wanted clocks. The constructor sorts the input into the DLL
 * and synthesizer input ranges and lists the CLKDV divisors whose output fits. It also marks the
 * runs of a shared, sorted M/D table that land in each allowed CLKFX output range. Best fills
 * per-clock, per-pin error floors and runs a depth-first search over pin assignments, scoring each
 * complete one with evaluate, where CLKFX and CLKFX180 share one synthesizer setting. AddToPlan
 * turns the chosen assignment into planned clocks, pin settings and summary lines.
 */
#include "planner/Tsy_DcmSearch.h"

#include "planner/Tsy_PlanMath.h"

#include <algorithm>
#include <cmath>

namespace PM = Tsy_PlanMath;

namespace {

// Indexed by Pin, so the entries must stay in the enum's order.
const char* const kPinNames[Tsy_DcmSearch::PinCount] = {"CLK0",     "CLK90", "CLK180", "CLK270",  "CLK2X",
                                                        "CLK2X180", "CLKDV", "CLKFX",  "CLKFX180"};
// Phase in degrees of each pin, in Pin order: CLK0, CLK2X, CLKDV and CLKFX all match a wanted
// phase of 0.
const double kPinPhases[Tsy_DcmSearch::PinCount] = {0, 90, 180, 270, 0, 180, 0, 0, 180};

// Bit 1 when the frequency lies in ranges[0], bit 2 when it lies in ranges[1]; an input inside
// both gives 3, outside both 0.
int modeOf(double mhz, const Tsy_MhzRange ranges[2])
{
    return (ranges[0].Contains(mhz) ? 1 : 0) | (ranges[1].Contains(mhz) ? 2 : 0);
}

bool halfDuty(double duty)
{
    // A duty of 0.5004 counts as half, 0.501 does not; every pin gives one half, so other duties
    // cannot be placed.
    return std::fabs(duty - 0.5) < 0.0005;
}

using Dcm = Tsy_DcmSearch;

// True when any assigned pin is one IsDll accepts, which is every pin up to and including CLKDV.
bool usesDll(const Dcm::Assignment& a)
{
    for (int pin : a.pins)
        if (Dcm::IsDll(pin))
            return true;
    return false;
}

// Uses the text the limits pair with an exactly equal divisor, and a formatted number when the
// divisor is not listed.
std::string divideText(const Tsy_DcmLimits& limits, double divide)
{
    for (size_t i = 0; i < limits.clkdvDivides.size(); ++i)
        if (limits.clkdvDivides[i] == divide)
            return limits.clkdvTexts[i];
    return PM::NumberText(divide);
}

} // namespace

Tsy_DcmSearch::Tsy_DcmSearch(const Tsy_DcmLimits& limits, double finMhz) : limits_(limits), fin_(finMhz)
{
    // With no DCM or a non-positive input both modes stay 0, so InputProblem reports it and Usable
    // rejects every pin.
    if (!limits.present || !(finMhz > 0.0))
        return;
    dllMode_ = modeOf(finMhz, limits.dllIn);
    dfsMode_ = modeOf(finMhz, limits.dfsIn);
    // The second output limits apply only when the input lies in the high range alone; an input in
    // both ranges (mode 3) is judged by the first.
    const int m = dllMode_ == 2 ? 1 : 0;
    if (dllMode_ != 0)
        for (double divide : limits.clkdvDivides) {
            // In the high frequency mode a divisor that is not whole gives
            // CLKDV a duty cycle other than one half.
            if (dllMode_ == 2 && divide != std::floor(divide))
                continue;
            // Example: a 100 MHz input with divisor 2.5 gives 40 MHz, kept when the mode's CLKDV
            // range contains it.
            if (limits.outDv[m].Contains(fin_ / divide))
                dividers_.push_back({fin_ / divide, divide});
        }
    if (dfsMode_ != 0)
        findSynths();
}

// The frequencies rise with the ratios, so each output range the mode
// allows is one run of the table: found by bisection, as a DCM is built
// for every clock a PLL passes on.
void Tsy_DcmSearch::findSynths()
{
    const std::vector<Ratio>& table = ratios(limits_);
    auto mhz = [this](const Ratio& r) { return fin_ * r.m / r.d; };
    std::vector<std::pair<size_t, size_t>> runs;
    for (int mode = 0; mode < 2; ++mode) {
        const Tsy_MhzRange& range = limits_.outFx[mode];
        // Skips modes the input does not fall in and output ranges without a positive minimum.
        if (!(dfsMode_ & (1 << mode)) || !(range.min > 0.0))
            continue;
        // As mhz rises along the table, first is the first ratio at or above range.min and last
        // the first above range.max, so [first, last) holds exactly the ratios inside the range.
        const auto first = std::partition_point(table.begin(), table.end(),
                                                [&](const Ratio& r) { return mhz(r) < range.min; });
        const auto last = std::partition_point(first, table.end(), [&](const Ratio& r) { return mhz(r) <= range.max; });
        if (first < last)
            runs.push_back({static_cast<size_t>(first - table.begin()), static_cast<size_t>(last - table.begin())});
    }
    // Sorting by start lets the merge below compare each run with the last one kept only.
    std::sort(runs.begin(), runs.end());
    // Overlapping runs become one, so that each setting is listed once.
    for (const auto& run : runs) {
        // A run starting exactly where the previous one ends is merged too, as the two are
        // contiguous.
        if (!fxRuns_.empty() && run.first <= fxRuns_.back().second)
            fxRuns_.back().second = std::max(fxRuns_.back().second, run.second);
        else
            fxRuns_.push_back(run);
    }
    // Usable and BestSynth treat a count of zero as no synthesizer output.
    for (const auto& run : fxRuns_)
        fxCount_ += run.second - run.first;
}

// Maps index k of the concatenated runs to a table entry: with runs [3,7) and [10,12), k = 5 skips
// the first run's 4 entries and returns table[11]. Past the end it returns a default Synth whose m
// is 0.
Tsy_DcmSearch::Synth Tsy_DcmSearch::synthAt(const std::vector<Ratio>& table, size_t k) const
{
    for (const auto& run : fxRuns_) {
        if (k < run.second - run.first) {
            const Ratio& r = table[run.first + k];
            return {fin_ * r.m / r.d, r.m, r.d};
        }
        k -= run.second - run.first;
    }
    return {};
}

const std::vector<Tsy_DcmSearch::Synth>& Tsy_DcmSearch::Synths() const
{
    // Built on the first call into the mutable members, so later calls return the same vector.
    if (!synthsListed_) {
        const std::vector<Ratio>& table = ratios(limits_);
        synths_.reserve(fxCount_);
        for (size_t k = 0; k < fxCount_; ++k)
            synths_.push_back(synthAt(table, k));
        synthsListed_ = true;
    }
    return synths_;
}

// Every M / D once, by rising value with its smallest M: the frequencies of
// any input then rise strictly, which BestSynth needs. Made once per range,
// as every DCM of every plan shares it.
const std::vector<Tsy_DcmSearch::Ratio>& Tsy_DcmSearch::ratios(const Tsy_DcmLimits& limits)
{
    // Cached in function statics keyed by the four M and D bounds; a call with other bounds
    // rebuilds the table in place.
    static std::vector<Ratio> table;
    static int key[4] = {0, 0, 0, 0};
    const int wanted[4] = {limits.minM, limits.maxM, limits.minD, limits.maxD};
    if (!table.empty() && std::equal(key, key + 4, wanted))
        return table;
    table.clear();
    std::copy(wanted, wanted + 4, key);
    // Every M and D within the bounds, skipping a non-positive D so that no ratio divides by zero.
    for (int d = limits.minD; d <= limits.maxD; ++d)
        for (int m = limits.minM; m <= limits.maxM; ++m)
            if (d > 0)
                table.push_back({static_cast<double>(m) / d, m, d});
    // Equal ratios compare equal only as fractions: m1 * d2 == m2 * d1.
    std::sort(table.begin(), table.end(), [](const Ratio& a, const Ratio& b) {
        // Products are taken in long so that large M and D do not overflow int; the smaller M
        // sorts first among equal ratios.
        const long lhs = static_cast<long>(a.m) * b.d, rhs = static_cast<long>(b.m) * a.d;
        return lhs < rhs || (lhs == rhs && a.m < b.m);
    });
    // unique keeps the first of each group of equal fractions, so 1/2 survives and 2/4 is dropped.
    table.erase(std::unique(table.begin(), table.end(),
                            [](const Ratio& a, const Ratio& b) {
                                return static_cast<long>(a.m) * b.d == static_cast<long>(b.m) * a.d;
                            }),
                table.end());
    return table;
}

const char* Tsy_DcmSearch::PinName(int pin)
{
    // A pin outside the enum gives an empty name instead of reading past the table.
    return pin >= 0 && pin < PinCount ? kPinNames[pin] : "";
}

double Tsy_DcmSearch::PinPhase(int pin)
{
    return pin >= 0 && pin < PinCount ? kPinPhases[pin] : 0.0;
}

std::string Tsy_DcmSearch::InputProblem() const
{
    if (!limits_.present)
        return "the part has no DCM";
    if (dllMode_ == 0 && dfsMode_ == 0)
        return "the input clock lies outside every input range of the DCM";
    return std::string();
}

bool Tsy_DcmSearch::Usable(int pin) const
{
    switch (pin) {
    case CLK0:
    case CLK90:
    case CLK180:
    case CLK270: return dllMode_ != 0;
    case CLK2X:
    // Twice the input is checked against the doubled-output range chosen the same way as for
    // CLKDV.
    case CLK2X180: return dllMode_ != 0 && limits_.out2x[dllMode_ == 2 ? 1 : 0].Contains(2.0 * fin_);
    // True exactly when at least one divisor's output fitted its range in the constructor.
    case CLKDV: return !dividers_.empty();
    case CLKFX:
    case CLKFX180: return fxCount_ > 0;
    default: return false;
    }
}

bool Tsy_DcmSearch::BestDivider(double target, Divider& out, double& errorPpm) const
{
    bool found = false;
    for (const auto& d : dividers_) {
        double e = std::fabs(PM::ErrorPpm(d.mhz, target));
        // A later divider replaces the held one only when better by more than kExactPpm, so near
        // ties keep the earlier divisor; errorPpm need not be set on entry, since the first one is
        // always taken.
        if (!found || e < errorPpm - PM::kExactPpm) {
            out = d;
            errorPpm = e;
            found = true;
        }
    }
    return found;
}

double Tsy_DcmSearch::worstOf(double mhz, const std::vector<double>& targets)
{
    // Starts at 0, so an empty target list scores 0.
    double worst = 0.0;
    for (double t : targets)
        worst = std::max(worst, std::fabs(PM::ErrorPpm(mhz, t)));
    return worst;
}

bool Tsy_DcmSearch::BestSynth(const std::vector<double>& targets, Synth& out, double& worstPpm) const
{
    if (fxCount_ == 0)
        return false;
    // The worst error is the largest of V-shaped functions of the frequency,
    // so it falls and then rises over the frequencies by rising value: the
    // first frequency whose successor is no better is the best one.
    const std::vector<Ratio>& table = ratios(limits_);
    // Searches setting indices rather than the table, as synthAt maps them to rising frequencies.
    size_t low = 0, high = fxCount_ - 1;
    while (low < high) {
        const size_t mid = (low + high) / 2;
        // Example: with 5 settings, mid = 2 compares settings 2 and 3; if 3 is no better the
        // minimum lies at 2 or below, else above 2.
        if (worstOf(synthAt(table, mid).mhz, targets) <= worstOf(synthAt(table, mid + 1).mhz, targets))
            high = mid;
        else
            low = mid + 1;
    }
    out = synthAt(table, low);
    worstPpm = worstOf(out.mhz, targets);
    return true;
}

bool Tsy_DcmSearch::evaluate(const std::vector<Tsy_WantedClock>& wanted, const std::vector<int>& pins,
                             Assignment& out) const
{
    // Reset so that nothing from an earlier call remains; pins must hold one entry per wanted
    // clock.
    out = Assignment();
    out.pins = pins;
    out.mhz.assign(wanted.size(), 0.0);
    std::vector<double> fxTargets;
    for (size_t i = 0; i < wanted.size(); ++i) {
        if (pins[i] == CLKDV) {
            Divider d;
            double e = 0.0;
            if (!BestDivider(wanted[i].mhz, d, e))
                return false;
            // Pins are distinct, so at most one clock sets the divisor.
            out.divide = d.divide;
            out.mhz[i] = d.mhz;
        } else if (pins[i] == CLKFX || pins[i] == CLKFX180) {
            // CLKFX and CLKFX180 share one M/D, so their targets are gathered and solved together
            // after the loop.
            fxTargets.push_back(wanted[i].mhz);
        } else {
            // The other DLL outputs run at the input or, for the doubled pair, at twice it.
            out.mhz[i] = pins[i] == CLK2X || pins[i] == CLK2X180 ? 2.0 * fin_ : fin_;
        }
    }
    double fxWorst = 0.0;
    if (!fxTargets.empty() && !BestSynth(fxTargets, out.synth, fxWorst))
        return false;
    for (size_t i = 0; i < wanted.size(); ++i) {
        if (pins[i] == CLKFX || pins[i] == CLKFX180)
            out.mhz[i] = out.synth.mhz;
        // worstPpm becomes the largest absolute error over every clock.
        out.worstPpm = std::max(out.worstPpm, std::fabs(PM::ErrorPpm(out.mhz[i], wanted[i].mhz)));
    }
    return true;
}

// Lower bound on one clock's error on one pin, whatever the other clocks get; 1e300 marks a pin
// that can give nothing.
double Tsy_DcmSearch::pinFloor(int pin, double wantedMhz) const
{
    if (pin == CLKDV) {
        Divider d;
        double e = 0.0;
        return BestDivider(wantedMhz, d, e) ? e : 1e300;
    }
    if (pin == CLKFX || pin == CLKFX180) {
        Synth fx;
        double e = 0.0;
        // Taken alone, since sharing the synthesizer with more targets can only raise the worst
        // error.
        return BestSynth({wantedMhz}, fx, e) ? e : 1e300;
    }
    return std::fabs(PM::ErrorPpm(pin == CLK2X || pin == CLK2X180 ? 2.0 * fin_ : fin_, wantedMhz));
}

void Tsy_DcmSearch::enumerate(const std::vector<Tsy_WantedClock>& wanted, size_t i, unsigned used,
                              std::vector<int>& pins, const Pruning& pruning, Assignment& best, bool& found) const
{
    if (i == wanted.size()) {
        Assignment a;
        // The smaller synthesizer ratio breaks a tie: the fewer taps it
        // steps through, the less it jitters.
        if (evaluate(wanted, pins, a) && pruning.bar.Passes(a.worstPpm) &&
            (!found || PM::BetterCandidate(a.worstPpm, a.synth.m, 0, best.worstPpm, best.synth.m, 0))) {
            best = a;
            found = true;
        }
        return;
    }
    // No pin gives another duty cycle, so this branch has no assignment.
    if (!halfDuty(wanted[i].duty))
        return;
    const double phase = PM::NormalPhase(wanted[i].phase);
    for (int pin = 0; pin < PinCount; ++pin) {
        // used carries the reserved pins as well as those taken for earlier clocks, so a pin
        // serves at most one clock.
        if ((used & (1u << pin)) || !PM::SamePhase(phase, kPinPhases[pin]) || !Usable(pin))
            continue;
        // No assignment of the other clocks brings this one nearer.
        const double floor = pruning.floors[i * PinCount + static_cast<size_t>(pin)];
        // Also cut when the floor exceeds the best found by more than kExactPpm, since the whole
        // assignment's worst error cannot fall below it.
        if (!pruning.bar.Passes(floor) || (found && floor > best.worstPpm + PM::kExactPpm))
            continue;
        // Overwritten by each try; entries after i are read only once the leaf has filled them.
        pins[i] = pin;
        enumerate(wanted, i + 1, used | (1u << pin), pins, pruning, best, found);
    }
}

std::vector<const Tsy_DcmLimits*> Tsy_DcmSearch::Modes(const Tsy_PlanLimits& limits)
{
    std::vector<const Tsy_DcmLimits*> modes = {&limits.dcm};
    if (limits.dcmMaxRange.present)
        modes.push_back(&limits.dcmMaxRange);
    return modes;
}

void Tsy_DcmSearch::AddMode(Tsy_Plan& plan, const Tsy_PlanLimits& limits, const Tsy_DcmLimits& mode,
                            const std::string& target)
{
    // Compared by address, so only the limits object held as dcmMaxRange gets the setting; the
    // default mode needs none.
    if (&mode != &limits.dcmMaxRange)
        return;
    PM::AddSet(plan, target + ".DCM_PERFORMANCE_MODE=MAX_RANGE");
    plan.summary.push_back({target + " performance mode", "MAX_RANGE"});
}

const char* const Tsy_DcmSearch::kNoPlacement =
    "no way to give every output its own DCM output of the phase and duty cycle asked";

namespace {

// The same phase and duty walk as enumerate without frequencies, backtracking until one set of
// distinct pins fits every clock.
bool placeFrom(const std::vector<Tsy_WantedClock>& wanted, size_t i, unsigned used)
{
    if (i == wanted.size())
        return true;
    if (!halfDuty(wanted[i].duty))
        return false;
    const double phase = PM::NormalPhase(wanted[i].phase);
    for (int pin = 0; pin < Dcm::PinCount; ++pin)
        if (!(used & (1u << pin)) && PM::SamePhase(phase, kPinPhases[pin]) &&
            placeFrom(wanted, i + 1, used | (1u << pin)))
            return true;
    return false;
}

} // namespace

bool Tsy_DcmSearch::Placeable(const std::vector<Tsy_WantedClock>& wanted)
{
    // More than nine clocks can never fit, and the check keeps the recursion within the nine pin
    // bits.
    return wanted.size() <= static_cast<size_t>(PinCount) && placeFrom(wanted, 0, 0);
}

bool Tsy_DcmSearch::Best(const std::vector<Tsy_WantedClock>& wanted, Assignment& out, std::string& why,
                         unsigned reserved, const PM::Bar& bar) const
{
    why = InputProblem();
    if (!why.empty())
        return false;
    if (wanted.size() > static_cast<size_t>(PinCount)) {
        why = "more outputs than one DCM has (9)";
        return false;
    }
    // Every floor starts at 1e300, which stays for unusable pins.
    Pruning pruning{bar, std::vector<double>(wanted.size() * PinCount, 1e300)};
    for (size_t i = 0; i < wanted.size(); ++i)
        for (int pin = 0; pin < PinCount; ++pin) {
            double& floor = pruning.floors[i * PinCount + static_cast<size_t>(pin)];
            // Each pin of a pair runs at its partner's frequency.
            if (pin == CLK2X180 || pin == CLKFX180 || pin == CLK90 || pin == CLK180 || pin == CLK270)
                floor = pruning.floors[i * PinCount + static_cast<size_t>(pin == CLK2X180 ? CLK2X
                                                                           : pin == CLKFX180 ? CLKFX
                                                                                             : CLK0)];
            else if (Usable(pin))
                floor = pinFloor(pin, wanted[i].mhz);
        }
    std::vector<int> pins(wanted.size(), -1);
    bool found = false;
    // Starts with the reserved pins marked used and writes the best assignment straight into out.
    enumerate(wanted, 0, reserved, pins, pruning, out, found);
    if (!found)
        why = kNoPlacement;
    return found;
}

void Tsy_DcmSearch::AddToPlan(Tsy_Plan& plan, const Tsy_DcmLimits& limits, const std::string& target, const Dcm::Assignment& a,
            const std::vector<Tsy_WantedClock>& wanted, const std::vector<size_t>& order, bool dllRuns)
{
    for (size_t i = 0; i < wanted.size(); ++i) {
        // order gives each wanted clock's slot in plan.clocks, which must already hold that index.
        Tsy_PlannedClock& c = plan.clocks[order[i]];
        c = Tsy_PlannedClock{wanted[i].name, wanted[i].mhz, a.mhz[i], PM::ErrorPpm(a.mhz[i], wanted[i].mhz),
                             Dcm::PinPhase(a.pins[i]), 0.5, target, Dcm::PinName(a.pins[i]), 0};
        PM::AddPin(plan, target, c.pin, true);
        PM::NamePort(plan, target, c.pin, c.name);
    }
    if (!usesDll(a) && !dllRuns) {
        // Only the synthesizer runs: no feedback, and CLK0 is not needed.
        PM::AddSet(plan, target + ".FB_SOURCE=NONE");
        PM::AddPin(plan, target, "CLK0", false);
    }
    if (a.divide > 0.0) {
        PM::AddSet(plan, target + ".CLKDV_DIVIDE=" + divideText(limits, a.divide));
        plan.summary.push_back({target + " CLKDV_DIVIDE", divideText(limits, a.divide)});
    }
    // m above 0 marks a synthesizer in use, as evaluate leaves a default Synth when no clock is on
    // CLKFX.
    if (a.synth.m > 0) {
        PM::AddSet(plan, target + ".JITTER_INPUT_TYPE=M_AND_D_STR");
        PM::AddSet(plan, target + ".M_VALUE=" + std::to_string(a.synth.m));
        PM::AddSet(plan, target + ".D_VALUE=" + std::to_string(a.synth.d));
        plan.summary.push_back({target + " CLKFX M/D", std::to_string(a.synth.m) + "/" + std::to_string(a.synth.d)});
    }
}

