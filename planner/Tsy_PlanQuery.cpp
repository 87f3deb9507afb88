/*
 * Answers the host's JSON questions. Tsy_AnswerPlanQuery parses the text, sends "figures" to
 * storedJitter once per clock, and sends "plan" through readRequest, a planner built on cached
 * limits, and Tsy_PlanAnswerJson. Bad JSON or a malformed request returns false with the reason in
 * answer, because parsing runs with exceptions off. The limits cache is a process-wide map under a
 * mutex, keyed by part name and wizard type.
 */
#include "planner/Tsy_PlanQuery.h"

#include "planner/Tsy_ClockPlanner.h"
#include "wizard/Tsy_DCMwiz.h"
#include "wizard/Tsy_Vocabulary.h"

#include "db/Tsy_WizData.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <mutex>

using json = nlohmann::json;

namespace {

// A number of the question, or the fallback; never a value that is not
// finite.
double number(const json& j, const char* key, double fallback)
{
    // A missing key, a non-number value (even a string of digits), NaN and infinity all give the
    // fallback.
    auto it = j.find(key);
    if (it == j.end() || !it->is_number())
        return fallback;
    double v = it->get<double>();
    return std::isfinite(v) ? v : fallback;
}

bool readRequest(const json& q, Tsy_PlanRequest& r, std::string& why)
{
    r.inMhz = number(q, "input_mhz", 0.0);
    r.tolerancePpm = number(q, "tolerance_ppm", 1000.0);
    // A use that is not a string keeps the default "auto"; any other string fails the check below.
    if (q.contains("use") && q["use"].is_string())
        r.use = q["use"].get<std::string>();
    if (r.use != "auto" && r.use != "dcm" && r.use != "pll") {
        why = "use must be auto, dcm or pll";
        return false;
    }
    if (!q.contains("outputs") || !q["outputs"].is_array()) {
        why = "no outputs";
        return false;
    }
    // An empty outputs array passes. The first output without a string name fails the whole
    // request, leaving the outputs read so far in r. Missing numbers default to 0 MHz, phase 0 and
    // duty 0.5.
    for (const auto& o : q["outputs"]) {
        if (!o.is_object() || !o.contains("name") || !o["name"].is_string()) {
            why = "an output without a name";
            return false;
        }
        r.outputs.push_back({o["name"].get<std::string>(), number(o, "mhz", 0.0), number(o, "phase", 0.0),
                             number(o, "duty", 0.5)});
    }
    return true;
}

json planJson(const Tsy_Plan& p, double tolerancePpm)
{
    json clocks = json::array();
    for (const auto& c : p.clocks)
        clocks.push_back({{"name", c.name}, {"wanted_mhz", c.wantedMhz}, {"mhz", c.mhz}, {"error_ppm", c.errorPpm},
                          {"within_tolerance", std::fabs(c.errorPpm) <= tolerancePpm}, {"phase", c.phase},
                          {"duty", c.duty}, {"block", c.block}, {"pin", c.pin}, {"divide", c.divide}});
    json settings = json::array(), pins = json::array(), summary = json::array();
    for (const auto& s : p.settings)
        (s.pin ? pins : settings).push_back(s.text);
    for (const auto& s : p.summary)
        summary.push_back({{"name", s.first}, {"value", s.second}});
    // The plan's flag compares worstPpm directly, with no fabs.
    return {{"arrangement", p.arrangement}, {"wizard", p.wizard},        {"blocks", p.blocks},
            {"worst_ppm", p.worstPpm},     {"within_tolerance", p.worstPpm <= tolerancePpm},
            {"clocks", clocks},            {"summary", summary},         {"sets", settings},
            {"pins", pins}};
}

std::string storedJitter(Tsy_DCMwiz& wizard, const std::string& target, const std::string& pin)
{
    StringBase reason;
    // A target that does not resolve gives "", the same as a clock with no stored figure.
    const Tsy_Block* block = wizard.ResolveTarget(target, reason);
    if (!block)
        return std::string();
    // rfind(prefix, 0) == 0 is a prefix test. A CLKOUT pin reads the per-output estimate attribute
    // named after the pin.
    if (pin.rfind("CLKOUT", 0) == 0)
        return block->GetAttributeValue(StringBase::Printf(Tsy_Attr::TSY_PLL_EST_JITTER_OUTPUT, pin.c_str())).str();
    if (pin.rfind("CLKFX", 0) == 0) {
        // The synthesizer page stores the figures of the model of its family.
        StringBase pk2pk = block->GetAttributeValue(Tsy_Attr::JITTER_PK2PK);
        if (pk2pk.IsEmpty())
            pk2pk = block->GetAttributeValue(Tsy_Attr::TESY_ONLY_JITTER_PK2PK_NONOISE);
        return pk2pk.IsEmpty() ? std::string() : pk2pk.str() + " ns";
    }
    return std::string();
}

json figures(Tsy_DCMwiz& wizard, const json& q)
{
    json jitter = json::array();
    if (q.contains("clocks") && q["clocks"].is_array())
        for (const auto& c : q["clocks"]) {
            // value() gives null for a missing key, so a missing or non-string block or pin yields
            // "" in that slot, keeping the jitter array in step with clocks.
            const bool ok = c.is_object() && c.value("block", json()).is_string() && c.value("pin", json()).is_string();
            jitter.push_back(ok ? storedJitter(wizard, c["block"].get<std::string>(), c["pin"].get<std::string>())
                                : std::string());
        }
    return {{"jitter", jitter}};
}

// Reading the limits walks the speed data and the primitive definitions,
// tens of milliseconds; they change only with the part, while the start
// dialog asks again on every keystroke. A part whose limits could not be
// read is read again next time rather than remembered empty.
Tsy_PlanLimits limitsOf(Tsy_DCMwiz& wizard)
{
    static std::mutex lock;
    static std::map<std::string, Tsy_PlanLimits> byPart;
    // The wizard type is part of the key, so the different wizard types of one part are cached
    // apart.
    const std::string key = wizard.GetPartName().str() + "/" + std::to_string(wizard.GetWizTypeInt());
    {
        std::lock_guard<std::mutex> hold(lock);
        const auto known = byPart.find(key);
        // The lock is released while the limits are read, so two callers may both read one part;
        // emplace keeps the first entry stored. Callers always get a copy.
        if (known != byPart.end())
            return known->second;
    }
    Tsy_PlanLimits limits = Tsy_ReadPlanLimits(wizard);
    if (limits.dcm.present || limits.pll.present) {
        std::lock_guard<std::mutex> hold(lock);
        byPart.emplace(key, limits);
    }
    return limits;
}

} // namespace

