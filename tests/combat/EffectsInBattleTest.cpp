// Effects on fighters made from their templates: skills, traps, invisibility against the enemy
// search, and what death and revival do to running effects.

#include "combat/actors/ApplyEffectTrigger.h"
#include "combat/actors/CombatFirePower.h"
#include "combat/actors/CombatMovement2D.h"
#include "combat/actors/CombatPawnVisual.h"
#include "combat/actors/EffectArmor.h"
#include "combat/actors/EffectTemplates.h"
#include "combat/actors/EffectsController.h"
#include "combat/actors/Health.h"
#include "core/Configs.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "meta/EvolutionForm.h"
#include "services/PoolObject.h"
#include "services/TheObjectPool.h"
#include "tests/combat/FighterArena.h"
#include "ui/Follower.h"

#include <gtest/gtest.h>

namespace Orb::test {
namespace {

using engine::LogLevel;

// The pools are added after the arena is up, and the tests then use effects by their content UIDs
// instead of records written by hand.
class EffectsInBattleTest : public FighterArena {
protected:
    void SetUp() override {
        FighterArena::SetUp();
        AddEffectPools();
    }

    // A trap laid by Instigator, applying EffectUIDs to whoever walks in.
    engine::GameObject* Trap(engine::Vec3 Pos, int Instigator, std::vector<std::string> EffectUIDs) {
        engine::GameObject* GO = engine::GameObject::Create("Trap");
        GO->transform().SetPosition(Pos);
        auto* Collider = GO->AddComponent<engine::CircleCollider2D>();
        Collider->SetIsTrigger(true);
        auto* Trigger = GO->AddComponent<ApplyEffectTrigger>();
        Trigger->InstigatorID = Instigator;
        Trigger->EffectUIDs = std::move(EffectUIDs);
        // Brings the physics shapes in line with the position just set, so the next step does not
        // test the trap where it was created.
        engine::Physics2D::Of(eng()).SyncTransforms();
        return GO;
    }

