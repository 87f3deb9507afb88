/*
 * Implements the design database: string arrays, attributes tied to library definitions, attribute
 * holders, pins, blocks, signals and the database that owns blocks and signals. Blocks and signals
 * sit in vectors of unique_ptr, so a returned pointer stays valid while other entries come and go,
 * until its own entry is removed. Attribute holders keep a name map only once they hold kIndexFrom
 * attributes; below that, lookups scan. Block lookups scan in insertion order, while signals are
 * found through a name map that only grows. AddBlock and CopyBlock may take a name from an
 * inactive, non-template block by destroying that block.
 */
#include "db/Tsy_WizData.h"

#include "lib/Tsy_PrimitiveLibrary.h"
#include "port/UtStr.h"

#include <algorithm>
#include <cstdlib>

// ---------------------------------------------------------------- string array

int Tsy_StrArray::Add(const StringBase& s)
{
    // The index is the size after the push minus one. Duplicates are appended, not merged.
    items_.push_back(s);
    return static_cast<int>(items_.size()) - 1;
}

StringBase Tsy_StrArray::GetAt(int i) const
{
    // Any out-of-range index, negative included, gives an empty string instead of failing.
    if (i < 0 || i >= GetSize())
        return StringBase();
    return items_[static_cast<size_t>(i)];
}

bool Tsy_StrArray::Contains(const StringBase& s) const
{
    return std::find(items_.begin(), items_.end(), s) != items_.end();
}

// ---------------------------------------------------------------- attributes

Tsy_Attribute::Tsy_Attribute(StringBase name, StringBase value, const Tsy_AttrDef* def)
    : name_(std::move(name)), value_(std::move(value)), def_(def)
{
}

Tsy_StrArray Tsy_Attribute::GetValueList() const
{
    Tsy_StrArray list;
    if (def_)
        for (const auto& v : def_->values)
            list.Add(v);
    return list;
}

bool Tsy_Attribute::GetRangeValues(const StringBase& key, int& low, int& high) const
{
    // A missing colon or one at position 0 rejects the key. For "5:10" the colon is at 1, giving
    // low 5 and high 10; "10:5" fails because lo > hi.
    int colon = key.GetIndexOfString(":");
    if (colon <= 0)
        return false;
    int lo = 0, hi = 0;
    if (!UT_STR::ParseInt(key.Left(static_cast<size_t>(colon)), lo)
        || !UT_STR::ParseInt(key.Mid(static_cast<size_t>(colon) + 1), hi) || lo > hi)
        return false;
    // low and high are written only on success and keep their old values otherwise.
    low = lo;
    high = hi;
    return true;
}

StringBase Tsy_Attribute::GetHdlType() const
{
    return def_ ? StringBase(def_->hdlType) : StringBase("string");
}

// Copying goes through assignment, which clones each attribute and rebuilds the index. The copy's
// keys must view the copy's own names, not the source's.
Tsy_AttrHolder::Tsy_AttrHolder(const Tsy_AttrHolder& other)
{
    *this = other;
}

Tsy_AttrHolder& Tsy_AttrHolder::operator=(const Tsy_AttrHolder& other)
{
    // Without this guard, clearing attrs_ would destroy the attributes about to be copied.
    if (this == &other)
        return *this;
    attrs_.clear();
    for (const auto& a : other.attrs_)
        attrs_.push_back(std::make_unique<Tsy_Attribute>(*a));
    reindex();
    return *this;
}

void Tsy_AttrHolder::reindex()
{
    byName_.clear();
    // An empty map is the signal for lookups to scan, so small holders keep it empty.
    if (attrs_.size() < kIndexFrom)
        return;
    byName_.reserve(attrs_.size() * 2);
    for (const auto& a : attrs_)
        byName_.emplace(a->GetName().str(), a.get());
}

Tsy_Attribute* Tsy_AttrHolder::GetNamedAttribute(const StringBase& name) const
{
    // Lookups use the map whenever it holds entries; otherwise they scan in insertion order.
    if (!byName_.empty()) {
        auto it = byName_.find(name.str());
        return it == byName_.end() ? nullptr : it->second;
    }
    for (const auto& a : attrs_)
        if (a->GetName() == name)
            return a.get();
    return nullptr;
}

