/*
 * Saves a design database as indented JSON text and reads such text back into a database. Saving
 * first tries IndentedWriter, which streams the design straight to text; if any string holds a
 * byte outside ASCII, ToText instead builds an ordered_json document and dumps it with the same
 * layout. Reading has two phases: Tsy_DesignDocument parses the text and checks the header at
 * once, and LoadInto later reads every block and signal into plain records, checks them, and only
 * then lets the apply functions change the database. Files on disk are read through
 * readDesignText, which refuses anything but a regular file within kMaxBytes.
 */
#include "design/Tsy_DesignFile.h"

#include "db/Tsy_WizData.h"
#include "lib/Tsy_DataDir.h"
#include "lib/Tsy_JsonReader.h"
#include "lib/Tsy_PrimitiveLibrary.h"
#include "port/Exception.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

using Json = nlohmann::ordered_json;

// ---------------------------------------------------------------- writing

namespace {

// An active attribute is written as its bare text; an inactive one becomes an object with "value"
// and "active": false. Keys keep the holder's order because ordered_json keeps insertion order.
Json attributesOf(const Tsy_AttrHolder& holder)
{
    Json out = Json::object();
    for (const auto& a : holder.Attributes()) {
        if (a->IsActive())
            out[a->GetName().str()] = a->GetValue().str();
        else
            out[a->GetName().str()] = Json{{"value", a->GetValue().str()}, {"active", false}};
    }
    return out;
}

// A pin that is both grounded and tied to VCC reports "GND"; a pin tied to neither reports the
// empty string.
const char* tieOf(const Tsy_Pin& pin)
{
    return pin.IsGrounded() ? "GND" : pin.IsVcc() ? "VCC" : "";
}

Json pinToJson(const Tsy_Pin& pin)
{
    return Json{{"name", pin.GetName().str()},           {"direction", pin.GetDirection().str()},
                {"width", pin.GetWidth()},               {"active", pin.IsActive()},
                {"signal", pin.GetSigName().str()},      {"tie", tieOf(pin)},
                {"attributes", attributesOf(pin)}};
}

Json blockToJson(const Tsy_Block& block)
{
    Json pins = Json::array();
    for (const auto& p : block.Pins())
        pins.push_back(pinToJson(*p));
    // A saved block always says "complete", so loading it back replaces the block's attributes and
    // pins instead of merging into them.
    Json out{{"name", block.GetName().str()}, {"type", block.GetType().str()}, {"active", block.active},
             {"complete", true}};
    if (block.IsTemplate())
        out["template"] = true;
    if (block.IsGenerated())
        out["generated"] = true;
    out["attributes"] = attributesOf(block);
    out["pins"] = pins;
    return out;
}

Json signalToJson(const Tsy_Signal& s)
{
    return Json{{"name", s.GetName().str()},       {"external", s.IsExternal()}, {"direction", s.GetDirection().str()},
                {"width", s.GetWidth()},           {"active", s.IsActive()},     {"attributes", attributesOf(s)}};
}

// The design as the document writer lays it out with an indent of two, byte
// for byte, written straight from the database: building a document first
// cost more than the rest of a save. Text outside ASCII is left to the
// document writer, which refuses what is not UTF-8.
class IndentedWriter {
public:
    // A design's text is some tens of kilobytes: one allocation, not a dozen.
    IndentedWriter() { out_.reserve(64 * 1024); }
    void BeginObject() { open('{'); }
    void EndObject() { close('}'); }
    void BeginArray() { open('['); }
    void EndArray() { close(']'); }
    // Each key starts a new line at the current depth, and keyed_ keeps the value that follows on
    // that same line.
    void Key(const std::string& key)
    {
        nextLine();
        text(key);
        out_ += ": ";
        keyed_ = true;
    }
    void String(const std::string& value)
    {
        beginValue();
        text(value);
    }
    void Bool(bool value)
    {
        beginValue();
        out_ += value ? "true" : "false";
    }
    void Int(long long value)
    {
        beginValue();
        out_ += std::to_string(value);
    }
    bool Plain() const { return plain_; }
    std::string Take() { return std::move(out_); }

private:
    // A member's value follows its key on the line; an element of a list
    // starts a line of its own.
    void beginValue()
    {
        // There are three cases: after a key the value stays on the key's line; inside a container
        // it starts a new line; at top level (no container open) nothing is added.
        if (keyed_)
            keyed_ = false;
        else if (!empty_.empty())
            nextLine();
    }
    void nextLine()
    {
        // The first member of a container gets a bare newline and later ones get ",\n", followed
        // by two spaces per open container. For example, the second pin inside blocks[0].pins sits
        // at depth 4 and gets ",\n" plus 8 spaces.
        out_ += empty_.back() ? "\n" : ",\n";
        empty_.back() = false;
        out_.append(empty_.size() * 2, ' ');
    }
    void open(char bracket)
    {
        beginValue();
        out_ += bracket;
        empty_.push_back(true);
    }
    void close(char bracket)
    {
        // A container that got no member closes right after its bracket, giving "{}" or "[]";
        // otherwise the closing bracket goes on its own line, indented to the parent's depth.
        const bool empty = empty_.back();
        empty_.pop_back();
        if (!empty) {
            out_ += '\n';
            out_.append(empty_.size() * 2, ' ');
        }
        out_ += bracket;
    }
    // Runs of plain characters go in whole: a design is mostly names.
    void text(const std::string& value)
    {
        out_ += '"';
        // run is where the pending plain bytes begin. Each byte that needs escaping first flushes
        // the bytes since run, then writes its escape. For example, a"b appends "a", then \", and
        // the final append adds b.
        size_t run = 0;
        for (size_t i = 0; i < value.size(); ++i) {
            const auto c = static_cast<unsigned char>(value[i]);
            // The byte is still copied as it is; clearing plain_ makes plainText throw the whole
            // result away.
            if (c >= 0x80)
                plain_ = false;
            if (c != '"' && c != '\\' && c >= 0x20)
                continue;
            out_.append(value, run, i - run);
            run = i + 1;
            if (c < 0x20) {
                escapeControl(c);
                continue;
            }
            out_ += '\\';
            out_ += value[i];
        }
        out_.append(value, run, std::string::npos);
        out_ += '"';
    }
    void escapeControl(unsigned char c)
    {
        static const char kShort[] = "btnvfr";
        if (c >= 0x08 && c <= 0x0d && c != 0x0b) {
            out_ += '\\';
            out_ += kShort[c - 0x08];
            return;
        }
        static const char kHex[] = "0123456789abcdef";
        out_ += "\\u00";
        out_ += kHex[c >> 4];
        out_ += kHex[c & 0xf];
    }

