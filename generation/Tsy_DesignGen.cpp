#include "generation/Tsy_DesignGen.h"

#include "db/Tsy_WizData.h"
#include "wizard/Tsy_Vocabulary.h"

namespace {

Tsy_DCMwiz::WizType wizTypeOf(int value)
{
    if (value < Tsy_DCMwiz::TypeNone || value > Tsy_DCMwiz::TypePllToDcm)
        return Tsy_DCMwiz::TypeNone;
    return static_cast<Tsy_DCMwiz::WizType>(value);
}

} // namespace

std::unique_ptr<Tsy_DesignGen> Tsy_DesignGen::Create(Tsy_DCMwiz* wizard, int wizType)
{
    if (!wizard || !wizard->GetDesignData())
        return nullptr;
    return std::make_unique<Tsy_DesignGen>(*wizard, wizTypeOf(wizType), *wizard->GetDesignData());
}

Tsy_DesignGen::Tsy_DesignGen(Tsy_DCMwiz& wizard, Tsy_DCMwiz::WizType wizType, Tsy_WizData& data)
    : ctx_(wizard, wizType, data), buffers_(ctx_), application_(ctx_, buffers_), dcm_(ctx_, buffers_, application_),
      pmcd_(ctx_, buffers_, dcm_), pll_(ctx_, buffers_), conversion_(ctx_)
{
}

bool Tsy_DesignGen::GenerateDCMDesign()
{
    ctx_.failed = false;
    const bool twoDcms = !Tsy_DCMwiz::IsSingleDcmType(ctx_.wizType);
    RetireGeneratedBlocks();
    // Without its DCMs there is no design to write: a Finish that built
    // half a netlist must not pass for one that succeeded.
    if (!dcm_.FindDcmBlocks(twoDcms))
        return false;
    const bool pmcdUse = Tsy_PmcdGen::IsUsedBy(ctx_.dcm1);
    if (!pmcdUse)
        Tsy_PmcdGen::RetirePmcds(ctx_.data);

    ctx_.data.SetAllSigsIsActive(false);
    Prepare();
    ctx_.dcm1->ClearAllPinSignals();
    BuildFirstDcm(twoDcms ? 1 : 0, pmcdUse);
    if (ctx_.dcm2)
        BuildSecondDcm();
    return !ctx_.failed;
}

// The netlist of an earlier Finish is built anew.
void Tsy_DesignGen::RetireGeneratedBlocks()
{
    for (const auto& b : ctx_.data.Blocks())
        if (b->IsGenerated())
            b->active = false;
}

// Strips the routing marks and associations every signal carries from an
// earlier Finish.
void Tsy_DesignGen::Prepare()
{
    for (const auto& signal : ctx_.data.Signals()) {
        signal->RemoveAttribute(Tsy_Attr::USELOWSKEWLINES);
        signal->RemoveAttribute(Tsy_Attr::USELOCALROUTING);
        signal->RemoveAttribute("TESY_ONLY_ASSOC_FROM");
        signal->RemoveAttribute(Tsy_Attr::ASSOC_WITH);
    }
}

void Tsy_DesignGen::BuildFirstDcm(int k, bool pmcdUse)
{
    Tsy_Block* dcm1 = ctx_.dcm1;
    dcm_.InputClock(dcm1, k);
    if (!pmcdUse)
        dcm_.Feedback(dcm1, k, true);
    application_.Build(dcm1, ctx_.dcm2, k);
    if (pmcdUse)
        pmcd_.OutputPath(dcm1, k);
    else
        buffers_.OutputBuffers(dcm1, k);
    dcm_.ResetLogic(dcm1, k, nullptr);
    dcm_.RemainingPins(dcm1, k);
    if (pmcdUse)
        pmcd_.Connections(dcm1, k);
}

void Tsy_DesignGen::BuildSecondDcm()
{
    Tsy_Block* dcm2 = ctx_.dcm2;
    dcm_.InputClock(dcm2, 2);
    dcm_.Feedback(dcm2, 2, true);
    application_.Build(ctx_.dcm1, dcm2, 2);
    buffers_.OutputBuffers(dcm2, 2);
    dcm_.ResetLogic(dcm2, 2, ctx_.dcm1);
    dcm_.RemainingPins(dcm2, 2);
}

bool Tsy_DesignGen::GeneratePLLDesign()
{
    ctx_.failed = false;
    RetireGeneratedBlocks();
    ctx_.data.SetAllSigsIsActive(false);
    Tsy_Block* pll = pll_.FindPllBlock();
    if (!pll)
        return false;
    Prepare();
    pll->ClearAllPinSignals();
    pll_.InputSelect(pll, true);
    pll_.FeedbackChoice(pll);
    pll_.OutputBuffers(pll);
    pll_.RemainingPins(pll);
    return !ctx_.failed;
}

// Finds the DCM and the PLL and clears what an earlier Finish connected;
// returns the PLL, null when either block is missing (the lookups have said
// which).
Tsy_Block* Tsy_DesignGen::StartConversion()
{
    ctx_.failed = false;
    RetireGeneratedBlocks();
    ctx_.data.SetAllSigsIsActive(false);
    const bool dcmFound = dcm_.FindDcmBlocks(false);
    Tsy_Block* pll = pll_.FindPllBlock();
    if (!dcmFound || !pll)
        return nullptr;
    Prepare();
    for (Tsy_Block* block : {ctx_.dcm1, pll}) {
        block->ClearAllPinSignals();
        ctx_.RememberSelection(block);
    }
    return pll;
}

// The DCM's names carry no prefix; the PLL's own steps use none either, and
// its remaining ports are told apart from the DCM's by "PLL_".
bool Tsy_DesignGen::GenerateDCMToPLLDesign()
{
    Tsy_Block* pll = StartConversion();
    if (!pll)
        return false;
    Tsy_Block* dcm = ctx_.dcm1;
    dcm_.InputClock(dcm, 0);
    dcm_.ResetLogic(dcm, 0, nullptr);
    conversion_.DcmLockToPllReset(dcm, pll);
    dcm_.Feedback(dcm, 0, false);
    conversion_.DcmToPll(dcm, pll);
    pll_.Feedback(pll, "CLKFBOUT without BUFG");
    pll_.InputSelect(pll, false);
    pll_.Input(pll, "CLKIN2", true);
    pll_.OutputBuffers(pll);
    dcm_.RemainingPins(dcm, 0);
    pll_.RemainingPins(pll);
    return !ctx_.failed;
}

// The DCM's output buffers are the only names with "U1_": the DCM's clock
// comes from the PLL and leaves through them.
bool Tsy_DesignGen::GeneratePLLToDCMDesign()
{
    Tsy_Block* pll = StartConversion();
    if (!pll)
        return false;
    Tsy_Block* dcm = ctx_.dcm1;
    pll_.Input(pll, "CLKIN1", false);
    dcm_.Feedback(dcm, 0, true);
    conversion_.PllToDcm(dcm, pll);
    pll_.Feedback(pll, "CLKFBDCM without BUFG");
    pll_.InputSelect(pll, false);
    pll_.Input(pll, "CLKIN2", true);
    buffers_.OutputBuffers(dcm, 1);
    conversion_.PllLockReset(dcm, pll);
    dcm_.RemainingPins(dcm, 0);
    pll_.RemainingPins(pll);
    return !ctx_.failed;
}
