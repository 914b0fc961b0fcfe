#pragma once
// Sounds of a UI object: one when it is enabled, one when it is disabled and one per click of its
// button. With bOnScreenOnly they play only while the object is on screen.

#include "engine/core/Event.h"
#include "engine/object/Component.h"

#include <string>

namespace Lumo {

class PlayAudio : public engine::Component {
public:
    std::string OnEnableSound;
    std::string OnDisableSound;
    std::string OnClickSound;
    bool bOnScreenOnly = false;

    // Whether a sound of this object would play now (a UID, a sound player, and on screen if asked).
    bool CanPlay(const std::string& Sound) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Play(const std::string& Sound) const;
    bool IsOnScreen() const;

    engine::Connection click_;
};

} // namespace Lumo
