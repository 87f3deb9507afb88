#pragma once
// One DCM fed at a given frequency: which of its nine outputs can run, what
// each can make (CLKDV through its divisor list, CLKFX through every M and D
// of the synthesizer), and the best assignment of wanted clocks to its pins.

#include "planner/Tsy_PlanLimits.h"
#include "planner/Tsy_PlanMath.h"
#include "planner/Tsy_PlanTypes.h"

#include <string>
#include <vector>

class Tsy_DcmSearch {
public:
    enum Pin { CLK0, CLK90, CLK180, CLK270, CLK2X, CLK2X180, CLKDV, CLKFX, CLKFX180, PinCount };

    struct Synth {
        double mhz = 0.0;
        int m = 0, d = 0;
    };
    struct Divider {
        double mhz = 0.0;
        double divide = 0.0;
    };
    struct Assignment {
        std::vector<int> pins; // per wanted clock
        std::vector<double> mhz;
        double divide = 0.0; // CLKDV_DIVIDE in use, 0 when CLKDV is not
        Synth synth;         // m == 0 when CLKFX is not in use
        double worstPpm = 0.0;
    };

    Tsy_DcmSearch(const Tsy_DcmLimits& limits, double finMhz);

    static const char* PinName(int pin);
    static double PinPhase(int pin);
    static bool IsDll(int pin) { return pin <= CLKDV; }

    // Empty when the input lies in a range of the DLL or of the synthesizer,
    // else why the DCM cannot take it.
    std::string InputProblem() const;
    // What the synthesizer can make from this input, by rising frequency,
    // each frequency once with its smallest M.
    const std::vector<Synth>& Synths() const;
    const std::vector<Divider>& Dividers() const { return dividers_; }
    double InputMhz() const { return fin_; }
    // Whether the pin can run at all for this input.
    bool Usable(int pin) const;

    // The least worst error over every way to put the wanted clocks on
    // distinct pins of matching phase; false with the reason when there is
    // none.
    // reserved: pins (bit per Pin) that serve something else; bar: what an
    // assignment must pass to be worth keeping.
    bool Best(const std::vector<Tsy_WantedClock>& wanted, Assignment& out, std::string& why,
              unsigned reserved = 0, const Tsy_PlanMath::Bar& bar = {}) const;

    // The performance modes a DCM of the part may run in, the default
    // first, so that a setting both allow keeps the default.
    static std::vector<const Tsy_DcmLimits*> Modes(const Tsy_PlanLimits& limits);
    // The setting that puts the target's DCM in the mode, where it is not
    // the default.
    static void AddMode(Tsy_Plan& plan, const Tsy_PlanLimits& limits, const Tsy_DcmLimits& mode,
                        const std::string& target);

    // Whether the clocks can each have a pin of their phase and duty cycle
    // on one DCM at all, whatever its input: the pins their frequencies
    // allow are a subset of these.
    static bool Placeable(const std::vector<Tsy_WantedClock>& wanted);
    static const char* const kNoPlacement;

    // The synthesizer setting nearest to every frequency of the list at once.
    bool BestSynth(const std::vector<double>& targets, Synth& out, double& worstPpm) const;
    bool BestDivider(double target, Divider& out, double& errorPpm) const;

    // The clocks (at the places order gives) and the settings of this DCM
    // in a plan. dllRuns: its DLL runs whatever its own outputs are (a DCM
    // of a cascade).
    static void AddToPlan(Tsy_Plan& plan, const Tsy_DcmLimits& limits, const std::string& target,
                          const Assignment& a, const std::vector<Tsy_WantedClock>& wanted,
                          const std::vector<size_t>& order, bool dllRuns);

private:
    struct Ratio {
        double value;
        int m, d;
    };
    static const std::vector<Ratio>& ratios(const Tsy_DcmLimits& limits);
    static double worstOf(double mhz, const std::vector<double>& targets);
    // What the enumeration carries: the bar from outside, and per clock and
    // pin the least error the pin can give the clock (the synthesizer's as
    // if it served that clock alone), to give up a branch early.
    struct Pruning {
        Tsy_PlanMath::Bar bar;
        std::vector<double> floors; // [clock * PinCount + pin]
    };
    void enumerate(const std::vector<Tsy_WantedClock>& wanted, size_t i, unsigned used, std::vector<int>& pins,
                   const Pruning& pruning, Assignment& best, bool& found) const;
    double pinFloor(int pin, double wantedMhz) const;
    bool evaluate(const std::vector<Tsy_WantedClock>& wanted, const std::vector<int>& pins, Assignment& out) const;
    void findSynths();
    Synth synthAt(const std::vector<Ratio>& table, size_t k) const;

    const Tsy_DcmLimits& limits_;
    double fin_;
    int dllMode_ = 0, dfsMode_ = 0; // bit 1 low, bit 2 high frequency
    // The synthesizer's settings are runs of the ratio table, by rising
    // value; listed only when asked for, as most DCMs built never are.
    std::vector<std::pair<size_t, size_t>> fxRuns_;
    size_t fxCount_ = 0;
    mutable std::vector<Synth> synths_;
    mutable bool synthsListed_ = false;
    std::vector<Divider> dividers_;
};
