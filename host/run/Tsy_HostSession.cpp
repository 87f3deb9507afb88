/*
 * Drives one host run of a wizard. Prepare checks the options against the design file and
 * catalogues, makes the part's design database and loads the saved blocks into it, then creates
 * the plug-in's wizard and gives it a context and hook callbacks; Run then starts it. The wizard
 * calls back through those hooks: before its pages to apply the --set and --pin settings, and at
 * Finish to write outputs or move them. The steps must run in order: checkOptions sets wizardKey_,
 * part_, module_ and design_, makeDatabase consumes design_ to fill data_, and makeWizard hands
 * data_ to the wizard.
 */
#include "run/Tsy_HostSession.h"

#include "db/Tsy_WizData.h"
#include "design/Tsy_DesignFile.h"
#include "design/Tsy_OutputSet.h"
#include "hdl/Tsy_HdlNames.h"
#include "hdl/Tsy_HdlWriter.h"
#include "lib/Tsy_DataDir.h"
#include "lib/Tsy_DeviceCatalog.h"
#include "lib/Tsy_PrimitiveLibrary.h"
#include "port/Exception.h"
#include "run/Tsy_PluginLoader.h"
#include "run/Tsy_WizardCatalog.h"
#include "wiz/Port_Stream.h"
#include "wiz/Tsy_WizMain.h"

#include <algorithm>

namespace {

// Case is ignored for the words, not for the digits. on is left unchanged when neither set
// matches.
bool parseOnOff(const std::string& value, bool& on)
{
    StringBase word(value);
    if (word.EqualsNoCase("on") || word.EqualsNoCase("true") || word == "1") {
        on = true;
        return true;
    }
    if (word.EqualsNoCase("off") || word.EqualsNoCase("false") || word == "0") {
        on = false;
        return true;
    }
    return false;
}

} // namespace

// "a/b.tsw" gives "a", "/b.tsw" gives "/", and "b.tsw" gives ".".
std::string Tsy_FolderOf(const std::string& file)
{
    size_t slash = file.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : file.substr(0, slash);
}

// Splits at the first '=', so the value may itself contain '=' or be empty.
// "dcm.CLK0.TSY_CLKBUFTYPE1=BUFG" yields target dcm, pin CLK0, name TSY_CLKBUFTYPE1 and value
// BUFG.
bool Tsy_ParseSetting(const std::string& text, bool pinSetting, Tsy_Setting& out, std::string& error)
{
    const char* shape = pinSetting ? "TARGET.PIN=on|off" : "TARGET.ATTR=VALUE or TARGET.PIN.ATTR=VALUE";
    size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0) {
        error = "'" + text + "' is not of the form " + shape;
        return false;
    }
    std::string left = text.substr(0, eq);
    // out is cleared so that fields of an earlier parse, when one Tsy_Setting is reused, never
    // leak into this one.
    out = Tsy_Setting();
    out.value = text.substr(eq + 1);
    size_t dot = left.find('.');
    // The left side needs a dot that is neither first nor last: "dcm=1" and "dcm.=1" are refused.
    if (dot == std::string::npos || dot == 0 || dot + 1 == left.size()) {
        error = "'" + text + "' is not of the form " + shape;
        return false;
    }
    out.target = left.substr(0, dot);
    std::string rest = left.substr(dot + 1);
    size_t dot2 = rest.find('.');
    if (pinSetting) {
        out.pin = rest;
        if (dot2 != std::string::npos) {
            error = "'" + text + "' is not of the form " + shape;
            return false;
        }
        bool on = false;
        // The on/off state is only checked here and then discarded; applySetting reads it again.
        if (!parseOnOff(out.value, on)) {
            error = "'" + text + "': the pin state must be on or off";
            return false;
        }
        return true;
    }
    // One dot names a block attribute and two name a pin attribute. "a..b=1" leaves an empty pin
    // and is refused, as is any third dot.
    if (dot2 == std::string::npos) {
        out.name = rest;
    } else {
        out.pin = rest.substr(0, dot2);
        out.name = rest.substr(dot2 + 1);
        if (out.pin.empty() || out.name.empty() || out.name.find('.') != std::string::npos) {
            error = "'" + text + "' is not of the form " + shape;
            return false;
        }
    }
    return true;
}

