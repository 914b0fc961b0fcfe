/*
 * Keeps a table of 32 layer names and a matrix with one 32-bit row per layer, where bit b of row a
 * says whether layers a and b collide. A table starts from the built-in names; Load reads a file
 * and passes its text to Parse, which builds a second table through Apply and copies it over only
 * on success. Check runs the same Apply on a throwaway table and collects the messages instead of
 * logging them. Name queries and masks read the names; Collides and CollisionMask read the matrix,
 * which SetCollides keeps symmetric.
 */
#include "engine/physics/PhysicsLayers.h"

#include "engine/core/Log.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

namespace {

struct BuiltInLayer {
    const char* name;
    int number;
};
// Kept in step with content/physics/Layers.json; used when that file is missing or broken.
constexpr BuiltInLayer kBuiltIn[] = {
    {"Default", 0},    {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4},
    {"UI", 5},         {"Obstacle", 6},      {"Movable", 7},        {"Health", 8},
    {"Projectile", 9}, {"Trigger", 10},      {"Pickup", 12},        {"Sight", 13}};

// LayerToName returns a reference, so its empty answer has to be an object that outlives the call.
const std::string kNoName;

} // namespace

int ValidLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("Physics layer " + std::to_string(layer) + " is outside 0..31; using Default");
        return 0;
    }
    return layer;
}

// Numbers absent from the built-in list, such as 3 and 11, keep an empty name but still collide
// with every layer.
PhysicsLayers::PhysicsLayers() {
    for (const auto& l : kBuiltIn) {
        names_[static_cast<size_t>(l.number)] = l.name;
    }
    matrix_.fill(kAllLayers);
}

bool PhysicsLayers::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log::Warning("Physics layers file is missing; using the built-in layers", file.string());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

bool PhysicsLayers::Parse(std::string_view json, std::string_view source) {
    // Working on a second table means a rejected document leaves this one as it was before the
    // call. Only names and matrix are copied back, so unknown names already logged stay silent
    // after a reload.
    PhysicsLayers fresh;
    if (!fresh.Apply(json, source, nullptr)) {
        return false;
    }
    names_ = fresh.names_;
    matrix_ = fresh.matrix_;
    return true;
}

std::vector<std::string> PhysicsLayers::Check(const std::filesystem::path& file) {
    std::vector<std::string> problems;
    std::ifstream in(file);
    if (!in) {
        problems.push_back("the file is missing");
        return problems;
    }
    std::stringstream text;
    text << in.rdbuf();
    PhysicsLayers scratch;
    scratch.Apply(text.str(), file.string(), &problems);
    return problems;
}

