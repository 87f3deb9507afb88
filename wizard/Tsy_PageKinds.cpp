/*
 * Holds the one table of page kinds and derives a wizard type's page sequence from it. The table
 * is built once: each row carries a factory, a name, help topics, an optional family capability,
 * and the places the kind takes in each wizard type. Tsy_PageSequence keeps the rows whose
 * capability the family has, collects their places for the requested type, and sorts them by
 * position. Tsy_PageName and Tsy_PageHelpTopic then give each step its button label and help
 * topic. The steps point into the static table, so those pointers stay valid for the program's
 * lifetime.
 */
#include "wizard/Tsy_PageKinds.h"

#include "pages/apps/Tsy_BoardDeskewDlg.h"
#include "pages/apps/Tsy_CascadingDlg.h"
#include "pages/apps/Tsy_ClockFwdDlg.h"
#include "pages/apps/Tsy_ClockSwitchingDlg.h"
#include "pages/dcm/Tsy_ClockBufDlg.h"
#include "pages/dcm/Tsy_DCMgenSetup.h"
#include "pages/dcm/Tsy_JitterDlg.h"
#include "pages/dcm/Tsy_PmcdDlg.h"
#include "pages/pll/Tsy_DCMPLLGS.h"
#include "pages/pll/Tsy_Dcm2Pll.h"
#include "pages/pll/Tsy_Pll2Dcm.h"
#include "pages/pll/Tsy_PLLOCS.h"
#include "wizard/Tsy_Capabilities.h"
#include "wizard/Tsy_HelpTopics.h"

#include <algorithm>