Tsy_Attribute* Tsy_AttrHolder::append(const StringBase& name, const StringBase& value)
{
    attrs_.push_back(std::make_unique<Tsy_Attribute>(name, value, DefinitionOf(name)));
    Tsy_Attribute* added = attrs_.back().get();
    // Once indexed, a new attribute goes straight into the map. The append that brings the count
    // to kIndexFrom indexes all eight at once.
    if (!byName_.empty())
        byName_.emplace(added->GetName().str(), added);
    else if (attrs_.size() >= kIndexFrom)
        reindex();
    return added;
}

StringBase Tsy_AttrHolder::GetAttributeValue(const StringBase& name) const
{
    const Tsy_Attribute* a = GetNamedAttribute(name);
    return a ? a->GetValue() : StringBase();
}

bool Tsy_AttrHolder::SetAttributeValue(const StringBase& name, const StringBase& value)
{
    if (Tsy_Attribute* a = GetNamedAttribute(name))
        a->SetValue(value);
    else
        append(name, value);
    return true;
}

Tsy_Attribute* Tsy_AttrHolder::AddAttribute(const StringBase& name, const StringBase& value)
{
    return PutAttribute(name, value, true);
}

Tsy_Attribute* Tsy_AttrHolder::PutAttribute(const StringBase& name, const StringBase& value, bool active)
{
    Tsy_Attribute* a = GetNamedAttribute(name);
    if (a)
        a->SetValue(value);
    else
        a = append(name, value);
    // The state is set on both paths, so AddAttribute also reactivates an existing inactive
    // attribute.
    a->SetIsActive(active);
    return a;
}

bool Tsy_AttrHolder::RemoveAttribute(const StringBase& name)
{
    auto it = std::find_if(attrs_.begin(), attrs_.end(), [&](const auto& a) { return a->GetName() == name; });
    if (it == attrs_.end())
        return false;
    // The map entry is erased before the attribute is destroyed, because its key views the
    // attribute's name. Falling below kIndexFrom keeps the map in use.
    if (!byName_.empty())
        byName_.erase(name.str());
    attrs_.erase(it);
    return true;
}

bool Tsy_AttrHolder::SetAttributeIsActive(const StringBase& name, bool active)
{
    Tsy_Attribute* a = GetNamedAttribute(name);
    if (!a)
        return false;
    a->SetIsActive(active);
    return true;
}

int Tsy_AttrHolder::RemoveAllPropsWBase(const StringBase& prefix)
{
    size_t before = attrs_.size();
    // The map is cleared first so that no key outlives its name. For 10 attributes with 3
    // matching, the result is 3; the 7 left are under kIndexFrom, so reindex leaves the map empty.
    byName_.clear();
    attrs_.erase(std::remove_if(attrs_.begin(), attrs_.end(),
                                [&](const auto& a) { return a->GetName().StartsWith(prefix); }),
                 attrs_.end());
    reindex();
    return static_cast<int>(before - attrs_.size());
}

void Tsy_AttrHolder::RemoveAllAttributes()
{
    byName_.clear();
    attrs_.clear();
}

// ---------------------------------------------------------------- pins

Tsy_Pin::Tsy_Pin(Tsy_Block* block, StringBase name, StringBase direction, int width)
    : block_(block), name_(std::move(name)), direction_(std::move(direction))
{
    // SetWidth raises widths below 1 to 1.
    SetWidth(width);
}

void Tsy_Pin::SetSigName(const StringBase& signalName)
{
    sigName_ = signalName;
    // A net, ground and VCC are mutually exclusive. Naming a net clears both ties, while an empty
    // name only disconnects and leaves any tie in place.
    if (!sigName_.IsEmpty()) {
        grounded_ = false;
        vcc_ = false;
    }
}

void Tsy_Pin::SetIsGrounded(bool on)
{
    grounded_ = on;
    // Turning the tie off changes nothing else.
    if (on) {
        vcc_ = false;
        sigName_ = StringBase();
    }
}