std::string Tsy_PlanAnswerJson(const Tsy_PlanAnswer& answer, double tolerancePpm)
{
    json plans = json::array(), problems = json::array();
    for (const auto& p : answer.plans)
        plans.push_back(planJson(p, tolerancePpm));
    for (const auto& p : answer.problems)
        problems.push_back({{"output", p.output}, {"text", p.text}});
    return json{{"plans", plans}, {"problems", problems}}.dump();
}

bool Tsy_AnswerPlanQuery(Tsy_DCMwiz& wizard, const std::string& question, std::string& answer)
{
    // The false argument makes bad JSON return a discarded value instead of throwing.
    const json q = json::parse(question, nullptr, false);
    if (q.is_discarded() || !q.is_object() || !q.contains("query") || !q["query"].is_string()) {
        answer = "not a planner question";
        return false;
    }
    const std::string kind = q["query"].get<std::string>();
    if (kind == "figures") {
        answer = figures(wizard, q).dump();
        return true;
    }
    if (kind != "plan") {
        answer = "unknown question '" + kind + "'";
        return false;
    }
    Tsy_PlanRequest request;
    // readRequest writes its reason straight into answer.
    if (!readRequest(q, request, answer))
        return false;
    // A planner is built for each question from a copy of the cached limits.
    const Tsy_ClockPlanner planner(limitsOf(wizard));
    answer = Tsy_PlanAnswerJson(planner.Plan(request), request.tolerancePpm);
    return true;
}
