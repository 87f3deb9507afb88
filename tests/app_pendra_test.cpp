// The pendra program as a user runs it: listings, exit codes and the one-line
// errors of bad options and bad design files, and what a batch run writes.

#include "support/BatchRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Joins the program path and the arguments into one command string for RunCommand, so any quoting
// inside args reaches the command line as written.
CommandResult run(const std::string& args)
{
    return RunCommand(PendraProgram() + " " + args);
}

// Counts newline characters, not text lines: "a\nb" gives 1 and "" gives 0. The tests use it to
// require a message that ends in exactly one newline.
int lines(const std::string& text)
{
    int n = 0;
    for (char c : text)
        n += c == '\n';
    return n;
}

void write(const std::string& path, const std::string& text)
{
    // The stream is a temporary that is flushed and closed at the end of the statement. An
    // existing file is overwritten, and no write error is reported.
    std::ofstream(path) << text;
}

} // namespace

TEST(Pendra, VersionAndHelp)
{
    CommandResult v = run("--version");
    EXPECT_EQ(v.status, 0);
    // The exact string includes the trailing newline, so any extra output on standard output would
    // also make this fail.
    EXPECT_EQ(v.out, "pendra 1.0.0\n");
    CommandResult h = run("--help");
    EXPECT_EQ(h.status, 0);
    // Each subcommand name only has to appear somewhere in the help text.
    for (const char* cmd : {"generate", "gui", "parts", "wizards"})
        EXPECT_NE(h.out.find(cmd), std::string::npos) << cmd;
}

TEST(Pendra, ListsTheEightWizardTypes)
{
    CommandResult r = run("wizards");
    ASSERT_EQ(r.status, 0) << r.err;
    // Eight newlines means one line per wizard type and no header or footer line.
    EXPECT_EQ(lines(r.out), 8);
    // "dcm " with its trailing space matches the plain dcm entry and no dcm_* key such as
    // dcm_pll2dcm, which is matched separately.
    for (const char* key : {"dcm ", "dcm_pll2dcm"})
        EXPECT_NE(r.out.find(key), std::string::npos) << key;
}

TEST(Pendra, ListsPartsWithFamilyDeviceAndGrade)
{
    CommandResult all = run("parts");
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_GT(lines(all.out), 30);
    // A family argument filters the listing: taldor5 keeps the t5da1-1 line and drops any membra
    // part.
    CommandResult t5 = run("parts taldor5");
    ASSERT_EQ(t5.status, 0);
    EXPECT_GT(lines(t5.out), 10);
    EXPECT_EQ(t5.out.find("membra"), std::string::npos);
    EXPECT_NE(t5.out.find("t5da1-1 "), std::string::npos);
    // An unknown family is no error: the listing is empty and the status is still 0.
    CommandResult none = run("parts zzzz");
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, "");
}