    std::string out_;
    // empty_ holds one entry per open container, true until that container gets its first member;
    // its size is the nesting depth used for indenting.
    std::vector<bool> empty_;
    bool keyed_ = false;
    bool plain_ = true;
};

// Writes the same shape as attributesOf, so both save paths produce the same text.
void writeAttributes(IndentedWriter& w, const Tsy_AttrHolder& holder)
{
    w.Key("attributes");
    w.BeginObject();
    for (const auto& a : holder.Attributes()) {
        w.Key(a->GetName().str());
        if (a->IsActive()) {
            w.String(a->GetValue().str());
            continue;
        }
        w.BeginObject();
        w.Key("value");
        w.String(a->GetValue().str());
        w.Key("active");
        w.Bool(false);
        w.EndObject();
    }
    w.EndObject();
}

// The keys come in the same order as in pinToJson; the two save paths must agree.
void writePin(IndentedWriter& w, const Tsy_Pin& pin)
{
    w.BeginObject();
    w.Key("name");
    w.String(pin.GetName().str());
    w.Key("direction");
    w.String(pin.GetDirection().str());
    w.Key("width");
    w.Int(pin.GetWidth());
    w.Key("active");
    w.Bool(pin.IsActive());
    w.Key("signal");
    w.String(pin.GetSigName().str());
    w.Key("tie");
    w.String(tieOf(pin));
    writeAttributes(w, pin);
    w.EndObject();
}

// As in blockToJson, "template" and "generated" appear only when true, and they come before the
// attributes and pins.
void writeBlock(IndentedWriter& w, const Tsy_Block& block)
{
    w.BeginObject();
    w.Key("name");
    w.String(block.GetName().str());
    w.Key("type");
    w.String(block.GetType().str());
    w.Key("active");
    w.Bool(block.active);
    w.Key("complete");
    w.Bool(true);
    if (block.IsTemplate()) {
        w.Key("template");
        w.Bool(true);
    }
    if (block.IsGenerated()) {
        w.Key("generated");
        w.Bool(true);
    }
    writeAttributes(w, block);
    w.Key("pins");
    w.BeginArray();
    for (const auto& p : block.Pins())
        writePin(w, *p);
    w.EndArray();
    w.EndObject();
}

void writeSignal(IndentedWriter& w, const Tsy_Signal& s)
{
    w.BeginObject();
    w.Key("name");
    w.String(s.GetName().str());
    w.Key("external");
    w.Bool(s.IsExternal());
    w.Key("direction");
    w.String(s.GetDirection().str());
    w.Key("width");
    w.Int(s.GetWidth());
    w.Key("active");
    w.Bool(s.IsActive());
    writeAttributes(w, s);
    w.EndObject();
}

// Empty when some text is not plain ASCII.
std::string plainText(const Tsy_DesignHeader& header, const Tsy_WizData& data)
{
    IndentedWriter w;
    w.BeginObject();
    w.Key("format");
    w.Int(Tsy_DesignFile::kFormat);
    // The header fields in the order the document path also uses.
    const std::pair<const char*, const StringBase*> texts[] = {
        {"wizard", &header.wizard}, {"part", &header.part}, {"module", &header.module}, {"version", &header.version}};
    for (const auto& [key, value] : texts) {
        w.Key(key);
        w.String(value->str());
    }
    w.Key("blocks");
    w.BeginArray();
    for (const auto& b : data.Blocks())
        writeBlock(w, *b);
    w.EndArray();
    w.Key("signals");
    w.BeginArray();
    for (const auto& s : data.Signals())
        writeSignal(w, *s);
    w.EndArray();
    w.EndObject();
    // The trailing newline matches ToText's fallback. A plain result is never empty, since it
    // holds at least the braces, so an empty string can safely mean "use the fallback".
    return w.Plain() ? w.Take() + "\n" : std::string();
}

} // namespace

