#include "core/Utils.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace Lumo {

void Utils::OpenURL(const std::string& url, const std::string& /*pageTitle*/) {
    // Any other scheme could start an arbitrary handler on the device.
    if (!url.starts_with("https://") && !url.starts_with("http://")) {
        engine::Log::Warning("Not a web address, not opened: " + url);
        return;
    }
    engine::Platform::Get().links->Open(url);
}

float Utils::Remap(float Value, float AOld, float BOld, float ANew, float BNew) {
    return (Value - AOld) / (BOld - AOld) * (BNew - ANew) + ANew;
}

} // namespace Lumo
