#pragma once
// A fire button of the combat screen: fires one gun and shows its reload.

#include "engine/core/Event.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine

namespace Orb {

class CombatGun;

class UIFireButton : public engine::PointerHandler {
public:
    engine::Event<const engine::PointerEventData&> EventPointerDown;
    engine::Event<const engine::PointerEventData&> EventPointerUp;
    // The gun it fires.
    int ButtonIndex = 0;
    engine::Ref<engine::Image> BGImage;
    // Shown when ready.
    engine::Ref<engine::GameObject> AimImage;
    // Shown while reloading.
    engine::Ref<engine::Image> ReloadingImage;
    float ReloadingTime = 0;
    engine::Ref<CombatGun> CGun;

    void BindGun(engine::Ref<CombatGun> Gun);

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;

protected:
    void Update() override;

private:
    void OnGunStartFire(int Index);
    engine::Connection GunConnection;
};

} // namespace Orb