// Only a design with non-ASCII text pays the cost of building a document.
std::string Tsy_DesignFile::ToText(const Tsy_DesignHeader& header, const Tsy_WizData& data)
{
    std::string plain = plainText(header, data);
    if (!plain.empty())
        return plain;
    Json blocks = Json::array();
    for (const auto& b : data.Blocks())
        blocks.push_back(blockToJson(*b));
    Json signals = Json::array();
    for (const auto& s : data.Signals())
        signals.push_back(signalToJson(*s));
    Json doc{{"format", kFormat},
             {"wizard", header.wizard.str()},
             {"part", header.part.str()},
             {"module", header.module.str()},
             {"version", header.version.str()},
             {"blocks", blocks},
             {"signals", signals}};
    return doc.dump(2) + "\n";
}

// ---------------------------------------------------------------- reading

namespace {

// An attribute given as a bare string is active.
struct AttrRec {
    std::string name, value;
    bool active = true;
};

// The has flags record which keys the file gave, so that applyPin changes only those on a pin that
// already exists; width defaults to 1.
struct PinRec {
    std::string name, direction, signal, tie;
    int width = 1;
    bool hasDirection = false, hasWidth = false, hasActive = false, active = false, hasSignal = false, hasTie = false;
    std::vector<AttrRec> attrs;
};

// hasActive separates an absent "active" from an explicit false: only an explicit value overrides
// the database, and only an explicit false keeps a block out of givenBlocks.
struct BlockRec {
    std::string name, type;
    bool hasActive = false, active = false, complete = false, isTemplate = false, generated = false;
    std::vector<AttrRec> attrs;
    std::vector<PinRec> pins;
};

// applySignal sets every field, so the defaults here are what an absent key means.
struct SignalRec {
    std::string name, direction;
    bool external = false, active = true;
    int width = 1;
    std::vector<AttrRec> attrs;
};

// The database's blocks by name, picked the way GetNamedBlock picks them (an
// active one wins); built once, so that loading many blocks stays linear.
using BlockIndex = std::unordered_map<std::string, Tsy_Block*>;

// Suppose two blocks are named X, the first inactive and the second active: the second replaces
// the first in the index. If the first is active, it stays, whatever follows.
BlockIndex indexBlocks(const Tsy_WizData& data)
{
    BlockIndex index;
    for (const auto& b : data.Blocks()) {
        auto [it, fresh] = index.emplace(b->GetName().str(), b.get());
        if (!fresh && !it->second->active && b->active)
            it->second = b.get();
    }
    return index;
}

Tsy_Block* findBlock(const BlockIndex& index, const std::string& name)
{
    auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
}

// An absent "attributes" key gives an empty list. Members are read in the order the parsed node
// holds them.
std::vector<AttrRec> readAttributes(const Tsy_JsonReader& r)
{
    std::vector<AttrRec> out;
    if (!r.Has("attributes"))
        return out;
    const Tsy_Json& node = *r.Node().Find("attributes");
    if (!node.IsObject())
        r.FailAt("attributes", "expected an object of attribute values");
    out.reserve(node.members.size());
    for (const auto& [name, v] : node.members) {
        AttrRec a;
        a.name = name;
        if (a.name.empty())
            r.FailAt("attributes", "an attribute has no name");
        if (v.IsString()) {
            a.value = v.text;
        } else if (v.IsObject()) {
            // A nested reader is used so that an unknown key inside the object is reported with a
            // dotted path, for example "attributes.a" at the root or "<path>.attributes.a" below
            // it.
            Tsy_JsonReader(v, r.File(), r.Path().empty() ? "attributes." + a.name : r.Path() + ".attributes." + a.name)
                .RefuseUnknownKeys({"value", "active"});
            const Tsy_Json* value = v.Find("value");
            const Tsy_Json* active = v.Find("active");
            if (!value || !value->IsString())
                r.FailAt("attributes." + a.name, "expected a text \"value\"");
            if (active && !active->IsBoolean())
                r.FailAt("attributes." + a.name, "\"active\" must be true or false");
            a.value = value->text;
            a.active = active ? active->boolean : true;
        } else {
            r.FailAt("attributes." + a.name, "expected a text value");
        }
        out.push_back(std::move(a));
    }
    return out;
}

// Pins take "IN" or "OUT", a width from 1 to 64 and a tie of "", "GND" or "VCC". A nonempty tie
// together with a nonempty signal is refused.
PinRec readPin(const Tsy_JsonReader& r)
{
    PinRec p;
    r.RefuseUnknownKeys({"name", "direction", "width", "active", "signal", "tie", "attributes"});
    p.name = r.RequiredString("name");
    if (p.name.empty())
        r.FailAt("name", "a pin needs a name");
    if ((p.hasDirection = r.Has("direction"))) {
        p.direction = r.RequiredString("direction");
        if (p.direction != "IN" && p.direction != "OUT")
            r.FailAt("direction", "must be \"IN\" or \"OUT\"");
    }
    if ((p.hasWidth = r.Has("width"))) {
        // The default 1 is never used here, since the key is known to be present.
        p.width = r.OptionalInt("width", 1);
        if (p.width < 1 || p.width > 64)
            r.FailAt("width", "must be between 1 and 64");
    }
    if ((p.hasActive = r.Has("active")))
        p.active = r.OptionalBool("active", false);
    if ((p.hasSignal = r.Has("signal")))
        p.signal = r.RequiredString("signal");
    if ((p.hasTie = r.Has("tie"))) {
        p.tie = r.RequiredString("tie");
        if (p.tie != "" && p.tie != "GND" && p.tie != "VCC")
            r.FailAt("tie", "must be \"\", \"GND\" or \"VCC\"");
        // The signal is read before the tie, so p.signal is already set when this check runs.
        if (!p.tie.empty() && !p.signal.empty())
            r.Fail("a pin cannot be tied and connected to a signal at once");
    }
    p.attrs = readAttributes(r);
    return p;
}

// A value the definition does not allow is refused where it stands: the
// pages would read only what they understand and quietly use a default.
void checkValue(const Tsy_JsonReader& r, const Tsy_AttrDef* def, AttrRec& a)
{
    if (!def)
        return;
    // Tsy_AttrValueProblem returns an empty string when the value is allowed, and otherwise a
    // description of what is allowed. It receives a pointer to a.value, through which it may
    // replace the value that gets stored.
    std::string allowed = Tsy_AttrValueProblem(*def, a.value, &a.value);
    if (!allowed.empty())
        r.FailAt("attributes." + a.name, "must be " + allowed + ", not '" + Tsy_ShownValue(a.value) + "'");
}

// Refused rather than corrected: the designer asked for the attribute to be
// left out, which the netlist cannot do and still give the clocks the pages
// show; writing it anyway would overrule the file without being asked.
void checkNotLeftOut(const Tsy_JsonReader& r, const Tsy_AttrDef* def, const BlockRec& b, const AttrRec& a)
{
    // Only a required attribute explicitly marked "active": false is refused; an unknown or
    // optional attribute passes.
    if (!def || !def->required || a.active)
        return;
    r.FailAt("attributes." + a.name, "block " + b.name + " cannot leave " + a.name + " out of the HDL: a " + b.type +
                                         " needs it to give the clocks the pages show (remove \"active\": false)");
}

// "type" may be left out only when the database already holds a block of that name, whose type is
// then taken. Block attributes are checked against the primitive's own definitions, pin attributes
// against the library's pin attribute definitions, and a pin name given twice is refused.
BlockRec readBlock(const Tsy_JsonReader& r, const Tsy_WizData& data, const BlockIndex& index)
{
    BlockRec b;
    r.RefuseUnknownKeys({"name", "type", "active", "complete", "template", "generated", "attributes", "pins"});
    b.name = r.RequiredString("name");
    if (b.name.empty())
        r.FailAt("name", "a block needs a name");
    const Tsy_Block* existing = findBlock(index, b.name);
    // For example, a block with no "type" and no block of that name in the database ends with an
    // empty type and is refused on the next line.
    b.type = r.Has("type") ? r.RequiredString("type") : existing ? existing->GetType().str() : std::string();
    if (b.type.empty())
        r.FailAt("type", "missing (the part has no template block of that name)");
    if (!data.Library().Find(b.type))
        r.FailAt("type", "unknown primitive '" + b.type + "'");
    if ((b.hasActive = r.Has("active")))
        b.active = r.OptionalBool("active", false);
    b.complete = r.OptionalBool("complete", false);
    b.isTemplate = r.OptionalBool("template", false);
    b.generated = r.OptionalBool("generated", false);
    b.attrs = readAttributes(r);
    const Tsy_PrimitiveDef* def = data.Library().Find(b.type);
    for (auto& a : b.attrs) {
        const Tsy_AttrDef* attrDef = def->FindAttr(a.name);
        checkValue(r, attrDef, a);
        checkNotLeftOut(r, attrDef, b, a);
    }
    std::set<std::string> seen;
    r.ForEach("pins", [&](const Tsy_JsonReader& pr) {
        PinRec p = readPin(pr);
        for (auto& a : p.attrs)
            checkValue(pr, data.Library().FindPinAttr(a.name), a);
        if (!seen.insert(p.name).second)
            pr.FailAt("name", "pin '" + p.name + "' is given twice");
        b.pins.push_back(std::move(p));
    });
    return b;
}

// Signals use "I"/"O", unlike the "IN"/"OUT" of pins. An external signal needs one of them; an
// internal one must have none.
SignalRec readSignal(const Tsy_JsonReader& r)
{
    SignalRec s;
    r.RefuseUnknownKeys({"name", "external", "direction", "width", "active", "attributes"});
    s.name = r.RequiredString("name");
    if (s.name.empty())
        r.FailAt("name", "a signal needs a name");
    s.external = r.OptionalBool("external", false);
    s.direction = r.OptionalString("direction", "");
    if (s.external && s.direction != "I" && s.direction != "O")
        r.FailAt("direction", "a port's direction must be \"I\" or \"O\"");
    if (!s.external && !s.direction.empty())
        r.FailAt("direction", "an internal signal has no direction");
    s.width = r.OptionalInt("width", 1);
    if (s.width < 1 || s.width > 64)
        r.FailAt("width", "must be between 1 and 64");
    s.active = r.OptionalBool("active", true);
    s.attrs = readAttributes(r);
    return s;
}

// Each record is put in file order, with its active flag.
void applyAttributes(Tsy_AttrHolder& holder, const std::vector<AttrRec>& attrs)
{
    for (const auto& a : attrs)
        holder.PutAttribute(a.name, a.value, a.active);
}

// An existing pin is found by name. Otherwise one is added, taking its direction from the file,
// then from the block's definition, then "IN".
void applyPin(Tsy_Block& block, const PinRec& p, bool complete)
{
    Tsy_Pin* pin = block.GetNamedPin(p.name);
    if (!pin) {
        const Tsy_PinDef* def = block.GetDef() ? block.GetDef()->FindPin(p.name) : nullptr;
        pin = block.AddPin(p.name, p.hasDirection ? p.direction : def ? def->direction : "IN");
    }
    if (complete)
        pin->RemoveAllAttributes();
    if (p.hasWidth)
        pin->SetWidth(p.width);
    if (p.hasActive)
        pin->SetIsActive(p.active);
    // Giving either "signal" or "tie" resets both. For example, "tie": "GND" with no "signal"
    // leaves the pin with an empty signal name, grounded and not tied to VCC.
    if (p.hasSignal || p.hasTie) {
        pin->ClearAllConnections();
        pin->SetSigName(p.signal);
        pin->SetIsGrounded(p.tie == "GND");
        pin->SetIsVcc(p.tie == "VCC");
    }
    applyAttributes(*pin, p.attrs);
}

// Block names in a file are unique, so a name the index lacks is new.
void applyBlock(Tsy_WizData& data, const BlockIndex& index, const BlockRec& b)
{
    // An existing block whose type differs is retyped in place. A new block is made from the
    // part's template when it is marked as a template, is named <type>_INST, and no primitive
    // block of that type exists yet; otherwise it is appended. Its definition fills it only when
    // the file's pins and attributes are partial.
    Tsy_Block* block = findBlock(index, b.name);
    const Tsy_PrimitiveDef* def = data.Library().Find(b.type);
    if (block && block->GetType() != StringBase(b.type))
        block->Retype(b.type, def);
    if (!block) {
        if (b.isTemplate && b.name == b.type + "_INST" && !data.GetPrimitiveBlock(b.type)) {
            block = data.AddTemplateBlock(b.type);
        } else {
            block = data.AppendBlock(b.name, b.type);
            if (!b.complete)
                block->FillFromDefinition();
        }
        // A new block stays inactive unless the file says "active": true, which is applied below.
        block->active = false;
    }
    block->SetIsGenerated(b.generated);
    if (b.complete) {
        block->RemoveAllAttributes();
        // The pins are copied first because DeletePin changes the list that Pins() walks.
        std::vector<Tsy_Pin*> pins;
        for (const auto& p : block->Pins())
            pins.push_back(p.get());
        for (Tsy_Pin* p : pins)
            block->DeletePin(p);
    }
    if (b.hasActive)
        block->active = b.active;
    applyAttributes(*block, b.attrs);
    for (const auto& p : b.pins)
        applyPin(*block, p, b.complete);
}

// Every field is set after AddSignal, and the attributes are replaced wholesale, so the signal
// ends up exactly as the file gives it. For example, width 1 calls SetIsBus(false, 1).
void applySignal(Tsy_WizData& data, const SignalRec& s)
{
    Tsy_Signal* sig = data.AddSignal(s.name, s.external, s.direction);
    sig->SetExternal(s.external, s.direction);
    sig->SetIsBus(s.width > 1, s.width);
    sig->SetIsActive(s.active);
    sig->RemoveAllAttributes();
    applyAttributes(*sig, s.attrs);
}

// An absent key gives an empty StringBase.
StringBase textMember(const Tsy_JsonReader& r, const std::string& key)
{
    return StringBase(r.OptionalString(key, ""));
}

// "format" is checked before unknown keys, so JSON that is not a design file is reported as such
// rather than as an unknown key. Only an unsigned whole number equal to kFormat passes, which
// refuses -1 as well as 2. "wizard" and "part" are required; "module" and "version" may be absent.
Tsy_DesignHeader readHeader(const Tsy_JsonReader& root)
{
    if (!root.Has("format"))
        root.FailAt("format", "missing (not a design file)");
    root.RefuseUnknownKeys({"format", "wizard", "part", "module", "version", "blocks", "signals"});
    const Tsy_Json& format = *root.Node().Find("format");
    if (!format.IsWholeNumber())
        root.FailAt("format", "expected a whole number");
    // Shown as written: a number too large for an int is no format either.
    if (format.kind != Tsy_Json::Kind::Unsigned || format.whole != Tsy_DesignFile::kFormat)
        root.FailAt("format", "unsupported format version " + format.WholeNumberText() + " (this pendra reads format " +
                                  std::to_string(Tsy_DesignFile::kFormat) + ")");
    Tsy_DesignHeader h;
    h.wizard = StringBase(root.RequiredString("wizard"));
    h.part = StringBase(root.RequiredString("part"));
    h.module = textMember(root, "module");
    h.version = textMember(root, "version");
    return h;
}

std::string kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}

