#pragma once
// Carried by every pooled template: remembers its pool tag and slot, when it was last enabled, and
// returns itself to the pool after Lifetime seconds of being active.

#include "engine/object/Component.h"

#include <string>

namespace Lumo {

class PoolObject : public engine::Component {
public:
    std::string PoolTag;
    // Slot in the pool's in-use list; -1 until a pool gives it one.
    int PoolID = -1;
    // Seconds since the scene loaded, at the last enabling.
    float ActivationTime = 0;
    // Seconds of activity after which the object returns itself; not above 0 = unlimited.
    float Lifetime = -1;

    void Init(const std::string& TagToSet, int IDToSet);
    // "{tag} {id} Time: {activation time}"
    std::string ToString() const;

    // Active time accumulated towards Lifetime; kept across uses until it returns itself.
    float AccumulatedTime() const { return Timer; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    float Timer = 0;
};

} // namespace Lumo
