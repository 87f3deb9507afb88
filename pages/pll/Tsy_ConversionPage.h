#pragma once
// What the two conversion pages share: the clock passed from one block to
// the other, read from and written to the DCM under the page's own
// attribute, the one message of every failure, the refusal of a clock the
// page's list lacks, and the order of the store. Each page adds only what it
// fixes on the DCM and on the PLL.

#include "db/Tsy_WizData.h"
#include "port/StringBase.h"
#include "wizard/Tsy_DCMwizPage.h"

class Tsy_ConversionPage : public Tsy_DCMwizPage {
public:
    // Every failure of the conversion pages says this and keeps the page.
    static constexpr const char* kDataError = "Tessaly internal data error";

    // Load, then the store of Next: a batch run gets the forced settings too.
    bool ApplySilently() override;
    // Reads the chosen clock from the DCM; false (with the data error)
    // without a design or a DCM.
    bool Load();
    // What Next does; false keeps the page. What was written on the DCM
    // before a missing PLL stops it stays written.
    bool Store();

    const StringBase& GetSelectedClock() const { return selected_; }
    void SetSelectedClock(const StringBase& clock) { selected_ = clock; }

protected:
    Tsy_ConversionPage(Tsy_DCMwiz* wizard, const char* attribute, const Tsy_StrArray& clocks,
                       const char* defaultClock);

    virtual void storeDcm(Tsy_Block* dcm) = 0;
    virtual void storePll(Tsy_Block* pll) = 0;

    // The list's own spelling of the clock; empty when the list lacks it.
    StringBase Listed(const StringBase& clock) const;
    static void SetPinActive(Tsy_Block* block, const StringBase& pin, bool active);

    const char* const attribute_;
    const Tsy_StrArray clocks_;
    StringBase selected_;

private:
    // A clock no list holds (a design file written by hand, a batch
    // setting): the page names it and the values it takes, and stays.
    void refuseUnlisted();
};