// Closes the descriptor, if one is open, before throwing, so no exit path leaks it.
[[noreturn]] void refuse(int fd, const std::string& path, const std::string& why)
{
    if (fd >= 0)
        ::close(fd);
    throw Port::Exception(path + ": " + why);
}

std::string tooLarge()
{
    // kMaxBytes >> 20 turns bytes into whole MiB: 16L << 20 shows as 16.
    return "too large: a design file may hold at most " + std::to_string(Tsy_DesignFile::kMaxBytes >> 20) + " MiB";
}

// Opened without blocking, so that a FIFO is refused rather than waited on;
// read to the limit only, so that a file that grows cannot exhaust memory.
std::string readDesignText(const std::string& path)
{
    // O_NOCTTY keeps a terminal named by path from becoming the process's controlling terminal.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        refuse(fd, path, std::string("cannot be read: ") + std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        refuse(fd, path, std::string("cannot be read: ") + std::strerror(errno));
    if (!S_ISREG(st.st_mode))
        refuse(fd, path, "cannot be read: " + kindOf(st.st_mode) + ", not a design file");
    // The size from fstat is only a first check; the loop checks again because the file may grow
    // after fstat.
    if (st.st_size > Tsy_DesignFile::kMaxBytes)
        refuse(fd, path, tooLarge());
    std::string text;
    char buf[65536];
    ssize_t n = 0;
    // A read returning 0 ends the loop at end of file; an interrupted read is retried.
    while ((n = ::read(fd, buf, sizeof buf)) != 0) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            refuse(fd, path, std::string("cannot be read: ") + std::strerror(errno));
        text.append(buf, static_cast<size_t>(n));
        if (text.size() > static_cast<size_t>(Tsy_DesignFile::kMaxBytes))
            refuse(fd, path, tooLarge());
    }
    ::close(fd);
    return text;
}

} // namespace

