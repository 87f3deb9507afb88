/*
 * Maps buffer types to their shown names and pictures, spells the attribute names of each numbered
 * buffer on a pin, and reads and writes a buffer's type and row state. Names for buffers 1 to 32
 * are formatted once into static tables, and any other number is formatted on each call.
 * BufferNumberOf parses a buffer number back out of an attribute name. HighestBuffer,
 * HasOtherBuffer and the renumbering in ClearBuffer and RemoveBuffer all depend on that parse.
 * Those two take every record of buffer n and above off the pin, drop buffer n's, and write the
 * rest back under the same or the next lower number.
 */
#include "wizard/Tsy_BufferRecords.h"

#include "db/Tsy_WizData.h"
#include "wizard/Tsy_Vocabulary.h"

#include <string>
#include <vector>

namespace Tsy_BufferRecords {

namespace {

// One known type: the stored type text, the name shown to the user, and the picture name, which is
// empty when the type has no picture (as for OBUF).
struct TypeInfo {
    const char* type;
    const char* shown;
    const char* picture;
};

const TypeInfo kTypes[] = {
    {"BUFG", "Global Buffer", "bufg"},
    {"BUFGCE", "Enabled Buffer", "bufgce"},
    {"BUFGMUX", "Clock Mux", "bufgmux"},
    {"BUFGCTRL", "Clock Mux Control", "bufgctrl"},
    {"BUFGMUX_TALDOR4", "Clock Mux for Taldor4", "bufgmuxtal4"},
    {"BUFGMUX_CTRL", "Global Clock Mux", "bufgmux_ctrl"},
    {"OBUF", "Output Buffer", ""},
    {"LOCALROUTING", "Local Routing", "localrout"},
    {"LOWSKEWLINE", "Lowskewline", "lowskew"},
};

// Case-insensitive linear search of kTypes, so "bufg" finds BUFG; an unknown type gives null, and
// the callers fall back to the stored text or to an empty picture.
const TypeInfo* find(const StringBase& type)
{
    for (const auto& t : kTypes)
        if (type.EqualsNoCase(t.type))
            return &t;
    return nullptr;
}

// Digits right after position start: the number, or 0 when there is none, it
// starts with a zero, or it is too long to be a buffer number.
int numberAt(const std::string& s, size_t start, size_t& end)
{
    end = start;
    while (end < s.size() && s[end] >= '0' && s[end] <= '9')
        ++end;
    // A leading zero is rejected, so "TSY_CLKBUF07_O" gives 0, and more than four digits gives 0,
    // so stoi only ever sees one to four digits and cannot overflow.
    if (end == start || s[start] == '0' || end - start > 4)
        return 0;
    return std::stoi(s.substr(start, end - start));
}

} // namespace

namespace {

// The record names of the first buffers, formatted once: the pages ask for
// them for every pin and buffer number each time they load or store.
constexpr int kNamedRecords = 32;
using RecordNames = std::vector<StringBase>;

RecordNames formatted(const char* pattern)
{
    // Slot 0 stays empty so that the index equals the buffer number; the vector holds 33 entries.
    RecordNames names(kNamedRecords + 1);
    for (int n = 1; n <= kNamedRecords; ++n)
        names[static_cast<size_t>(n)] = StringBase::Printf(pattern, n);
    return names;
}

StringBase recordName(const RecordNames& names, const char* pattern, int n)
{
    // Numbers outside 1..32, including 0 and negatives, are not in the table and are formatted
    // again on every call.
    return n >= 1 && n <= kNamedRecords ? names[static_cast<size_t>(n)] : StringBase::Printf(pattern, n);
}

} // namespace

StringBase TypeRecord(int n)
{
    // A function-local static, built on the first call and reused after that; its initialisation
    // is thread-safe from C++11 on.
    static const RecordNames names = formatted(Tsy_Attr::TSY_CLKBUFTYPE_N);
    return recordName(names, Tsy_Attr::TSY_CLKBUFTYPE_N, n);
}

StringBase StateRecord(int n)
{
    static const RecordNames names = formatted(Tsy_Attr::TSY_CLKBUFTYPE_N_NOEDIT);
    return recordName(names, Tsy_Attr::TSY_CLKBUFTYPE_N_NOEDIT, n);
}

StringBase BlockNameRecord(int n)
{
    return StringBase::Printf(Tsy_Attr::TSY_CLKBUF_N_BLKNAME, n);
}

StringBase SignalRecord(int n, const char* port)
{
    return StringBase::Printf(Tsy_Attr::TSY_CLKBUF_N_PORT_SIGNAME, n, port);
}

StringBase PinRecord(int n, const char* port)
{
    return StringBase::Printf(Tsy_Attr::TSY_CLKBUF_N_PORT_PINNAME, n, port);
}

StringBase ShownName(const StringBase& type)
{
    const TypeInfo* t = find(type);
    return t ? StringBase(t->shown) : type;
}

StringBase PictureName(const StringBase& type)
{
    const TypeInfo* t = find(type);
    return t ? StringBase(t->picture) : StringBase();
}

bool IsMuxType(const StringBase& type)
{
    return type.EqualsNoCase("BUFGMUX") || type.EqualsNoCase("BUFGMUX_TALDOR4") || type.EqualsNoCase("BUFGMUX_CTRL") ||
           type.EqualsNoCase("BUFGCTRL");
}

bool IsGlobalType(const StringBase& type)
{
    return type.EqualsNoCase("BUFG") || type.EqualsNoCase("BUFGCE") || IsMuxType(type);
}

StringBase TypeOf(const Tsy_Pin* pin, int n)
{
    return pin ? pin->GetAttributeValue(TypeRecord(n)) : StringBase();
}

int ReadRowState(int n, const Tsy_Pin* pin)
{
    if (!pin)
        return StateEnabled;
    StringBase v = pin->GetAttributeValue(StateRecord(n));
    // The checks run in order: an empty or missing record means enabled, which matches
    // WriteRowState, where enabled is stored by removing the record.
    if (v.IsEmpty() || v.EqualsNoCase(Tsy_BufState::ENABLED))
        return StateEnabled;
    if (v.EqualsNoCase(Tsy_BufState::FEEDBACK))
        return StateFeedback;
    if (v.EqualsNoCase(Tsy_BufState::DEFAULT))
        return StateDefault;
    // DISABLED_BUF, and whatever else another page fixed the buffer with.
    return StateDisabled;
}

void WriteRowState(Tsy_Pin* pin, int n, int state)
{
    if (!pin)
        return;
    // Enabled is the only state kept as the absence of a record; any value outside the four
    // RowStates is written as disabled.
    switch (state) {
    case StateEnabled:
        pin->RemoveAttribute(StateRecord(n));
        break;
    case StateFeedback:
        pin->AddAttribute(StateRecord(n), Tsy_BufState::FEEDBACK);
        break;
    case StateDefault:
        pin->AddAttribute(StateRecord(n), Tsy_BufState::DEFAULT);
        break;
    default:
        pin->AddAttribute(StateRecord(n), Tsy_BufState::DISABLED);
        break;
    }
}

bool HasState(const Tsy_Pin* pin, int n, const char* state)
{
    if (!pin)
        return false;
    const Tsy_Attribute* record = pin->GetNamedAttribute(StateRecord(n));
    // A missing record counts as empty text, so it matches only a state string that compares equal
    // to an empty one.
    return record ? record->GetValue().EqualsNoCase(state) : StringBase().EqualsNoCase(state);
}

void WriteBufferType(Tsy_Pin* pin, int n, const StringBase& type, int state)
{
    if (!pin)
        return;
    // The type is written before the state; passing StateEnabled removes any earlier state record
    // rather than writing one.
    pin->AddAttribute(TypeRecord(n), type);
    WriteRowState(pin, n, state);
}

int NextFreeBuffer(const Tsy_Pin* pin)
{
    // A type record with an empty value counts as free, the same as no record; a null pin gives 1.
    int n = 1;
    // A pin holds at most a few hundred attributes, so this ends.
    while (pin && !TypeOf(pin, n).IsEmpty())
        ++n;
    return n;
}

int HighestBuffer(const Tsy_Pin* pin)
{
    if (!pin)
        return 0;
    int highest = 0;
    for (const auto& a : pin->Attributes()) {
        StringBase head, tail;
        int n = BufferNumberOf(a->GetName(), &head, &tail);
        // Only names whose head is exactly the type prefix and whose tail is empty count, so
        // "_NOEDIT" and port records are ignored; TYPE3 and TYPE5 with no TYPE4 give 5.
        if (n > highest && tail.IsEmpty() && head == Tsy_Attr::TSY_CLKBUFTYPE)
            highest = n;
    }
    return highest;
}

bool HasAnyBufferRecord(const Tsy_Pin* pin)
{
    if (!pin)
        return false;
    // A plain prefix match, so "_NOEDIT" records and names whose number does not parse also count.
    for (const auto& a : pin->Attributes())
        if (a->GetName().StartsWith(Tsy_Attr::TSY_CLKBUFTYPE))
            return true;
    return false;
}

bool HasOtherBuffer(const Tsy_Pin* pin, int n)
{
    if (!pin)
        return false;
    for (const auto& a : pin->Attributes()) {
        StringBase tail;
        int k = BufferNumberOf(a->GetName(), nullptr, &tail);
        // The StartsWith check leaves out "TSY_CLKBUF<n>_..." port records and the empty tail
        // leaves out "_NOEDIT", so only type records with a non-empty value under another number
        // count.
        if (k > 0 && k != n && tail.IsEmpty() && a->GetName().StartsWith(Tsy_Attr::TSY_CLKBUFTYPE) &&
            !a->GetValue().IsEmpty())
            return true;
    }
    return false;
}

int BufferNumberOf(const StringBase& attrName, StringBase* head, StringBase* tail)
{
    const std::string& s = attrName.str();
    const std::string typePrefix = Tsy_Attr::TSY_CLKBUFTYPE; // "TSY_CLKBUFTYPE"
    const std::string bufPrefix = "TSY_CLKBUF";
    size_t start = 0;
    bool typeRecord = false;
    // The type prefix is tried first because "TSY_CLKBUF" is a prefix of it; otherwise
    // "TSY_CLKBUFTYPE3" would be parsed from "TYPE3" and give 0.
    if (s.compare(0, typePrefix.size(), typePrefix) == 0) {
        start = typePrefix.size();
        typeRecord = true;
    } else if (s.compare(0, bufPrefix.size(), bufPrefix) == 0) {
        start = bufPrefix.size();
    } else {
        return 0;
    }
    size_t end = 0;
    int n = numberAt(s, start, end);
    if (n == 0)
        return 0;
    // "TSY_CLKBUFTYPE3" and "TSY_CLKBUFTYPE3_NOEDIT"; "TSY_CLKBUF3_..." always
    // has a port or kind after the number.
    bool rest = end < s.size();
    // "TSY_CLKBUFTYPE3X" gives 0 because the digits must end the name or be followed by "_".
    if (rest && s[end] != '_')
        return 0;
    if (!typeRecord && !rest)
        return 0;
    // For example, "TSY_CLKBUF3_O_SIGNAME" gives head "TSY_CLKBUF", 3 and tail "_O_SIGNAME", while
    // "TSY_CLKBUFTYPE3_NOEDIT" gives head "TSY_CLKBUFTYPE" and tail "_NOEDIT".
    if (head)
        *head = s.substr(0, start);
    if (tail)
        *tail = s.substr(end);
    return n;
}

namespace {

// One record taken off the pin, with its name split around the number so it can be written back
// under another number with its value and active flag.
struct Saved {
    StringBase head;
    int n;
    StringBase tail;
    StringBase value;
    bool active;
};

// Takes every record of buffers numbered from n up off the pin.
std::vector<Saved> takeFrom(Tsy_Pin* pin, int n)
{
    std::vector<Saved> taken;
    std::vector<StringBase> names;
    for (const auto& a : pin->Attributes()) {
        Saved s;
        s.n = BufferNumberOf(a->GetName(), &s.head, &s.tail);
        // Names that are not buffer records parse as 0 and are kept on the pin, because both
        // callers only call this with n of at least 1.
        if (s.n < n)
            continue;
        s.value = a->GetValue();
        s.active = a->IsActive();
        taken.push_back(s);
        names.push_back(a->GetName());
    }
    // Names are collected first and removed after the walk, so the attribute list is not changed
    // while it is being iterated.
    for (const auto& name : names)
        pin->RemoveAttribute(name);
    return taken;
}

} // namespace

void ClearBuffer(Tsy_Pin* pin, int n)
{
    if (!pin || n < 1)
        return;
    // Later buffers are written back under their own numbers, so only buffer n's records go and
    // any gap it leaves stays.
    for (const Saved& s : takeFrom(pin, n)) {
        if (s.n == n)
            continue;
        StringBase name = s.head + StringBase::Printf("%d", s.n) + s.tail;
        pin->SetAttributeValue(name, s.value);
        pin->SetAttributeIsActive(name, s.active);
    }
}

void RemoveBuffer(Tsy_Pin* pin, int n)
{
    if (!pin || n < 1)
        return;
    // For buffers 1, 2 and 3, RemoveBuffer(pin, 2) drops every TYPE2 record and writes TYPE3 as
    // TYPE2 and TSY_CLKBUF3_... as TSY_CLKBUF2_...; everything is removed before anything is
    // written, so a moved record never collides with one still waiting to move.
    for (const Saved& s : takeFrom(pin, n)) {
        if (s.n == n)
            continue;
        StringBase name = s.head + StringBase::Printf("%d", s.n - 1) + s.tail;
        pin->SetAttributeValue(name, s.value);
        pin->SetAttributeIsActive(name, s.active);
    }
}

} // namespace Tsy_BufferRecords
