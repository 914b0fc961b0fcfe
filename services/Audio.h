#pragma once
// Sound player stand-in: no clips or sources yet; Init makes it the instance.

#include "engine/Engine.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>

namespace Lumo {

class Audio : public engine::Component {
public:
    void Init() { Slot() = SelfRef<Audio>(); }
    static Audio* I() { return Slot().Get(); }
    // Plays a sound by UID; false when nothing played (the stand-in has no clips yet).
    static bool PlaySound(const std::string& /*Sound*/, int /*Index*/ = -1) { return false; }

private:
    // One per engine.
    struct Instance {
        engine::Ref<Audio> ref;
    };
    static engine::Ref<Audio>& Slot() { return engine::PerEngine<Instance>().ref; }
};

} // namespace Lumo