namespace {

// header is taken by value, so givenBlocks is added to a copy and the document's stored header is
// left unchanged. Blocks are applied before signals; pins refer to signals only by name.
Tsy_DesignHeader loadDocument(const Tsy_Json& doc, Tsy_DesignHeader header, const std::string& origin, Tsy_WizData& data)
{
    Tsy_JsonReader root(doc, origin);

    // Everything is read and checked before the database changes.
    BlockIndex index = indexBlocks(data);
    std::vector<BlockRec> blocks;
    std::set<std::string> blockNames;
    root.ForEach("blocks", [&](const Tsy_JsonReader& r) {
        BlockRec b = readBlock(r, data, index);
        if (!blockNames.insert(b.name).second)
            r.FailAt("name", "block '" + b.name + "' is given twice");
        blocks.push_back(std::move(b));
    });
    std::vector<SignalRec> signals;
    std::set<std::string> signalNames;
    root.ForEach("signals", [&](const Tsy_JsonReader& r) {
        SignalRec s = readSignal(r);
        if (!signalNames.insert(s.name).second)
            r.FailAt("name", "signal '" + s.name + "' is given twice");
        signals.push_back(std::move(s));
    });
    // A pin's signal must be one the file gives or one the database already holds; the whole load
    // is refused otherwise, before anything changes.
    for (size_t bi = 0; bi < blocks.size(); ++bi)
        for (size_t pi = 0; pi < blocks[bi].pins.size(); ++pi) {
            const std::string& signal = blocks[bi].pins[pi].signal;
            if (!signal.empty() && !signalNames.count(signal) && !data.GetNamedSignal(signal))
                throw Port::Exception(origin + ": blocks[" + std::to_string(bi) + "].pins[" + std::to_string(pi) +
                                      "].signal: no signal named '" + signal + "'");
        }

    for (const auto& b : blocks) {
        applyBlock(data, index, b);
        // givenBlocks leaves out generated blocks and blocks the file marks "active": false; a
        // block with no "active" key counts as given.
        if (!b.generated && !(b.hasActive && !b.active))
            header.givenBlocks.push_back(b.name);
    }
    for (const auto& s : signals)
        applySignal(data, s);
    return header;
}

} // namespace

