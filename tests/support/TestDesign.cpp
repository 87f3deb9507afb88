/*
 * Sets up a wizard on a fresh design database for a catalogue part and provides shared test
 * helpers. TestDesign owns the database and the wizard, and gives the wizard a context that points
 * at that database and at its recording stream, so both must outlive the wizard. The free
 * functions write blank-separated settings onto blocks or check them, flatten messages to strings
 * and read files. RunCommand runs shell commands with their output captured in a TempDir that
 * deletes itself.
 */
#include "support/TestDesign.h"

#include "port/Exception.h"
#include "run/Tsy_HostSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

TestDesign::TestDesign(const std::string& keyword, const std::string& part, bool batch)
{
    // An unknown part fails at construction, before any database or wizard exists.
    if (!Tsy_DeviceCatalog::Instance().FindPart(part, part_))
        throw Port::Exception("test asks for unknown part " + part);
    data_ = Tsy_NewDesignFor(part_);
    wizard_ = std::make_unique<Tsy_DCMwiz>(keyword, batch);
    Tsy_WizContext ctx = Tsy_ContextForPart(part_);
    // The context is built from the part and then pointed at this object's database and stream;
    // data_ keeps ownership of the database and the context holds only a pointer to it.
    ctx.moduleName = "clkgen";
    ctx.data = data_.get();
    ctx.stream = &stream_;
    wizard_->SetContext(ctx);
}

TestDesign::~TestDesign()
{
    // The wizard goes first, before the database and the stream that its context points at.
    wizard_.reset();
}

void TestDesign::Configure(const std::function<void(Tsy_WizContext&)>& change)
{
    // The context is read into a copy, changed by the callback and set back, so a change takes
    // effect only through SetContext.
    Tsy_WizContext ctx = wizard_->Context();
    change(ctx);
    wizard_->SetContext(ctx);
}

void TestDesign::MarkLoaded()
{
    Configure([](Tsy_WizContext& c) {
        c.loadedDesign = true;
        c.defaultSetup = false;
    });
}

void TestDesign::Instantiate()
{
    wizard_->InstantiatePages();
}

void SetFamilyCapability(Tsy_WizContext& ctx, const std::string& capability, bool present)
{
    auto& list = ctx.familyCapabilities;
    // The key is the text up to and including '='. With no '=', find gives npos and npos + 1 wraps
    // to 0, so the key is empty. "dcm_primitive=DCM_SP" has the key "dcm_primitive=", while
    // "BUFGCTRL" has none.
    const std::string key = capability.substr(0, capability.find('=') + 1);
    // A keyed capability replaces the one of the same key.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const StringBase& c) {
                                  // Keyed entries are removed by prefix and plain ones by
                                  // case-insensitive equality, so after the call the list holds at
                                  // most the one given entry for that key or name.
                                  return key.empty() ? c.EqualsNoCase(capability) : c.StartsWith(key);
                              }),
               list.end());
    if (present)
        list.push_back(capability);
}

namespace {

// Each setting of the list, its '~' turned into blanks, handed to the
// action with where its '=' and its '.' stand.
void eachSetting(const std::string& settings, const std::function<void(const std::string&, size_t, size_t)>& action)
{
    std::istringstream in(settings);
    for (std::string s; in >> s;) {
        // The split on blanks happens before '~' is replaced, so a value can carry blanks without
        // being cut into two settings.
        std::replace(s.begin(), s.end(), '~', ' ');
        // eq and dot are npos when the setting has no '=' or no '.'.
        action(s, s.find('='), s.find('.'));
    }
}

} // namespace

void ApplySettings(Tsy_Block* block, const std::string& settings)
{
    eachSetting(settings, [block](const std::string& s, size_t eq, size_t dot) {
        // A leading '+' or '-' switches a pin, and a '.' before '=' makes a pin record. Otherwise
        // the setting is a block attribute, so "CLKIN_PERIOD=10.000", whose '.' lies after '=',
        // stays on the block.
        if (s[0] == '+' || s[0] == '-')
            block->GetNamedPin(s.substr(1))->SetIsActive(s[0] == '+');
        else if (dot < eq)
            block->GetNamedPin(s.substr(0, dot))->SetAttributeValue(s.substr(dot + 1, eq - dot - 1), s.substr(eq + 1));
        else
            block->SetAttributeValue(s.substr(0, eq), s.substr(eq + 1));
    });
}

void ExpectSettings(const Tsy_Block* block, const std::string& settings)
{
    eachSetting(settings, [block](const std::string& s, size_t eq, size_t dot) {
        const std::string where = block->GetName().str() + " " + s;
        // A pin that does not exist counts as inactive, so "-PIN" passes for it and "+PIN" fails.
        if (s[0] == '+' || s[0] == '-') {
            const Tsy_Pin* pin = block->GetNamedPin(s.substr(1));
            EXPECT_EQ(pin && pin->IsActive(), s[0] == '+') << where;
        } else if (dot < eq) {
            const Tsy_Pin* pin = block->GetNamedPin(s.substr(0, dot));
            // ASSERT_NE returns only from this lambda, so the remaining settings are still
            // checked.
            ASSERT_NE(pin, nullptr) << where;
            EXPECT_EQ(pin->GetAttributeValue(s.substr(dot + 1, eq - dot - 1)).str(), s.substr(eq + 1)) << where;
        } else {
            EXPECT_EQ(block->GetAttributeValue(s.substr(0, eq)).str(), s.substr(eq + 1)) << where;
        }
    });
}

std::vector<std::string> Texts(const std::vector<StringBase>& messages)
{
    std::vector<std::string> out;
    for (const auto& m : messages)
        out.push_back(m.str());
    return out;
}

bool Contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::string ReadTextFile(const std::string& path)
{
    // Binary mode keeps the bytes as written; when the file cannot be opened nothing is copied and
    // the result is empty.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TempDir::TempDir()
{
    char pattern[] = "/tmp/pendra-test-XXXXXX";
    // mkdtemp replaces the X's in place with a unique suffix and creates the folder, which is why
    // the pattern is a writable array.
    const char* made = ::mkdtemp(pattern);
    if (!made)
        throw Port::Exception("cannot make a scratch folder");
    path_ = made;
}

TempDir::~TempDir()
{
    // Removal goes through the shell with the path in single quotes; a failure is only printed to
    // standard error and does not throw.
    std::string command = "rm -rf '" + path_ + "'";
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "could not remove %s\n", path_.c_str());
}

CommandResult RunCommand(const std::string& command)
{
    TempDir scratch;
    // Standard output and standard error go to separate files in a scratch folder made for this
    // call; both files are read back before the folder is removed on return.
    std::string full = command + " >" + scratch.File("out") + " 2>" + scratch.File("err");
    int raw = std::system(full.c_str());
    CommandResult r;
    // std::system returns a wait status: the result is the exit code when the shell exited
    // normally, and -1 otherwise, as when it was killed by a signal.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = ReadTextFile(scratch.File("out"));
    r.err = ReadTextFile(scratch.File("err"));
    return r;
}