void Tsy_Pin::SetIsVcc(bool on)
{
    vcc_ = on;
    if (on) {
        grounded_ = false;
        sigName_ = StringBase();
    }
}

void Tsy_Pin::ClearAllConnections()
{
    sigName_ = StringBase();
    grounded_ = false;
    vcc_ = false;
}

// ---------------------------------------------------------------- blocks

Tsy_Block::Tsy_Block(StringBase name, StringBase type, const Tsy_PrimitiveDef* def)
    : name_(std::move(name)), type_(std::move(type)), def_(def)
{
}

// The base copy clones the attributes. active and generated_ are copied, but template_ starts
// false.
Tsy_Block::Tsy_Block(const Tsy_Block& other, const StringBase& newName)
    : Tsy_AttrHolder(other), active(other.active), name_(newName), type_(other.type_), def_(other.def_),
      generated_(other.generated_)
{
    for (const auto& p : other.pins_) {
        auto copy = std::make_unique<Tsy_Pin>(*p);
        // The pin copy still points at the source block, so it is repointed to the new one.
        copy->block_ = this;
        pins_.push_back(std::move(copy));
    }
}

const Tsy_AttrDef* Tsy_Block::DefinitionOf(const StringBase& name) const
{
    return def_ ? def_->FindAttr(name.str()) : nullptr;
}

Tsy_Pin* Tsy_Block::AddPin(const StringBase& pinName, const StringBase& direction)
{
    // An existing pin is returned as is, even if its direction differs from the one asked for.
    if (Tsy_Pin* existing = GetNamedPin(pinName))
        return existing;
    const Tsy_PinDef* pd = def_ ? def_->FindPin(pinName.str()) : nullptr;
    // The width comes from the definition, or 1 for a pin the primitive does not define.
    pins_.push_back(std::make_unique<Tsy_Pin>(this, pinName, direction, pd ? pd->width : 1));
    return pins_.back().get();
}

Tsy_Pin* Tsy_Block::GetNamedPin(const StringBase& name) const
{
    for (const auto& p : pins_)
        if (p->GetName() == name)
            return p.get();
    return nullptr;
}

bool Tsy_Block::DeletePin(Tsy_Pin* pin)
{
    auto it = std::find_if(pins_.begin(), pins_.end(), [&](const auto& p) { return p.get() == pin; });
    if (it == pins_.end())
        return false;
    // Erasing destroys the pin, so any pointer to it dangles afterwards.
    pins_.erase(it);
    return true;
}

void Tsy_Block::ClearAllPinSignals()
{
    for (auto& p : pins_)
        p->ClearAllConnections();
}

void Tsy_Block::SetAllPinsIsActive(bool on)
{
    for (auto& p : pins_)
        p->SetIsActive(on);
}

void Tsy_Block::Retype(const StringBase& type, const Tsy_PrimitiveDef* def)
{
    type_ = type;
    def_ = def;
    std::vector<StringBase> dropped;
    // Names to drop are collected first, because RemoveAttribute erases from the vector being
    // iterated. Attributes with no new definition go unless Tsy_IsWizardAttributeName accepts the
    // name.
    for (const auto& a : Attributes()) {
        const Tsy_AttrDef* ad = DefinitionOf(a->GetName());
        a->SetDef(ad);
        if (!ad && !Tsy_IsWizardAttributeName(a->GetName().str()))
            dropped.push_back(a->GetName());
    }
    for (const auto& name : dropped)
        RemoveAttribute(name);
    // A null def removes every pin.
    pins_.erase(std::remove_if(pins_.begin(), pins_.end(),
                               [&](const auto& p) { return !def || !def->FindPin(p->GetName().str()); }),
                pins_.end());
    // Kept pins and attributes keep their state; only the missing ones are added with their
    // definition's starting state.
    FillFromDefinition();
}