// The parsed document is kept so that LoadInto can read the blocks after the caller has used the
// header.
struct Tsy_DesignDocument::Parsed {
    Tsy_Json doc;
    std::string origin;
    Tsy_DesignHeader header;
};

// These are defined here, where Parsed is complete, since unique_ptr's destructor needs the full
// type.
Tsy_DesignDocument::Tsy_DesignDocument(std::unique_ptr<Parsed> parsed) : parsed_(std::move(parsed)) {}
Tsy_DesignDocument::~Tsy_DesignDocument() = default;
Tsy_DesignDocument::Tsy_DesignDocument(Tsy_DesignDocument&&) noexcept = default;
Tsy_DesignDocument& Tsy_DesignDocument::operator=(Tsy_DesignDocument&&) noexcept = default;

// A parse error or a bad header throws here, before any caller can load from the document.
Tsy_DesignDocument Tsy_DesignDocument::FromText(const std::string& text, const std::string& origin)
{
    auto parsed = std::make_unique<Parsed>();
    parsed->doc = Tsy_ParseJson(text, origin);
    parsed->origin = origin;
    parsed->header = readHeader(Tsy_JsonReader(parsed->doc, origin));
    return Tsy_DesignDocument(std::move(parsed));
}

Tsy_DesignDocument Tsy_DesignDocument::Read(const std::string& path)
{
    return FromText(readDesignText(path), path);
}

const Tsy_DesignHeader& Tsy_DesignDocument::Header() const
{
    return parsed_->header;
}

// This works on the stored parse and leaves the document unchanged; each call returns its own copy
// of the header.
Tsy_DesignHeader Tsy_DesignDocument::LoadInto(Tsy_WizData& data) const
{
    return loadDocument(parsed_->doc, parsed_->header, parsed_->origin, data);
}

// The document is read and parsed in full; only its header is kept.
Tsy_DesignHeader Tsy_DesignFile::ReadHeader(const std::string& path)
{
    return Tsy_DesignDocument::Read(path).Header();
}

Tsy_DesignHeader Tsy_DesignFile::ReadHeaderText(const std::string& text, const std::string& origin)
{
    return Tsy_DesignDocument::FromText(text, origin).Header();
}

// This reads, parses, checks the header and loads in one call.
Tsy_DesignHeader Tsy_DesignFile::Load(const std::string& path, Tsy_WizData& data)
{
    return Tsy_DesignDocument::Read(path).LoadInto(data);
}

Tsy_DesignHeader Tsy_DesignFile::LoadText(const std::string& text, const std::string& origin, Tsy_WizData& data)
{
    return Tsy_DesignDocument::FromText(text, origin).LoadInto(data);
}
