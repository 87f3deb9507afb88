#pragma once
// The planner's side of the host's consultation: questions and answers as
// JSON text, so the host carries them without knowing what they mean.
//
//   {"query": "plan", "input_mhz": 100, "tolerance_ppm": 1000, "use": "auto",
//    "outputs": [{"name": "sys", "mhz": 150, "phase": 0, "duty": 0.5}, ...]}
//     -> {"plans": [...], "problems": [...]} (docs/clock-plan.schema.json)
//   {"query": "figures", "clocks": [{"block": "pll", "pin": "CLKOUT0"}, ...]}
//     -> {"jitter": ["0.123 ns", "", ...]}: the jitter the pages stored for
//        each clock of the design just run ("" where they estimate none).

#include "planner/Tsy_PlanTypes.h"

#include <string>

class Tsy_DCMwiz;

// False when the question is no planner question or is malformed; answer
// then holds the reason.
bool Tsy_AnswerPlanQuery(Tsy_DCMwiz& wizard, const std::string& question, std::string& answer);

// The answer as the plan query gives it.
std::string Tsy_PlanAnswerJson(const Tsy_PlanAnswer& answer, double tolerancePpm);
