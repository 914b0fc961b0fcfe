#pragma once
// Opening web pages and remapping values.

#include <string>

namespace Lumo {

struct Utils {
    // Hands url to the system's link handler; pageTitle is not used. Only http(s) addresses go out.
    static void OpenURL(const std::string& url, const std::string& pageTitle);
    // Value moved from [AOld, BOld] to [ANew, BNew], not clamped.
    static float Remap(float Value, float AOld, float BOld, float ANew, float BNew);
};

} // namespace Lumo
