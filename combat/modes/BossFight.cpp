/*
 * Drives a boss battle as a script of stages on top of the combat mode passed into its calls.
 * PreInit prepares the duel camera and the boss's skills, and PostInit puts the boss to sleep,
 * builds the arena props, connects the handlers and starts a camera presentation. When the user
 * enters the trigger area, ActivateBoss wakes the boss and switches cameras; from then on lost
 * health makes it stronger, and zero health marks it defeated. EndPlay disconnects the handlers,
 * which hold this object and in part the mode.
 */
#include "combat/modes/BossFight.h"

#include "combat/actors/AIAgent.h"
#include "combat/actors/AIBehaviourTree.h"
#include "combat/actors/AIController.h"
#include "combat/actors/CombatPawn.h"
#include "combat/actors/CombatPawnController.h"
#include "combat/actors/CombatPawnVisual.h"
#include "combat/actors/Health.h"
#include "combat/modes/CombatEnvironment.h"
#include "combat/modes/CombatGameMode.h"
#include "combat/modes/CombatInitialization.h"
#include "combat/modes/SupplyPoint.h"
#include "combat/modes/UICombatPawn.h"
#include "core/CombatSettingsSO.h"
#include "core/Configs.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Dolly.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "meta/EvolutionForm.h"
#include "ui/CombatUI.h"
#include "ui/SupplyPointInfoPanel.h"
#include "ui/UIBossHealthBar.h"

#include <algorithm>
#include <cmath>

