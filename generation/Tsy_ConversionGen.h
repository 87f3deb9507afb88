#pragma once
// What joins a DCM and a PLL into one design: the clock one block passes to
// the other, and the resets that keep the second block still until the first
// one's clock can be trusted. The blocks' own steps (input clock, feedback,
// buffers, remaining pins) stay with the DCM and PLL generators.

#include "port/StringBase.h"

class Tsy_Block;
class Tsy_Pin;
struct Tsy_GenContext;

class Tsy_ConversionGen {
public:
    explicit Tsy_ConversionGen(Tsy_GenContext& context);

    // DCM-to-PLL: the DCM output named by TSY_DCM2PLL_CLKOUT drives the PLL's
    // CLKIN1. CLK0 shares the net its feedback buffer reads, "CLK0_BUF".
    void DcmToPll(Tsy_Block* dcm, Tsy_Block* pll);
    // DCM-to-PLL: the PLL is held in reset while the DCM has not locked.
    void DcmLockToPllReset(Tsy_Block* dcm, Tsy_Block* pll);
    // PLL-to-DCM: the CLKOUTDCM output named by TSY_PLL2DCM_CLKOUT drives the
    // DCM's CLKIN.
    void PllToDcm(Tsy_Block* dcm, Tsy_Block* pll);
    // PLL-to-DCM: the designer's reset (the port RST_IN) resets the PLL, and
    // the DCM as well, which also stays in reset while the PLL has not
    // locked.
    void PllLockReset(Tsy_Block* dcm, Tsy_Block* pll);

private:
    // The output of block "from" that the conversion page recorded on the
    // DCM, made active; null (reported) when the value names none of the
    // outputs the page offers.
    Tsy_Pin* ChosenOutput(Tsy_Block* dcm, Tsy_Block* from, const char* attribute, const char* const* offered,
                          const char* page);
    // An inverter "INV_INST" from one net to a new one; returns the new net.
    StringBase Inverter(const StringBase& in, const StringBase& out);
    // The PLL's lock, inverted and delayed by one input clock; empty when
    // the PLL has no lock or no input clock to time it with.
    StringBase DelayedLossOfLock(Tsy_Block* pll);

    Tsy_GenContext& ctx_;
};
