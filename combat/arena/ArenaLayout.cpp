/*
 * Turns arena JSON into a layout and guards its limits. LoadArenaLayout reads the file,
 * ParseArenaLayout converts the text, and SanitizeArenaLayout lists the problems through
 * CheckArenaLayout before it repairs values. Checking and repairing share ShapeProblem and the
 * small point tests, so a limit changed in one of those helpers applies to both, while limits
 * written out in both functions must be changed together. A file that is missing or cannot be
 * parsed ends in DefaultArenaLayout, so loading still returns an arena.
 */
#include "combat/arena/ArenaLayout.h"

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace Orb {

namespace {

// Accepts both spellings of a point. An array of another length falls through to the throw, as
// does a plain number; ParseArenaLayout catches the exception and turns it into its Error text.
engine::Vec2 PointFromJson(const nlohmann::ordered_json& J, const char* Key) {
    engine::Vec2 P;
    if (J.is_array() && J.size() == 2) {
        Lumo::JsonFields::ReadValue(J[0], Key, P.x);
        Lumo::JsonFields::ReadValue(J[1], Key, P.y);
        return P;
    }
    if (J.is_object()) {
        ConfigJson::ReadFloat(J, "x", P.x);
        ConfigJson::ReadFloat(J, "y", P.y);
        return P;
    }
    throw nlohmann::ordered_json::type_error::create(302, std::string(Key) + ": a point is [x, y] or {x, y}",
                                                     &J);
}

bool Finite(engine::Vec2 P) {
    return std::isfinite(P.x) && std::isfinite(P.y);
}

// Serves for sizes as well as positions. The limit itself is allowed: a coordinate of 200 passes
// and 200.5 does not.
bool InExtent(engine::Vec2 P) {
    return Finite(P) && std::fabs(P.x) <= ArenaLimits::MaxExtent && std::fabs(P.y) <= ArenaLimits::MaxExtent;
}

// Twice the signed area of the triangle O, A, B: positive when B lies to the left of the line from
// O to A. For (0,0), (1,0), (0,1) it is 1, and swapping A and B gives -1.
float Cross(engine::Vec2 O, engine::Vec2 A, engine::Vec2 B) {
    return (A.x - O.x) * (B.y - O.y) - (A.y - O.y) * (B.x - O.x);
}

// The shape's problem, empty when it can be built.
std::string ShapeProblem(const FArenaShape& S) {
    if (!InExtent(S.At)) {
        return "stands outside the arena's reach";
    }
    if (S.Shape == "Box") {
        // The comparison is negated so that a NaN side, for which every ordering test is false, is
        // refused too.
        if (!(S.Size.x > 0 && S.Size.y > 0) || !InExtent(S.Size)) {
            return "a box needs a positive Size";
        }
    } else if (S.Shape == "Circle") {
        if (!(S.Radius > 0) || S.Radius > ArenaLimits::MaxExtent) {
            return "a circle needs a positive Radius";
        }
    } else if (S.Shape == "Polygon") {
        if (S.Points.size() < 3 || S.Points.size() > ArenaLimits::MaxPolygonPoints) {
            return "a polygon needs 3 to " + std::to_string(ArenaLimits::MaxPolygonPoints) + " Points";
        }
        // Corners are bounded before the convexity test, so IsConvex works on finite numbers here.
        if (!std::all_of(S.Points.begin(), S.Points.end(), InExtent)) {
            return "a polygon corner lies outside the arena's reach";
        }
        if (!IsConvex(S.Points)) {
            return "a polygon must be convex with some area";
        }
    } else {
        return "unknown Shape '" + S.Shape + "' (Box, Circle or Polygon)";
    }
    return {};
}

// Goes through the entire list even when it is too long, so that each bad entry gets its own line
// with its index in the file, such as "Walls[3]".
void CheckShapes(const std::vector<FArenaShape>& Shapes, const char* List, std::vector<std::string>& Out) {
    if (Shapes.size() > ArenaLimits::MaxShapes) {
        Out.push_back(std::string(List) + ": more than " + std::to_string(ArenaLimits::MaxShapes) +
                      " entries");
    }
    for (size_t I = 0; I < Shapes.size(); ++I) {
        const std::string Problem = ShapeProblem(Shapes[I]);
        if (!Problem.empty()) {
            Out.push_back(std::string(List) + "[" + std::to_string(I) + "]: " + Problem);
        }
    }
}

// The rectangle is centred on the origin and its border counts as outside: with Half at 20, an x
// of 19.9 is inside and 20 is not.
bool InsideRect(engine::Vec2 P, engine::Vec2 Half) {
    return std::fabs(P.x) < Half.x && std::fabs(P.y) < Half.y;
}

// The bots read a zero position as "no target": a fighter standing still on a spawn point at the
// origin would never be hunted, and a battle against a user who does not move would not end.
bool AtCentre(engine::Vec2 P) {
    // Compared as squares, so no root is needed: (0.6, 0.6) gives 0.72 and counts as the centre,
    // while (1, 0) gives 1 and does not.
    constexpr float kMinSqrDistanceFromCentre = 1.f;
    return P.x * P.x + P.y * P.y < kMinSqrDistanceFromCentre;
}

// Whether a point lies inside (or within Margin of) a shape, for spawn points placed in rocks.
bool ShapeCovers(const FArenaShape& S, engine::Vec2 P, float Margin) {
    // The offset is turned back by the shape's angle, so the tests below can treat the shape as
    // unturned. For a box at 90 degrees, an offset of (0, 3) becomes (3, 0) and is compared with
    // the box's width. The circle uses the unturned offset, since turning does not change its
    // length.
    const float Rad = S.Angle * 3.14159265f / 180.f;
    const engine::Vec2 D = P - S.At;
    // Into the shape's own frame.
    const engine::Vec2 L{D.x * std::cos(Rad) + D.y * std::sin(Rad),
                         -D.x * std::sin(Rad) + D.y * std::cos(Rad)};
    if (S.Shape == "Box") {
        // The margin widens the box on each side: a width of 4 with a margin of 0.6 reaches 2.6
        // from the centre.
        return std::fabs(L.x) < S.Size.x / 2 + Margin && std::fabs(L.y) < S.Size.y / 2 + Margin;
    }
    if (S.Shape == "Circle") {
        return D.Length() < S.Radius + Margin;
    }
    if (S.Shape == "Polygon") {
        if (ConvexContains(S.Points, L)) {
            return true;
        }
        // A point outside may still be too near an edge. T is the position of the closest point
        // along the edge, clamped to its two ends, and the small floor under the divisor avoids
        // dividing by zero when two neighbouring corners coincide.
        for (size_t I = 0; I < S.Points.size(); ++I) {
            const engine::Vec2 A = S.Points[I], B = S.Points[(I + 1) % S.Points.size()];
            const engine::Vec2 AB = B - A;
            const float T =
                std::clamp(engine::Vec2::Dot(L - A, AB) / std::max(AB.SqrLength(), 1e-6f), 0.f, 1.f);
            if ((A + AB * T - L).Length() < Margin) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

// A missing or null key leaves Out as it was, so a default list survives. Any other value that is
// not a list throws.
void Vec2ListCodec::Read(const nlohmann::ordered_json& J, const char* Key, std::vector<engine::Vec2>& Out) {
    const auto It = J.find(Key);
    if (It == J.end() || It->is_null()) {
        return;
    }
    if (!It->is_array()) {
        throw nlohmann::ordered_json::type_error::create(
            302, std::string(Key) + " must be a list, not " + It->type_name(), &*It);
    }
    // Filled separately and moved at the end, so a bad point halfway through the list cannot leave
    // Out partly replaced.
    std::vector<engine::Vec2> Parsed;
    Parsed.reserve(It->size());
    for (const auto& Entry : *It) {
        Parsed.push_back(PointFromJson(Entry, Key));
    }
    Out = std::move(Parsed);
}

nlohmann::ordered_json Vec2ListCodec::Write(const std::vector<engine::Vec2>& Value) {
    nlohmann::ordered_json J = nlohmann::ordered_json::array();
    for (const engine::Vec2 P : Value) {
        J.push_back(nlohmann::ordered_json::array({engine::ShortestFloat(P.x), engine::ShortestFloat(P.y)}));
    }
    return J;
}

// Looks at the turn at each corner and fails as soon as two turns go in opposite directions, which
// permits either winding. Corners on a straight line have almost no turn and are skipped. Area
// sums up twice the signed area: a unit square listed counter-clockwise gives turns of 1 and a sum
// of 2.
bool IsConvex(const std::vector<engine::Vec2>& Polygon) {
    const size_t N = Polygon.size();
    if (N < 3) {
        return false;
    }
    int Sign = 0;
    float Area = 0;
    for (size_t I = 0; I < N; ++I) {
        const engine::Vec2 A = Polygon[I], B = Polygon[(I + 1) % N], C = Polygon[(I + 2) % N];
        const float Z = Cross(A, B, C);
        Area += A.x * B.y - B.x * A.y;
        if (std::fabs(Z) < 1e-6f) {
            continue;
        }
        const int S = Z > 0 ? 1 : -1;
        if (Sign != 0 && S != Sign) {
            return false;
        }
        Sign = S;
    }
    // Sign is still 0 when all corners lie on one line, and the area test refuses slivers too thin
    // to count.
    return Sign != 0 && std::fabs(Area) > 1e-4f;
}

// A point is inside when it is on the same side of each edge. A result of 0 puts it on the edge's
// line and is skipped, so the border counts as inside. For the unit square, (2, 0.5) gives 0.5 at
// the bottom edge but -1 at the right one and is refused. The answer holds only for convex
// polygons, which callers must ensure.
bool ConvexContains(const std::vector<engine::Vec2>& Polygon, engine::Vec2 P) {
    const size_t N = Polygon.size();
    if (N < 3) {
        return false;
    }
    int Sign = 0;
    for (size_t I = 0; I < N; ++I) {
        const float Z = Cross(Polygon[I], Polygon[(I + 1) % N], P);
        const int S = Z > 0 ? 1 : (Z < 0 ? -1 : 0);
        if (S == 0) {
            continue;
        }
        if (Sign != 0 && S != Sign) {
            return false;
        }
        Sign = S;
    }
    return true;
}

// Collects problems instead of stopping at the first, so an author sees them together. Range tests
// are mostly written as negated comparisons, which makes NaN fail them.
std::vector<std::string> CheckArenaLayout(const FArenaLayout& A) {
    std::vector<std::string> Out;
    if (!(A.Size.x >= 10 && A.Size.y >= 10) || !InExtent(A.Size)) {
        Out.push_back("Size: the playable rectangle must be 10 to " +
                      std::to_string(static_cast<int>(ArenaLimits::MaxExtent)) + " units on each side");
    }
    CheckShapes(A.Walls, "Walls", Out);
    CheckShapes(A.Obstacles, "Obstacles", Out);
    const engine::Vec2 Half = A.Size * 0.5f;
    if (A.SpawnPoints.size() < ArenaLimits::FightersPerBattle) {
        Out.push_back("SpawnPoints: " + std::to_string(A.SpawnPoints.size()) +
                      " points, a full battle needs " + std::to_string(ArenaLimits::FightersPerBattle));
    }
    if (A.SpawnPoints.size() > ArenaLimits::MaxSpawnPoints) {
        Out.push_back("SpawnPoints: more than " + std::to_string(ArenaLimits::MaxSpawnPoints) + " points");
    }
    // Beyond the limits (already reported) the points are not compared with every shape.
    const size_t Points = std::min(A.SpawnPoints.size(), ArenaLimits::MaxSpawnPoints);
    // Capping both lists and the points bounds the work for an overlong file at 64 points times
    // 512 shapes.
    const auto WallsEnd =
        A.Walls.begin() + static_cast<long>(std::min(A.Walls.size(), ArenaLimits::MaxShapes));
    const auto ObstaclesEnd =
        A.Obstacles.begin() + static_cast<long>(std::min(A.Obstacles.size(), ArenaLimits::MaxShapes));
    for (size_t I = 0; I < Points; ++I) {
        const engine::Vec2 P = A.SpawnPoints[I];
        const std::string Where = "SpawnPoints[" + std::to_string(I) + "]";
        // Spawn points keep half a unit from the border: in an arena 40 wide, x must lie strictly
        // between -19.5 and 19.5. A point that fails here or at the centre test gets that one line
        // and skips the rest.
        if (!Finite(P) || !InsideRect(P, Half - engine::Vec2{0.5f, 0.5f})) {
            Out.push_back(Where + ": outside the playable rectangle");
            continue;
        }
        if (AtCentre(P)) {
            Out.push_back(Where + ": at the arena's centre, where the bots see a target as none");
            continue;
        }
        // Broken shapes already have their own line and are ignored here, which also means
        // ShapeCovers gets only convex polygons. A circle of radius 2 blocks points closer than
        // 2.6 to its centre.
        auto Blocks = [P](const FArenaShape& S) {
            return ShapeProblem(S).empty() && ShapeCovers(S, P, 0.6f);
        };
        if (std::any_of(A.Walls.begin(), WallsEnd, Blocks) ||
            std::any_of(A.Obstacles.begin(), ObstaclesEnd, Blocks)) {
            Out.push_back(Where + ": inside or touching an obstacle");
        }
    }
    if (A.EffectPickups.size() > ArenaLimits::MaxPickups) {
        Out.push_back("EffectPickups: more than " + std::to_string(ArenaLimits::MaxPickups) + " entries");
    }
    for (size_t I = 0; I < A.EffectPickups.size(); ++I) {
        const FArenaPickupSpot& Spot = A.EffectPickups[I];
        const std::string Where = "EffectPickups[" + std::to_string(I) + "]";
        if (Spot.Effect.empty()) {
            Out.push_back(Where + ": no Effect");
        }
        // Pickups may stand right up to the border, without the half-unit inset of the spawn
        // points.
        if (!Finite(Spot.At) || !InsideRect(Spot.At, Half)) {
            Out.push_back(Where + ": outside the playable rectangle");
        }
    }
    if (!(A.SafeArea.MinScale > 0) || !(A.SafeArea.InitialScale >= A.SafeArea.MinScale)) {
        Out.push_back("SafeArea: InitialScale must be at least MinScale, and MinScale positive");
    }
    if (A.SafeArea.EffectUID.empty()) {
        Out.push_back("SafeArea: no EffectUID");
    }
    for (const float Angle : A.PossibleAngles) {
        if (!std::isfinite(Angle) || std::fabs(Angle) > 360) {
            Out.push_back("PossibleAngles: " + std::to_string(Angle) + " is not an angle in degrees");
        }
    }
    // Zero is a valid setting that turns the orbs off, so only other values are held to the
    // minimum; 0.5 and negative steps are both reported.
    if (A.ExpStep != 0 && !(A.ExpStep >= ArenaLimits::MinExpStep)) {
        Out.push_back("ExpStep: 0 (no orbs) or at least " +
                      std::to_string(static_cast<int>(ArenaLimits::MinExpStep)));
    }
    if (!(A.Camera.FieldOfView >= 20 && A.Camera.FieldOfView <= 40)) {
        Out.push_back("Camera.FieldOfView: the battle camera sees 20 to 40 degrees");
    }
    if (!(A.Camera.Distance > 0) || !std::isfinite(A.Camera.Distance)) {
        Out.push_back("Camera.Distance: must be positive");
    }
    if (!(A.WallThickness > 0) || !(A.FloorTile > 0)) {
        Out.push_back("WallThickness and FloorTile must be positive");
    }
    return Out;
}

// Works on its own copy and appends to Problems without clearing it. A layout without problems is
// returned unchanged.
FArenaLayout SanitizeArenaLayout(FArenaLayout A, std::vector<std::string>& Problems) {
    const std::vector<std::string> Found = CheckArenaLayout(A);
    Problems.insert(Problems.end(), Found.begin(), Found.end());
    if (Found.empty()) {
        return A;
    }
    const FArenaLayout Defaults = DefaultArenaLayout();
    if (!(A.Size.x >= 10 && A.Size.y >= 10) || !InExtent(A.Size)) {
        // Without a usable rectangle nothing else of the layout can be trusted.
        return Defaults;
    }
    // Bad shapes go first and the cut comes after, so they do not use up places: of 260 shapes
    // with 10 broken ones, all 250 good ones stay.
    auto Usable = [](std::vector<FArenaShape>& Shapes) {
        std::erase_if(Shapes, [](const FArenaShape& S) { return !ShapeProblem(S).empty(); });
        if (Shapes.size() > ArenaLimits::MaxShapes) {
            Shapes.resize(ArenaLimits::MaxShapes);
        }
    };
    Usable(A.Walls);
    Usable(A.Obstacles);
    const engine::Vec2 Half = A.Size * 0.5f - engine::Vec2{0.5f, 0.5f};
    // Uses the same inset and centre rule as CheckArenaLayout. Size is at least 10 here, so Half
    // is at least 4.5 on each side.
    std::erase_if(A.SpawnPoints,
                  [&](engine::Vec2 P) { return !Finite(P) || !InsideRect(P, Half) || AtCentre(P); });
    if (A.SpawnPoints.size() > ArenaLimits::MaxSpawnPoints) {
        A.SpawnPoints.resize(ArenaLimits::MaxSpawnPoints);
    }
    if (A.SpawnPoints.empty()) {
        // Fighters must stand somewhere: a ring inside the rectangle.
        const float R = std::min(Half.x, Half.y) * 0.6f;
        // Places the points 36 degrees apart. A 40 by 40 arena gets a radius of 11.7, and the
        // smallest allowed arena still gets 2.7, which is clear of the centre that AtCentre rules
        // out.
        for (size_t I = 0; I < ArenaLimits::FightersPerBattle; ++I) {
            const float Angle = static_cast<float>(I) * 2.f * 3.14159265f / ArenaLimits::FightersPerBattle;
            A.SpawnPoints.push_back({std::cos(Angle) * R, std::sin(Angle) * R});
        }
    }
    std::erase_if(A.EffectPickups, [&](const FArenaPickupSpot& S) {
        return S.Effect.empty() || !Finite(S.At) || !InsideRect(S.At, A.Size * 0.5f);
    });
    if (A.EffectPickups.size() > ArenaLimits::MaxPickups) {
        A.EffectPickups.resize(ArenaLimits::MaxPickups);
    }
    // The two radii are replaced as a pair, since fixing one alone could break their order. The
    // starting radius becomes half the diagonal, enough to reach the corners: about 28.3 for a 40
    // by 40 arena.
    if (!(A.SafeArea.MinScale > 0) || !(A.SafeArea.InitialScale >= A.SafeArea.MinScale)) {
        A.SafeArea.MinScale = Defaults.SafeArea.MinScale;
        A.SafeArea.InitialScale = std::max(A.Size.Length() * 0.5f, A.SafeArea.MinScale);
    }
    if (A.SafeArea.EffectUID.empty()) {
        A.SafeArea.EffectUID = Defaults.SafeArea.EffectUID;
    }
    std::erase_if(A.PossibleAngles,
                  [](float Angle) { return !std::isfinite(Angle) || std::fabs(Angle) > 360; });
    if (A.ExpStep != 0 && !(A.ExpStep >= ArenaLimits::MinExpStep)) {
        A.ExpStep = Defaults.ExpStep;
    }
    // Clamping would let NaN through, so non-finite values take the default first; a finite 15
    // becomes 20.
    A.Camera.FieldOfView = std::isfinite(A.Camera.FieldOfView) ? std::clamp(A.Camera.FieldOfView, 20.f, 40.f)
                                                               : Defaults.Camera.FieldOfView;
    if (!(A.Camera.Distance > 0) || !std::isfinite(A.Camera.Distance)) {
        A.Camera.Distance = Defaults.Camera.Distance;
    }
    if (!(A.WallThickness > 0)) {
        A.WallThickness = Defaults.WallThickness;
    }
    if (!(A.FloorTile > 0)) {
        A.FloorTile = Defaults.FloorTile;
    }
    return A;
}

// Its values also replace broken ones in SanitizeArenaLayout, so they must pass CheckArenaLayout
// themselves. The twelve spawn points stand 30 degrees apart at radius 14, inside the 19.5 limit,
// and the starting safe radius of 29 covers the corners at about 28.3.
FArenaLayout DefaultArenaLayout() {
    FArenaLayout A;
    A.ArtFolder = "art/arenas/Arena_Forest/";
    A.Size = {40, 40};
    A.SafeArea = {29, 5, "DangerZone"};
    A.ExpStep = 4;
    for (int I = 0; I < 12; ++I) {
        const float Angle = static_cast<float>(I) * 3.14159265f / 6.f;
        A.SpawnPoints.push_back({std::cos(Angle) * 14.f, std::sin(Angle) * 14.f});
    }
    return A;
}

// Success means only that the text could be converted, not that the layout is sound; callers still
// have to check or sanitize it. Out is assigned after the conversion has succeeded, so the
// failures reported here leave it untouched.
bool ParseArenaLayout(const std::string& Text, FArenaLayout& Out, std::string& Error) {
    if (Text.size() > ArenaLimits::MaxFileBytes) {
        Error = "larger than " + std::to_string(ArenaLimits::MaxFileBytes / 1024) + " KB";
        return false;
    }
    try {
        const nlohmann::ordered_json J = engine::ParseJsonLimited(Text);
        if (!J.is_object()) {
            Error = "not a JSON object";
            return false;
        }
        Out = J.get<FArenaLayout>();
        return true;
    } catch (const std::exception& E) {
        Error = E.what();
        return false;
    }
}

FArenaLayout LoadArenaLayout(const std::filesystem::path& ContentDir, const std::string& Name) {
    const std::filesystem::path File = ContentDir / "scenes" / (Name + ".json");
    const std::string Where = "scenes/" + Name + ".json";
    std::error_code Ec;
    const auto Bytes = std::filesystem::file_size(File, Ec);
    if (Ec) {
        engine::Log::Error("Arena file is missing, the default arena is used", Where);
        return DefaultArenaLayout();
    }
    std::string Text;
    if (Bytes <= ArenaLimits::MaxFileBytes) {
        std::ifstream In(File, std::ios::binary);
        std::stringstream Buffer;
        Buffer << In.rdbuf();
        Text = Buffer.str();
    } else {
        // An oversized file is not read at all. Blank text one byte over the limit makes
        // ParseArenaLayout refuse it by size, so it takes the same error path as other unreadable
        // files.
        Text.assign(ArenaLimits::MaxFileBytes + 1, ' ');
    }
    FArenaLayout Parsed;
    std::string Error;
    if (!ParseArenaLayout(Text, Parsed, Error)) {
        engine::Log::Error("Arena file cannot be read, the default arena is used: " + Error, Where);
        return DefaultArenaLayout();
    }
    std::vector<std::string> Problems;
    FArenaLayout Clean = SanitizeArenaLayout(std::move(Parsed), Problems);
    for (const std::string& P : Problems) {
        engine::Log::Error("Arena layout problem, left out or replaced by a default: " + P, Where);
    }
    return Clean;
}

} // namespace Orb
