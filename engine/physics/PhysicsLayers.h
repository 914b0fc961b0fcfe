#pragma once
// The 32 physics layers by name and number and which pairs of layers collide. Read from content
// (physics/Layers.json); a missing or malformed file, an unknown name or a bad number is logged and
// falls back to the built-in table, so a battle always has the layers it names.

#include <array>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

constexpr int kLayerCount = 32;
constexpr uint32_t kAllLayers = 0xffffffffu;

class PhysicsLayers {
public:
    // The built-in table: every layer the game names, all pairs colliding except those in content.
    PhysicsLayers();

    // Replaces the table with the file's. Returns false (and keeps the built-in table) when the file
    // cannot be read or parsed; unknown names and bad numbers inside are logged and skipped.
    bool Load(const std::filesystem::path& file);
    // Same from JSON text; source names the file in log lines.
    bool Parse(std::string_view json, std::string_view source);
    // Problems in a layer file, one line each (without the file's name), for the content check.
    static std::vector<std::string> Check(const std::filesystem::path& file);

    // -1 for an unknown name (logged once per name).
    int NameToLayer(std::string_view name) const;
    // "" for a layer without a name.
    const std::string& LayerToName(int layer) const;
    // The mask of the named layers; unknown names are logged once and add nothing.
    uint32_t GetMask(std::initializer_list<std::string_view> names) const;
    uint32_t GetMask(const std::vector<std::string>& names) const;

    bool Collides(int a, int b) const;
    void SetCollides(int a, int b, bool collide);
    // The layers that a collider on this layer touches.
    uint32_t CollisionMask(int layer) const;

private:
    bool Apply(std::string_view json, std::string_view source, std::vector<std::string>* problems);
    int Lookup(std::string_view name) const;
    void WarnUnknown(std::string_view name) const;

    std::array<std::string, kLayerCount> names_;
    std::array<uint32_t, kLayerCount> matrix_{};
    mutable std::set<std::string, std::less<>> warned_;
};

// Clamps a layer number into 0..31 (logged when it is outside).
int ValidLayer(int layer);

} // namespace engine
