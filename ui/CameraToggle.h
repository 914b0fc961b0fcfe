#pragma once
// An object that belongs to one camera: when it starts it stays active only if its camera is the
// scene's main one.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Camera;
}

namespace Lumo {

class CameraToggle : public engine::Component {
public:
    engine::Ref<engine::Camera> CamComp; // the camera on this object when unset

protected:
    void Start() override;
};

} // namespace Lumo
