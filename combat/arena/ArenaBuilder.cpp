/*
 * Builds an arena from a layout: floor, walls and obstacles with colliders, spawn points, the safe
 * area and the navigation mesh. CombatEnvironment ties the parts together through references set
 * here. The order matters: the root stays inactive until those references are in place, activating
 * it lets the environment turn the level, and the mesh is built last, from the colliders as they
 * then stand.
 */
#include "combat/arena/ArenaBuilder.h"

#include "combat/arena/SafeAreaVisual.h"
#include "combat/modes/CombatEnvironment.h"
#include "combat/modes/SafeArea.h"
#include "combat/modes/XPPickupRespawnHelper.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavObstaclesFromColliders.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Orb {

namespace {

constexpr engine::Color WallEdge{0.08f, 0.06f, 0.1f, 0.85f};
constexpr float WallTile = 2.f;

// Resolves picture names against one folder. The name is appended as it is, so Folder must end
// with a slash: "art/arenas/Ice/" and "wall" give "art/arenas/Ice/wall.svg".
struct LevelArt {
    std::string Folder;
    std::string Picture(const std::string& Name) const { return Folder + Name + ".svg"; }
};

engine::SpriteRenderer* AddSprite(engine::GameObject* Go, const std::string& Sprite, engine::Vec2 Size,
                                  int Layer) {
    auto* S = Go->AddComponent<engine::SpriteRenderer>();
    S->sprite = Sprite;
    S->size = Size;
    S->sortingLayer = Layer;
    return S;
}

// A box of wall: tiled wall picture with a dark rim, or a picture (a crate) stretched over it.
void DressBox(engine::GameObject* Go, const FArenaShape& S, const LevelArt& Art) {
    if (S.Art.empty() || S.Art == "wall") {
        AddSprite(Go, Art.Picture("wall"), S.Size, engine::SortingLayer::Floor + 2)->tileSize = {WallTile,
                                                                                                 WallTile};
        auto* Rim = Go->AddComponent<engine::ShapeRenderer>();
        Rim->shape = engine::ShapeRenderer::Shape::Rect;
        Rim->size = S.Size;
        Rim->filled = false;
        Rim->thickness = 0.12f;
        Rim->color = WallEdge;
        Rim->sortingLayer = engine::SortingLayer::Floor + 3;
        return;
    }
    // Square pictures fill about 0.8 of their width with the solid part.
    const float Side = S.ArtSize > 0 ? S.ArtSize : std::max(S.Size.x, S.Size.y) / 0.8f;
    // The longer side sets the square: a 2 by 1 box gives 2 / 0.8 = 2.5, so the picture is 2.5 by
    // 2.5 while the collider stays 2 by 1.
    AddSprite(Go, Art.Picture(S.Art), {Side, Side}, engine::SortingLayer::Default);
}

void DressCircle(engine::GameObject* Go, const FArenaShape& S, const LevelArt& Art) {
    // Round obstacles fill a circle of about 0.4 of the picture's width.
    const float Side = S.ArtSize > 0 ? S.ArtSize : S.Radius * 2.5f;
    // The factor 2.5 is 1 / 0.4: a radius of 1 gives a picture 2.5 wide, whose solid circle has a
    // radius of 0.4 * 2.5 = 1.
    AddSprite(Go, Art.Picture(S.Art.empty() ? "rock_1" : S.Art), {Side, Side}, engine::SortingLayer::Default);
}

// Needs at least one point, since it reads the first and divides by their count. The picture is
// centred on the average of the points but sized from their bounds: a 4 by 2 outline gives a side
// of 4 * 1.15 = 4.6.
void DressPolygon(engine::GameObject* Go, const FArenaShape& S, const LevelArt& Art) {
    engine::Vec2 Min = S.Points.front(), Max = S.Points.front();
    engine::Vec2 Centre;
    for (const engine::Vec2 P : S.Points) {
        Min = {std::min(Min.x, P.x), std::min(Min.y, P.y)};
        Max = {std::max(Max.x, P.x), std::max(Max.y, P.y)};
        Centre += P;
    }
    Centre = Centre / static_cast<float>(S.Points.size());
    // The picture covers the outline; a ridge of wall traces the solid edge.
    engine::GameObject* Look = engine::GameObject::Create("Look", Go);
    Look->transform().SetLocalPosition({Centre.x, Centre.y, 0});
    const float Side = S.ArtSize > 0 ? S.ArtSize : std::max(Max.x - Min.x, Max.y - Min.y) * 1.15f;
    AddSprite(Look, Art.Picture(S.Art.empty() ? "rock_2" : S.Art), {Side, Side},
              engine::SortingLayer::Default);
    // The ridge uses local space and the collider's own points, so it follows the object's
    // position and angle. It sorts one layer below the picture.
    auto* Ridge = Go->AddComponent<engine::LineRenderer>();
    Ridge->useWorldSpace = false;
    Ridge->loop = true;
    std::vector<engine::Vec3> Points;
    for (const engine::Vec2 P : S.Points) {
        Points.push_back({P.x, P.y, 0});
    }
    Ridge->SetPositions(std::move(Points));
    Ridge->SetWidth(0.3f);
    Ridge->SetColor(WallEdge);
    Ridge->sortingLayer = engine::SortingLayer::Default - 1;
}

// A Shape other than "Circle" or "Polygon" becomes a box. Position and angle go on the object
// itself, so collider and picture turn together, and the layer set here is how the navigation
// build finds the shape.
engine::GameObject* AddShape(engine::GameObject* Parent, const std::string& Name, const FArenaShape& S,
                             int ObstacleLayer, const LevelArt& Art) {
    engine::GameObject* Go = engine::GameObject::Create(Name, Parent);
    Go->layer = ObstacleLayer;
    Go->transform().SetLocalPosition({S.At.x, S.At.y, 0});
    Go->transform().SetLocalEulerAngles({0, 0, S.Angle});
    if (S.Shape == "Circle") {
        Go->AddComponent<engine::CircleCollider2D>()->SetRadius(S.Radius);
        DressCircle(Go, S, Art);
    } else if (S.Shape == "Polygon") {
        Go->AddComponent<engine::PolygonCollider2D>()->SetPoints(S.Points);
        DressPolygon(Go, S, Art);
    } else {
        Go->AddComponent<engine::BoxCollider2D>()->SetSize(S.Size);
        DressBox(Go, S, Art);
    }
    return Go;
}

// The axis-aligned rectangle the turned playable rectangle covers.
engine::Rect TurnedBounds(engine::Vec2 Size, float Degrees) {
    // Adds up what both sides reach along each axis; the absolute values keep the result positive
    // for any angle. A 20 by 10 level at 90 degrees has C near 0 and S = 1, so the halves are
    // about 5 and 10: a 10 by 20 rectangle around the origin.
    const float Rad = Degrees * 3.14159265f / 180.f;
    const float C = std::fabs(std::cos(Rad)), S = std::fabs(std::sin(Rad));
    const engine::Vec2 Half{(Size.x * C + Size.y * S) / 2, (Size.x * S + Size.y * C) / 2};
    // Right angles give back the exact sides.
    return engine::Rect{-Half.x, -Half.y, Half.x * 2, Half.y * 2};
}

} // namespace