std::unique_ptr<Tsy_WizData> Tsy_NewDesignFor(const Tsy_PartInfo& part)
{
    auto data = std::make_unique<Tsy_WizData>(Tsy_PrimitiveLibrary::Instance());
    for (const auto& t : part.family->templates)
        data->AddTemplateBlock(t);
    return data;
}

// defaultSetup starts as true here; makeWizard overrides it from the run's options.
Tsy_WizContext Tsy_ContextForPart(const Tsy_PartInfo& part)
{
    const Tsy_FamilyInfo& fam = *part.family;
    Tsy_WizContext ctx;
    ctx.partName = part.part;
    ctx.familyName = fam.key;
    ctx.deviceName = part.device;
    ctx.devicePrefix = fam.prefix;
    ctx.speedGrade = part.speedGrade;
    for (const auto& t : part.deviceInfo->traits)
        ctx.deviceTraits.push_back(t);
    for (const auto& c : fam.capabilities)
        ctx.familyCapabilities.push_back(c);
    ctx.defaultSetup = true;
    return ctx;
}

Tsy_HostSession::Tsy_HostSession(Port::Stream& stream) : stream_(stream) {}

Tsy_HostSession::~Tsy_HostSession() = default;

Tsy_HostSession::ExitCode Tsy_HostSession::Prepare(const Tsy_RunOptions& options, std::string& error)
{
    options_ = options;
    // "designs/top.tsw" gives "designs"; with no design file, the empty name has no slash and
    // gives ".".
    if (options_.outDir.empty())
        options_.outDir = Tsy_FolderOf(options_.designFile);
    try {
        // checkOptions reads the options as given, which differ from options_ only in outDir. Each
        // step runs only if the previous one succeeded.
        if (!checkOptions(options, error) || !makeDatabase(error) || !makeWizard(error))
            return kUsage;
    } catch (const Port::Exception& e) {
        error = e.what();
        return kUsage;
    }
    return kOk;
}

namespace {

// Empty when the module name may be written as both a Verilog module and a
// VHDL entity, else why not.
std::string moduleNameProblem(const std::string& module)
{
    std::string problem = Tsy_HdlNameProblem(module);
    if (!problem.empty())
        return "not a legal Verilog and VHDL name: it " + problem;
    // The module would clash with the primitives it instantiates (VHDL
    // names ignore case).
    if (Tsy_PrimitiveLibrary::Instance().FindNoCase(module))
        return "the name of a library primitive; choose another module name";
    return std::string();
}

// Only the shape is checked here; applying a setting needs the wizard, which does not exist yet.
bool checkSettingsShape(const Tsy_RunOptions& o, std::string& error)
{
    Tsy_Setting s;
    for (const auto& text : o.sets)
        if (!Tsy_ParseSetting(text, false, s, error)) {
            error = "--set " + error;
            return false;
        }
    for (const auto& text : o.pins)
        if (!Tsy_ParseSetting(text, true, s, error)) {
            error = "--pin " + error;
            return false;
        }
    return true;
}

} // namespace

// Options win over what the design file says; the module name falls back to
// the file's, then to the default.
bool Tsy_HostSession::readDesignHeader(const Tsy_RunOptions& o, std::string& error)
{
    Tsy_DesignHeader header;
    // Cleared so that a second Prepare without a design file keeps nothing from the first.
    design_.reset();
    if (!o.designFile.empty()) {
        design_ = std::make_unique<Tsy_DesignDocument>(o.designText.empty()
                                                           ? Tsy_DesignDocument::Read(o.designFile)
                                                           : Tsy_DesignDocument::FromText(o.designText, o.designFile));
        header = design_->Header();
        loadedVersion_ = header.version.str();
        Tsy_PartInfo loaded;
        // Empty when the file's part is unknown, which later rules out treating the run as a
        // retarget.
        loadedFamily_ = Tsy_DeviceCatalog::Instance().FindPart(header.part.str(), loaded) ? loaded.family->key : "";
    }
    wizardKey_ = o.wizard.empty() ? header.wizard.str() : o.wizard;
    part_ = o.part.empty() ? header.part.str() : o.part;
    // wizards_ must already be loaded for the fallback; checkOptions loads it first.
    module_ = !o.module.empty() ? o.module : !header.module.IsEmpty() ? header.module.str() : wizards_->DefaultModule();
    // A name read from the file is blamed on the file, not on an option the
    // user never gave.
    const std::string fromFile = o.designFile + ": ";
    wizardSource_ = o.wizard.empty() && !o.designFile.empty() ? fromFile + "wizard" : "--wizard";
    partSource_ = o.part.empty() && !o.designFile.empty() ? fromFile + "part" : "--part";
    // Unlike the other two, the module is blamed on the file only when the file actually names
    // one.
    moduleSource_ = o.module.empty() && !header.module.IsEmpty() ? fromFile + "module" : "--module";
    // A wizard both given and named in the file must agree, ignoring case.
    if (!o.designFile.empty() && !o.wizard.empty() && !StringBase(o.wizard).EqualsNoCase(header.wizard.str())) {
        error = "--wizard " + o.wizard + ": " + o.designFile + " is a '" + header.wizard.str() + "' design";
        return false;
    }
    if (wizardKey_.empty() || part_.empty()) {
        error = "give a design file, or both --wizard and --part";
        return false;
    }
    return true;
}