void Tsy_Block::FillFromDefinition()
{
    if (!def_)
        return;
    for (const auto& pd : def_->pins) {
        if (GetNamedPin(pd.name))
            continue;
        Tsy_Pin* pin = AddPin(pd.name, pd.direction);
        pin->SetIsActive(pd.startsActive);
    }
    for (const auto& ad : def_->attributes) {
        // Only attributes marked onTemplate and not already present are added, with the default
        // value and the definition's starting state.
        if (!ad.onTemplate || GetNamedAttribute(ad.name))
            continue;
        SetAttributeValue(ad.name, ad.defaultValue);
        SetAttributeIsActive(ad.name, ad.startsActive);
    }
}

// ---------------------------------------------------------------- signals

Tsy_Signal::Tsy_Signal(StringBase name, bool external, StringBase direction)
    : name_(std::move(name)), external_(external), direction_(std::move(direction))
{
}

void Tsy_Signal::SetExternal(bool external, const StringBase& direction)
{
    external_ = external;
    // An internal signal has no direction.
    direction_ = external ? direction : StringBase();
}

void Tsy_Signal::SetIsBus(bool bus, int width)
{
    // A width of 1 or less makes it a plain net of width 1, even if a bus was asked for.
    bus_ = bus && width > 1;
    width_ = bus_ ? width : 1;
}

// ---------------------------------------------------------------- database

Tsy_WizData::Tsy_WizData(const Tsy_PrimitiveLibrary& library) : lib_(library) {}

Tsy_WizData::~Tsy_WizData() = default;

static int instNumOf(const Tsy_Block& b)
{
    // A missing or unparsable number counts as 0, so such blocks match instNum 0.
    StringBase v = b.GetAttributeValue("TESY_ONLY_INST_NUM");
    int n = 0;
    return UT_STR::ParseInt(v, n) ? n : 0;
}

Tsy_Block* Tsy_WizData::insertBlock(std::unique_ptr<Tsy_Block> block)
{
    blocks_.push_back(std::move(block));
    return blocks_.back().get();
}

Tsy_Block* Tsy_WizData::AddTemplateBlock(const StringBase& primType)
{
    const Tsy_PrimitiveDef* def = lib_.Find(primType.str());
    // Each primitive gets one template. An unknown type or an existing template gives null.
    if (!def || GetPrimitiveBlock(primType))
        return nullptr;
    // The template stays inactive, since active defaults to false.
    auto block = std::make_unique<Tsy_Block>(primType + "_INST", primType, def);
    block->SetIsTemplate(true);
    block->FillFromDefinition();
    return insertBlock(std::move(block));
}

Tsy_Block* Tsy_WizData::GetNamedBlock(const StringBase& name) const
{
    // An active block wins over an inactive one left over from earlier runs.
    Tsy_Block* inactive = nullptr;
    // Returns the first active block of that name, else the first inactive one.
    for (const auto& b : blocks_) {
        if (b->GetName() != name)
            continue;
        if (b->active)
            return b.get();
        if (!inactive)
            inactive = b.get();
    }
    return inactive;
}

Tsy_Signal* Tsy_WizData::GetNamedSignal(const StringBase& name) const
{
    auto it = signalsByName_.find(name.str());
    return it == signalsByName_.end() ? nullptr : it->second;
}

Tsy_Block* Tsy_WizData::GetActiveBlock(const StringBase& primType) const
{
    for (const auto& b : blocks_)
        if (b->active && b->GetType() == primType)
            return b.get();
    return nullptr;
}

Tsy_Block* Tsy_WizData::GetActiveBlockInstNum(const StringBase& primType, int instNum) const
{
    for (const auto& b : blocks_)
        if (b->active && b->GetType() == primType && instNumOf(*b) == instNum)
            return b.get();
    return nullptr;
}

Tsy_Block* Tsy_WizData::GetBlockInstNum(const StringBase& primType, int instNum) const
{
    for (const auto& b : blocks_)
        if (b->GetType() == primType && instNumOf(*b) == instNum)
            return b.get();
    return nullptr;
}

Tsy_Block* Tsy_WizData::GetPrimitiveBlock(const StringBase& primType) const
{
    for (const auto& b : blocks_)
        if (b->IsTemplate() && b->GetType() == primType)
            return b.get();
    return nullptr;
}

