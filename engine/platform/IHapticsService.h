/*
 * Declares the interface for playing a haptic pulse at one of three strengths.
 */
#pragma once
// Haptic pulses.

namespace engine {

enum class HapticStrength { Light, Medium, Heavy };

class IHapticsService {
public:
    virtual ~IHapticsService() = default;
    virtual void Play(HapticStrength strength) = 0;
};

} // namespace engine
