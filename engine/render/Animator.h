#pragma once
// The animator holds the parameters the game sets (bools, floats, integers, triggers, by name or by
// hash) and turns a few of them into procedural motion that every renderer on its object and below
// shows: an idle bob, a squash while moving, a punch while attacking, a white flash on a hit trigger
// and a fade when dead. The pose is an offset, a scale and a tint the draw list applies.
// Which parameter drives which motion is set per animator (the defaults are the fighters' names).

#include "engine/core/Math.h"
#include "engine/object/Component.h"

#include <map>
#include <string>

namespace engine {

struct AnimatorPose {
    Vec2 offset; // world units
    Vec2 scale{1, 1};
    Color tint = Color::White(); // multiplied
    float flash = 0;             // 0..1 of flashColor added
    Color flashColor = Color::White();
};

class Animator final : public Component {
public:
    static int StringToHash(const std::string& name);

    float speed = 1;

    void SetBool(const std::string& name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value) { bools_[id] = value; }
    bool GetBool(const std::string& name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    void SetFloat(const std::string& name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value) { floats_[id] = value; }
    float GetFloat(const std::string& name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    void SetInteger(const std::string& name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value) { ints_[id] = value; }
    int GetInteger(const std::string& name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    // A trigger stays set until the motion it drives consumes it, or until ResetTrigger.
    void SetTrigger(const std::string& name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id) { triggers_[id] = true; }
    void ResetTrigger(const std::string& name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id) { triggers_.erase(id); }
    bool GetTrigger(const std::string& name) const { return GetTrigger(StringToHash(name)); }
    bool GetTrigger(int id) const { return triggers_.contains(id); }

    // Procedural motion
    std::string movingParameter = "bMoving";
    std::string attackParameter = "bAttack";
    std::string deadParameter = "bDead";
    std::string hitTrigger = "Hit";
    float idleBobAmplitude = 0.04f; // world units
    float idleBobFrequency = 1.2f;  // per second
    float moveSquash = 0.08f;       // fraction of scale
    float moveSquashFrequency = 6;
    float attackPunch = 0.12f;
    float hitFlashTime = 0.15f;
    Color hitFlashColor = Color::White();
    float deathFadeTime = 0.6f;

    // Advances the motion by dt seconds times speed. The engine calls it each frame.
    void Step(float dt);
    const AnimatorPose& Pose() const { return pose_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::map<int, bool> bools_;
    std::map<int, float> floats_;
    std::map<int, int> ints_;
    std::map<int, bool> triggers_;
    AnimatorPose pose_;
    float clock_ = 0;
    float flashLeft_ = 0;
    float dead01_ = 0;
    float move01_ = 0;
    float attack01_ = 0;
};

} // namespace engine
