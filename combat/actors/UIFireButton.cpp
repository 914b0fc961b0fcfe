#include "combat/actors/UIFireButton.h"

#include "combat/actors/CombatGun.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"

namespace Orb {

void UIFireButton::BindGun(engine::Ref<CombatGun> Gun) {
    CGun = Gun;
}
void UIFireButton::OnPointerDown(const engine::PointerEventData& e) {
    EventPointerDown.Invoke(e);
}
void UIFireButton::OnPointerUp(const engine::PointerEventData& e) {
    EventPointerUp.Invoke(e);
}
void UIFireButton::Update() {}
void UIFireButton::OnGunStartFire(int /*Index*/) {}

} // namespace Orb
