#include "lib/Dly_SpeedController.h"

#include "lib/PM_PIC.h"
#include "lib/Tsy_DataDir.h"
#include "lib/Tsy_JsonReader.h"
#include "port/Exception.h"

#include <cfloat>
#include <cmath>
#include <mutex>

namespace {

void readFigures(const Tsy_JsonReader& r, const std::string& key, std::map<std::string, double>& into)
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
    auto figures = std::make_shared<Dly_SpeedController::Figures>();
    Tsy_Json doc = Tsy_ReadJsonFile(file);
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
    static std::mutex lock;
    static std::map<std::pair<std::string, std::string>, std::shared_ptr<const Dly_SpeedController::Figures>> read;
    std::lock_guard<std::mutex> hold(lock);
    auto& figures = read[{file, grade}];
    if (!figures)
        figures = readSpeedFile(file, grade);
    return figures;
}

} // namespace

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
