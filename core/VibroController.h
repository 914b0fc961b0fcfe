#pragma once
// Haptic pulses with a shared cooldown, so bursts of hits do not buzz the phone continuously.

namespace Lumo {

class VibroController {
public:
    enum class EVibroPower : int { LIGHT = 0, MEDIUM = 1, HEAVY = 2 };

    VibroController() = delete;

    // The haptics settings of one run (the current engine's).
    struct Settings {
        float CooldownSec = 0.25f;
        // Engine time (seconds since start) of the last pulse.
        float LastVibroTime = 0;
        bool bEnabled = true;
    };
    static Settings& State();

    // Ignored within CooldownSec of the last pulse; silent (but still timed) while haptics are off.
    static void Vibrate(EVibroPower EPower);

    // The one haptics switch of the run (the "VibrOnOff" preference, set at start-up and by the
    // settings).
    static void SetEnabled(bool bOn) { State().bEnabled = bOn; }
    static bool IsEnabled() { return State().bEnabled; }
};

} // namespace Lumo