bool Tsy_HostSession::checkWizardAndPart(std::string& error)
{
    const Tsy_WizardInfo* info = wizards_->Find(wizardKey_);
    if (!info) {
        error = wizardSource_ + " " + wizardKey_ + ": unknown wizard type (see 'pendra wizards')";
        return false;
    }
    // The key and the part are replaced by the catalogue's own spelling, which is what the later
    // steps and the written header use.
    wizardKey_ = info->key;
    Tsy_PartInfo part;
    if (!Tsy_DeviceCatalog::Instance().FindPart(part_, part)) {
        error = partSource_ + " " + part_ + ": unknown part (see 'pendra parts')";
        return false;
    }
    part_ = part.part;
    std::string missing = Tsy_WizardCatalog::MissingCapability(*info, *part.family);
    if (!missing.empty()) {
        error = wizardSource_ + " " + wizardKey_ + ": the " + part.family->name + " family of part " + part_ +
                " cannot build it (it has no " + missing + ")";
        return false;
    }
    return true;
}

bool Tsy_HostSession::checkOptions(const Tsy_RunOptions& o, std::string& error)
{
    // Loaded first because readDesignHeader may need its default module name.
    wizards_ = Tsy_WizardCatalog::LoadFile(Tsy_DataFile("wizards.json"));
    if (!readDesignHeader(o, error) || !checkWizardAndPart(error))
        return false;
    std::string problem = moduleNameProblem(module_);
    if (!problem.empty()) {
        error = moduleSource_ + " " + module_ + ": " + problem;
        return false;
    }
    return checkSettingsShape(o, error);
}

bool Tsy_HostSession::makeDatabase(std::string& error)
{
    Tsy_PartInfo part;
    // The result is not checked: checkWizardAndPart has already found part_.
    Tsy_DeviceCatalog::Instance().FindPart(part_, part);
    data_ = Tsy_NewDesignFor(part);
    if (!design_)
        return true;
    // givenBlocks_ is kept for reportBlocksLeftOut once the wizard has run.
    givenBlocks_ = design_->LoadInto(*data_).givenBlocks;
    // The parsed file is no longer needed once its blocks are in the database.
    design_.reset();
    // The netlist of an earlier Finish is built anew by the next one.
    for (const auto& b : data_->Blocks())
        if (b->IsGenerated())
            b->active = false;
    // Runs after the deactivation step, so generated blocks are never the cause of a refusal.
    return carriesToPart(part, error);
}

// A design moved to a part of another family (by --part, or by a part edited
// in the file) holds blocks of primitives the new family lacks; the wizard
// would pass them over and build its default design. Refused, naming them.
bool Tsy_HostSession::carriesToPart(const Tsy_PartInfo& part, std::string& error) const
{
    // Block types are matched exactly against the family's primitive list. A block "a" of type "T"
    // is listed as "a (T)".
    const auto& have = part.family->primitives;
    std::string foreign;
    for (const auto& b : data_->Blocks()) {
        if (b->IsGenerated() || std::find(have.begin(), have.end(), b->GetType().str()) != have.end())
            continue;
        foreign += (foreign.empty() ? "" : ", ") + b->GetName().str() + " (" + b->GetType().str() + ")";
    }
    if (foreign.empty())
        return true;
    error = options_.designFile + ": the " + part.family->name + " family of part " + part_ +
            " has no primitive of block " + foreign + "; a design is not carried across families: start anew with "
            "--wizard " + wizardKey_ + " --part " + part_;
    return false;
}