FArenaObjects ArenaBuilder::Build(engine::Engine& Engine, const std::string& ArenaName,
                                  const FArenaLayout& L) {
    FArenaObjects Out;
    engine::Physics2D& Physics = engine::Physics2D::Of(Engine);
    const int ObstacleLayer = Physics.layers().NameToLayer("Obstacle");
    const LevelArt Art{L.ArtFolder.empty() ? "art/arenas/" + ArenaName + "/" : L.ArtFolder};

    // Built inactive, so the environment is created (and turns the level) once everything is in place.
    engine::GameObject* Root = engine::GameObject::Create("Arena");
    Root->SetActive(false);
    Out.Root = Root;

    const float T = L.WallThickness;
    const engine::Vec2 Half = L.Size * 0.5f;
    engine::GameObject* Outside = engine::GameObject::Create("Outside", Root);
    // Beyond the walls: the wall picture in big dim tiles, out past what the widest view shows.
    auto* OutsideLook = AddSprite(Outside, Art.Picture("wall"), L.Size + engine::Vec2{48, 48},
                                  engine::SortingLayer::Floor - 1);
    OutsideLook->tileSize = {WallTile * 4, WallTile * 4};
    OutsideLook->color = {0.45f, 0.45f, 0.5f, 1};
    engine::GameObject* Floor = engine::GameObject::Create("Floor", Root);
    AddSprite(Floor, Art.Picture("floor"), L.Size, engine::SortingLayer::Floor)->tileSize = {L.FloorTile,
                                                                                             L.FloorTile};

    engine::GameObject* Walls = engine::GameObject::Create("Walls", Root);
    // The inner faces lie on the edge of the playable size. Top and bottom are two thicknesses
    // longer to close the corners: a 20 by 10 level with T = 1 gets 22 by 1 strips at y = 5.5 and
    // -5.5, and 1 by 10 sides at x = 10.5 and -10.5.
    const FArenaShape Border[4] = {
        {.At = {0, Half.y + T / 2}, .Size = {L.Size.x + 2 * T, T}},
        {.At = {0, -Half.y - T / 2}, .Size = {L.Size.x + 2 * T, T}},
        {.At = {-Half.x - T / 2, 0}, .Size = {T, L.Size.y}},
        {.At = {Half.x + T / 2, 0}, .Size = {T, L.Size.y}},
    };
    for (int I = 0; I < 4; ++I) {
        AddShape(Walls, "Border" + std::to_string(I), Border[I], ObstacleLayer, Art);
    }
    for (size_t I = 0; I < L.Walls.size(); ++I) {
        AddShape(Walls, "Wall" + std::to_string(I), L.Walls[I], ObstacleLayer, Art);
    }
    engine::GameObject* Obstacles = engine::GameObject::Create("Obstacles", Root);
    for (size_t I = 0; I < L.Obstacles.size(); ++I) {
        AddShape(Obstacles, "Obstacle" + std::to_string(I), L.Obstacles[I], ObstacleLayer, Art);
    }

    engine::GameObject* Spawns = engine::GameObject::Create("SpawnPoints", Root);
    for (size_t I = 0; I < L.SpawnPoints.size(); ++I) {
        engine::GameObject::Create("Spawn" + std::to_string(I), Spawns)
            ->transform()
            .SetLocalPosition({L.SpawnPoints[I].x, L.SpawnPoints[I].y, 0});
    }
    engine::GameObject* Inside = engine::GameObject::Create("InsideTheLevel", Root);
    // Marks the playable rectangle for the environment. As a disabled trigger it blocks nothing.
    auto* Bounds = Inside->AddComponent<engine::BoxCollider2D>();
    Bounds->SetSize(L.Size);
    Bounds->SetIsTrigger(true);
    Bounds->SetEnabled(false);
    engine::GameObject* Pickups = engine::GameObject::Create("EffectPickups", Root);

    // The experience container, safe area, its visual and the respawner get no parent, so they do
    // not turn with the root.
    engine::GameObject* Experience = engine::GameObject::Create("Experience");
    engine::GameObject* AreaObject = engine::GameObject::Create("SafeArea");
    AreaObject->layer = Physics.layers().NameToLayer("Trigger");
    auto* Circle = AreaObject->AddComponent<engine::CircleCollider2D>();
    // With a radius of 1 the object's scale is the area's radius in world units: an InitialScale
    // of 30 means a circle of radius 30.
    Circle->SetRadius(1);
    Circle->SetIsTrigger(true);
    SafeArea* Area = AreaObject->AddComponent<SafeArea>();
    Area->MyCollider = engine::MakeRef(Circle);
    Area->EffectUID = L.SafeArea.EffectUID;
    Area->InitialScale = {L.SafeArea.InitialScale, L.SafeArea.InitialScale, 1};
    Area->MinScale = {L.SafeArea.MinScale, L.SafeArea.MinScale, 1};
    AreaObject->transform().SetLocalScale(Area->InitialScale);
    Out.Area = Area;
    auto* Visual = engine::GameObject::Create("SafeAreaVisual")->AddComponent<SafeAreaVisual>();
    Visual->Area = engine::MakeRef(Area);
    // The full diagonal plus 60, though the corners lie half a diagonal from the centre: a 30 by
    // 40 level gives 50 + 60 = 110, far past its corners at 25.
    Visual->ShadeRadius = L.Size.Length() + 60;
    Visual->Make();

    auto* Respawner = engine::GameObject::Create("XPPickupRespawner")->AddComponent<XPPickupRespawnHelper>();

    CombatEnvironment* Env = Root->AddComponent<CombatEnvironment>();
    Env->SpawnPosParent = engine::MakeRef(Spawns);
    Env->EffectPickupsParent = engine::MakeRef(Pickups);
    Env->SArea = engine::MakeRef(Area);
    Env->InsideTheLevel = engine::MakeRef(Bounds);
    Env->ExperienceContainer = engine::MakeRef(Experience);
    Env->ExperiencePrefab = OrbTemplate;
    Env->ExpStep = L.ExpStep;
    Env->PossibleAngles = L.PossibleAngles;
    Env->XPPickupRespawner = engine::MakeRef(Respawner);
    Env->EffectPickupPrefab = HealPickupTemplate;
    for (const FArenaPickupSpot& Spot : L.EffectPickups) {
        Env->EffectPickupSpots.push_back({Spot.Effect, {Spot.At.x, Spot.At.y, 0}, Spot.bPlacedAtStart});
    }
    Out.Environment = Env;
    // From here on AppliedAngle holds the level's turn, which the bounds and the mesh key below
    // depend on.
    Root->SetActive(true);

    // The turn moved the obstacles' transforms; physics must catch up before the colliders are
    // read, or the mesh could fit the unturned level.
    Physics.SyncTransforms();
    engine::NavBuildInput Settings;
    Settings.agentRadius = AgentRadius;
    Settings.cellSize = 0.25f;
    const engine::NavBuildInput Input = engine::NavInputFromColliders(
        Engine, TurnedBounds(L.Size, Env->AppliedAngle), Physics.layers().GetMask({"Obstacle"}), Settings);
    // The angle belongs in the key because the same arena turned differently needs another mesh:
    // Ice at 90 becomes "Ice@90".
    std::ostringstream Key;
    Key << ArenaName << '@' << Env->AppliedAngle;
    Out.bNavMesh = engine::NavMesh::Of(Engine).Build(Key.str(), Input);
    // A failed build is logged but not fatal: the arena is still returned, with bNavMesh false for
    // the caller to see.
    if (!Out.bNavMesh) {
        engine::Log::Error("Arena has no navigation mesh: bots stand still and no orbs are laid", ArenaName);
    }
    return Out;
}

} // namespace Orb