namespace Orb {

namespace {

constexpr const char* kHugeArmorEffect = "HugeArmor";
// The arena's boss props (world units).
struct FBossArenaLayout {
    // Used both for the area that wakes the boss and as the distance the skill point's spawn must
    // keep from it.
    float TriggerRadius = 12;
    float SkillPointRadius = 1.2f;
    float SkillPointArt = 3.0f;
    float SkillPointDistance = 4.5f;
    float DuelFOV = 30;
    float PresentFOV = 22;
    float PresentSeconds = 3;
    // Lies between the duel camera's two priorities: 0 while the boss sleeps and 100 once it is
    // awake.
    int PresentPriority = 60;
    float ArmorRing = 3;
};
constexpr FBossArenaLayout kArena{};
constexpr int kSkillPointPrice = 25;
constexpr float kBossCriticalHP = 0;
// A squared distance: 1225 stands for 35 world units.
constexpr float kBossMaxSqrDistanceToUser = 1225;
constexpr float kBossBerserkChance = 1;
// Squared as well, so 10 units. That is inside the trigger radius of 12, so a bot steering the
// user comes close enough to wake the boss.
constexpr float kPilotSqrDistanceToBoss = 100;

engine::CameraRig* RigOf(CombatGameMode& Mode) {
    engine::Camera* Cam = Mode.Cam.Get();
    return Cam ? Cam->gameObject().GetComponent<engine::CameraRig>() : nullptr;
}

// A ring that follows its fighter with the seconds left of its armour.
class HugeArmorVisual : public engine::Component {
public:
    engine::Ref<CombatPawn> Target;
    engine::Ref<engine::TextRenderer> Countdown;
    float Left = 0;

protected:
    void Update() override {
        Left -= static_cast<float>(engine().time().deltaTime);
        CombatPawn* Pawn = Target.Get();
        // The ring removes itself when the time is up or when its fighter is gone or dead, so
        // nobody else has to keep track of it.
        if (Left <= 0 || !Pawn || !Pawn->Live()) {
            engine::GameObject::Destroy(&gameObject());
            return;
        }
        transform().SetPosition(Pawn->transform().Position());
        if (Countdown) {
            // Rounded up so that the last part of a second still reads 1: 0.4 seconds left shows
            // 1, not 0.
            Countdown->text = std::to_string(engine::math::CeilToInt(Left));
        }
    }
};

} // namespace

void BossTriggerPoint::OnTriggerEnter2D(engine::Collider2D& Other) {
    if (!gameObject().ActiveInHierarchy() || !CombatGameMode::Exist()) {
        return;
    }
    CombatGameMode* Mode = CombatGameMode::I();
    CombatPawn* Pawn = SupplyPointTriggerEnter::PawnOf(Other);
    // Bots and other colliders crossing the area are ignored; only the user's own pawn in a
    // running battle may wake the boss.
    if (!Pawn || Pawn != Mode->CState.GetPlayerHero() || !Mode->CState.bRunning) {
        return;
    }
    BossFight* Fight = Mode->GetBossFight();
    if (!Fight) {
        engine::Log::Error(Mode->Mode() == ECombatMode::BOSS_DUEL
                               ? "Unable to cast GameMode to BossDuel Game Mode!"
                               : "Unable to cast GameMode to ArcadeBossGameMode Game Mode!",
                           gameObject().Name());
        return;
    }
    // Switched off before the boss is woken, so the area cannot fire a second time.
    gameObject().SetActive(false);
    Fight->ActivateBoss(*Mode);
}

void BossCamCinematicHelper::Update() {
    engine::DollyCart* Cart = CDC.Get();
    // The cart's position runs from 0 to 1, so 1 is the end of the track. A missing cart counts as
    // finished too, otherwise the presentation would never report its end.
    if (!Cart || Cart->position >= 1.f) {
        const auto Self = SelfRef<BossCamCinematicHelper>();
        // Deactivated before the event goes out, which keeps Update from reporting the finish
        // again on a later frame.
        gameObject().SetActive(false);
        EventOnCinematicFinish.Invoke(Self);
    }
}

// ---------------------------------------------------------------------------------- pure rules

int BossFight::EnhanceSteps(float Prev, float Now, float Step) {
    // Healing, an unchanged fraction and a step of 0 or less give no steps, which also rules out a
    // division by zero.
    if (Step <= 0 || !(Now < Prev)) {
        return 0;
    }
    // Rounds to the nearest step instead of cutting off: a fall from 1 to 0.74 with a step of 0.1
    // is 2.6 steps and counts as 3, while a fall to 0.96 is 0.4 and counts as 0.
    return std::max(0, engine::math::RoundToEven((Prev - Now) / Step));
}

float BossFight::BossScale(float Scale, float Coef) {
    // A coefficient of 0 or less means no scaling: the given scale is returned as it is, without
    // the limits.
    return Coef <= 0 ? Scale : std::clamp(Scale * Coef, MinBossScale, MaxBossScale);
}

float BossFight::DamagePerfomance(float BossHealthFraction, int Revives) {
    // Damage is worth up to 0.9 and the rest shrinks with revives. A boss at a quarter of its
    // health after one revive gives 0.675 + 0.05 = 0.725; a kill without revives gives 1.
    return (1.f - BossHealthFraction) * 0.9f + 0.1f / static_cast<float>(std::max(Revives, 0) + 1);
}

// Draws without putting back, from its own copy of the list, so the settings stay unchanged. An
// empty entry uses up a draw and yields nothing, and a short list yields fewer skills.
std::vector<std::string> BossFight::DrawActiveSkills(std::vector<std::string> Available,
                                                     engine::Random& Rng) {
    std::vector<std::string> Drawn;
    for (int i = 0; i < ActiveSkillDraws && !Available.empty(); ++i) {
        const int Index = Rng.Range(0, static_cast<int>(Available.size()));
        if (!Available[static_cast<size_t>(Index)].empty()) {
            Drawn.push_back(Available[static_cast<size_t>(Index)]);
            Available.erase(Available.begin() + Index);
        }
    }
    return Drawn;
}

// ---------------------------------------------------------------------------------- the script

const BossDuelCombatSettingsSO* BossFight::Settings(CombatGameMode& Mode) {
    // Null when the mode runs on other settings, so callers have to test it. The flag limits the
    // error to one entry, as this is asked again on each change of the boss's health.
    const auto* S = dynamic_cast<const BossDuelCombatSettingsSO*>(Mode.CSettings.get());
    if (!S && !bWrongSettingsLogged) {
        bWrongSettingsLogged = true;
        engine::Log::Error("The boss battle's settings are not boss settings: it plays as a plain battle",
                           Mode.gameObject().Name());
    }
    return S;
}

// Looked up anew on each call instead of being stored, and null once the controller or its pawn is
// missing.
CombatPawn* BossFight::Boss(CombatGameMode& Mode) const {
    CombatPawnController* C = Mode.CState.GetController(BossUID);
    return C ? C->Pawn.Get() : nullptr;
}

void BossFight::PreInit(CombatGameMode& Mode) {
    const BossDuelCombatSettingsSO* S = Settings(Mode);
    CombatPawn* User = Mode.CState.GetPlayerHero();
    if (engine::VirtualCamera* Follow = Mode.CInit ? Mode.CInit->MainVCam.Get() : nullptr) {
        engine::GameObject* Go =
            engine::GameObject::Create("BossDuelCam", Follow->gameObject().transform().Parent());
        auto* Duel = Go->AddComponent<engine::VirtualCamera>();
        // Stays at 0 so that this camera does not take over before ActivateBoss raises it.
        Duel->priority = 0;
        Duel->follow = Follow->follow;
        Duel->lookAt = Follow->lookAt;
        // The target normally comes from the follow camera; the user's pawn steps in only when
        // that camera has none.
        if (User && !Duel->follow) {
            Duel->follow = engine::MakeRef(&User->gameObject());
        }
        Duel->fieldOfView = kArena.DuelFOV;
        Duel->damping = Follow->damping;
        BossDuelCam = engine::MakeRef(Duel);
    }
    CombatPawnController* BossController = Mode.CState.GetController(BossUID);
    // Checked after the camera is built, so the duel view exists even when the settings are of the
    // wrong type or the boss is missing.
    if (!S || !BossController) {
        return;
    }
    for (const std::string& UID : DrawActiveSkills(S->AvailableActiveSkills, Mode.engine().random())) {
        BossController->ApplySkill(UID);
    }
}

void BossFight::PostInit(CombatGameMode& Mode, bool bDuel) {
    const BossDuelCombatSettingsSO* S = Settings(Mode);
    CombatPawn* BossPawn = Boss(Mode);
    CombatPawn* User = Mode.CState.GetPlayerHero();
    // Without both fighters there is no script: nothing is put to sleep, built or connected.
    if (!BossPawn || !User) {
        return;
    }
    Stage = EStage::DORMANT;
    CombatPawnController* BossController = BossPawn->Controller.Get();
    // Missing settings pass a coefficient of 0, which leaves the boss at its present scale.
    BossScaleValue = BossScale(BossPawn->transform().LocalScale().x, S ? S->BossScaleCoef : 0);
    ApplyBossLook(*BossPawn);
    // The multiplier has to be saved before it is zeroed. Otherwise ActivateBoss would put back 0
    // and the boss could never be hurt.
    if (BossPawn->Health) {
        // Asleep it cannot be hurt: the fight starts when it wakes, not with shots from afar.
        SavedBossArmor = BossPawn->Health->ArmorMF;
        BossPawn->Health->ArmorMF = 0;
    }
    if (BossController) {
        BossController->bActive = false;
        // A size change would otherwise leave the boss with the wrong scale, so the boss look is
        // put back after each one.
        bossSize_ = BossController->EventOnPawnSizeChange.Add([this](engine::Ref<CombatPawn> P) {
            if (P) {
                ApplyBossLook(*P);
            }
        });
    }
    if (BossPawn->PawnUI && BossPawn->PawnUI->Nickname) {
        BossPawn->PawnUI->Nickname->gameObject().SetActive(false);
    }
    // Has to come before the trigger lookup and StartPresentation below, since both use objects
    // created here.
    BuildArenaProps(Mode, *BossPawn, *User);
    if (engine::GameObject* PropsRoot = Props.Get()) {
        SkillsPointTrigger = engine::MakeRef(PropsRoot->GetComponentInChildren<SupplyPointTriggerEnter>());
    }
    if (SupplyPointTriggerEnter* Point = SkillsPointTrigger.Get()) {
        skillPoint_ = Point->EventOnTriggerEnter.Add(
            [this, &Mode](EPointType Type, engine::Ref<CombatPawn> Pawn) { OnSkillPoint(Mode, Type, Pawn); });
    } else {
        engine::Log::Error("Unable to find supply skill point trigger!", Mode.gameObject().Name());
    }
    if (auto* Pilot = dynamic_cast<AIController*>(User->Controller.Get()); Pilot && Pilot->BTree) {
        // The bots' brain at the user's controls (the balance lab) walks up to the boss to wake it.
        Pilot->BTree->MaxSqrDistanceToPlayer = kPilotSqrDistanceToBoss;
    }
    // Only the duel grants levels; in the arcade stage the user arrives with the level carried
    // along.
    if (bDuel && User->Controller) {
        // Ten levels come with their ten skill picks: a level-10 fighter without them is not one.
        User->Controller->AddNewSkill(DuelUserLevel);
        User->Controller->SetLevel(DuelUserLevel, DuelUserLevel);
        if (User->Levels) {
            User->Levels->ReportProgress(0);
        }
    }
    if (Orb::CombatUI* UI = Mode.CombatUI.Get()) {
        if (engine::Canvas* Canvas = UI->ScreenSpaceCanvas()) {
            HealthBar = engine::MakeRef(UIBossHealthBar::Build(&Canvas->gameObject()));
            if (BossPawn->Health) {
                // Drawn once by hand, because the health handler is connected further down and
                // reports changes only.
                HealthBar->Draw(BossPawn->Health->HP, BossPawn->Health->MaxHP);
            }
        }
    }
    if (BossPawn->Health) {
        // The handler keeps this object and a plain reference to the mode, so both must outlive
        // the connection or EndPlay must cut it first.
        bossHealth_ = BossPawn->Health->EventOnChange.Add(
            [this, &Mode](int HP, int MaxHP, int, int) { OnBossHealth(Mode, HP, MaxHP); });
    }
    StartPresentation(Mode, *BossPawn, *User);
}

void BossFight::ApplyBossLook(CombatPawn& BossPawn) {
    BossPawn.transform().SetLocalScale({BossScaleValue, BossScaleValue, BossScaleValue});
    if (BossPawn.AIAgent && BossPawn.AIAgent->NMAgent) {
        // Computed from BaseRadius and not from the current radius, so repeated calls do not pile
        // up: scale 3 with a base of 0.5 gives 1.5 each time.
        BossPawn.AIAgent->NMAgent->SetRadius(BossScaleValue * BossPawn.AIAgent->BaseRadius);
    }
}

void BossFight::Update(CombatGameMode& Mode) {
    CombatPawn* BossPawn = Stage == EStage::NONE ? nullptr : Boss(Mode);
    Health* H = BossPawn ? BossPawn->Health.Get() : nullptr;
    // The test for HP above 0 keeps the refill from reviving a dead boss. The fields are written
    // without raising EventOnChange, which is why the bar is redrawn here.
    if (H && H->HP > 0 && H->HP < H->MaxHP && (Stage == EStage::DORMANT || Stage == EStage::PRESENTED)) {
        // Asleep nothing hurts it (the shrinking safe area included): the fight starts when it wakes.
        H->HP = H->MaxHP;
        H->Percent = 1;
        if (UIBossHealthBar* Bar = HealthBar.Get()) {
            Bar->Draw(H->HP, H->MaxHP);
        }
    }
    EVO::EvolutionForm* Form =
        BossPawn && BossPawn->MyVisual ? BossPawn->MyVisual->CurrentForm.Get() : nullptr;
    // Checked on each update, so art set by a new form lasts no longer than until the next one.
    // The comparison avoids writing a sprite that is already right.
    if (Form && Form->Renderer && Form->Renderer->sprite != BossArt) {
        Form->Renderer->sprite = BossArt;
    }
}

void BossFight::BuildArenaProps(CombatGameMode& Mode, CombatPawn& BossPawn, CombatPawn& User) {
    engine::Engine& Eng = Mode.engine();
    engine::GameObject* Root = engine::GameObject::Create("BossArena");
    Props = engine::MakeRef(Root);
    // A negative result, as for an unknown layer name, becomes layer 0, which keeps the index
    // valid.
    const int TriggerLayer = std::max(engine::Physics2D::Of(Eng).layers().NameToLayer("Trigger"), 0);

    engine::GameObject* Trigger = engine::GameObject::Create("BossTriggerPoint", Root);
    Trigger->layer = TriggerLayer;
    Trigger->transform().SetPosition(BossPawn.transform().Position());
    auto* Area = Trigger->AddComponent<engine::CircleCollider2D>();
    Area->SetRadius(kArena.TriggerRadius);
    Area->SetIsTrigger(true);
    auto* Ring = Trigger->AddComponent<engine::ShapeRenderer>();
    Ring->shape = engine::ShapeRenderer::Shape::Circle;
    // The shape takes its full width, so the radius of 12 is doubled to 24 and the drawn ring
    // matches the collider.
    Ring->size = {kArena.TriggerRadius * 2, kArena.TriggerRadius * 2};
    Ring->filled = false;
    Ring->thickness = 0.15f;
    Ring->color = engine::Color{1, 0.3f, 0.3f, 0.55f};
    Ring->sortingLayer = engine::SortingLayer::Ground;
    Trigger->AddComponent<BossTriggerPoint>();

    // The skill point stands at the spawn point nearest the user that is clear of it.
    const engine::Vec3 UserAt = User.transform().Position();
    // The fallback, 4.5 units to the side of the user, holds when no spawn point passes the test
    // below.
    engine::Vec3 PointAt = UserAt + engine::Vec3{kArena.SkillPointDistance, 0, 0};
    float Best = 1e9f;
    if (CombatEnvironment* Env = Mode.Env.Get()) {
        for (const engine::Ref<engine::GameObject>& Spawn : Env->SpawnPoints) {
            if (!Spawn) {
                continue;
            }
            const engine::Vec3 At = Spawn->transform().Position();
            const float D = (At - UserAt).Length();
            const float FromBoss = (At - BossPawn.transform().Position()).Length();
            // The point must not touch the user at the start nor lie inside the boss's trigger
            // area, where fetching the skills would wake the boss. Of spawns 3, 6 and 9 units from
            // the user and all far from the boss, the one at 6 wins.
            if (D >= kArena.SkillPointDistance && D < Best && FromBoss > kArena.TriggerRadius) {
                Best = D;
                PointAt = At;
            }
        }
    }
    engine::GameObject* Point = engine::GameObject::Create("SkillPoint", Root);
    Point->layer = TriggerLayer;
    Point->transform().SetPosition(PointAt);
    auto* Circle = Point->AddComponent<engine::CircleCollider2D>();
    Circle->SetRadius(kArena.SkillPointRadius);
    Circle->SetIsTrigger(true);
    auto* Art = Point->AddComponent<engine::SpriteRenderer>();
    Art->sprite = "art/supply/skill_point.svg";
    Art->size = {kArena.SkillPointArt, kArena.SkillPointArt};
    Art->sortingLayer = engine::SortingLayer::Ground;
    Point->AddComponent<SupplyPointTriggerEnter>()->MyType = EPointType::SKILL;

    // The presentation: from the user over to the boss.
    engine::GameObject* Cine = engine::GameObject::Create("BossCamCinematicHelper", Root);
    // Inactive while it is being put together, so that neither the cart nor the helper runs before
    // StartPresentation switches it on.
    Cine->SetActive(false);
    auto* Track = Cine->AddComponent<engine::DollyTrack>();
    // Both positions are copied now; the track does not follow fighters that move afterwards.
    Track->waypoints = {UserAt, BossPawn.transform().Position()};
    engine::GameObject* CartObject = engine::GameObject::Create("Cart", Cine);
    auto* Cart = CartObject->AddComponent<engine::DollyCart>();
    Cart->path = engine::MakeRef(Track);
    // The speed is in track lengths per second: a third of the track each second reaches position
    // 1 after the 3 seconds intended.
    Cart->speed = 1.f / kArena.PresentSeconds;
    auto* View = CartObject->AddComponent<engine::VirtualCamera>();
    View->priority = kArena.PresentPriority;
    View->follow = engine::MakeRef(CartObject);
    View->fieldOfView = kArena.PresentFOV;
    auto* Helper = Cine->AddComponent<BossCamCinematicHelper>();
    Helper->CDC = engine::MakeRef(Cart);
    Cinematic = engine::MakeRef(Helper);
}

void BossFight::StartPresentation(CombatGameMode& Mode, CombatPawn& /*Boss*/, CombatPawn& /*User*/) {
    BossCamCinematicHelper* Helper = Cinematic.Get();
    if (!Helper) {
        engine::Log::Error("Unable to find Cinematic Helper", Mode.gameObject().Name());
        return;
    }
    // A blend of 0 makes camera changes hard cuts. The old time is kept aside and comes back only
    // when ActivateBoss runs.
    if (engine::CameraRig* Rig = RigOf(Mode)) {
        SavedBlendTime = Rig->defaultBlend;
        Rig->defaultBlend = 0;
    }
    cinematicFinish_ = Helper->EventOnCinematicFinish.Add([this](engine::Ref<BossCamCinematicHelper>) {
        cinematicFinish_.Disconnect();
        // Only a sleeping boss moves on to PRESENTED, so a late finish cannot pull an awake or
        // defeated one back.
        if (Stage == EStage::DORMANT) {
            Stage = EStage::PRESENTED;
        }
    });
    if (Helper->CDC) {
        Helper->CDC->SetPosition(0);
    }
    Helper->gameObject().SetActive(true);
}

void BossFight::ActivateBoss(CombatGameMode& Mode) {
    CombatPawn* BossPawn = Boss(Mode);
    CombatPawn* User = Mode.CState.GetPlayerHero();
    // Wakes the boss once at most, and a defeated one stays down. The presentation need not have
    // ended: a user who walks in early is accepted.
    if (Stage == EStage::ACTIVE || Stage == EStage::DEFEATED || !BossPawn) {
        return;
    }
    // Set before the effects below are applied, since OnBossHealth counts lost health only in this
    // stage and MainCombatCam picks its camera by it.
    Stage = EStage::ACTIVE;
    // Cuts a running presentation short. Its finish event is not raised on this path, so the stage
    // set above stands.
    if (BossCamCinematicHelper* Helper = Cinematic.Get(); Helper && Helper->gameObject().ActiveSelf()) {
        Helper->gameObject().SetActive(false);
    }
    if (BossPawn->Health) {
        // Ends the immunity that PostInit gave the sleeping boss.
        BossPawn->Health->ArmorMF = SavedBossArmor;
    }
    CombatPawnController* BossController = BossPawn->Controller.Get();
    if (BossController) {
        BossController->bActive = true;
        if (auto* Bot = dynamic_cast<AIController*>(BossController); Bot && Bot->BTree) {
            Bot->BTree->CriticalHPPercent = kBossCriticalHP;
            Bot->BTree->MaxSqrDistanceToPlayer = kBossMaxSqrDistanceToUser;
            Bot->BTree->BerserkChance = kBossBerserkChance;
        }
    }
    if (const BossDuelCombatSettingsSO* S = Settings(Mode)) {
        // Copied: an effect may change the settings' lists through the registry.
        const std::vector<FEffect> OnBoss = S->ApplyOnBossActivated_Boss;
        const std::vector<FEffect> OnUser = S->ApplyOnBossActivated_Player;
        if (BossController) {
            for (const FEffect& E : OnBoss) {
                BossController->ApplyEffect(&E);
            }
        }
        if (User && User->Controller) {
            for (const FEffect& E : OnUser) {
                User->Controller->ApplyEffect(&E);
                // This effect also gets a visible countdown, which runs for the effect's own
                // duration.
                if (E.UID == kHugeArmorEffect) {
                    ShowHugeArmorVFX(Mode, *User, E.Duration);
                }
            }
        }
    }
    if (engine::CameraRig* Rig = RigOf(Mode)) {
        // Restored before the priorities change, so the move to the duel camera uses the normal
        // blend instead of a cut.
        Rig->defaultBlend = SavedBlendTime;
    }
    if (engine::VirtualCamera* Follow = Mode.CInit ? Mode.CInit->MainVCam.Get() : nullptr) {
        Follow->priority = 0;
    }
    if (BossDuelCam) {
        BossDuelCam->priority = 100;
    }
}

void BossFight::ShowHugeArmorVFX(CombatGameMode& /*Mode*/, CombatPawn& Owner, float DurationLeft) {
    // An effect without a positive duration gets no ring, as there would be nothing to count down.
    if (DurationLeft <= 0) {
        return;
    }
    engine::GameObject* Go = engine::GameObject::Create("VFX_HugeArmor");
    Go->transform().SetPosition(Owner.transform().Position());
    // Sized from the owner's scale at this moment: scale 2 gives a ring 6 units wide. Later growth
    // of the fighter does not change it.
    const float Side = kArena.ArmorRing * Owner.transform().LocalScale().x;
    auto* Ring = Go->AddComponent<engine::ShapeRenderer>();
    Ring->shape = engine::ShapeRenderer::Shape::Circle;
    Ring->size = {Side, Side};
    Ring->filled = false;
    Ring->thickness = 0.25f;
    Ring->color = engine::Color{0.45f, 0.85f, 1, 0.8f};
    Ring->sortingLayer = engine::SortingLayer::Effects;
    engine::GameObject* Label = engine::GameObject::Create("Countdown", Go);
    Label->transform().SetLocalPosition({0, Side * 0.5f + 0.4f, 0});
    auto* Text = Label->AddComponent<engine::TextRenderer>();
    Text->fontSize = 0.6f;
    Text->color = engine::Color{0.6f, 0.9f, 1, 1};
    Text->sortingLayer = engine::SortingLayer::Overhead;
    auto* Visual = Go->AddComponent<HugeArmorVisual>();
    Visual->Target = engine::MakeRef(&Owner);
    Visual->Countdown = engine::MakeRef(Text);
    Visual->Left = DurationLeft;
    Text->text = std::to_string(engine::math::RoundToEven(DurationLeft));
}

void BossFight::OnBossHealth(CombatGameMode& Mode, int HP, int MaxHP) {
    if (UIBossHealthBar* Bar = HealthBar.Get()) {
        Bar->Draw(HP, MaxHP);
    }
    // Only an awake boss grows stronger (hits on a dormant one count once it wakes).
    const BossDuelCombatSettingsSO* S = Settings(Mode);
    // The check on MaxHP protects the division below; with wrong settings or an empty effect list
    // the boss simply never grows.
    if (Stage == EStage::ACTIVE && S && !S->EnchanceEffects_BOSS.empty() && MaxHP > 0) {
        const float Now = static_cast<float>(HP) / static_cast<float>(MaxHP);
        const int N = EnhanceSteps(PrevPercent, Now, S->EnchanceHPPercentStep_BOSS);
        CombatPawn* BossPawn = Boss(Mode);
        if (N > 0 && BossPawn && BossPawn->Controller) {
            const std::vector<FEffect> Effects = S->EnchanceEffects_BOSS;
            // The whole list is applied once per step, so 2 steps with 3 effects make 6 calls.
            for (int i = 0; i < N; ++i) {
                for (const FEffect& E : Effects) {
                    BossPawn->Controller->ApplyEffect(&E);
                }
            }
            Enhancements += N;
        }
        // The mark moves only when a step was counted, so small hits add up. With a step of 0.1, a
        // fall from 1 to 0.96 counts nothing and the mark stays at 1; the next hit down to 0.92 is
        // then measured from 1 and counts as one step.
        if (N > 0) {
            PrevPercent = Now;
        }
    }
    if (HP <= 0 && Stage != EStage::NONE) {
        Stage = EStage::DEFEATED;
    }
}

void BossFight::OnSkillPoint(CombatGameMode& Mode, EPointType /*Type*/, engine::Ref<CombatPawn> Pawn) {
    // The offer is for the user's fighter alone and closes for good after one successful choice.
    if (bSelected || !Pawn || Pawn.Get() != Mode.CState.GetPlayerHero()) {
        return;
    }
    Orb::CombatUI* UI = Mode.CombatUI.Get();
    SupplyPointInfoPanel* Panel = UI ? UI->SupplyPointPanel() : nullptr;
    if (!Panel) {
        return;
    }
    // The panel may answer much later, so the callback holds a Ref that tells whether the mode
    // still exists.
    const engine::Ref<CombatGameMode> Owner = Mode.SelfRef<CombatGameMode>();
    Panel->ShowSkills(
        1,
        [this, Owner](bool bSuccess, bool) {
            CombatGameMode* M = Owner.Get();
            // The order of these tests matters: this object is a member of the mode, so bSelected
            // may be read only once the mode is known to be alive. An unsuccessful answer leaves
            // the point open for another try.
            if (!bSuccess || !M || bSelected) {
                return;
            }
            bSelected = true;
            if (CombatPawnController* User = M->CState.User()) {
                User->ApplyEffect(&SkillsEffect);
            }
            if (SkillsPointTrigger) {
                SkillsPointTrigger->gameObject().SetActive(false);
            }
        },
        Lumo::Item("Resource", "HARD", kSkillPointPrice), true);
}

void BossFight::AdjustLevelForAI(CombatGameMode& Mode, CombatPawnController& Controller) {
    const BossDuelCombatSettingsSO* S = Settings(Mode);
    CombatPawn* Bot = Controller.Pawn.Get();
    if (!S || !Bot) {
        return;
    }
    const int Min = S->AILevelInterval.x;
    // Keeps the range at least one wide: an interval of 5 to 5 is drawn as Range(5, 6).
    const int Max = std::max(S->AILevelInterval.y, Min + 1);
    const int Target = Mode.engine().random().Range(Min, Max);
    const int Level = Bot->CurrentLevel();
    // A bot already at or above the drawn level keeps its own; a lower one gets one pick for each
    // level gained.
    if (Level < Target) {
        Controller.AddNewSkill(Target - Level);
        Controller.SetLevel(Target, Target - Level);
    }
}

float BossFight::Perfomance(CombatGameMode& Mode, const CombatPlayerStatistics& Stats) {
    const CombatPawn* BossPawn = Boss(Mode);
    // Starts at full health, so a boss that cannot be read earns no damage share. If its pawn is
    // gone but the stage says DEFEATED, the fraction drops to 0 and the whole share is given.
    float Fraction = 1;
    if (BossPawn && BossPawn->Health && BossPawn->Health->MaxHP > 0) {
        Fraction = std::clamp(
            static_cast<float>(BossPawn->Health->HP) / static_cast<float>(BossPawn->Health->MaxHP), 0.f, 1.f);
    } else if (Stage == EStage::DEFEATED) {
        Fraction = 0;
    }
    return DamagePerfomance(Fraction, Stats.Revives);
}

void BossFight::EndPlay(CombatGameMode& /*Mode*/) {
    // After this, changes to the boss no longer reach the bar, the stage or the enhancements, and
    // no handler is left pointing at a fight that is about to go away.
    skillPoint_.Disconnect();
    bossHealth_.Disconnect();
    bossSize_.Disconnect();
    cinematicFinish_.Disconnect();
}

} // namespace Orb