bool Tsy_HostSession::makeWizard(std::string& error)
{
    const Tsy_PluginLoader* loader = Tsy_PluginLoader::Shared(wizards_->PluginFile(), error);
    if (!loader)
        return false;
    // Null when the plug-in lacks this key, even though the catalogue knows it.
    wizard_ = loader->Create(wizardKey_, options_.batch);
    if (!wizard_) {
        error = "--wizard " + wizardKey_ + ": this wizard type is not available in this build";
        return false;
    }
    Tsy_PartInfo part;
    Tsy_DeviceCatalog::Instance().FindPart(part_, part);
    Tsy_WizContext ctx = Tsy_ContextForPart(part);
    ctx.moduleName = module_;
    ctx.designVersion = loadedVersion_;
    ctx.data = data_.get();
    ctx.stream = &stream_;
    // Any design file or setting counts as a loaded design; only a bare --wizard --part run gets
    // the default setup.
    ctx.loadedDesign = !options_.designFile.empty() || !options_.sets.empty() || !options_.pins.empty();
    ctx.defaultSetup = !ctx.loadedDesign;
    // Set only when the file's part belonged to a known family that differs from the new part's.
    ctx.retarget = !options_.designFile.empty() && !loadedFamily_.empty() && loadedFamily_ != part.family->key;
    wizard_->SetContext(ctx);
    // The first hook lets the wizard change the module and folder through SetOutputPlace; the
    // second reports written_, which stays empty until a commit succeeds.
    wizard_->SetPlaceHooks(
        options_.outDir,
        [this](const StringBase& module, const StringBase& folder, StringBase& why) {
            std::string e;
            bool ok = SetOutputPlace(module.str(), folder.str(), e);
            why = e;
            return ok;
        },
        [this] {
            std::vector<StringBase> out;
            for (const auto& p : written_)
                out.push_back(p);
            return out;
        });
    // A false return from applySettings stops the wizard, with the reason left in error_.
    wizard_->SetBeforePagesHook([this] { return applySettings(); });
    wizard_->SetOutputHooks([this](StringBase& why) {
        std::string e;
        bool ok = WriteOutputs(e);
        why = e;
        return ok;
    },
                            [this] {
                                std::vector<StringBase> out;
                                for (const auto& p : PlannedFiles())
                                    out.push_back(p);
                                return out;
                            });
    return true;
}

bool Tsy_HostSession::applySetting(const std::string& text, bool pinSetting)
{
    const std::string option = pinSetting ? "--pin" : "--set";
    auto fail = [&](const std::string& why) {
        error_ = option + " " + text + ": " + why;
        return false;
    };
    Tsy_Setting s;
    // The result is not checked: the same text passed checkSettingsShape in Prepare.
    Tsy_ParseSetting(text, pinSetting, s, error_);
    StringBase reason;
    Tsy_Block* block = wizard_->ResolveTarget(s.target, reason);
    if (!block)
        return fail(reason.str());
    Tsy_Pin* pin = s.pin.empty() ? nullptr : block->GetNamedPin(s.pin);
    if (!s.pin.empty() && !pin)
        return fail(block->GetType().str() + " has no pin " + s.pin);
    if (pinSetting) {
        bool on = false;
        // pin is not null here, because a pin setting always parses with a non-empty pin that was
        // found above.
        parseOnOff(s.value, on);
        pin->SetIsActive(on);
        return true;
    }
    // Every value is checked against its definition before a page sees it:
    // a page reads only what it understands and would quietly use a default.
    const Tsy_AttrDef* def = pin ? Tsy_PrimitiveLibrary::Instance().FindPinAttr(s.name)
                                 : block->GetDef() ? block->GetDef()->FindAttr(s.name)
                                                   : nullptr;
    if (!def && pin)
        return fail("pin " + s.pin + " of " + block->GetType().str() + " has no attribute " + s.name);
    // A block attribute with no definition but present on the block is set without a value check.
    if (!def && !block->GetNamedAttribute(s.name))
        return fail(block->GetType().str() + " has no attribute " + s.name);
    std::string value = s.value;
    if (def) {
        // Whatever value holds after the check is what gets stored.
        std::string allowed = Tsy_AttrValueProblem(*def, s.value, &value);
        if (!allowed.empty())
            return fail(s.name + " must be " + allowed + ", not '" + Tsy_ShownValue(s.value) + "'");
    }
    if (pin) {
        pin->SetAttributeValue(s.name, value);
    } else {
        block->SetAttributeValue(s.name, value);
        // Only block attributes are marked active; a pin's attribute is only given its value.
        block->SetAttributeIsActive(s.name, true);
    }
    return true;
}

