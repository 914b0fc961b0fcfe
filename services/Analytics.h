#pragma once
// Game-level analytics. For now the A/B group and the ad outcomes are reported; battle events come later.

#include "engine/object/Component.h"

#include <string>

namespace Orb {

class Analytics : public engine::Component {
public:
    bool bInitialized = false;

    void Init() { bInitialized = true; }
    // One profile update with the text attribute "ab_test_group".
    void ABTestInitAttributes(const std::string& group);
    void VideoAdWatched(bool bIsRewarded, const std::string& placement);
    void VideoAdError(const std::string& ErrorCode, const std::string& Placement);
};

} // namespace Orb
