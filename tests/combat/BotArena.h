#pragma once
// Fighter arena with a navigation mesh built from its walls and bots that think: each bot gets its
// agent (with tree and perception) from BP_AIAgent, as the arena set-up gives it.

#include "combat/actors/AIAgent.h"
#include "combat/actors/AIBlackBoard.h"
#include "combat/actors/AIPerception.h"
#include "combat/actors/CombatFirePower.h"
#include "combat/actors/FighterTemplates.h"
#include "combat/actors/WeaponPoolObjects.h"
#include "core/Configs.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavObstaclesFromColliders.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "services/TheObjectPool.h"
#include "tests/combat/FighterArena.h"

#include <gtest/gtest.h>

namespace Orb::test {

class BotArena : public FighterArena {
protected:
    // The walkable square: [-Half, Half] on both axes.
    static constexpr float Half = 15.f;

    void SetUp() override {
        FighterArena::SetUp();
        Lumo::TheObjectPool* Pool = Lumo::TheObjectPool::I();
        for (const Lumo::Pool& Description : WeaponPoolObjects::ContentPools()) {
            Pool->RuntimeAdd(Description.Prefabs.front(), Description.Size, Description.Resize);
        }
    }

    // The mesh from every "Obstacle" collider made so far.
    void BuildMesh() {
        engine::NavBuildInput Settings;
        Settings.agentRadius = 0.5f;
        Settings.cellSize = 0.2f;
        const uint32_t Obstacles = 1u << engine::Physics2D::Of(eng()).layers().NameToLayer("Obstacle");
        const engine::NavBuildInput In =
            engine::NavInputFromColliders(eng(), {-Half, -Half, 2 * Half, 2 * Half}, Obstacles, Settings);
        ASSERT_TRUE(engine::NavMesh::Of(eng()).Build("BotArena", In));
    }

    AIController& SpawnThinkingBot(int UID, engine::Vec3 Pos, const std::string& Gun = "PISTOL") {
        AIController& Bot = SpawnBot(UID, "WOLF_1", Pos);
        if (!Gun.empty()) {
            const std::optional<FGun> Data = Configs::GetGunData(Gun);
            EXPECT_TRUE(Data);
            if (Data) {
                Bot.Pawn->FirePower->BeginPlay(Bot.Pawn, {*Data}, {});
            }
        }
        engine::GameObject* AgentObject = Instantiate(FighterTemplates::AIAgentAddress);
        AgentObject->transform().SetPosition(Pos);
        Bot.InitAI(engine::MakeRef(AgentObject->GetComponent<AIAgent>()));
        return Bot;
    }

    // Something on the "Pickup" layer with a trigger, as an orb is.
    engine::GameObject* Orb(engine::Vec2 At, float Radius = 0.3f) {
        engine::GameObject* O = engine::GameObject::Create("Orb");
        O->layer = engine::Physics2D::Of(eng()).layers().NameToLayer("Pickup");
        O->transform().SetPosition({At.x, At.y, 0});
        auto* C = O->AddComponent<engine::CircleCollider2D>();
        C->SetIsTrigger(true);
        C->SetRadius(Radius);
        return O;
    }

    // The mesh point nearest P is P itself (within Tolerance).
    bool OnMesh(engine::Vec3 P, float Tolerance = 0.15f) {
        engine::NavMeshHit Hit;
        return engine::NavMesh::Of(eng()).SamplePosition(P, Hit, 2.f) &&
               engine::Vec2::Distance(Hit.position.XY(), P.XY()) <= Tolerance;
    }
};

} // namespace Orb::test
