#pragma once
// The badge over a fighter: its name in the player's or the enemies' colour, a health bar coloured by
// how much is left, and for the user one reload bar per gun. It lives under the pawn but keeps itself
// upright and at one size on screen above it as the pawn turns and grows. Drawn in the world.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <vector>

namespace engine {
class GameObject;
class ShapeRenderer;
class TextRenderer;
} // namespace engine

namespace Orb {

class CombatPawn;
class CombatFirePower;
class Health;

// A bar in the world: a dark back and a fill that grows from the left edge.
struct UIWorldSlider {
    engine::Ref<engine::GameObject> Root;
    engine::Ref<engine::ShapeRenderer> Fill;
    float Width = 1;
    float Value = 1;

    void SetValue(float V);
    void SetActive(bool bActive) const;
    bool Active() const;
};

class UICombatPawn : public engine::Component {
public:
    // Index clamp(floor(percent / 0.3), 0, count - 1): below 30 % the first.
    std::vector<engine::Color> HPColors{
        {0.95f, 0.25f, 0.2f, 1}, {1, 0.7f, 0.15f, 1}, {0.35f, 0.9f, 0.3f, 1}, {0.35f, 0.9f, 0.3f, 1}};
    engine::Ref<CombatPawn> MyHero;
    engine::Ref<Orb::Health> MyHP;
    engine::Ref<CombatFirePower> MyFirePower;
    engine::Ref<engine::TextRenderer> Nickname;
    engine::Color PlayerNameColor{0.4f, 1, 0.45f, 1};
    engine::Color EnemyNameColor{1, 0.45f, 0.4f, 1};
    engine::Ref<engine::TextRenderer> HPLabel;
    UIWorldSlider HPSlider;
    engine::Ref<engine::ShapeRenderer> Fill;
    engine::Ref<engine::GameObject> GunReloadingParent;
    std::vector<UIWorldSlider> GunReloadIndication;
    std::vector<engine::Ref<engine::ShapeRenderer>> FillImages;
    engine::Color ReloadingSliderProgressColor{0.6f, 0.75f, 1, 1};
    engine::Color ReloadingSliderReadyColor{0.3f, 0.6f, 1, 1};
    // Above the pawn's centre, in world units at the pawn's scale 1.
    float Offset = 1.05f;

    virtual void BeginPlay(engine::Ref<CombatPawn> Pawn);
    virtual void EndPlay();
    // Health change: CurrentHP, MaxHP, Delta, InstigatorID.
    void OnHealthChange(int Current, int Max, int Delta, int Instigator);

    static engine::Color NameColorFor(int UID, engine::Color Player, engine::Color Enemy) {
        return UID == 0 ? Player : Enemy;
    }
    static size_t HPColorIndex(float Percent, size_t Count);

    // The badge under the pawn's root object, hidden until BeginPlay.
    static UICombatPawn* Create(engine::GameObject* Parent);

protected:
    void LateUpdate() override;

private:
    void FollowPawn();
    void UpdateReloading();
    engine::Connection HealthConnection;
    engine::Ref<engine::GameObject> Bar;
    // Everything drawn; hidden while an enemy is invisible.
    engine::Ref<engine::GameObject> Content;
};

} // namespace Orb
