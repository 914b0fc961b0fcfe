#pragma once
// Local notifications stand-in: set up once localization is ready; schedules nothing yet.

#include "engine/object/Component.h"

namespace Orb {

class OrbNotifications : public engine::Component {
public:
    bool Initialized = false;

    void Init() { Initialized = true; }
};

} // namespace Orb
