#pragma once
// Fighters' sounds by UID ("DryShot", "AddXP", ...). Calls the audio service's PlaySound(uid) when the
// service offers one, and is silent while it does not, so the combat code names its sounds now.

#include "services/Audio.h"

#include <string>

namespace Orb::CombatSound {

template <class A = Lumo::Audio> bool Play(const std::string& UID) {
    if constexpr (requires { A::PlaySound(UID); }) {
        return static_cast<bool>(A::PlaySound(UID));
    } else {
        return false;
    }
}

} // namespace Orb::CombatSound