TEST(Pendra, RefusesBadOptionsWithOneLineAndExitTwo)
{
    TempDir dir;
    write(dir.File("broken.tsw"), "{ \"format\": 1, \"wizard\": \"dcm\",\n  \"part\": [ }");
    // The JSON is well formed and only the primitive name is wrong, so the refusal has to come
    // from checking the design, not from the parser.
    write(dir.File("typo.tsw"), R"({"format": 1, "wizard": "dcm", "part": "t5da1-1", "blocks": [{"name": "X", "type": "BUFGX"}]})");
    // Files that would hang a reader or exhaust memory, and files whose
    // faults were once reported misleadingly.
    ASSERT_EQ(::mkfifo(dir.File("fifo.tsw").c_str(), 0644), 0);
    write(dir.File("huge.tsw"), "{}");
    // Extending the file with truncate makes it 17 << 20 bytes, which is 17 MiB and one MiB over
    // the 16 MiB limit. No content has to be written to get there.
    ASSERT_EQ(::truncate(dir.File("huge.tsw").c_str(), 17L << 20), 0);
    // head runs to column 48. Every file built on it places the faulty value at a known column
    // further along the first line.
    const std::string head = R"({"format": 1, "wizard": "dcm", "part": "t5da1-1")";
    // Counting on from head, "tru" takes columns 61 to 63, so the bad literal ends at the '}' in
    // column 64, which the case expects.
    write(dir.File("literal.tsw"), head + R"(, "module": tru})");
    // The 0xff byte sits at column 63, right after "a" in column 62, and is never valid in UTF-8.
    write(dir.File("utf8.tsw"), head + ", \"module\": \"a\xff\"}");
    // The number starts at column 61. Its exponent is far beyond the range of a double, so the
    // reader must report it as too large.
    write(dir.File("overflow.tsw"), head + R"(, "module": 3e660})");
    // The largest 64-bit unsigned value. The refusal must print it in full rather than wrap it or
    // cut it short.
    write(dir.File("format.tsw"), R"({"format": 18446744073709551615, "wizard": "dcm", "part": "t5da1-1"})");
    // This key and the one in pin.tsw are near misses of real keys, and the message must name the
    // intended key.
    write(dir.File("atributes.tsw"), head + R"(, "blocks": [{"name": "DCM_ADV_INST", "atributes": {}}]})");
    write(dir.File("pin.tsw"), head + R"(, "blocks": [{"name": "DCM_ADV_INST", "pin": [{"name": "CLK90"}]}]})");
    // This key is unknown at the top level and close to no real key, so the message lists the
    // known keys instead.
    write(dir.File("colour.tsw"), head + R"(, "colour": "red"})");
    write(dir.File("nameless.tsw"), head + R"(, "blocks": [{"name": "DCM_ADV_INST", "pins": [{"name": ""}]}]})");
    // Shared prefix for a DCM block on t2a40-4. It is left open so that each file can add its own
    // attributes or pins and close the block.
    const std::string dcm = R"({"format": 1, "wizard": "dcm", "part": "t2a40-4", "blocks": [{"name": "DCM_INST", )";
    // These four files hold the same faulty values as the matching --set cases below. Here the
    // message must instead give the path of the value inside the file.
    write(dir.File("badvalue.tsw"), dcm + R"("attributes": {"CLKFX_MULTIPLY": "0"}}]})");
    write(dir.File("badlist.tsw"), dcm + R"("attributes": {"CLKIN_DIVIDE_BY_2": "MAYBE"}}]})");
    write(dir.File("badnumber.tsw"), dcm + R"("attributes": {"FOUT_VALUE": "150xyz"}}]})");
    write(dir.File("badpin.tsw"),
          dcm + R"("pins": [{"name": "CLK0", "attributes": {"TSY_CLKBUFTYPE1_NOEDIT": "X"}}]}]})");
    // Names read from the file must be blamed on the file. The later case with --part nosuch-8
    // shows that a command-line name is blamed on the option instead.
    write(dir.File("badpart.tsw"), R"({"format": 1, "wizard": "dcm", "part": "nosuch-9"})");
    write(dir.File("badwizard.tsw"), R"({"format": 1, "wizard": "frob", "part": "t5da1-1"})");
    write(dir.File("badmodule.tsw"), head + R"(, "module": "9lives"})");
    // A DCM block marked as a template. retarget.tsw moves it to t5da1-1 through --part, and
    // edited.tsw names t5da1-1 itself; both must be refused because that family has no DCM
    // primitive.
    const std::string dcmBlock = R"("blocks": [{"name": "DCM_INST", "type": "DCM", "template": true, "active": true}]})";
    write(dir.File("retarget.tsw"), R"({"format": 1, "wizard": "dcm", "part": "t2a40-4", )" + dcmBlock);
    write(dir.File("edited.tsw"), R"({"format": 1, "wizard": "dcm", "part": "t5da1-1", )" + dcmBlock);
    struct Case {
        std::string args;
        // The expected text only has to appear in the line; it need not be the whole message.
        std::string expected; // in the one line on standard error
    } cases[] = {
        {"generate --wizard dcm --part nosuch-1", "--part nosuch-1: unknown part"},
        {"generate --wizard frob --part t5da1-1", "--wizard frob: unknown wizard type"},
        {"generate --wizard dcm_pll --part t2p7-5", "cannot build it"},
        {"generate --wizard dcm --part t5da1-1 --module entity", "VHDL keyword"},
        {"generate --wizard dcm --part t5da1-1 --module bufg", "the name of a library primitive"},
        {"generate --wizard dcm", "both --wizard and --part"},
        {"generate " + dir.File("missing.tsw"), "missing.tsw"},
        {"generate " + dir.File("broken.tsw"), "broken.tsw: line 2, column"},
        {"generate " + dir.File("typo.tsw"), "typo.tsw: blocks[0].type: unknown primitive 'BUFGX'"},
        {"generate fifo.tsw", "fifo.tsw: cannot be read: a FIFO, not a design file"},
        {"generate /dev/zero", "/dev/zero: cannot be read: a device, not a design file"},
        {"generate huge.tsw", "huge.tsw: too large: a design file may hold at most 16 MiB"},
        {"generate literal.tsw", "literal.tsw: line 1, column 64: syntax error while parsing value: invalid literal"},
        {"generate utf8.tsw", "utf8.tsw: line 1, column 63: syntax error while parsing value: invalid string: ill-formed UTF-8 byte"},
        {"generate overflow.tsw", "overflow.tsw: line 1, column 61: number too large"},
        {"generate format.tsw", "format: unsupported format version 18446744073709551615 (this pendra reads format 1)"},
        {"generate atributes.tsw", "atributes.tsw: blocks[0].atributes: unknown key; did you mean \"attributes\"?"},
        {"generate pin.tsw", "pin.tsw: blocks[0].pin: unknown key; did you mean \"pins\"?"},
        {"generate colour.tsw", "colour.tsw: colour: unknown key (known: format, wizard, part, module"},
        {"generate nameless.tsw", "nameless.tsw: blocks[0].pins[0].name: a pin needs a name"},
        {"generate --wizard dcm --part t5da1-1 --set CLKIN_PERIOD", "--set 'CLKIN_PERIOD' is not of the form"},
        {"generate --wizard dcm --part t5da1-1 --pin dcm.CLK90=maybe", "on or off"},
        {"generate --wizard dcm --part t5da1-1 --set gizmo.X=1", "--set gizmo.X=1: unknown target"},
        {"generate --wizard dcm --part t5da1-1 --set dcm2.X=1", "one DCM only"},
        {"generate --wizard dcm --part t5da1-1 --set dcm.NO_SUCH=1", "DCM_ADV has no attribute NO_SUCH"},
        {"generate --wizard dcm --part t5da1-1 --pin dcm.CLK99=on", "DCM_ADV has no pin CLK99"},
        {"generate --wizard dcm --part t5da1-1 --bogus", "--bogus"},
        // Every value is checked against its definition before a page runs:
        // one of each kind here; the kinds' rules are the design file's rows.
        {"generate --wizard dcm --part t2a40-4 --set dcm.CLKFX_MULTIPLY=0", "CLKFX_MULTIPLY must be an integer from 2 to 32, not '0'"},
        {"generate --wizard dcm --part t2a40-4 --set dcm.CLKFX_DIVIDE=", "CLKFX_DIVIDE must be a value (it may not be empty)"},
        {"generate --wizard dcm --part t2a40-4 --set dcm.PHASE_SHIFT=256", "PHASE_SHIFT must be an integer from -255 to 255"},
        {"generate --wizard dcm --part t2a40-4 --set dcm.FOUT_VALUE=150xyz", "FOUT_VALUE must be a number, not '150xyz'"},
        {"generate --wizard dcm --part t2a40-4 --set dcm.CLKDV_DIVIDE=2.25", "CLKDV_DIVIDE must be one of 1.5, 2.0, 2.5"},
        {"generate --wizard dcm --part t2a40-4 --set dcm.CLK0.NO_SUCH=1", "pin CLK0 of DCM has no attribute NO_SUCH"},
        {"generate --wizard dcm --part t2a40-4 --set dcm.CLK0.TSY_CLKBUFTYPE0=BUFG", "has no attribute TSY_CLKBUFTYPE0"},
        {"generate --wizard dcm --part t2a40-4 --set dcm.CLK0.TSY_CLKBUFTYPE1_NOEDIT=SOMETIMES", "one of TRUE, ENABLED_BUF"},
        {"generate --wizard dcm --part t2a40-4 --set 'dcm.FOUT_VALUE=1\x1b[2J'", "not '1?[2J'"},
        {"generate --wizard dcm_clkswitch --part t4a15-10 --set dcm2.CLKFX_DIVIDE=0", "CLKFX_DIVIDE must be an integer from 1 to 32"},
        // Values in a design file are checked the same way, where they stand.
        {"generate badvalue.tsw", "badvalue.tsw: blocks[0].attributes.CLKFX_MULTIPLY: must be an integer from 2 to 32, not '0'"},
        {"generate badlist.tsw", "badlist.tsw: blocks[0].attributes.CLKIN_DIVIDE_BY_2: must be one of FALSE, TRUE, not 'MAYBE'"},
        {"generate badnumber.tsw", "badnumber.tsw: blocks[0].attributes.FOUT_VALUE: must be a number, not '150xyz'"},
        {"generate badpin.tsw", "badpin.tsw: blocks[0].pins[0].attributes.TSY_CLKBUFTYPE1_NOEDIT: must be one of"},
        // A name read from the file is blamed on the file.
        {"generate badpart.tsw", "badpart.tsw: part nosuch-9: unknown part"},
        {"generate badwizard.tsw", "badwizard.tsw: wizard frob: unknown wizard type"},
        {"generate badmodule.tsw", "badmodule.tsw: module 9lives: not a legal Verilog and VHDL name"},
        {"generate badpart.tsw --part nosuch-8", "--part nosuch-8: unknown part"},
        // A design is never moved silently onto a family that lacks its blocks.
        {"generate retarget.tsw --part t5da1-1", "part t5da1-1 has no primitive of block DCM_INST (DCM)"},
        {"generate edited.tsw", "edited.tsw: the Taldor-5 family of part t5da1-1 has no primitive of block DCM_INST"},
        {"gui --wizard dcm --part t5da1-1 --set dcm.FOUT_VALUE=150", "gui takes no settings"},
        {"gui --wizard dcm --part t5da1-1 --pin dcm.CLK90=on", "gui takes no settings"},
        {"frobnicate", "frobnicate"},
        {"", "subcommand"},
    };
    for (const auto& c : cases) {
        // The cd makes relative names such as fifo.tsw and huge.tsw resolve in the temporary
        // directory, and makes that directory each run's working directory.
        CommandResult r = RunCommand("cd '" + dir.Path() + "' && " + PendraProgram() + " " + c.args);
        // Every refusal, whether from options or from a design file, must give exit status 2, one
        // line on standard error and nothing on standard output.
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.err;
        EXPECT_EQ(lines(r.err), 1) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << c.args << "\n" << r.err;
        EXPECT_EQ(r.out, "") << c.args;
        // These three checks run for every case. No message may echo the bad bytes of literal.tsw,
        // utf8.tsw or overflow.tsw.
        EXPECT_EQ(r.err.find("tru}"), std::string::npos) << "no raw bytes of the file: " << r.err;
        EXPECT_EQ(r.err.find('\xff'), std::string::npos) << "no raw bytes of the file: " << r.err;
        EXPECT_EQ(r.err.find("3e660"), std::string::npos) << "no raw bytes of the file: " << r.err;
    }
    // ls sorts its output, so the listing must equal exactly the 21 files written above. Any
    // output file or directory left by a refused run would show up here.
    CommandResult ls = RunCommand("ls '" + dir.Path() + "'");
    EXPECT_EQ(ls.out, "atributes.tsw\nbadlist.tsw\nbadmodule.tsw\nbadnumber.tsw\nbadpart.tsw\nbadpin.tsw\nbadvalue.tsw\n"
                      "badwizard.tsw\nbroken.tsw\ncolour.tsw\nedited.tsw\nfifo.tsw\nformat.tsw\nhuge.tsw\n"
                      "literal.tsw\nnameless.tsw\noverflow.tsw\npin.tsw\nretarget.tsw\ntypo.tsw\nutf8.tsw\n")
        << "nothing written by a refused run";
}

