#pragma once
// Sales stand-in for the lobby: BeginPlay schedules nothing, so no offer is active.

#include "engine/object/Component.h"

namespace Orb {

class SaleController : public engine::Component {
public:
    bool bStarted = false;

    void BeginPlay() { bStarted = true; }
};

} // namespace Orb