    // Needs a living CurrentForm, as the pointer is used without a check. Tests wait for the form
    // before they ask for its colour.
    static engine::Color Tint(CombatPawn& Pawn) {
        const EVO::EvolutionForm* Form = Pawn.MyVisual->CurrentForm.Get();
        return Form->Renderer->InstanceMaterial().GetColor("_Color");
    }
};

TEST_F(EffectsInBattleTest, ASkillWithoutEffectsIsCountedAndAppliesNothing) {
    PlayerController& Player = SpawnPlayer();
    FSkill Empty;
    Empty.UID = "NOTHING";
    engine::LogCapture Log;
    Player.ApplySkill(&Empty);
    Step();
    // The skill counts as taken even though it has no effects to queue, and no error is logged for
    // it.
    EXPECT_EQ(Player.SkillsTable["NOTHING"], 1);
    EXPECT_TRUE(Player.Pawn->Effects->AllEffects.empty());
    EXPECT_TRUE(Player.Pawn->Effects->ToAdd.empty());
    EXPECT_EQ(Log.CountAt(LogLevel::Error), 0u);
}

TEST_F(EffectsInBattleTest, ContentEffectsReachThePawnThroughItsController) {
    PlayerController& Player = SpawnPlayer();
    const float Speed = Player.Pawn->MoveComp->Speed;
    Player.ApplyEffect(std::string("Slowdown"));
    Player.ApplyEffect(std::string("DamageUp"));
    Step();
    // Slowdown multiplies speed by 0.4 and wears off within the 3.1 s below. DamageUp has no end,
    // so its 1.15 is still there afterwards.
    EXPECT_FLOAT_EQ(Player.Pawn->MoveComp->Speed, Speed * 0.4f);
    EXPECT_FLOAT_EQ(Player.Pawn->FirePower->DMGMF, 1.15f);
    StepSeconds(3.1);
    EXPECT_FLOAT_EQ(Player.Pawn->MoveComp->Speed, Speed);
    // Permanent.
    EXPECT_FLOAT_EQ(Player.Pawn->FirePower->DMGMF, 1.15f);
}

TEST_F(EffectsInBattleTest, ATrapActsOnAnEnemyThatWalksInButNeverOnItsOwner) {
    PlayerController& Player = SpawnPlayer("WOLF_1", {0, 0, 0});
    AIController& Bot = SpawnBot(1, "WOLF_1", {20, 0, 0});
    const float Speed = Player.Pawn->MoveComp->Speed;
    Trap({0, 0, 0}, 0, {"Slowdown"});
    // Both traps belong to player 0, who stands on the first one, while the bot stands on this
    // one. The empty UID at the front is passed over and must not keep Slowdown from being
    // applied.
    Trap({20, 0, 0}, 0, {"", "Slowdown"});
    // Gives physics time to report the overlap and the effect a frame to be activated.
    Step(3);
    EXPECT_FLOAT_EQ(Player.Pawn->MoveComp->Speed, Speed);
    EXPECT_FLOAT_EQ(Bot.Pawn->MoveComp->Speed, Speed * 0.4f);
}

TEST_F(EffectsInBattleTest, AnInvisibleFighterIsSeeThroughAndSkippedByTheEnemySearch) {
    PlayerController& Player = SpawnPlayer("WOLF_1", {0, 0, 0});
    AIController& Bot = SpawnBot(1, "WOLF_1", {5, 0, 0});
    // The form appears some time after the spawn, and Tint cannot be read before it is there.
    ASSERT_TRUE(world().StepUntil([&] { return Bot.Pawn->MyVisual->CurrentForm.IsAlive(); }));
    EXPECT_EQ(Player.GetNearestEnemy().Get(), Bot.Pawn.Get());
    const engine::Color Before = Tint(*Bot.Pawn);

    Bot.ApplyEffect(std::string("Invisibility"));
    Step();
    EXPECT_FALSE(Bot.Pawn->bVisible);
    EXPECT_LT(Tint(*Bot.Pawn).a, Before.a);
    // The bot is the sole enemy, so skipping it leaves nothing to find. The search above, made
    // before the effect, shows that distance was not the reason.
    EXPECT_EQ(Player.GetNearestEnemy().Get(), nullptr);

    StepSeconds(5.1);
    EXPECT_TRUE(Bot.Pawn->bVisible);
    // The whole colour is compared and not just its alpha, so a tint left over from the invisible
    // look would be noticed.
    EXPECT_EQ(Tint(*Bot.Pawn), Before);
    EXPECT_EQ(Player.GetNearestEnemy().Get(), Bot.Pawn.Get());
}

TEST_F(EffectsInBattleTest, InvulnerabilityWrapsTheFighterInABubbleForItsDuration) {
    AIController& Bot = SpawnBot(1, "WOLF_1", {3, 4, 0});
    Bot.ApplyEffect(std::string("Invulnerability"));
    Step();
    auto* Armour = dynamic_cast<EffectArmor*>(Bot.Pawn->Effects->GetEffect("Invulnerability"));
    ASSERT_NE(Armour, nullptr);
    EXPECT_FLOAT_EQ(Bot.Pawn->Health->ArmorMF, 0.f);
    engine::GameObject* Bubble = Armour->VFX.Get();
    ASSERT_NE(Bubble, nullptr);
    EXPECT_EQ(Bubble->Name(), EffectTemplates::InvulnerabilityVFX);
    // Taken from the pawn's own scale, so the check holds for any form size.
    const float Size = 2 * Bot.Pawn->transform().LocalScale().x;
    EXPECT_EQ(Bubble->transform().LocalScale(), (engine::Vec3{Size, Size, Size}));
    EXPECT_FLOAT_EQ(Bubble->GetComponent<Lumo::PoolObject>()->Lifetime, 3.f);
    EXPECT_EQ(Bubble->GetComponent<Follower>()->FollowMe.Get(), &Bot.Pawn->gameObject());

    // Leaves some room after the 3 s, since both the effect and the pooled bubble have to run out.
    StepSeconds(3.3);
    EXPECT_FLOAT_EQ(Bot.Pawn->Health->ArmorMF, 1.f);
    // The bubble goes back to its pool switched off and is not destroyed, so the pointer can still
    // be read here.
    EXPECT_FALSE(Bubble->ActiveSelf());
}

TEST_F(EffectsInBattleTest, InvisibleFightersWearThePoolsSharedLook) {
    AIController& Bot = SpawnBot(1);
    ASSERT_TRUE(world().StepUntil([&] { return Bot.Pawn->MyVisual->CurrentForm.IsAlive(); }));
    EVO::EvolutionForm& Form = *Bot.Pawn->MyVisual->CurrentForm;
    // The renderer keeps its own copy of whatever it is given, so looks compare by content.
    const engine::Material Own = *Form.GetMaterial();
    Bot.ApplyEffect(std::string("Invisibility"));
    Step();
    // The pool's material 0 is the shared invisible look; names are compared because the objects
    // differ.
    EXPECT_EQ(Form.GetMaterial()->name, Lumo::TheObjectPool::GetMaterial(0)->name);
    EXPECT_NEAR(Tint(*Bot.Pawn).a, 0.35f, 1e-5);
    StepSeconds(5.1);
    EXPECT_EQ(Form.GetMaterial()->name, Own.name);
    EXPECT_EQ(Form.GetMaterial()->Colors(), Own.Colors());
    EXPECT_FLOAT_EQ(Tint(*Bot.Pawn).a, 1.f);
}

TEST_F(EffectsInBattleTest, DeathEndsInvisibilityAtOnceAndRevivalStartsTheTickAgain) {
    AIController& Bot = SpawnBot(1);
    ASSERT_TRUE(world().StepUntil([&] { return Bot.Pawn->MyVisual->CurrentForm.IsAlive(); }));
    const engine::Color Before = Tint(*Bot.Pawn);
    Bot.ApplyEffect(std::string("Invisibility"));
    Bot.ApplyEffect(std::string("Regeneration"));
    Bot.ApplyEffect(std::string("HugeArmor"));
    Step();
    EffectsController& Effects = *Bot.Pawn->Effects;
    // Three timed effects run at this point, so the checks after death can tell which were ended
    // and which were kept.
    ASSERT_EQ(Effects.AllEffects.size(), 3u);

    Kill(*Bot.Pawn, 2);
    // Passes the death on to the effects controller, which ends armour and invisibility in the
    // step that follows.
    Bot.HandlePawnDeath();
    Step();
    EXPECT_TRUE(Bot.Pawn->bVisible);
    EXPECT_EQ(Tint(*Bot.Pawn), Before);
    EXPECT_FLOAT_EQ(Bot.Pawn->Health->ArmorMF, 1.f);
    // Regeneration keeps counting while the pawn is dead.
    ASSERT_NE(Effects.GetEffect("Regeneration"), nullptr);

    // Revival does not clear the list: Regeneration, still running from before the death, goes on
    // with the new tick routine.
    Bot.Revive();
    EXPECT_TRUE(Effects.bActive);
    EXPECT_NE(Effects.TickCoroutineHandle, 0u);
    EXPECT_NE(Effects.GetEffect("Regeneration"), nullptr);
}

TEST_F(EffectsInBattleTest, EndOfPlayReversesWhatTheFighterStillCarries) {
    AIController& Bot = SpawnBot(1);
    const float Speed = Bot.Pawn->MoveComp->Speed;
    Bot.ApplyEffect(std::string("Dash"));
    Bot.ApplyEffect(std::string("HugeArmor"));
    Step();
    EXPECT_FLOAT_EQ(Bot.Pawn->MoveComp->Speed, Speed * 3);
    // Taken before EndPlay, so the checks below do not have to go through the controller's own
    // reference.
    CombatPawn& Pawn = *Bot.Pawn;
    Bot.EndPlay();
    // No step lies in between: EndPlay must divide out the factor of 3 and the armour itself,
    // since the effects controller does nothing more once it has been switched off.
    EXPECT_FLOAT_EQ(Pawn.MoveComp->Speed, Speed);
    EXPECT_FLOAT_EQ(Pawn.Health->ArmorMF, 1.f);
    EXPECT_TRUE(Pawn.Effects->AllEffects.empty());
}

} // namespace
} // namespace Orb::test
