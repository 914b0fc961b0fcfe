#pragma once
// An arena as content (content/scenes/<Arena>.json): the playable rectangle centred on the world
// origin, its walls and obstacles (boxes, circles and polygons, all on the "Obstacle" layer), spawn
// points, effect pickup spots, the safe area, the turns the whole arena may be given, the orb grid
// step, the camera and the art. Coordinates are world units in the arena's own frame, before its turn.
//
//   FArenaLayout Arena = LoadArenaLayout(ContentDir, "Arena_Forest");   // a safe default when broken

#include "core/ConfigJson.h"
#include "core/JsonRecord.h"
#include "engine/core/Math.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Orb {

// A list of points, each {"x","y"} or [x, y].
struct Vec2ListCodec {
    static void Read(const nlohmann::ordered_json& J, const char* Key, std::vector<engine::Vec2>& Out);
    static nlohmann::ordered_json Write(const std::vector<engine::Vec2>& Value);
};

struct FArenaShape {
    // "Box", "Circle" or "Polygon".
    std::string Shape = "Box";
    engine::Vec2 At;
    // Box: width and height.
    engine::Vec2 Size{1, 1};
    // Circle.
    float Radius = 0.5f;
    // Degrees about the arena's normal (boxes and polygons).
    float Angle = 0;
    // Polygon: convex corners relative to At.
    std::vector<engine::Vec2> Points;
    // Picture name in the arena's art folder ("wall" is tiled over a box); empty: the wall look.
    std::string Art;
    // Side of the picture in world units; 0: the shape's own size.
    float ArtSize = 0;
};

constexpr auto JsonFieldsOf(const FArenaShape*) {
    using namespace Lumo::JsonFields;
    using S = FArenaShape;
    return Record("FArenaShape", Field("Shape", &S::Shape), Field<ConfigJson::Vec2>("At", &S::At),
                  Field<ConfigJson::Vec2>("Size", &S::Size), Field("Radius", &S::Radius).Min(0.05).Max(100),
                  Field("Angle", &S::Angle).Min(-360).Max(360), Field<Vec2ListCodec>("Points", &S::Points),
                  Field("Art", &S::Art), Field("ArtSize", &S::ArtSize).Min(0).Max(100));
}

struct FArenaPickupSpot {
    // Effect UID the pickup grants.
    std::string Effect = "Heal";
    engine::Vec2 At;
    // Shown from the start; otherwise the pickup waits hidden for a bot to drop it.
    bool bPlacedAtStart = true;
};

constexpr auto JsonFieldsOf(const FArenaPickupSpot*) {
    using namespace Lumo::JsonFields;
    using S = FArenaPickupSpot;
    return Record("FArenaPickupSpot", Field("Effect", &S::Effect), Field<ConfigJson::Vec2>("At", &S::At),
                  Field("bPlacedAtStart", &S::bPlacedAtStart));
}

struct FArenaSafeArea {
    // Radii in world units at the start and at the end of the match time (the circle's scale).
    float InitialScale = 30;
    float MinScale = 5;
    std::string EffectUID = "DangerZone";
};

constexpr auto JsonFieldsOf(const FArenaSafeArea*) {
    using namespace Lumo::JsonFields;
    using S = FArenaSafeArea;
    return Record("FArenaSafeArea", Field("InitialScale", &S::InitialScale).Min(1).Max(500),
                  Field("MinScale", &S::MinScale).Min(0.5).Max(500), Field("EffectUID", &S::EffectUID));
}

struct FArenaCamera {
    // The battle's follow camera and the wider start view it blends from (degrees, 20-40 in battle).
    float FieldOfView = 20;
    float StartFieldOfView = 40;
    float Distance = 30;
    // Seconds the follow camera takes to close most of the gap to the pawn.
    float FollowDamping = 0.15f;
};

