/*
 * Serves a part's delay figures from its speed file. A lean event scan keeps only the common
 * figures, the factors and the one grade asked for. When the scan declines, the full JSON reader
 * parses the whole file and reports any fault. Both paths lay the grade's figures over the common
 * ones. A successful read is cached per file and grade under a mutex and shared as a const
 * pointer, which the controller only looks keys up in.
 */
#include "lib/Dly_SpeedController.h"

#include "lib/PM_PIC.h"
#include "lib/Tsy_DataDir.h"
#include "lib/Tsy_JsonReader.h"
#include "port/Exception.h"

#include <rapidjson/reader.h>
#include <rapidjson/stream.h>

#include <cfloat>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace {

using Figure = std::pair<std::string, double>;

// The figures a run needs, taken straight from the reader's events: the
// common ones, the factors and the one grade asked for; nothing else is
// kept. Text of any other shape (a figure that is no number, a key given
// twice, a grade that is missing, bytes outside ASCII, a syntax fault) stops
// the scan, and the full reader reads the file again to refuse it in its
// own words or to read what the scan would not.
class FigureScanner : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, FigureScanner> {
public:
    explicit FigureScanner(const std::string& grade) : grade_(grade) {}

    std::vector<Figure> common, factors, graded;
    bool sawGrade = false;

