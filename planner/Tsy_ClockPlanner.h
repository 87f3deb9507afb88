#pragma once
// The clock planner: for the frequencies a designer wants from one input
// clock, an exhaustive search over the legal settings of every arrangement
// of clock blocks the wizard can build for the part. Each arrangement gets
// its best plan (least worst error, then lower jitter, then lower VCO
// stress); the plans are ranked with those within tolerance first, fewest
// blocks first, then least worst error. Where nothing can make an output,
// the answer says why and what comes nearest.
//
// The search stays within the limits the pages check (Tsy_PlanLimits); the
// pages still have the last word, since every plan is run through them
// before it is written.

#include "planner/Tsy_PlanLimits.h"
#include "planner/Tsy_PlanTypes.h"

#include <memory>

class Tsy_ClockPlanner {
public:
    explicit Tsy_ClockPlanner(const Tsy_PlanLimits& limits) : limits_(limits) {}

    Tsy_PlanAnswer Plan(const Tsy_PlanRequest& request) const;

    // One arrangement each; false with the reason when it cannot make every
    // output at all.
    bool PlanOneDcm(const Tsy_PlanRequest& request, Tsy_Plan& plan, std::string& why) const;
    bool PlanOnePll(const Tsy_PlanRequest& request, Tsy_Plan& plan, std::string& why) const;
    bool PlanCascadedDcms(const Tsy_PlanRequest& request, Tsy_Plan& plan, std::string& why) const;
    bool PlanDcmToPll(const Tsy_PlanRequest& request, Tsy_Plan& plan, std::string& why) const;
    bool PlanPllToDcm(const Tsy_PlanRequest& request, Tsy_Plan& plan, std::string& why) const;

    // Whether a ranks before b for this tolerance.
    static bool Before(const Tsy_Plan& a, const Tsy_Plan& b, double tolerancePpm);
    static double ErrorPpm(double achieved, double wanted);

    const Tsy_PlanLimits& Limits() const { return limits_; }

private:
    void explain(const Tsy_PlanRequest& request, Tsy_PlanAnswer& answer) const;

    Tsy_PlanLimits limits_;
    // The clocks a PLL passes on to a DCM depend on the input alone, while
    // the explanations plan the same input again and again: kept for the
    // last input.
    struct PllLinks;
    mutable std::shared_ptr<PllLinks> pllLinks_;
    // The explanation plans parts of the request; those plans explain nothing.
    mutable bool explaining_ = false;
};
