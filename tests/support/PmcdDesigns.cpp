/*
 * Builds PMCD designs on top of a DCM recipe. ApplyPmcdSteps marks the DCM with the PMCD mode and
 * applies the input and output-selection steps to the PMCD blocks. It then runs the PMCD page
 * silently, applies the buffer and pin-record steps it held back, and runs the Clock Buffers page
 * silently. design wraps a DCM recipe, a mode and PMCD steps into a DcmDesign whose build function
 * does all of this and throws when a page refuses. PmcdDesigns is the fixed list of such designs.
 */
#include "support/PmcdDesigns.h"

#include "pages/dcm/Tsy_ClockBufDlg.h"
#include "pages/dcm/Tsy_PmcdDlg.h"
#include "support/TestDesign.h"
#include "wizard/Tsy_DCMwiz.h"

#include <stdexcept>

namespace {

Tsy_Block* pmcdOf(Tsy_DCMwiz& w, bool parallel, char inst)
{
    // In parallel mode the step's instance digit picks the block ('2' gives 2); in single mode
    // every step goes to instance 0, the single PMCD, whatever digit it carries.
    Tsy_Block* b = w.GetActivePMCDBlk(parallel ? inst - '0' : 0);
    if (!b)
        throw std::runtime_error("the part has no PMCD");
    return b;
}

void applyStep(Tsy_DCMwiz& w, bool parallel, const std::string& step)
{
    Tsy_Block* b = pmcdOf(w, parallel, step[0]);
    // Each step begins with the instance digit and ':', so the rest starts at index 2: "1:B=CLK90"
    // leaves "B=CLK90".
    const std::string rest = step.substr(2);
    const size_t eq = rest.find('='), hash = rest.find('#'), dot = rest.find('.');
    const std::string key = rest.substr(0, eq), value = eq == std::string::npos ? "" : rest.substr(eq + 1);
    // The forms are tried in this order. "+PIN" or "-PIN" selects an output or drops it. A
    // one-letter key such as "B" sets TESY_ONLY_PMCD_CLKB. A '#' before '=' records buffer N, so
    // "CLKA1D2#1=BUFGCE" makes buffer 1 a BUFGCE in state ENABLED_BUF. A '.' before '=' writes a
    // record on the pin named before the dot.
    if (rest[0] == '+' || rest[0] == '-')
        Use(b, rest.c_str() + 1, rest[0] == '+');
    else if (key.size() == 1)
        Set(b, ("TESY_ONLY_PMCD_CLK" + key).c_str(), value.c_str());
    else if (hash < eq)
        Buffer(b, key.substr(0, hash).c_str(), std::stoi(key.substr(hash + 1)), value.c_str(), "ENABLED_BUF");
    else if (dot < eq)
        PinAttr(b, key.substr(0, dot).c_str(), key.c_str() + dot + 1, value.c_str());
    else
        throw std::runtime_error("unreadable PMCD step '" + step + "'");
}

DcmDesign design(const char* name, const char* part, const std::string& dcm, const std::string& mode,
                 const std::string& steps)
{
    // The closure copies the strings by value, so it can run after design has returned; name is
    // kept as the pointer it was given. The DCM recipe is applied before the PMCD steps that mark
    // that DCM.
    return {name, "dcm", part, [=](Tsy_DCMwiz& w) {
                ApplyRecipe(w, dcm);
                // A refusal becomes an exception that names the design, so a failing test shows
                // which design could not be built.
                if (!ApplyPmcdSteps(w, mode, steps))
                    throw std::runtime_error("the PMCD or Clock Buffers page refused " + std::string(name));
            }};
}

} // namespace

bool ApplyPmcdSteps(Tsy_DCMwiz& w, const std::string& mode, const std::string& steps)
{
    // The mode is written on the first DCM before any step; parallel mode is exactly the value
    // "PARALLEL", and any other mode sends every step to instance 0.
    Tsy_Block* dcm = w.GetActiveDCMBlk(1, false);
    Set(dcm, "TESY_ONLY_PMCD", mode.c_str());
    const bool parallel = mode == "PARALLEL";
    std::vector<std::string> buffers;
    // Any step that contains '#' or '.' anywhere is held back: "1:B=CLK90" is applied now, while
    // "1:CLKA1D4.TSY_CLKBUF1_I1_PINNAME=CLKA1D8" waits.
    for (const std::string& step : RecipeSteps(steps)) {
        // Buffers are recorded once the PMCD page has named the outputs.
        if (step.find('#') != std::string::npos || step.find('.') != std::string::npos)
            buffers.push_back(step);
        else
            applyStep(w, parallel, step);
    }
    Tsy_PmcdDlg* pmcdPage = FindPage<Tsy_PmcdDlg>(w);
    // A missing page counts as a refusal; when the PMCD page's silent run fails, none of the
    // held-back steps is applied.
    if (!pmcdPage || !pmcdPage->ApplySilently())
        return false;
    // The held-back steps are applied in their original order, after the PMCD page has run.
    for (const auto& step : buffers)
        applyStep(w, parallel, step);
    Tsy_ClockBufDlg* buffersPage = FindPage<Tsy_ClockBufDlg>(w);
    // The result is true only when both pages exist and both silent runs succeed.
    return buffersPage && buffersPage->ApplySilently();
}

