// The setting parser and the value check on any text: both answer, and a
// value the check accepts is accepted again in the spelling it settles on.
#include "lib/Tsy_PrimitiveLibrary.h"
#include "run/Tsy_HostSession.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    for (bool pinSetting : {false, true}) {
        Tsy_Setting s;
        std::string error;
        if (!Tsy_ParseSetting(text, pinSetting, s, error)) {
            if (error.empty())
                std::abort();
            continue;
        }
        if (s.target.empty() || (pinSetting && s.pin.empty()) || (!pinSetting && s.name.empty()))
            std::abort();
    }
    static const Tsy_PrimitiveDef* dcm = Tsy_PrimitiveLibrary::Instance().Find("DCM_ADV");
    for (const auto& def : dcm->attributes) {
        std::string canonical;
        if (Tsy_AttrValueProblem(def, text, &canonical).empty() &&
            !Tsy_AttrValueProblem(def, canonical, nullptr).empty())
            std::abort();
    }
    (void)Tsy_ShownValue(text);
    return 0;
}
