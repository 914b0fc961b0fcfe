#pragma once
// Frame and scene time, advanced once per Engine::Tick.

#include <cstdint>

namespace engine {

struct Time {
    double time = 0;               // scaled seconds since start
    double timeSinceLevelLoad = 0; // scaled seconds since the active scene loaded
    double unscaledTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float smoothDeltaTime = 0;
    float fixedDeltaTime = 1.f / 60.f;
    float maximumDeltaTime = 1.f / 3.f;
    float timeScale = 1;
    int64_t frameCount = 0;
};

} // namespace engine