TEST(Pendra, BatchRunWritesTheDesignAndReadsItBack)
{
    TempDir dir;
    // -o points at a directory that does not exist yet; a batch run is expected to create it
    // without asking.
    CommandResult r = run("generate --wizard dcm --part t5da1-1 --module top -o " + dir.File("out"));
    ASSERT_EQ(r.status, 0) << r.err;
    // An empty standard error is required, so even a note about the skipped PMCD page would fail
    // the test.
    EXPECT_EQ(r.err, "") << "a design without a PMCD passes the PMCD page silently";
    // The design file is named after --module, and its path must appear in what the run prints.
    std::string tsw = dir.File("out/top.tsw");
    EXPECT_NE(r.out.find(tsw), std::string::npos) << r.out;
    std::string saved = ReadTextFile(tsw);
    EXPECT_NE(saved.find("\"wizard\": \"dcm\""), std::string::npos);
    EXPECT_NE(saved.find("\"part\": \"t5da1-1\""), std::string::npos);
    // The saved design records the program version that --version prints.
    EXPECT_NE(saved.find("\"version\": \"1.0.0\""), std::string::npos);

    // Reading the saved file back must work without --wizard or --part, because the file supplies
    // both.
    CommandResult again = run("generate " + tsw + " -o " + dir.File("again"));
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.out.find(dir.File("again/top.tsw")), std::string::npos);

    // The file says dcm, so asking for another wizard type is refused with exit 2 rather than
    // converting the design.
    CommandResult mismatch = run("generate " + tsw + " --wizard dcm_cascading");
    EXPECT_EQ(mismatch.status, 2);
    EXPECT_NE(mismatch.err.find("is a 'dcm' design"), std::string::npos) << mismatch.err;
}