Tsy_Block* Tsy_WizData::ConvertActiveBlk(const StringBase& fromType, const StringBase& toType, int instNum)
{
    // With instNum 0, the first active block of the type is taken, whatever its own number.
    Tsy_Block* from = instNum == 0 ? GetActiveBlock(fromType) : GetActiveBlockInstNum(fromType, instNum);
    const Tsy_PrimitiveDef* def = lib_.Find(toType.str());
    if (!from || !def)
        return nullptr;
    // The block keeps its name and pointer; only its type, attributes and pins change.
    from->Retype(toType, def);
    // A converted block is the design's block of the new type now; it no
    // longer stands for the old primitive's template.
    from->SetIsTemplate(false);
    return from;
}

Tsy_Block* Tsy_WizData::CopyBlock(const Tsy_Block* block, const StringBase& newName)
{
    if (!block || newName.IsEmpty())
        return nullptr;
    // Active blocks and templates keep their names; any other holder is destroyed before the copy
    // is made.
    if (Tsy_Block* holder = GetNamedBlock(newName)) {
        if (holder->active || holder->IsTemplate())
            return nullptr;
        RemoveBlock(holder);
    }
    auto copy = std::make_unique<Tsy_Block>(*block, newName);
    copy->active = false;
    copy->SetIsTemplate(false);
    return insertBlock(std::move(copy));
}

Tsy_Block* Tsy_WizData::AddBlock(const StringBase& instanceName, const StringBase& primType)
{
    if (instanceName.IsEmpty())
        return nullptr;
    // GetNamedBlock prefers active blocks, so an active holder is found at once. Otherwise
    // inactive holders are removed one by one until none is left or a template is met.
    while (Tsy_Block* holder = GetNamedBlock(instanceName)) {
        if (holder->active || holder->IsTemplate())
            return nullptr;
        RemoveBlock(holder);
    }
    // An unknown type gives a block with a null definition; nothing is filled in either way.
    auto block = std::make_unique<Tsy_Block>(instanceName, primType, lib_.Find(primType.str()));
    block->active = true;
    block->SetIsGenerated(true);
    return insertBlock(std::move(block));
}

Tsy_Block* Tsy_WizData::AppendBlock(const StringBase& instanceName, const StringBase& primType)
{
    // No name check is made, so a repeated name leaves GetNamedBlock returning the first match.
    return insertBlock(std::make_unique<Tsy_Block>(instanceName, primType, lib_.Find(primType.str())));
}

bool Tsy_WizData::RemoveBlock(Tsy_Block* block)
{
    // Removing destroys the block and its pins.
    auto it = std::find_if(blocks_.begin(), blocks_.end(), [&](const auto& b) { return b.get() == block; });
    if (it == blocks_.end())
        return false;
    blocks_.erase(it);
    return true;
}

Tsy_Signal* Tsy_WizData::AddSignal(const StringBase& name, bool isExternal, const StringBase& direction)
{
    // A new signal is created and indexed. An inactive one is reset to the kind asked for, with
    // bus cleared. An active one is only ever made external: an active port asked for as internal
    // stays a port.
    Tsy_Signal* s = GetNamedSignal(name);
    if (!s) {
        signals_.push_back(std::make_unique<Tsy_Signal>(name, isExternal, isExternal ? direction : StringBase()));
        s = signals_.back().get();
        signalsByName_.emplace(name.str(), s);
    } else if (!s->IsActive()) {
        s->SetExternal(isExternal, direction);
        s->SetIsBus(false, 1);
    } else if (isExternal) {
        // An internal net that becomes a port keeps its name and its drivers.
        s->SetExternal(true, direction);
    }
    s->SetIsActive(true);
    return s;
}

void Tsy_WizData::SetAllBlksIsActive(bool on)
{
    // Only the block flags change; pins keep their own state.
    for (auto& b : blocks_)
        b->active = on;
}

void Tsy_WizData::SetAllSigsIsActive(bool on)
{
    for (auto& s : signals_)
        s->SetIsActive(on);
}
