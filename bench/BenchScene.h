#pragma once
// Scene pieces the fighter benchmarks share: a template made ready and instantiated, an obstacle wall.

#include "engine/Engine.h"
#include "engine/assets/AssetLoader.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"

#include <string>

namespace bench {

inline constexpr float kFrame = 1.f / 60.f;

inline engine::GameObject* Instantiate(engine::Engine& Eng, const std::string& Address) {
    auto& Loader = *Eng.GetSystem<engine::AssetLoader>();
    auto Handle = Loader.LoadAsync<engine::ObjectTemplate>(Address);
    while (!Handle.IsDone()) {
        Eng.Tick(kFrame);
    }
    engine::GameObject* Made = Loader.Instantiate(Handle);
    Loader.Release(Handle);
    return Made;
}

inline void Wall(engine::Engine& Eng, engine::Vec2 Center, engine::Vec2 Size) {
    engine::GameObject* W = engine::GameObject::Create("Wall");
    W->layer = engine::Physics2D::Of(Eng).layers().NameToLayer("Obstacle");
    W->transform().SetPosition({Center.x, Center.y, 0});
    W->transform().SetLocalScale({Size.x, Size.y, 1});
    W->AddComponent<engine::BoxCollider2D>();
}

} // namespace bench