// The smoke test of the window: each way into the GUI shows its first window
// and leaves at once, exit 0, having written nothing.
TEST(Pendra, GuiLeavesOnceItsFirstWindowIsShown)
{
    // PENDRA_SOURCE_DIR must be defined when the test is built; it locates an example design in
    // the source tree.
    const std::string example = std::string(PENDRA_SOURCE_DIR) + "/examples/single_dcm.tsw";
    struct Case {
        const char* what;
        std::string args;
    } cases[] = {
        {"saved design: the wizard's first page", example},
        {"wizard and part: the wizard's first page", "--wizard dcm_clkswitch --part t4a15-10"},
        {"nothing given: the start dialog", {}},
    };
    for (const auto& c : cases) {
        // Each case gets its own directory, so a file written by one case cannot hide or cause a
        // failure in another.
        TempDir dir;
        // --exit-when-shown makes the program leave once its first window appears, so the test
        // needs no user input.
        CommandResult r = run("gui " + c.args + " --exit-when-shown -o " + dir.File("out"));
        EXPECT_EQ(r.status, 0) << c.what << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.what;
        // -A also lists hidden entries, so an empty listing means not even the out directory was
        // created.
        EXPECT_EQ(RunCommand("ls -A '" + dir.Path() + "'").out, "") << c.what << ": nothing written";
    }
    CommandResult help = run("gui --help");
    EXPECT_NE(help.out.find("--exit-when-shown"), std::string::npos) << help.out;
}

