#pragma once
// On spawned objects such as traps: applies its effects to a fighter that walks in (never its owner).

#include "engine/object/Component.h"

#include <string>
#include <vector>

namespace engine {
class Collider2D;
}

namespace Orb {

class ApplyEffectTrigger : public engine::Component {
public:
    std::vector<std::string> EffectUIDs;
    int InstigatorID = -1;

protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

} // namespace Orb
