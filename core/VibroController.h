#pragma once
// Haptic pulses with a shared cooldown, so bursts of hits do not buzz the phone continuously.

namespace Lumo {

class VibroController {
public:
    enum class EVibroPower : int { LIGHT = 0, MEDIUM = 1, HEAVY = 2 };

    VibroController() = delete;

    inline static float CooldownSec = 0.25f;
    // Engine time (seconds since start) of the last pulse.
    inline static float LastVibroTime = 0;

    // Ignored within CooldownSec of the last pulse; silent (but still timed) while haptics are off.
    static void Vibrate(EVibroPower EPower);

    // The one global haptics switch (the "VibrOnOff" preference, set at start-up and by the settings).
    static void SetEnabled(bool bOn) { bEnabled = bOn; }
    static bool IsEnabled() { return bEnabled; }

private:
    inline static bool bEnabled = true;
};

} // namespace Lumo