// The design the user gave is the design that is written: generating again
// from a written design gives the same bytes in every file.
TEST(Pendra, GeneratingAgainFromTheWrittenDesignGivesTheSameFiles)
{
    // All five files are compared, the design file itself included. A second run must therefore
    // also reproduce the .tsw byte for byte.
    const char* const files[] = {"clkgen.tsw", "clkgen.v", "clkgen.vhd", "clkgen_inst.vt", "clkgen_inst.vht"};
    struct Case {
        const char* args;
        // A piece starting with '!' must be absent from the Verilog; any other piece must be
        // present.
        std::vector<std::string> inVerilog; // what the first run's Verilog holds; "!TEXT": never holds
    } cases[] = {
        {"--wizard dcm_cascading --part t4a15-10", {}},
        {"--wizard dcm_cascading --part m3e60-4", {}},
        {"--wizard dcm_cascading --part t2a40-4 --set dcm1.TESY_ONLY_CASCADING_CLK=CLK2X", {}},
        {"--wizard dcm_bddeskew --part t2p7-5", {}},
        {"--wizard dcm_clkswitch --part t4a15-10", {}},
        {"--wizard dcm_clkfwd --part m3s50-4", {}},
        {"--wizard dcm --part t2a40-4 --set dcm.FB_SOURCE=NONE --set dcm.TESY_ONLY_CLKIN_VALUE=43.5 "
         "--set dcm.FOUT_VALUE=86 --pin dcm.CLK0=off --pin dcm.CLKFX=on", {}},
        {"--wizard dcm --part t4a15-10 --set dcm.CLKIN_DIVIDE_BY_2=TRUE --set dcm.TESY_ONLY_CLKIN_VALUE=200", {}},
        // The PMCDs, the DCM's loop closed through them.
        {"--wizard dcm --part t4a15-10 --set dcm.TESY_ONLY_PMCD=SINGLE", {"PMCD #(", ".CLKFB   (CLKFB_IN)"}},
        {"--wizard dcm --part t4a15-10 --set dcm.TESY_ONLY_PMCD=PARALLEL", {"PMCD #(", ".CLKFB   (CLKFB_IN)"}},
        // A PMCD the design does not use stays out, whatever a setting made of it.
        {"--wizard dcm --part t4a15-10 --set dcm.TESY_ONLY_PMCD=NONE --set pmcd.EN_REL=TRUE", {"!PMCD"}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        // The first run writes into a. No --module is given, and every file name expected below
        // starts with clkgen.
        CommandResult first = run(std::string("generate ") + c.args + " -o " + dir.File("a"));
        ASSERT_EQ(first.status, 0) << c.args << "\n" << first.err;
        const std::string verilog = ReadTextFile(dir.File("a/clkgen.v"));
        for (const auto& piece : c.inVerilog)
            EXPECT_EQ(verilog.find(piece[0] == '!' ? piece.substr(1) : piece) == std::string::npos, piece[0] == '!')
                << c.args << ": " << piece;
        // The second run takes only the written design, with no options from the first run, so
        // every setting must have survived in the file.
        CommandResult again = run("generate " + dir.File("a/clkgen.tsw") + " -o " + dir.File("b"));
        ASSERT_EQ(again.status, 0) << c.args << "\n" << again.err;
        for (const char* f : files)
            EXPECT_EQ(ReadTextFile(dir.File(std::string("b/") + f)), ReadTextFile(dir.File(std::string("a/") + f)))
                << c.args << ": " << f;
    }
}

// Blocks of a design file that the wizard does not build are named, never
// dropped from the HDL without a word.
TEST(Pendra, BlocksTheWizardDoesNotBuildAreNamed)
{
    TempDir dir;
    // DCM_INST is the block the dcm wizard configures, while MY_DCM2 and SPARE_BUF are extra
    // blocks added by hand.
    write(dir.File("extra.tsw"), R"({"format": 1, "wizard": "dcm", "part": "t2a40-4", "blocks": [
        {"name": "DCM_INST", "attributes": {"TESY_ONLY_CLKIN_VALUE": "40"}},
        {"name": "MY_DCM2", "type": "DCM", "active": true},
        {"name": "SPARE_BUF", "type": "BUFG", "active": true}]})");
    CommandResult r = run("generate " + dir.File("extra.tsw") + " -o " + dir.File("out"));
    // The unbuilt blocks are reported as INFO lines and still give exit status 0.
    ASSERT_EQ(r.status, 0) << r.err;
    // The wizard builds around the added DCM: the configured one is named.
    for (const char* block : {"DCM_INST", "SPARE_BUF"})
        EXPECT_NE(r.err.find(std::string("INFO: Block ") + block + " of " + dir.File("extra.tsw") +
                             " is not built by the 'dcm' wizard"),
                  std::string::npos)
            << r.err;
    // MY_DCM2 is the DCM the wizard ends up building, so it must not appear among the named
    // blocks.
    EXPECT_EQ(r.err.find("MY_DCM2"), std::string::npos) << "built, so not named: " << r.err;
}

