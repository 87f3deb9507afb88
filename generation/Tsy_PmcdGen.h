#pragma once
// The PMCD part of a DCM design: in PMCD designs the DCM's clocks feed one
// PMCD or two, whose outputs carry the buffers, and both PMCDs are released
// together when the DCM locks.
//
// Generation reads the PMCD configuration the PMCD page stored on the PMCD
// blocks: the DCM output on each input, the outputs in use, the output that
// carries the feedback clock, and the buffer records of the Clock Buffers
// page on the outputs.

#include "generation/Tsy_PmcdBufferGen.h"

#include <vector>

class Tsy_Block;
class Tsy_BufferGen;
class Tsy_WizData;
class Tsy_DcmGen;
struct Tsy_GenContext;

class Tsy_PmcdGen {
public:
    Tsy_PmcdGen(Tsy_GenContext& context, Tsy_BufferGen& buffers, Tsy_DcmGen& dcm);

    // Whether the DCM's TESY_ONLY_PMCD asks for a PMCD.
    static bool IsUsedBy(const Tsy_Block* dcm);
    // Takes every PMCD out of the design: a design without a PMCD has none,
    // whatever an earlier configuration left active.
    static void RetirePmcds(Tsy_WizData& data);
    // In place of the DCM's output buffers and feedback: the PMCDs on the
    // DCM's clocks, the buffers of their outputs, the feedback loop, and
    // local routing for the DCM's clocks.
    void OutputPath(Tsy_Block* dcm1, int k);
    // The PMCDs' reset follows the DCM's; their release is held low for a
    // single PMCD, the DCM's LOCKED for two.
    void Connections(Tsy_Block* dcm1, int k);

private:
    bool FindPmcds(Tsy_Block* dcm1);
    bool WireInputs(Tsy_Block* dcm1, Tsy_Block* pmcd);
    void CloseFeedback(Tsy_Block* dcm1, int k);
    void ExternalFeedback(Tsy_Block* dcm1);

    Tsy_GenContext& ctx_;
    Tsy_BufferGen& buffers_;
    Tsy_DcmGen& dcm_;
    Tsy_PmcdBufferGen pmcdBuffers_;
    std::vector<Tsy_Block*> pmcds_;
};