bool PhysicsLayers::Apply(std::string_view json, std::string_view source,
                          std::vector<std::string>* problems) {
    auto report = [&](const std::string& line) {
        if (problems) {
            problems->push_back(line);
        } else {
            Log::Error(line, source);
        }
    };
    // With exceptions turned off, malformed text, including an empty file, comes back as a
    // discarded value.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        report("Physics layers file is not a JSON object; using the built-in layers");
        return false;
    }
    const auto layers = doc.find("Layers");
    if (layers == doc.end() || !layers->is_object()) {
        report("Physics layers file has no \"Layers\" object; using the built-in layers");
        return false;
    }
    // Both failure returns lie above this point, so a false result means nothing was changed. From
    // here on bad entries are skipped one by one and the result is true.
    names_.fill({});
    for (const auto& [name, number] : layers->items()) {
        if (!number.is_number_integer() || number.get<int>() < 0 || number.get<int>() >= kLayerCount) {
            report("Physics layer '" + name + "' needs a number in 0..31; skipped");
            continue;
        }
        auto& slot = names_[number.get<size_t>()];
        // The JSON object iterates in key order, not file order: with "B": 3 written before "A":
        // 3, A takes slot 3 and B is reported.
        if (!slot.empty()) {
            report("Physics layer number " + std::to_string(number.get<int>()) + " is named twice ('" + slot +
                   "', '" + name + "'); keeping '" + slot + "'");
            continue;
        }
        if (name.empty() || Lookup(name) >= 0) {
            report("Physics layer name '" + name + "' is empty or used twice; skipped");
            continue;
        }
        slot = name;
    }
    if (names_[0].empty()) {
        names_[0] = "Default";
    }
    // Content lists only the exceptions, so every pair starts out colliding.
    matrix_.fill(kAllLayers);
    const auto pairs = doc.find("IgnoredPairs");
    if (pairs != doc.end()) {
        if (!pairs->is_array()) {
            report("Physics \"IgnoredPairs\" is not a list; every layer collides with every other");
            return true;
        }
        for (const auto& pair : *pairs) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
                report("Physics ignored pair " + pair.dump() + " is not two layer names; skipped");
                continue;
            }
            // Names resolve against the layers just read, so this must follow the loop above.
            // Lookup is used rather than NameToLayer so that an unknown name goes through report
            // and reaches Check's list.
            int a = Lookup(pair[0].get<std::string>());
            int b = Lookup(pair[1].get<std::string>());
            if (a < 0 || b < 0) {
                report("Physics ignored pair " + pair.dump() + " names an unknown layer; skipped");
                continue;
            }
            SetCollides(a, b, false);
        }
    }
    return true;
}

int PhysicsLayers::Lookup(std::string_view name) const {
    for (int i = 0; i < kLayerCount; ++i) {
        if (names_[static_cast<size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

void PhysicsLayers::WarnUnknown(std::string_view name) const {
    // The insert succeeds only the first time a name is seen, which limits the log to one line per
    // name even if a query repeats every frame.
    if (warned_.insert(std::string(name)).second) {
        Log::Error("Unknown physics layer '" + std::string(name) + "'");
    }
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
    int layer = Lookup(name);
    if (layer < 0) {
        WarnUnknown(name);
    }
    return layer;
}

const std::string& PhysicsLayers::LayerToName(int layer) const {
    return layer >= 0 && layer < kLayerCount ? names_[static_cast<size_t>(layer)] : kNoName;
}

// With the built-in names, Default and Obstacle give 1 | 64 = 65. An empty list, or one with only
// unknown names, gives 0, which selects no layer rather than all.
uint32_t PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) const {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        if (int layer = NameToLayer(n); layer >= 0) {
            mask |= 1u << layer;
        }
    }
    return mask;
}

uint32_t PhysicsLayers::GetMask(const std::vector<std::string>& names) const {
    uint32_t mask = 0;
    for (const auto& n : names) {
        if (int layer = NameToLayer(n); layer >= 0) {
            mask |= 1u << layer;
        }
    }
    return mask;
}

bool PhysicsLayers::Collides(int a, int b) const {
    // The range test also protects the shift below, which is undefined for 32 or more.
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        return false;
    }
    return (matrix_[static_cast<size_t>(a)] >> b) & 1u;
}

void PhysicsLayers::SetCollides(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        Log::Error("Physics layer pair outside 0..31 ignored");
        return;
    }
    // Both rows change together so that Collides(a, b) equals Collides(b, a). Separating 7 and 9
    // clears bit 9 of row 7 and bit 7 of row 9; when a equals b, both references name the same row
    // and one bit changes.
    auto& ra = matrix_[static_cast<size_t>(a)];
    auto& rb = matrix_[static_cast<size_t>(b)];
    if (collide) {
        ra |= 1u << b;
        rb |= 1u << a;
    } else {
        ra &= ~(1u << b);
        rb &= ~(1u << a);
    }
}

uint32_t PhysicsLayers::CollisionMask(int layer) const {
    return layer >= 0 && layer < kLayerCount ? matrix_[static_cast<size_t>(layer)] : 0u;
}

} // namespace engine
