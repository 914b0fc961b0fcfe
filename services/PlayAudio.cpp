/*
 * Plays a named sound when its object is enabled, disabled or clicked; all three go through Play,
 * which asks CanPlay first.
 */
#include "services/PlayAudio.h"

#include "core/ExtensionMethods.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "services/Audio.h"

namespace Lumo {

void PlayAudio::OnEnable() {
    // Tested only on enabling: a click sound named later gets its handler at the next OnEnable.
    if (!OnClickSound.empty()) {
        if (auto* button = gameObject().GetComponent<engine::Button>()) {
            click_ = button->onClick.Add([this] { Play(OnClickSound); });
        }
    }
    Play(OnEnableSound);
}

void PlayAudio::OnDisable() {
    // OnEnable adds a handler each time, so this one must go or clicks would sound twice after
    // re-enabling.
    click_.Disconnect();
    Play(OnDisableSound);
}

bool PlayAudio::CanPlay(const std::string& Sound) const {
    // The screen test comes last and runs only when bOnScreenOnly is set.
    return !Sound.empty() && Audio::I() && (!bOnScreenOnly || IsOnScreen());
}

void PlayAudio::Play(const std::string& Sound) const {
    if (CanPlay(Sound)) {
        Audio::PlaySound(Sound, -1);
    }
}

// A widget's centre must lie on the screen; an object of the world must be seen by the main camera.
bool PlayAudio::IsOnScreen() const {
    if (gameObject().GetComponent<engine::RectTransform>()) {
        const auto rect = engine::ScreenRectOf(&gameObject());
        return rect && ExtensionMethods::IsOnScreen(rect->Center(), engine().input().screenSize, 0, 0);
    }
    const engine::Camera* camera = engine::Camera::Main(engine());
    // Without a main camera a world object counts as off screen.
    if (!camera) {
        return false;
    }
    const engine::Vec3 screen = camera->WorldToScreenPoint(transform().Position());
    return ExtensionMethods::IsOnScreen({screen.x, screen.y}, camera->ScreenSize(), 0, 0);
}

} // namespace Lumo
