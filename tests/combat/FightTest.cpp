// Fighters built from the game's templates and content, armed with the form gun "MELEE_GUN", fight
// on their own: the player's automatic fire finds the bot, swings and hurts it.

#include "combat/actors/CombatFirePower.h"
#include "combat/actors/CombatGun.h"
#include "combat/actors/CombatMovement2D.h"
#include "combat/actors/Health.h"
#include "combat/actors/WeaponPoolObjects.h"
#include "core/Configs.h"
#include "services/TheObjectPool.h"
#include "tests/combat/FighterArena.h"

#include <gtest/gtest.h>
#include <vector>

namespace Orb::test {
namespace {

class FightTest : public FighterArena {
protected:
    void SetUp() override {
        FighterArena::SetUp();
        Lumo::TheObjectPool* Pool = Lumo::TheObjectPool::I();
        for (const Lumo::Pool& Description : WeaponPoolObjects::ContentPools()) {
            Pool->RuntimeAdd(Description.Prefabs.front(), Description.Size, Description.Resize);
        }
    }

    static void Arm(CombatPawn& Pawn) {
        const std::optional<FGun> Gun = Configs::GetGunData("MELEE_GUN");
        ASSERT_TRUE(Gun);
        Pawn.FirePower->BeginPlay(engine::MakeRef(&Pawn), {*Gun}, {});
    }
};

TEST_F(FightTest, ThePlayersAutomaticFireHitsTheNearestBotWithTheFormGun) {
    PlayerController& Player = SpawnPlayer("WOLF_1", {0, 0, 0});
    AIController& Bot = SpawnBot(1, "WOLF_1", {1.5f, 0, 0});
    CombatPawn& PlayerPawn = *Player.Pawn;
    CombatPawn& BotPawn = *Bot.Pawn;
    Arm(PlayerPawn);
    Arm(BotPawn);
    Player.bAutoFire = true;
    Bot.bAutoFire = false;

    struct Hit {
        int Delta, Instigator;
    };
    std::vector<Hit> Hits;
    engine::Connection C = BotPawn.Health->EventOnChange.Add([&](int, int, int Delta, int I) {
        Hits.push_back({Delta, I});
    });
    const int Start = BotPawn.Health->HP;
    ASSERT_GT(Start, 20);

    StepSeconds(2.0);
    ASSERT_GE(Hits.size(), 2u); // a swing every 0.8 s once the target is tracked
    for (const Hit& H : Hits) {
        EXPECT_EQ(H.Delta, -10);
        EXPECT_EQ(H.Instigator, 0);
    }
    EXPECT_EQ(BotPawn.Health->HP, Start - 10 * static_cast<int>(Hits.size()));
    EXPECT_EQ(PlayerPawn.Health->HP, PlayerPawn.Health->MaxHP); // never hurt by its own swings
}

} // namespace
} // namespace Orb::test
