#pragma once
// The design generator run at Finish: it turns the attribute values the
// pages left on the clock blocks in the design database into a netlist of
// blocks, pins, nets and ports in the same database. It reads nothing but
// the database. One generator is made per Finish; the work is shared out to
// a generator per block kind (generation/Tsy_*Gen), which build through the
// netlist builder.

#include "generation/Tsy_AppLogicGen.h"
#include "generation/Tsy_BufferGen.h"
#include "generation/Tsy_ConversionGen.h"
#include "generation/Tsy_DcmGen.h"
#include "generation/Tsy_GenContext.h"
#include "generation/Tsy_PllGen.h"
#include "generation/Tsy_PmcdGen.h"

#include <memory>

class Tsy_DesignGen {
public:
    // Null when there is no design to build into.
    static std::unique_ptr<Tsy_DesignGen> Create(Tsy_DCMwiz* wizard, int wizType);
    Tsy_DesignGen(Tsy_DCMwiz& wizard, Tsy_DCMwiz::WizType wizType, Tsy_WizData& data);

    // The wizard types up to cascading. False when a block is missing or a
    // step refused what the pages left (a message says which).
    bool GenerateDCMDesign();
    // The PLL, DCM-to-PLL and PLL-to-DCM types. False as above; a design of
    // a DCM and a PLL needs both.
    bool GeneratePLLDesign();
    bool GenerateDCMToPLLDesign();
    bool GeneratePLLToDCMDesign();

private:
    void RetireGeneratedBlocks();
    void Prepare();
    void BuildFirstDcm(int k, bool pmcdUse);
    void BuildSecondDcm();
    Tsy_Block* StartConversion();

    Tsy_GenContext ctx_;
    Tsy_BufferGen buffers_;
    Tsy_AppLogicGen application_;
    Tsy_DcmGen dcm_;
    Tsy_PmcdGen pmcd_;
    Tsy_PllGen pll_;
    Tsy_ConversionGen conversion_;
};
