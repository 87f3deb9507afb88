/*
 * Reads the primitive library's JSON through a rapidjson event handler, building primitive, pin
 * and attribute definitions straight from the events with no document tree. A stack of frames
 * records which object or array is open. field_ holds what the last key named. pin_, attr_ and
 * range_ gather the element being read until its closing brace checks it and moves it into the
 * output. Keys not in the tables are skipped together with everything under them. Any event that
 * does not fit returns false, which stops the parse, and out keeps whatever was added before the
 * stop.
 */
#include "lib/Tsy_PrimitiveScan.h"

#include <rapidjson/reader.h>
#include <rapidjson/stream.h>

#include <climits>
#include <string_view>
#include <utility>

namespace {

// Skipped marks a container under an unused key, and each container nested inside one, so that
// every close has a frame to pop.
enum class Frame { Top, Primitives, Primitive, Pins, Pin, Attrs, Attr, Values, Range, Skipped };

// What the value after the last key is read as.
enum class Field {
    // The enumerator's position is its bit in Open::seen. There are 18 values, so all of them fit
    // in an unsigned.
    Ignored, Primitives, PinAttributes, Type, Description, Pins, Attributes, Name, Direction,
    Width, Active, HdlType, Default, Values, Range, Template, Hdl, Required
};

struct KeyField {
    std::string_view key;
    Field field;
};

// Each open object kind has its own table, so one key can mean different fields: "type" is Type in
// a primitive but HdlType in an attribute.
const KeyField kTopKeys[] = {{"primitives", Field::Primitives}, {"pinAttributes", Field::PinAttributes}};
const KeyField kPrimitiveKeys[] = {
    {"type", Field::Type}, {"description", Field::Description}, {"pins", Field::Pins}, {"attributes", Field::Attributes}};
const KeyField kPinKeys[] = {
    {"name", Field::Name}, {"direction", Field::Direction}, {"width", Field::Width}, {"active", Field::Active}};
const KeyField kAttrKeys[] = {{"name", Field::Name},         {"type", Field::HdlType}, {"default", Field::Default},
                              {"values", Field::Values},     {"range", Field::Range},  {"active", Field::Active},
                              {"template", Field::Template}, {"hdl", Field::Hdl},      {"required", Field::Required}};

// Linear search; a key missing from the table yields Ignored, so its value is skipped rather than
// refused.
template <size_t N>
Field fieldOf(const KeyField (&keys)[N], std::string_view key)
{
    for (const auto& k : keys)
        if (k.key == key)
            return k.field;
    return Field::Ignored;
}

unsigned bitOf(Field field)
{
    // Field::Type is 3, so it maps to 1u << 3 = 8.
    return 1u << static_cast<unsigned>(field);
}

bool knownHdlType(const std::string& type)
{
    // Any other string given as an attribute's type stops the scan.
    for (const char* t : {"string", "integer", "real", "hex", "bit"})
        if (type == t)
            return true;
    return false;
}

bool isAscii(const std::string& text)
{
    // ORs every byte together; a single byte with the high bit set leaves any at 0x80 or above.
    // Empty text passes.
    unsigned char any = 0;
    for (char c : text)
        any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

// Each event either lands in the definition being read, is skipped as a
// member the library does not use, or stops the scan.
class PrimitiveScanner : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, PrimitiveScanner> {
public:
    explicit PrimitiveScanner(Tsy_ScannedPrimitives& out) : out_(out) {}

    bool Null() { return ignored(); }
    // ignored() is tested first, so a value under an unused key is consumed without being checked.
    bool Bool(bool b) { return ignored() || flag(b); }
    bool Int(int i) { return ignored() || whole(i); }
    // Values up to INT_MAX go on as int; larger ones stop the scan rather than wrap.
    bool Uint(unsigned u) { return ignored() || (u <= INT_MAX && whole(static_cast<int>(u))); }
    // Numbers beyond 32 bits, or with a fraction or exponent, are accepted only where they are
    // ignored.
    bool Int64(int64_t) { return ignored(); }
    bool Uint64(uint64_t) { return ignored(); }
    bool Double(double) { return ignored(); }
    bool String(const char* text, rapidjson::SizeType length, bool) { return ignored() || string(std::string(text, length)); }
    bool Key(const char* text, rapidjson::SizeType length, bool) { return keyed(std::string_view(text, length)); }
    // The skip test comes first, so a container under an unused key gets a Skipped frame and its
    // end event pops it like any other.
    bool StartObject() { return skipOpened() || openObject(); }
    bool StartArray() { return skipOpened() || openArray(); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool EndArray(rapidjson::SizeType) { return close(); }

private:
    struct Open {
        Frame frame;
        unsigned seen; // the fields given so far, to refuse a key given twice
    };

    Frame top() const { return frames_.back().frame; }
    bool in(Frame frame) const { return !frames_.empty() && top() == frame; }
    // Reads the innermost frame's bits, so a key counts as repeated only within the same object.
    bool had(Field field) const { return frames_.back().seen & bitOf(field); }
    Tsy_PrimitiveDef& primitive() { return out_.primitives.back(); }

    // Before the root opens, nothing is ignored. Inside an object, the last key decides. Elements
    // of the arrays that are read are never ignored, and everything inside a Skipped frame is.
    bool ignored() const
    {
        if (frames_.empty())
            return false;
        const Frame f = top();
        const bool object = f == Frame::Top || f == Frame::Primitive || f == Frame::Pin || f == Frame::Attr;
        return f == Frame::Skipped || (object && field_ == Field::Ignored);
    }

    bool skipOpened()
    {
        if (!ignored())
            return false;
        frames_.push_back({Frame::Skipped, 0});
        return true;
    }

    bool keyed(std::string_view key)
    {
        switch (top()) {
        case Frame::Top: field_ = fieldOf(kTopKeys, key); break;
        case Frame::Primitive: field_ = fieldOf(kPrimitiveKeys, key); break;
        case Frame::Pin: field_ = fieldOf(kPinKeys, key); break;
        case Frame::Attr: field_ = fieldOf(kAttrKeys, key); break;
        // Keys inside skipped objects leave field_ alone; it stays Ignored from the key that led
        // into them.
        default: return true;
        }
        if (field_ == Field::Ignored)
            return true;
        // A second "name" in one pin, for example, ends the scan.
        if (had(field_))
            return false;
        frames_.back().seen |= bitOf(field_);
        return true;
    }

    // The checks run from the innermost context outward. A string anywhere else, such as under
    // "width" or inside a range, is refused.
    bool string(std::string text)
    {
        if (in(Frame::Values)) {
            attr_.values.push_back(std::move(text));
            return true;
        }
        if (in(Frame::Primitive) && (field_ == Field::Type || field_ == Field::Description)) {
            (field_ == Field::Type ? primitive().type : primitive().description) = std::move(text);
            return true;
        }
        if (in(Frame::Pin) && field_ == Field::Name)
            return pin_.name = std::move(text), true;
        if (in(Frame::Pin) && field_ == Field::Direction)
            return (pin_.direction = std::move(text)) == "IN" || pin_.direction == "OUT";
        if (in(Frame::Attr) && field_ == Field::Name)
            return attr_.name = std::move(text), true;
        if (in(Frame::Attr) && field_ == Field::HdlType)
            return knownHdlType(attr_.hdlType = std::move(text));
        if (in(Frame::Attr) && field_ == Field::Default)
            return attr_.defaultValue = std::move(text), true;
        return false;
    }

    // Range items are collected and checked for count and order when the attribute closes; a third
    // item such as the 7 in [1,4,7] stops the scan at once.
    bool whole(int value)
    {
        if (in(Frame::Range)) {
            range_.push_back(value);
            return range_.size() <= 2;
        }
        // A pin width outside 1..64 is refused.
        if (in(Frame::Pin) && field_ == Field::Width && value >= 1 && value <= 64)
            return pin_.width = value, true;
        return false;
    }

    bool flag(bool value)
    {
        if (in(Frame::Pin) && field_ == Field::Active)
            return pin_.startsActive = value, true;
        if (!in(Frame::Attr))
            return false;
        switch (field_) {
        case Field::Active: attr_.startsActive = value; return true;
        case Field::Template: attr_.onTemplate = value; return true;
        case Field::Hdl: attr_.hdl = value; return true;
        case Field::Required: attr_.required = value; return true;
        default: return false;
        }
    }

    // Only the root and the elements of the primitives, pins and attribute arrays may be objects.
    // Each new element resets its accumulator so nothing carries over from the previous one.
    bool openObject()
    {
        if (frames_.empty())
            return push(Frame::Top);
        switch (top()) {
        // The primitive enters out as it opens, so primitive() refers to it while its pins and
        // attributes are read.
        case Frame::Primitives: out_.primitives.emplace_back(); return push(Frame::Primitive);
        case Frame::Pins: pin_ = Tsy_PinDef(); return push(Frame::Pin);
        case Frame::Attrs:
            attr_ = Tsy_AttrDef();
            range_.clear();
            return push(Frame::Attr);
        default: return false;
        }
    }

    bool openArray()
    {
        // The root must be an object, never an array.
        if (frames_.empty())
            return false;
        switch (top()) {
        case Frame::Top:
            attrsOfPrimitive_ = false;
            // At the top, an unused key has already been diverted by skipOpened, so any field
            // other than Primitives here is PinAttributes. attrsOfPrimitive_ false sends those
            // attributes to out.pinAttrs.
            return push(field_ == Field::Primitives ? Frame::Primitives : Frame::Attrs);
        case Frame::Primitive:
            // Set before the check; a pins array sets it false, which is harmless because pins
            // hold no attributes.
            attrsOfPrimitive_ = field_ == Field::Attributes;
            return field_ == Field::Pins || field_ == Field::Attributes
                       ? push(field_ == Field::Pins ? Frame::Pins : Frame::Attrs)
                       : false;
        case Frame::Attr:
            return field_ == Field::Values || field_ == Field::Range
                       ? push(field_ == Field::Values ? Frame::Values : Frame::Range)
                       : false;
        default: return false;
        }
    }

    bool push(Frame frame)
    {
        frames_.push_back({frame, 0});
        return true;
    }

    // The frame is popped even when its check fails, and the false return ends the parse anyway. A
    // primitive must have given a type.
    bool close()
    {
        bool kept = true;
        switch (top()) {
        case Frame::Primitive: kept = had(Field::Type); break;
        case Frame::Pin: kept = closePin(); break;
        case Frame::Attr: kept = closeAttr(); break;
        default: break;
        }
        frames_.pop_back();
        return kept;
    }

    bool closePin()
    {
        // Name and direction are required; width and active keep Tsy_PinDef's defaults when
        // absent. A name the primitive already has is refused.
        if (!had(Field::Name) || !had(Field::Direction) || primitive().FindPin(pin_.name))
            return false;
        primitive().pins.push_back(std::move(pin_));
        return true;
    }

    bool closeAttr()
    {
        // An attribute marked required must also be marked hdl.
        if (!had(Field::Name) || (attr_.required && !attr_.hdl))
            return false;
        // A range must hold exactly two ascending items and becomes one value: [0,15] is appended
        // as "0:15".
        if (had(Field::Range)) {
            if (range_.size() != 2 || range_[0] > range_[1])
                return false;
            attr_.values.push_back(std::to_string(range_[0]) + ":" + std::to_string(range_[1]));
        }
        if (!attrsOfPrimitive_) {
            out_.pinAttrs.push_back(std::move(attr_));
            return true;
        }
        if (primitive().FindAttr(attr_.name))
            return false;
        primitive().attributes.push_back(std::move(attr_));
        return true;
    }

    Tsy_ScannedPrimitives& out_;
    // The stack of open containers; empty before the root opens and after it closes.
    std::vector<Open> frames_;
    Field field_ = Field::Ignored;
    bool attrsOfPrimitive_ = false;
    // Pins and attributes never nest, so one accumulator of each kind is enough.
    Tsy_PinDef pin_;
    Tsy_AttrDef attr_;
    std::vector<int> range_;
};

} // namespace

bool Tsy_ScanPrimitives(const std::string& text, Tsy_ScannedPrimitives& out)
{
    // The ASCII test runs before any event, so out is untouched when it fails.
    if (!isAscii(text))
        return false;
    PrimitiveScanner scanner(out);
    // Read in place, in a copy, as the full reader reads ASCII text: the
    // scan takes no text that reader would not.
    std::vector<char> copy(text.begin(), text.end());
    // InsituStringStream reads up to a NUL and writes unescaped strings back into its buffer, so
    // the copy needs a terminator and keeps the caller's text unchanged.
    copy.push_back('\0');
    rapidjson::InsituStringStream bytes(copy.data());
    rapidjson::Reader reader;
    // The iterative parser keeps its own stack instead of recursing, so deep nesting does not grow
    // the call stack.
    constexpr unsigned kFlags =
        rapidjson::kParseIterativeFlag | rapidjson::kParseFullPrecisionFlag | rapidjson::kParseInsituFlag;
    // The parse stops at the first false returned by the handler and reports it as an error.
    return !reader.Parse<kFlags>(bytes, scanner).IsError();
}
