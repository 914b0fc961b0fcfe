#pragma once
// Holds the loaded model of the pawn's current form, drives its animator from movement, guns and
// health, reloads it when the pawn evolves, and plays the experience punch and blink.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>

namespace engine {
class Animator;
class GameObject;
} // namespace engine

namespace EVO {
class EvolutionForm;
}

namespace Orb {

class CombatPawn;
class CombatMovement2D;
class CombatGun;
class Health;

class CombatPawnVisual : public engine::Component {
public:
    engine::Ref<engine::Animator> BaseAnimController;
    bool bMoving = false;
    bool bPrevMoving = false;
    float AttackAnimLength = 0.25f;
    float AttackAnimRemainedTime = -1.f;
    int MovingKey = 0;
    int AttackKey = 0;
    int DeadKey = 0;
    engine::Ref<CombatPawn> MyPawn;
    // The loaded model's object.
    engine::Ref<engine::GameObject> Base;
    engine::Ref<CombatMovement2D> MoveListen;
    engine::Ref<CombatGun> GunListen;
    engine::Ref<Health> HPListen;
    // Shown while a model loads.
    engine::Ref<engine::GameObject> SwitchVisualVFX;
    engine::Color XPBlinkColor = engine::Color::White();
    engine::Vec3 XPPunchScale{0.2f, 0.2f, 0.2f};
    float XPAnimDuration = 0.3f;
    float XPAnimDelay = 0.f;
    // Local scale when created.
    engine::Vec3 InitialScale{1, 1, 1};
    engine::Ref<EVO::EvolutionForm> CurrentForm;

    void BeginPlay(engine::Ref<CombatPawn> Pawn);
    void Revive();
    void HandleDeath();
    void OnAddXP();
    void MyPawn_EventOnLevelUpdate(engine::Ref<CombatPawn> Pawn);
    // Shows the model of the pawn's current form (after a level set directly).
    void ShowCurrentForm();
    // The revive screen borrowed the model; put it back.
    void TakeBackBaseFromRevivePanel();

    // UID of the form whose model is loaded (empty when none).
    const std::string& LoadedFormUID() const { return LoadedUID; }
    bool IsLoading() const { return bLoading; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Loads the form's model unless it is shown or loading already.
    void ShowForm(const std::string& FormUID);
    void LoadForm(const std::string& FormUID);
    engine::Routine LoadRoutine(std::string FormUID);
    void OnGunStartFire(int Index);
    void OnHealthChange(int CurrentHP, int MaxHP, int Delta, int InstigatorID);

    std::string LoadedUID;
    std::string LoadingUID;
    bool bLoading = false;
    engine::RoutineId LoadHandle = 0;
    engine::Connection GunStartConnection;
    engine::Connection GunEndConnection;
    engine::Connection HealthConnection;
    engine::Connection LevelConnection;
};

} // namespace Orb