constexpr auto JsonFieldsOf(const FArenaCamera*) {
    using namespace Lumo::JsonFields;
    using S = FArenaCamera;
    return Record("FArenaCamera", Field("FieldOfView", &S::FieldOfView).Min(20).Max(40),
                  Field("StartFieldOfView", &S::StartFieldOfView).Min(20).Max(60),
                  Field("Distance", &S::Distance).Min(5).Max(200),
                  Field("FollowDamping", &S::FollowDamping).Min(0).Max(5));
}

struct FArenaLayout {
    // Folder of the arena's pictures under content/ ("art/arenas/Arena_Forest/").
    std::string ArtFolder;
    // Playable rectangle, centred on the origin.
    engine::Vec2 Size{40, 40};
    float WallThickness = 2;
    // World units one floor tile covers.
    float FloorTile = 4;
    std::vector<engine::Color> Colors; // [0] background outside the walls
    std::vector<FArenaShape> Walls;
    std::vector<FArenaShape> Obstacles;
    std::vector<engine::Vec2> SpawnPoints;
    std::vector<FArenaPickupSpot> EffectPickups;
    FArenaSafeArea SafeArea;
    std::vector<float> PossibleAngles;
    float ExpStep = 4;
    FArenaCamera Camera;
};

constexpr auto JsonFieldsOf(const FArenaLayout*) {
    using namespace Lumo::JsonFields;
    using S = FArenaLayout;
    return Record(
        "FArenaLayout", Field("ArtFolder", &S::ArtFolder), Field<ConfigJson::Vec2>("Size", &S::Size),
        Field("WallThickness", &S::WallThickness).Min(0.2).Max(20),
        Field("FloorTile", &S::FloorTile).Min(0.5).Max(50), Field<ConfigJson::Colors>("Colors", &S::Colors),
        Field<List>("Walls", &S::Walls), Field<List>("Obstacles", &S::Obstacles),
        Field<Vec2ListCodec>("SpawnPoints", &S::SpawnPoints), Field<List>("EffectPickups", &S::EffectPickups),
        Field("SafeArea", &S::SafeArea), Field<List>("PossibleAngles", &S::PossibleAngles),
        Field("ExpStep", &S::ExpStep).Min(0).Max(50), Field("Camera", &S::Camera));
}

namespace ArenaLimits {
inline constexpr size_t MaxFileBytes = 256 * 1024;
inline constexpr size_t MaxShapes = 256;
inline constexpr size_t MaxSpawnPoints = 64;
inline constexpr size_t MaxPickups = 64;
inline constexpr size_t MaxPolygonPoints = 8;
inline constexpr float MaxExtent = 200;
inline constexpr float MinExpStep = 1;
// Fighters of a full battle, each needing a spawn point of its own.
inline constexpr size_t FightersPerBattle = 10;
} // namespace ArenaLimits

// One line per problem ("<where>: <what>"); empty when the arena is sound.
std::vector<std::string> CheckArenaLayout(const FArenaLayout& Arena);

// The arena with its unusable entries dropped and out-of-range numbers brought back in range; each
// change is one line in Problems.
FArenaLayout SanitizeArenaLayout(FArenaLayout Arena, std::vector<std::string>& Problems);

// A plain square arena with a ring of spawn points: what a broken or missing arena file plays as.
FArenaLayout DefaultArenaLayout();

// Parses the text of an arena file; false with Error when it is not a readable arena.
bool ParseArenaLayout(const std::string& Text, FArenaLayout& Out, std::string& Error);

// content/scenes/<Name>.json, sanitised. A missing, oversized, malformed or truncated file is one
// error line and gives the default arena.
FArenaLayout LoadArenaLayout(const std::filesystem::path& ContentDir, const std::string& Name);

// Whether p lies in the convex polygon (either winding).
bool ConvexContains(const std::vector<engine::Vec2>& Polygon, engine::Vec2 P);
bool IsConvex(const std::vector<engine::Vec2>& Polygon);

} // namespace Orb
