#pragma once
// Game-level analytics. For now only the A/B group is reported; battle and ad events come later.

#include "engine/object/Component.h"

#include <string>

namespace Orb {

class Analytics : public engine::Component {
public:
    bool bInitialized = false;

    void Init() { bInitialized = true; }
    // One profile update with the text attribute "ab_test_group".
    void ABTestInitAttributes(const std::string& group);
};

} // namespace Orb