bool Tsy_HostSession::applySettings()
{
    // The --set options run before the --pin options, and the first failure stops the rest.
    for (const auto& text : options_.sets)
        if (!applySetting(text, false))
            return false;
    for (const auto& text : options_.pins)
        if (!applySetting(text, true))
            return false;
    return true;
}

Tsy_HostSession::ExitCode Tsy_HostSession::Run()
{
    // Without a successful Prepare there is no wizard to run.
    if (!wizard_)
        return kUsage;
    switch (wizard_->Run()) {
    case Tsy_WizOutcome::Finished: return kOk;
    case Tsy_WizOutcome::SettingRejected: return kUsage;
    case Tsy_WizOutcome::Refused: break;
    }
    return kFailed;
}

bool Tsy_HostSession::SetOutputPlace(const std::string& module, const std::string& folder, std::string& error)
{
    std::string problem = moduleNameProblem(module);
    if (!problem.empty()) {
        error = "Module name '" + module + "': " + problem;
        return false;
    }
    module_ = module;
    // An empty folder means the working folder.
    options_.outDir = folder.empty() ? "." : folder;
    return true;
}

std::vector<std::string> Tsy_HostSession::PlannedFiles() const
{
    // Outputs() and WriteOutputs rely on this order: outDir "out" with module "clk" gives
    // out/clk.tsw first and out/clk.sdc last.
    std::string base = (options_.outDir.empty() ? "." : options_.outDir) + "/" + module_;
    return {base + ".tsw", base + ".v", base + ".vhd", base + "_inst.vt", base + "_inst.vht", base + ".sdc"};
}

// A block the design file gave that the wizard did not build is named: its
// settings would otherwise leave the HDL without a word.
void Tsy_HostSession::reportBlocksLeftOut()
{
    // A given block that is missing or inactive after the wizard has run is reported.
    for (const auto& name : givenBlocks_) {
        const Tsy_Block* b = data_->GetNamedBlock(name);
        if (b && b->active)
            continue;
        stream_.Message("Block " + name + " of " + options_.designFile + " is not built by the '" + wizardKey_ +
                            "' wizard: it is left out of the design written.",
                        false, false, false);
    }
}

bool Tsy_HostSession::WriteOutputs(std::string& error)
{
    Tsy_DesignHeader header;
    // The header records this run's wizard, part, module and program version, not those read from
    // the file.
    header.wizard = wizardKey_;
    header.part = part_;
    header.module = module_;
    header.version = PENDRA_VERSION;
    std::vector<std::string> paths = PlannedFiles();
    // The HDL is made first: a netlist it refuses leaves every file as it was.
    std::vector<std::string> banner = {
        module_ + ": clock network for part " + part_ + ", made by the '" + wizardKey_ + "' wizard of pendra " +
            PENDRA_VERSION + ".",
        "The design is kept in " + module_ + ".tsw: change it there and generate again rather than",
        "editing this file."};
    reportBlocksLeftOut();
    Tsy_HdlFiles hdl;
    // Returns before outputs_ is replaced, so a refused netlist leaves the previous texts in
    // place.
    if (!Tsy_WriteHdl(*data_, module_, banner, hdl, error))
        return false;
    outputs_ = {Tsy_DesignFile::ToText(header, *data_), hdl.verilog, hdl.vhdl, hdl.verilogTemplate,
                hdl.vhdlTemplate, wizard_ ? wizard_->ConstraintsText() : std::string()};
    // An in-memory run leaves written_ unchanged.
    if (options_.keepInMemory)
        return true;
    // The commit creates the folder, and removes it again if it fails.
    Tsy_OutputSet files;
    // Each path is paired by index with the text of the same position in outputs_.
    for (size_t i = 0; i < paths.size(); ++i)
        files.Add(paths[i], outputs_[i]);
    if (!files.Commit(error))
        return false;
    // Updated only after a successful commit.
    written_ = files.Paths();
    return true;
}
