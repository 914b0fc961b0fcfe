/*
 * Each Step scales dt by speed, reads the parameters that the setters stored by hash, eases three
 * 0..1 blends toward on or off, and builds a pose from them and a running clock. The pose is
 * replaced whole at the end, so Pose returns the last finished one between steps. Enabling
 * registers the animator with the engine's RenderWorld and disabling removes it.
 */
#include "engine/render/Animator.h"

#include "engine/render/RenderWorld.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kTau = 6.2831853f;

// Eases a 0..1 blend toward its goal at rate per second.
float Approach(float value, bool on, float rate, float dt) {
    return math::MoveTowards(value, on ? 1.f : 0.f, rate * dt);
}
} // namespace

int Animator::StringToHash(const std::string& name) {
    // FNV-1a, folded to an int: stable across runs and platforms.
    uint32_t h = 2166136261u;
    // Reading bytes as unsigned char keeps names with bytes above 127 hashing alike whether plain
    // char is signed or not.
    for (unsigned char c : name) {
        h = (h ^ c) * 16777619u;
    }
    return static_cast<int>(h);
}

bool Animator::GetBool(int id) const {
    auto it = bools_.find(id);
    return it != bools_.end() && it->second;
}
float Animator::GetFloat(int id) const {
    auto it = floats_.find(id);
    return it == floats_.end() ? 0.f : it->second;
}
int Animator::GetInteger(int id) const {
    auto it = ints_.find(id);
    return it == ints_.end() ? 0 : it->second;
}

void Animator::OnEnable() {
    RenderWorld::Of(engine()).Add(this);
}

void Animator::OnDisable() {
    RenderWorld::Of(engine()).Remove(this);
}

void Animator::Step(float dt) {
    dt *= std::max(speed, 0.f);
    clock_ += dt;
    int hit = StringToHash(hitTrigger);
    if (GetTrigger(hit)) {
        // Consumed even when hitFlashTime is 0, so no flash is left pending. A new hit restarts
        // the flash rather than lengthening it.
        ResetTrigger(hit);
        flashLeft_ = hitFlashTime;
    }
    flashLeft_ = std::max(0.f, flashLeft_ - dt);
    move01_ = Approach(move01_, GetBool(movingParameter), 8, dt);
    attack01_ = Approach(attack01_, GetBool(attackParameter), 12, dt);
    // With no fade time the huge rate completes the fade in one ordinary frame and avoids dividing
    // by zero.
    dead01_ = Approach(dead01_, GetBool(deadParameter), deathFadeTime > 0 ? 1 / deathFadeTime : 1e6f, dt);

    AnimatorPose p;
    float alive = 1 - dead01_;
    float bob = std::sin(clock_ * kTau * idleBobFrequency) * idleBobAmplitude;
    p.offset = {0, bob * (1 - move01_) * alive};
    float squash = std::sin(clock_ * kTau * moveSquashFrequency) * moveSquash * move01_ * alive;
    float punch = 1 + attackPunch * attack01_;
    float shrink = 1 - 0.3f * dead01_;
    // Opposite signs widen x while y flattens.
    p.scale = {(1 + squash) * punch * shrink, (1 - squash) * punch * shrink};
    p.tint = {1, 1, 1, alive};
    p.flash = hitFlashTime > 0 ? flashLeft_ / hitFlashTime : 0.f;
    p.flashColor = hitFlashColor;
    pose_ = p;
}

} // namespace engine
