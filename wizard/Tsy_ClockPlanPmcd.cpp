// The rows of a PMCD's outputs.

#include "wizard/Tsy_ClockPlanRows.h"

#include "db/Tsy_WizData.h"
#include "wizard/Tsy_Vocabulary.h"

using namespace Tsy_ClockPlanRows;

namespace {

// The divided outputs of a PMCD: the input they follow and its divider.
struct PmcdShape {
    const char* pin;
    const char* input;
    long divide;
};

// Only CLKA has divided copies; each entry names the PMCD attribute that holds which DCM pin feeds
// it.
const PmcdShape kPmcdOutputs[] = {
    {"CLKA1", Tsy_Attr::TESY_ONLY_PMCD_CLKA, 1}, {"CLKA1D2", Tsy_Attr::TESY_ONLY_PMCD_CLKA, 2},
    {"CLKA1D4", Tsy_Attr::TESY_ONLY_PMCD_CLKA, 4}, {"CLKA1D8", Tsy_Attr::TESY_ONLY_PMCD_CLKA, 8},
    {"CLKB1", Tsy_Attr::TESY_ONLY_PMCD_CLKB, 1}, {"CLKC1", Tsy_Attr::TESY_ONLY_PMCD_CLKC, 1},
    {"CLKD1", Tsy_Attr::TESY_ONLY_PMCD_CLKD, 1},
};

} // namespace

// Returns the first active block whose type starts with DCM (case-insensitive), in block order, or
// null when there is none.
const Tsy_Block* Tsy_ClockPlanRows::PmcdDcm(const Tsy_WizData& data)
{
    for (const auto& b : data.Blocks())
        if (b->active && IsType(*b, "DCM"))
            return b.get();
    return nullptr;
}

std::vector<Tsy_ClockPlanRow> Tsy_ClockPlanRows::PmcdRows(const Tsy_Block& pmcd, const Tsy_Block* dcm,
                                                          const std::vector<Tsy_ClockPlanRow>& dcmRows)
{
    std::vector<Tsy_ClockPlanRow> rows;
    for (const PmcdShape& s : kPmcdOutputs) {
        const Tsy_Pin* pin = pmcd.GetNamedPin(s.pin);
        if (!pin || !pin->IsActive())
            continue;
        // The input row is looked up by the DCM's name and the DCM pin named in the attribute.
        // With no DCM or no matching row the output's frequency stays 0.
        const Tsy_ClockPlanRow* in =
            dcm ? FindRow(dcmRows, dcm->GetName(), pmcd.GetAttributeValue(s.input)) : nullptr;
        // The divided outputs rise with their input.
        Tsy_ClockPlanRow row = PinRow(pmcd, *pin, in ? in->frequencyMhz / double(s.divide) : 0.0, 0.0);
        // The ratio is 1/divide whether or not the input was found; for example, CLKA1D4 on a 400
        // MHz input gives 100 MHz and 1/4.
        SetRatio(row, 1, s.divide);
        rows.push_back(row);
    }
    return rows;
}