namespace {

using K = Tsy_PageKind;
using T = Tsy_DCMwiz::WizType;
namespace Help = Tsy_HelpTopic;

std::unique_ptr<Tsy_DCMwizPage> makeGeneralSetup(Tsy_DCMwiz& wizard, int instance)
{
    // Only General Setup is told the wizard type when it is built; the other pages read it back
    // through their wizard.
    return std::make_unique<Tsy_DCMgenSetup>(&wizard, wizard.GetWizType(), instance);
}

std::unique_ptr<Tsy_DCMwizPage> makePmcd(Tsy_DCMwiz& wizard, int instance)
{
    return std::make_unique<Tsy_PmcdDlg>(&wizard, instance);
}

std::unique_ptr<Tsy_DCMwizPage> makeClockBuffers(Tsy_DCMwiz& wizard, int instance)
{
    return std::make_unique<Tsy_ClockBufDlg>(&wizard, instance);
}

std::unique_ptr<Tsy_DCMwizPage> makeSynthesizer(Tsy_DCMwiz& wizard, int instance)
{
    return std::make_unique<Tsy_JitterDlg>(&wizard, instance);
}

std::unique_ptr<Tsy_DCMwizPage> makePllGeneralSetup(Tsy_DCMwiz& wizard, int instance)
{
    return std::make_unique<Tsy_DCMPLLGS>(&wizard, instance);
}

std::unique_ptr<Tsy_DCMwizPage> makePllOutputs(Tsy_DCMwiz& wizard, int instance)
{
    return std::make_unique<Tsy_PLLOCS>(&wizard, instance);
}

// The conversion pages edit the wizard's one DCM and its PLL.
std::unique_ptr<Tsy_DCMwizPage> makeDcmToPll(Tsy_DCMwiz& wizard, int /*instance*/)
{
    return std::make_unique<Tsy_Dcm2Pll>(&wizard);
}

std::unique_ptr<Tsy_DCMwizPage> makePllToDcm(Tsy_DCMwiz& wizard, int /*instance*/)
{
    return std::make_unique<Tsy_Pll2Dcm>(&wizard);
}

std::unique_ptr<Tsy_DCMwizPage> makeBoardDeskew(Tsy_DCMwiz& wizard, int /*instance*/)
{
    return std::make_unique<Tsy_BoardDeskewDlg>(&wizard);
}

// Clock forwarding edits the wizard's one DCM.
std::unique_ptr<Tsy_DCMwizPage> makeClockForwarding(Tsy_DCMwiz& wizard, int /*instance*/)
{
    // The instance number is fixed at 1 whatever place the table gives, so the page always edits
    // the first DCM block.
    return std::make_unique<Tsy_ClockFwdDlg>(&wizard, 1);
}

std::unique_ptr<Tsy_DCMwizPage> makeClockSwitching(Tsy_DCMwiz& wizard, int /*instance*/)
{
    return std::make_unique<Tsy_ClockSwitchingDlg>(&wizard);
}

std::unique_ptr<Tsy_DCMwizPage> makeCascading(Tsy_DCMwiz& wizard, int /*instance*/)
{
    return std::make_unique<Tsy_CascadingDlg>(&wizard);
}

// The two-DCM types run their DCM pages twice, for instance 1 and 2, after
// their application page.
std::vector<Tsy_PagePlace> onTwoDcmTypes(int firstPosition, std::vector<Tsy_PagePlace> more = {})
{
    // Each two-DCM type gets the kind twice: at firstPosition for instance 1 and at firstPosition
    // + 3 for instance 2. With General Setup at 1, Clock Buffers at 2 and the Synthesizer at 3,
    // those types run: application page, the three pages for INST1, then the same three for INST2
    // at positions 4 to 6.
    for (T type : {T::TypeBoardDeskew, T::TypeClockSwitching, T::TypeCascading}) {
        more.push_back({type, firstPosition, 1});
        more.push_back({type, firstPosition + 3, 2});
    }
    return more;
}

std::vector<Tsy_PageKindInfo> makeTable()
{
    // Positions only have to order a type's pages; gaps are allowed. For example, TypeDcm places
    // General Setup at 0, PMCD at 1, Clock Buffers at 2 and the Synthesizer at 3. For a family
    // without the PMCD capability the sequence is 0, 2, 3 and still sorts correctly. Pages with
    // instance 0 are the application pages that edit both blocks.
    return {
        {K::GeneralSetup, "General Setup", Help::GeneralSetup, nullptr, nullptr, makeGeneralSetup,
         onTwoDcmTypes(1, {{T::TypeDcm, 0, 1}, {T::TypeClockForwarding, 1, 1}, {T::TypeDcmToPll, 1, 1},
                           {T::TypePllToDcm, 3, 1}})},
        {K::Pmcd, "Phase-Matched Clock Divider", Help::Pmcd, nullptr, Tsy_Capability::Pmcd, makePmcd,
         {{T::TypeDcm, 1, 1}}},
        {K::ClockBuffers, "Clock Buffers", Help::ClockBuffers, Help::PllClockBuffers, nullptr, makeClockBuffers,
         onTwoDcmTypes(2, {{T::TypeDcm, 2, 1}, {T::TypeClockForwarding, 2, 1}, {T::TypePll, 2, 1},
                           {T::TypeDcmToPll, 5, 1}, {T::TypePllToDcm, 4, 1}})},
        {K::ClockFrequencySynthesizer, "Clock Frequency Synthesizer", Help::ClockFrequencySynthesizer, nullptr,
         nullptr, makeSynthesizer,
         onTwoDcmTypes(3, {{T::TypeDcm, 3, 1}, {T::TypeClockForwarding, 3, 1}, {T::TypeDcmToPll, 2, 1},
                           {T::TypePllToDcm, 5, 1}})},
        {K::BoardDeskew, "Board Deskew With An Internal Deskew", Help::BoardDeskew, nullptr, nullptr, makeBoardDeskew,
         {{T::TypeBoardDeskew, 0, 0}}},
        {K::ClockForwarding, "Clock Forwarding / Board Deskew", Help::ClockForwarding, nullptr, nullptr, makeClockForwarding,
         {{T::TypeClockForwarding, 0, 0}}},
        {K::ClockSwitching, "Clock Switching With Two DCMs", Help::ClockSwitching, nullptr, nullptr, makeClockSwitching,
         {{T::TypeClockSwitching, 0, 0}}},
        {K::Cascading, "Cascading", Help::Cascading, nullptr, nullptr, makeCascading, {{T::TypeCascading, 0, 0}}},
        {K::PllGeneralSetup, "PLL General Setup", Help::PllGeneralSetup, nullptr, nullptr, makePllGeneralSetup,
         {{T::TypePll, 0, 1}, {T::TypeDcmToPll, 3, 1}, {T::TypePllToDcm, 1, 1}}},
        {K::PllOutputClockSettings, "PLL Output Clock Settings", Help::PllOutputClockSettings, nullptr, nullptr,
         makePllOutputs, {{T::TypePll, 1, 1}, {T::TypeDcmToPll, 4, 1}, {T::TypePllToDcm, 2, 1}}},
        {K::DcmToPll, "Filter DCM Output Clock", Help::DcmToPll, nullptr, nullptr, makeDcmToPll,
         {{T::TypeDcmToPll, 0, 0}}},
        {K::PllToDcm, "Filter DCM Input Clock", Help::DcmToPll, nullptr, nullptr, makePllToDcm,
         {{T::TypePllToDcm, 0, 0}}},
    };
}

bool hasCapability(const std::vector<StringBase>& capabilities, const char* wanted)
{
    // Capability names are matched without regard to case.
    return std::any_of(capabilities.begin(), capabilities.end(),
                       [wanted](const StringBase& c) { return c.EqualsNoCase(wanted); });
}

} // namespace

