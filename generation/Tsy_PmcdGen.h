#pragma once
// The PMCD part of a DCM design: in PMCD designs the DCM's clocks feed one
// PMCD or two, whose outputs carry the buffers, and both PMCDs are released
// together when the DCM locks.
//
// Generation reads the PMCD configuration from the design database alone. It
// does not build the buffers of the PMCD outputs yet, so a design that uses
// a PMCD does not finish; what generation builds around the PMCD is already
// there.

class Tsy_Block;
class Tsy_BufferGen;
class Tsy_DcmGen;
struct Tsy_GenContext;

class Tsy_PmcdGen {
public:
    Tsy_PmcdGen(Tsy_GenContext& context, Tsy_BufferGen& buffers, Tsy_DcmGen& dcm);

    // Whether the DCM's TESY_ONLY_PMCD asks for a PMCD.
    static bool IsUsedBy(const Tsy_Block* dcm);
    // In place of the DCM's output buffers: the DCM side of the PMCDs.
    void OutputPath(Tsy_Block* dcm1, int k);
    // The PMCDs' release: held low for a single PMCD, the DCM's LOCKED for
    // two.
    void Connections(Tsy_Block* dcm1, int k);

private:
    bool IsConfigured(const Tsy_Block* dcm1) const;

    Tsy_GenContext& ctx_;
    Tsy_BufferGen& buffers_;
    Tsy_DcmGen& dcm_;
};
