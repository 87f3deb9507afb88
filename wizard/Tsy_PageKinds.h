#pragma once
// Every kind of page the wizard knows, in one table: how to build it, its
// name and help topic, and where it stands in the page sequence of each
// wizard type. A kind this build cannot build yet has no factory; the wizard
// then runs without it and says so.

#include "port/StringBase.h"
#include "wizard/Tsy_DCMwiz.h"

#include <memory>
#include <vector>

class Tsy_DCMwizPage;

enum class Tsy_PageKind {
    GeneralSetup,
    Pmcd,
    ClockBuffers,
    ClockFrequencySynthesizer,
    BoardDeskew,
    ClockForwarding,
    ClockSwitching,
    Cascading,
    PllGeneralSetup,
    PllOutputClockSettings,
    DcmToPll,
    PllToDcm
};

// One place of a page kind in the page sequence of a wizard type.
struct Tsy_PagePlace {
    Tsy_DCMwiz::WizType type;
    int position; // 0 for the type's first page
    int instance; // the DCM instance the page edits, 1 or 2; 0 for the two-block application pages
};

struct Tsy_PageKindInfo {
    using Factory = std::unique_ptr<Tsy_DCMwizPage> (*)(Tsy_DCMwiz& wizard, int instance);

    Tsy_PageKind kind;
    const char* name;       // two-DCM types add " for INST1" or " for INST2"
    const char* helpTopic;
    const char* pllHelpTopic; // the topic in the PLL designs, when it differs
    // The page belongs only to families with this capability (null: to all).
    const char* familyCapability;
    Factory create; // null while this build has no such page
    std::vector<Tsy_PagePlace> places;
};

const std::vector<Tsy_PageKindInfo>& Tsy_PageKinds();
const Tsy_PageKindInfo& Tsy_PageKindInfoOf(Tsy_PageKind kind);

// One page of a wizard type's sequence.
struct Tsy_PageStep {
    const Tsy_PageKindInfo* kind;
    int instance;
    StringBase name; // the page name the Back and Next buttons carry
};

// The pages of the wizard type in order, those of kinds a family without the
// listed capabilities lacks left out; empty for TypeNone.
std::vector<Tsy_PageStep> Tsy_PageSequence(Tsy_DCMwiz::WizType type,
                                           const std::vector<StringBase>& familyCapabilities);
// "General Setup", "General Setup for INST2" ...
StringBase Tsy_PageName(const Tsy_PageKindInfo& kind, Tsy_DCMwiz::WizType type, int instance);
// The help topic of the kind's page in that wizard type.
const char* Tsy_PageHelpTopic(const Tsy_PageKindInfo& kind, Tsy_DCMwiz::WizType type);
