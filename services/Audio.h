#pragma once
// Sound player stand-in: no clips or sources yet; Init makes it the instance.

#include "engine/Engine.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Lumo {

class Audio : public engine::Component {
public:
    void Init() { Slot() = SelfRef<Audio>(); }
    static Audio* I() { return Slot().Get(); }

private:
    // One per engine.
    struct Instance {
        engine::Ref<Audio> ref;
    };
    static engine::Ref<Audio>& Slot() { return engine::PerEngine<Instance>().ref; }
};

} // namespace Lumo