namespace {

// The design text with the attribute marked inactive, as a hand edit leaves it.
std::string markedInactive(const std::string& design, const std::string& attribute)
{
    // Only values written as plain strings match this key. The first occurrence in the text is the
    // one rewritten.
    const std::string key = "\"" + attribute + "\": \"";
    size_t at = design.find(key);
    // If the attribute is not found, the text comes back unchanged; the caller checks for that.
    if (at == std::string::npos)
        return design;
    // The value ends at the next double quote after the opening one.
    size_t valueEnd = design.find('"', at + key.size());
    std::string value = design.substr(at + key.size(), valueEnd - at - key.size());
    // The string value becomes an object with its value and "active": false. For example, "A": "v"
    // turns into "A": {"value": "v", "active": false}, and the text around it is kept.
    return design.substr(0, at) + "\"" + attribute + "\": {\"value\": \"" + value + "\", \"active\": false}" +
           design.substr(valueEnd + 1);
}

} // namespace

// A hand edit may leave an attribute out of the HDL, but not one the clocks
// the pages show depend on; the counters of a PLL's unused outputs stay out
// as the wizard wrote them.
TEST(Pendra, DesignFilesCannotLeaveOutWhatTheClocksDependOn)
{
    TempDir dir;
    // One base design for each wizard. Each case then edits its own copy, so the two written
    // designs stay as they were.
    ASSERT_EQ(run("generate --wizard dcm --part t2a40-4 -o " + dir.File("dcm")).status, 0);
    ASSERT_EQ(run("generate --wizard dcm_pll --part t5da1-1 -o " + dir.File("pll")).status, 0);
    struct Case {
        const char* design;
        // For an empty name the pll design is used unchanged. That case checks that outputs the
        // wizard left out of the HDL stay out.
        const char* inactive; // the attribute marked inactive; "" for none
        const char* refusal;  // part of the message; "" when the run succeeds
        // The refused cases leave inHdl and notInHdl unused, because the loop moves on before
        // reading them.
        const char* inHdl;    // a parameter the Verilog then sets
        const char* notInHdl; // and one it leaves out
    } cases[] = {
        {"dcm", "CLKIN_PERIOD", "blocks[0].attributes.CLKIN_PERIOD: block DCM_INST cannot leave CLKIN_PERIOD out of the HDL", "", {}},
        {"dcm", "CLKFX_MULTIPLY", "blocks[0].attributes.CLKFX_MULTIPLY: block DCM_INST cannot leave CLKFX_MULTIPLY out", "", {}},
        {"dcm", "CLK_FEEDBACK", "block DCM_INST cannot leave CLK_FEEDBACK out of the HDL: a DCM needs it to give the clocks", "", {}},
        {"dcm", "DLL_FREQUENCY_MODE", "attributes.DLL_FREQUENCY_MODE: block DCM_INST cannot leave", "", {}},
        {"dcm", "FACTORY_JF", "block DCM_INST cannot leave FACTORY_JF out", "", {}},
        {"pll", "CLKIN1_PERIOD", "blocks[1].attributes.CLKIN1_PERIOD: block PLL_ADV_INST cannot leave CLKIN1_PERIOD", "", {}},
        {"pll", "CLKFBOUT_MULT", "block PLL_ADV_INST cannot leave CLKFBOUT_MULT out", "", {}},
        // What the clocks do not depend on the designer may leave out.
        {"dcm", "DUTY_CYCLE_CORRECTION", "", ".CLKIN_PERIOD(10.000)", ".DUTY_CYCLE_CORRECTION("},
        {"dcm", "STARTUP_WAIT", "", ".CLKFX_MULTIPLY(2)", ".STARTUP_WAIT("},
        {"pll", "", "", ".CLKIN1_PERIOD(10.000)", ".CLKOUT5_DIVIDE("},
    };
    for (const auto& c : cases) {
        const std::string label = std::string(c.design) + " " + c.inactive;
        const std::string written = ReadTextFile(dir.File(std::string(c.design) + "/clkgen.tsw"));
        const std::string edited = markedInactive(written, c.inactive);
        // Without this check, a misspelled attribute would leave the design unchanged and the case
        // would test nothing.
        ASSERT_TRUE(*c.inactive == '\0' || edited != written) << label;
        // edited.tsw is overwritten in each case, so every refusal must name that same file.
        write(dir.File("edited.tsw"), edited);
        // The output directory is different for each case, for example out-dcmSTARTUP_WAIT, or
        // out-pll when no attribute is named, so the access check looks only at this run's
        // directory.
        const std::string out = dir.File(std::string("out-") + c.design + c.inactive);
        CommandResult r = run("generate " + dir.File("edited.tsw") + " -o " + out);
        // The pll attributes are refused under blocks[1], so PLL_ADV_INST is the second block of
        // the dcm_pll design.
        if (*c.refusal) {
            EXPECT_EQ(r.status, 2) << label;
            EXPECT_NE(r.err.find(c.refusal), std::string::npos) << label << "\n" << r.err;
            EXPECT_NE(r.err.find("edited.tsw"), std::string::npos) << label << "\n" << r.err;
            // access returns nonzero when the directory is absent, which shows that a refused run
            // created nothing.
            EXPECT_NE(::access(out.c_str(), F_OK), 0) << label << ": nothing written";
            continue;
        }
        ASSERT_EQ(r.status, 0) << label << "\n" << r.err;
        const std::string verilog = ReadTextFile(out + "/clkgen.v");
        // The attribute left out must be missing from the Verilog, while an attribute the clocks
        // need is still set.
        EXPECT_NE(verilog.find(c.inHdl), std::string::npos) << label;
        EXPECT_EQ(verilog.find(c.notInHdl), std::string::npos) << label;
    }
}
