#pragma once
// The one clock that crosses between the DCM and the PLL of the two
// conversion designs. With a DCM before the PLL, the PLL's CLKIN1 runs at
// the DCM output it filters; with the PLL before the DCM, the DCM's input
// runs at the PLL output that drives it. Both are worked out here from what
// the earlier pages stored on the blocks, so that a page shown in the window
// and the same page in a batch run take the same frequency.

#include "port/StringBase.h"

class Tsy_Block;

namespace Tsy_ConversionClock {

// An output of a DCM in MHz, from the period at its input (CLKIN_PERIOD,
// after any input divider), CLKDV_DIVIDE and the synthesizer's
// CLKFX_MULTIPLY / CLKFX_DIVIDE; 0 when it cannot be known.
double DcmOutputMhz(const Tsy_Block& dcm, const StringBase& output);
// An output of a PLL in MHz: CLKIN1 x M / D over the divider of the output's
// counter (CLKOUTn and CLKOUTDCMn share CLKOUTn's); 0 when it cannot be known.
double PllOutputMhz(const Tsy_Block& pll, const StringBase& output);

// DCM before the PLL: what reaches the PLL's CLKIN1, the DCM output named by
// TSY_DCM2PLL_CLKOUT.
double PllInputMhz(const Tsy_Block& dcm);
// PLL before the DCM: what reaches the DCM's CLKIN, the PLL output named by
// the DCM's TSY_PLL2DCM_CLKOUT.
double DcmInputMhz(const Tsy_Block& dcm, const Tsy_Block& pll);

// A frequency as a page shows it in an entry field: MHz, or the period in ns,
// "%3.3f"; empty for a frequency that is not known.
StringBase EntryText(double mhz, bool periodInNs);

} // namespace Tsy_ConversionClock
