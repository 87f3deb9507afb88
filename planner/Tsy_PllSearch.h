#pragma once
// One PLL fed at a given frequency: every M and D whose VCO lies in range,
// and for each wanted clock the output counter whose divide value comes
// nearest while offering the phase and duty cycle asked.

#include "planner/Tsy_PlanLimits.h"
#include "planner/Tsy_PlanMath.h"
#include "planner/Tsy_PlanTypes.h"

#include <string>
#include <vector>

class Tsy_PllSearch {
public:
    static constexpr int kCounters = 6;

    struct Output {
        int divide = 0;
        double mhz = 0.0;
        double phase = 0.0; // as the counter's list holds it
        double duty = 0.5;
        float jitterNs = 0.0f; // 0 when the model gives none
    };
    struct Setting {
        int m = 0, d = 0;
        double vco = 0.0;
        std::vector<Output> outputs; // per wanted clock
        double worstPpm = 0.0;
        double jitterNs = 0.0; // the worst of the outputs
        double stress = 0.0;
    };

    Tsy_PllSearch(const Tsy_PllLimits& limits, double finMhz);

    // Empty when a PLL can take the input, else why not.
    std::string InputProblem() const;
    // The best setting that passes the bar; false with the reason when
    // none does.
    bool Best(const std::vector<Tsy_WantedClock>& wanted, Setting& out, std::string& why,
              Tsy_PlanMath::Bar bar = {}) const;
    // The divide values whose lists hold the phase and duty cycle, by
    // rising value; the phase as the list spells it for each. They depend
    // on the part alone, not on the input.
    struct Choice {
        int divide;
        double phase;
    };
    using ChoiceLists = std::vector<std::vector<Choice>>;
    std::vector<Choice> Choices(const Tsy_WantedClock& wanted) const;
    // Choices of every wanted clock; false with the reason when one has none.
    bool ChoicesOf(const std::vector<Tsy_WantedClock>& wanted, ChoiceLists& out, std::string& why) const;
    bool Best(const std::vector<Tsy_WantedClock>& wanted, const ChoiceLists& choices, Setting& out,
              std::string& why, Tsy_PlanMath::Bar bar = {}) const;
    // The least error the clock can have when nothing else is asked of the
    // PLL: never more than its error among other clocks, so the largest of
    // these bounds from below what any setting makes of them all.
    double LeastPpmAlone(const std::vector<Choice>& choices, double wantedMhz) const;

    // M, D, the counters and the outputs' ports of the PLL in a plan, the
    // wanted clocks on CLKOUT0 onwards.
    static void AddToPlan(Tsy_Plan& plan, const Setting& s, const std::vector<Tsy_WantedClock>& wanted);

private:
    bool bestOutput(const std::vector<Choice>& choices, double vco, double wantedMhz, Output& out) const;
    bool tryLoop(const std::vector<Tsy_WantedClock>& wanted, const ChoiceLists& choices, int m, int d,
                 const Tsy_PlanMath::Bar& bar, std::vector<size_t>& order, Setting& out) const;
    void estimateJitter(Setting& s) const;
    int firstM(int d) const;
    int lastM(int d) const;
    int lastToSkip(const std::vector<Choice>& choices, double wantedMhz, const Tsy_PlanMath::Bar& bar, int m,
                   int d) const;

    const Tsy_PllLimits& limits_;
    double fin_;
};