const std::vector<Tsy_PageKindInfo>& Tsy_PageKinds()
{
    // A function-local static is initialized once, on the first call, and the language makes that
    // initialization thread-safe.
    static const std::vector<Tsy_PageKindInfo> table = makeTable();
    return table;
}

const Tsy_PageKindInfo& Tsy_PageKindInfoOf(Tsy_PageKind kind)
{
    // Linear search through the table, which has one row per enumerator, so the cost is small.
    for (const auto& info : Tsy_PageKinds())
        if (info.kind == kind)
            return info;
    // Every enumerator has its row; a missing one is a fault of this file.
    return Tsy_PageKinds().front();
}

StringBase Tsy_PageName(const Tsy_PageKindInfo& kind, Tsy_DCMwiz::WizType type, int instance)
{
    // Application pages (instance 0) and single-DCM types keep the bare name. For example, General
    // Setup in TypeCascading with instance 2 becomes "General Setup for INST2".
    if (instance == 0 || Tsy_DCMwiz::IsSingleDcmType(type))
        return kind.name;
    return StringBase::Printf("%s for INST%d", kind.name, instance);
}

const char* Tsy_PageHelpTopic(const Tsy_PageKindInfo& kind, Tsy_DCMwiz::WizType type)
{
    // The PLL topic replaces the usual one only in TypePll and TypeDcmToPll, and only for rows
    // that define one. In the table, only Clock Buffers does.
    const bool pllDesign = type == T::TypePll || type == T::TypeDcmToPll;
    return pllDesign && kind.pllHelpTopic ? kind.pllHelpTopic : kind.helpTopic;
}

std::vector<Tsy_PageStep> Tsy_PageSequence(Tsy_DCMwiz::WizType type,
                                           const std::vector<StringBase>& familyCapabilities)
{
    std::vector<std::pair<int, Tsy_PageStep>> placed;
    for (const auto& kind : Tsy_PageKinds()) {
        // A kind that requires a capability is dropped entirely when the family's list lacks it,
        // so none of its places appear.
        if (kind.familyCapability && !hasCapability(familyCapabilities, kind.familyCapability))
            continue;
        for (const auto& place : kind.places)
            if (place.type == type)
                placed.push_back({place.position, {&kind, place.instance, Tsy_PageName(kind, type, place.instance)}});
    }
    // The table's row order plays no part in the result; only the positions decide the order of
    // the pages.
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Tsy_PageStep> steps;
    for (auto& p : placed)
        steps.push_back(std::move(p.second));
    return steps;
}
