/*
 * Switches its object off at start when no camera is found or the one it has isn't the main
 * camera.
 */
#include "ui/CameraToggle.h"

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"

namespace Lumo {

void CameraToggle::Start() {
    if (!CamComp) {
        CamComp = engine::MakeRef(gameObject().GetComponent<engine::Camera>());
    }
    if (!CamComp || CamComp.Get() != engine::Camera::Main(engine())) {
        gameObject().SetActive(false);
    }
}

} // namespace Lumo