    bool Null() { return scalar(); }
    bool Bool(bool) { return scalar(); }
    bool Int(int i) { return number(i); }
    bool Uint(unsigned u) { return number(u); }
    bool Int64(int64_t i) { return number(static_cast<double>(i)); }
    bool Uint64(uint64_t u) { return number(static_cast<double>(u)); }
    bool Double(double d) { return number(d); }
    bool String(const char* text, rapidjson::SizeType length, bool) { return ascii(text, length) && scalar(); }
    bool Key(const char* text, rapidjson::SizeType length, bool)
    {
        if (!ascii(text, length))
            return false;
        key_.assign(text, length);
        return keyed();
    }
    bool StartObject() { return open(true); }
    bool StartArray() { return open(false); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool EndArray(rapidjson::SizeType) { return close(); }

private:
    enum class Frame { Top, Grades, Figures, Skipped };
    // What the value after the last key is read as.
    enum class Role { Ignored, Common, Factors, Grades, Grade, Figure };

    static bool ascii(const char* text, size_t length)
    {
        for (size_t i = 0; i < length; ++i)
            if (static_cast<unsigned char>(text[i]) >= 0x80)
                return false;
        return true;
    }

    // Sets the role of the coming value from the key and its frame. Asking for "-2" in {"grades":
    // {"-1": {...}, "-2": {...}}}, key "-1" is Ignored, so its object becomes a Skipped frame, and
    // "-2" becomes Grade. A second "-2" returns false, since std::exchange returns the earlier
    // flag.
    bool keyed()
    {
        switch (frames_.back()) {
        case Frame::Top: return topKey();
        case Frame::Grades:
            role_ = Role::Ignored;
            if (key_ != grade_)
                return true;
            role_ = Role::Grade;
            return !std::exchange(sawGrade, true);
        case Frame::Figures: role_ = Role::Figure; return true;
        case Frame::Skipped: return true;
        }
        return false;
    }

    // Only "common", "factors" and "grades" are kept; any other top-level key is ignored with
    // everything under it, and a kept key seen a second time stops the scan.
    bool topKey()
    {
        const std::pair<const char*, Role> kept[] = {
            {"common", Role::Common}, {"factors", Role::Factors}, {"grades", Role::Grades}};
        role_ = Role::Ignored;
        for (size_t i = 0; i < 3; ++i) {
            if (key_ != kept[i].first)
                continue;
            role_ = kept[i].second;
            return !std::exchange(seenTop_[i], true);
        }
        return true;
    }

    bool skipping() const { return !frames_.empty() && frames_.back() == Frame::Skipped; }

    // A scalar is never kept, so it passes only where it is dropped; at the root or as a figure it
    // stops the scan.
    bool scalar() { return skipping() || (!frames_.empty() && role_ == Role::Ignored); }

    // A number is kept only as a member of a Figures object, under the last key read. {"common":
    // 5} has role Common in the Top frame, so it stops the scan and leaves the full reader to name
    // the fault.
    bool number(double value)
    {
        if (skipping() || (!frames_.empty() && role_ == Role::Ignored))
            return true;
        if (frames_.empty() || frames_.back() != Frame::Figures || !std::isfinite(value))
            return false;
        into_->emplace_back(key_, value);
        return true;
    }

    // The root must be an object. Containers under an ignored key, and everything inside them,
    // become Skipped frames. Otherwise only objects with the Common, Factors, Grades or Grade role
    // are entered, so an array or object in place of a figure stops the scan.
    bool open(bool object)
    {
        if (frames_.empty()) {
            frames_.push_back(Frame::Top);
            return object;
        }
        if (skipping() || role_ == Role::Ignored) {
            frames_.push_back(Frame::Skipped);
            return true;
        }
        if (!object)
            return false;
        switch (role_) {
        case Role::Common: return figures(common);
        case Role::Factors: return figures(factors);
        case Role::Grade: return figures(graded);
        case Role::Grades: frames_.push_back(Frame::Grades); return true;
        default: return false;
        }
    }

    bool figures(std::vector<Figure>& into)
    {
        // Numbers go into this list until the object closes; a container inside it stops the scan,
        // so into_ never needs restoring.
        into_ = &into;
        frames_.push_back(Frame::Figures);
        return true;
    }

    bool close()
    {
        frames_.pop_back();
        role_ = Role::Ignored;
        return true;
    }

    const std::string& grade_;
    std::vector<Frame> frames_;
    std::string key_;
    Role role_ = Role::Ignored;
    bool seenTop_[3] = {false, false, false};
    std::vector<Figure>* into_ = nullptr;
};

// Null when the scan leaves the file to the full reader.
std::shared_ptr<Dly_SpeedController::Figures> scanSpeedFile(const std::string& text, const std::string& grade)
{
    FigureScanner scanner(grade);
    // Read in place, in a copy: strings are decoded where they stand.
    std::vector<char> copy(text.begin(), text.end());
    // InsituStringStream reads up to a zero byte, so the copy must end with one.
    copy.push_back('\0');
    rapidjson::InsituStringStream bytes(copy.data());
    rapidjson::Reader reader;
    constexpr unsigned kFlags =
        rapidjson::kParseIterativeFlag | rapidjson::kParseFullPrecisionFlag | rapidjson::kParseInsituFlag;
    // A scan that never met the grade defers too, so the full reader can report the missing grade.
    if (!reader.Parse<kFlags>(bytes, scanner) || !scanner.sawGrade)
        return nullptr;
    auto figures = std::make_shared<Dly_SpeedController::Figures>();
    figures->bels.reserve(scanner.common.size() + scanner.graded.size());
    figures->factors.reserve(scanner.factors.size());
    // Common figures go in first and the grade's after, so with common lut 1.2 and grade lut 0.9,
    // lut ends at 0.9.
    for (const auto* part : {&scanner.common, &scanner.graded})
        for (const auto& [name, value] : *part)
            figures->bels[name] = value;
    for (const auto& [name, value] : scanner.factors)
        figures->factors[name] = value;
    return figures;
}

// An absent key adds nothing. A non-object, or a member that is no finite number, is reported
// through FailAt at its dotted path, such as common.lut; a name already in the map is overwritten.
void readFigures(const Tsy_JsonReader& r, const std::string& key, std::unordered_map<std::string, double>& into)
{
    if (!r.Has(key))
        return;
    const Tsy_Json& node = *r.Node().Find(key);
    if (!node.IsObject())
        r.FailAt(key, "expected an object of figures");
    for (const auto& [name, value] : node.members) {
        if (!value.IsNumber() || !std::isfinite(value.AsReal()))
            r.FailAt(key + "." + name, "expected a number");
        into[name] = value.AsReal();
    }
}

std::shared_ptr<const Dly_SpeedController::Figures> readSpeedFile(const std::string& file, const std::string& grade)
{
    const std::string text = Tsy_ReadTextFile(file);
    if (auto scanned = scanSpeedFile(text, grade))
        return scanned;
    auto figures = std::make_shared<Dly_SpeedController::Figures>();
    Tsy_Json doc = Tsy_ParseJson(text, file);
    Tsy_JsonReader root(doc, file);
    readFigures(root, "common", figures->bels);
    readFigures(root, "factors", figures->factors);
    const Tsy_Json* grades = root.Node().Find("grades");
    if (!grades || !grades->Find(grade))
        root.FailAt("grades", "no figures for speed grade '" + grade + "'");
    readFigures(root.Child("grades"), grade, figures->bels);
    return figures;
}

// The figures of every speed file and grade read so far. A file that fails
// to read is not kept, so the next attempt reports it again.
std::shared_ptr<const Dly_SpeedController::Figures> sharedFigures(const std::string& file, const std::string& grade)
{
    // The read happens under the lock, so two callers asking for the same file and grade at once
    // read it only once; reads of different files wait on each other too.
    static std::mutex lock;
    static std::map<std::pair<std::string, std::string>, std::shared_ptr<const Dly_SpeedController::Figures>> read;
    std::lock_guard<std::mutex> hold(lock);
    auto& figures = read[{file, grade}];
    if (!figures)
        figures = readSpeedFile(file, grade);
    return figures;
}

} // namespace

// A null or invalid personality is refused before any file is touched; the file path comes from
// the part's family and the grade from the personality.
Dly_SpeedController::Dly_SpeedController(const PM_PIC* pic)
{
    if (!pic || !pic->IsValid())
        throw Port::Exception("no part to load speed data for");
    file_ = Tsy_DataFile(pic->Part().family->speedFile);
    figures_ = sharedFigures(file_, pic->SpeedDataGrade());
}

double Dly_SpeedController::GetBelDelay(const std::string& key, const void* /*context*/) const
{
    auto it = figures_->bels.find(key);
    return it == figures_->bels.end() ? DBL_MAX : it->second * 1e-9;
}

double Dly_SpeedController::GetFactor(const std::string& key) const
{
    auto it = figures_->factors.find(key);
    return it == figures_->factors.end() ? DBL_MAX : it->second;
}
