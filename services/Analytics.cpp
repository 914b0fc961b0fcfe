#include "services/Analytics.h"

#include "engine/platform/Platform.h"

namespace Orb {

void Analytics::ABTestInitAttributes(const std::string& group) {
    if (auto& sdk = engine::Platform::Get().analytics) {
        sdk->ReportProfile({{"ab_test_group", group}});
    }
}

} // namespace Orb
