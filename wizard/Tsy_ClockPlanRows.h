#pragma once
// What the parts of the clock table share: reading a block's figures and
// making the row of one output pin. Each kind of clock block makes its rows
// in a file of its own; Tsy_ClockPlan relates them to the input ports and to
// the ports they reach.

#include "wizard/Tsy_ClockPlan.h"

class Tsy_AttrHolder;
class Tsy_Pin;

namespace Tsy_ClockPlanRows {

// The attribute as a finite number; 0 when it holds none.
double Number(const Tsy_AttrHolder& b, const StringBase& attr);
bool IsType(const Tsy_Block& b, const char* prefix);
double PeriodOf(double mhz);
// A delay folded into one period; a clock without a period keeps 0.
double Wrapped(double delay, double period);
// The frequency a typed input entry gives, in MHz or as a period in ns; 0
// when it holds no usable number.
double TypedMhz(const Tsy_Block& b, const char* valueAttr, const char* unitsAttr);
// "<pin>_OUT", with "U<n>_" before it for a numbered instance.
StringBase DefaultPort(const Tsy_Block& b, const Tsy_Pin& pin);
// The row of one output pin before it is traced: its figures and the
// relation to the block's input port.
Tsy_ClockPlanRow PinRow(const Tsy_Block& b, const Tsy_Pin& pin, double mhz, double phaseDegrees);
// The ratio mul/div in lowest terms; unknown (0/0) unless both are positive.
void SetRatio(Tsy_ClockPlanRow& row, long mul, long div);
const Tsy_ClockPlanRow* FindRow(const std::vector<Tsy_ClockPlanRow>& rows, const StringBase& block,
                                const StringBase& pin);

// The frequency at the DCM's input port, before any input divider.
double DcmPortMhz(const Tsy_Block& dcm);

// Whether the PLL takes CLKIN2 alone.
bool UsesClkin2Only(const Tsy_Block& pll);
// The frequency the PLL General Setup page shows for one of its inputs.
double PllInputMhz(const Tsy_Block& pll, bool second);
// The PLL's active CLKOUTn and CLKOUTDCMn outputs.
std::vector<Tsy_ClockPlanRow> PllRows(const Tsy_Block& pll);

// The DCM a PMCD hangs on: the first DCM of the design.
const Tsy_Block* PmcdDcm(const Tsy_WizData& data);
// The PMCD's active outputs, following the rows of the DCM outputs they divide.
std::vector<Tsy_ClockPlanRow> PmcdRows(const Tsy_Block& pmcd, const Tsy_Block* dcm,
                                       const std::vector<Tsy_ClockPlanRow>& dcmRows);

} // namespace Tsy_ClockPlanRows
