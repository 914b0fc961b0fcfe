#pragma once
// Sound player stand-in: no clips or sources yet; Init makes it the instance.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Lumo {

class Audio : public engine::Component {
public:
    void Init() { instance_ = SelfRef<Audio>(); }
    static Audio* I() { return instance_.Get(); }

private:
    inline static engine::Ref<Audio> instance_;
};

} // namespace Lumo