// Inputs, outputs, feedback and buffer kinds, single and parallel, on both
// families with PMCDs.
const std::vector<DcmDesign>& PmcdDesigns()
{
    // Built once, on the first call. Each entry gives the name, part, DCM recipe, mode and PMCD
    // steps; the "_default" designs pass no PMCD steps, so only the mode and the two page runs
    // shape them.
    static const std::vector<DcmDesign> designs = {
        design("pmcd_single_default", "t4a15-10", "fb:1X", "SINGLE", ""),
        design("pmcd_single_four_inputs", "t4a25-10", "fb:1X; +CLK90; +CLK180; +CLKDV", "SINGLE",
               "1:B=CLK90; 1:C=CLK180; 1:D=CLKDV; 1:+CLKA1D2; 1:+CLKA1D4; 1:+CLKA1D8; 1:+CLKB1; 1:+CLKC1; 1:+CLKD1"),
        design("pmcd_single_feedback_on_clkb", "t4a15-10", "fb:1X; +CLK90", "SINGLE",
               "1:A=CLK90; 1:B=CLK0; 1:+CLKB1"),
        design("pmcd_single_external_feedback", "t4a15-10", "ext:SINGLE", "SINGLE", "1:+CLKA1D2"),
        design("pmcd_single_external_differential", "t5da1-1", "ext:DIFFERENTIAL; +CLK90", "SINGLE",
               "1:B=CLK90; 1:+CLKB1"),
        design("pmcd_single_no_feedback", "t4a15-10", "FB_SOURCE=NONE; CLK_FEEDBACK=NONE; +CLK2X", "SINGLE",
               "1:B=CLK2X; 1:+CLKB1; 1:-CLKA1; 1:+CLKA1D4"),
        design("pmcd_single_buffer_kinds", "t4a25-10", "fb:1X; USE_BUFG=USE_GRID; +CLK90", "SINGLE",
               "1:B=CLK90; 1:+CLKB1; 1:+CLKA1D2; 1:+CLKA1D4; 1:+CLKA1D8; 1:CLKA1D2#1=BUFGCE; "
               "1:CLKA1D4#1=BUFGMUX; 1:CLKA1D4.TSY_CLKBUF1_I1_PINNAME=CLKA1D8; 1:CLKA1D8#1=LOCALROUTING; "
               "1:CLKB1#1=BUFGCTRL; 1:CLKB1.TSY_CLKBUF1_I1_PINNAME=CLKA1D8; "
               "1:CLKB1.TSY_CLKBUF1_IGNORE1_PINNAME=GND; 1:CLKA1#2=LOCALROUTING"),
        design("pmcd_single_mux_ctrl", "t5da1-1", "fb:1X; USE_BUFG=USE_GRID", "SINGLE",
               "1:+CLKA1D2; 1:CLKA1D2#1=BUFGMUX_CTRL; 1:CLKA1D2.TSY_CLKBUF1_I1_PINNAME=CLKA1"),
        design("pmcd_single_mux_with_input_clock", "t4a25-10",
               "fb:1X; USE_BUFG=USE_GRID; TESY_ONLY_CLKIN_EXTERNAL=DIFFERENTIAL", "SINGLE",
               "1:+CLKA1D8; 1:CLKA1D8#1=BUFGMUX; 1:CLKA1D8.TSY_CLKBUF1_I1_PINNAME=CLKIN"),
        design("pmcd_parallel_default", "t4a15-10", "fb:1X", "PARALLEL", ""),
        design("pmcd_parallel_feedback_on_b", "t4a25-10", "fb:1X; +CLK90; +CLK270", "PARALLEL",
               "1:+CLKA1D2; 2:A=CLK90; 2:B=CLK0; 2:C=CLK270; 2:+CLKC1; 2:+CLKA1D8"),
        design("pmcd_parallel_buffer_kinds", "t4a25-10", "fb:1X; USE_BUFG=USE_GRID; +CLK90", "PARALLEL",
               "2:A=CLK90; 2:B=CLK0; 2:+CLKB1; 1:+CLKA1D2; 1:CLKA1D2#1=LOCALROUTING; 2:CLKA1#1=BUFGCE; "
               "2:CLKB1#1=BUFGMUX; 2:CLKB1.TSY_CLKBUF1_I1_PINNAME=U1 CLKA1D2; 2:CLKA1#2=LOWSKEWLINE"),
        design("pmcd_parallel_external_feedback", "t4a15-10", "ext:DIFFERENTIAL; +CLK180", "PARALLEL",
               "2:A=CLK180; 2:B=CLK0; 2:+CLKA1D2"),
    };
    return designs;
}
