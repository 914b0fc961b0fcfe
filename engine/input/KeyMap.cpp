/*
 * Holds a list of key names for each action and uses it to turn the keys of a frame into movement,
 * fire, back and skill presses. Apply is the entry point for a frame: it asks Move and Held about
 * the held keys and AnyOf about those just pressed, then merges the answers into what the frame
 * already has. Key names are compared without case throughout. The same lists travel through JSON
 * to the preferences and back, with a set of defaults filling in what the saved text does not
 * name.
 */
#include "engine/input/KeyMap.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefsStore.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Indexed by InputAction, so the order must follow the enum. The names are also the fields of the
// saved JSON: after a rename, an old entry is ignored with a warning and the action falls back to
// its defaults.
constexpr std::array<const char*, kInputActionCount> kNames{
    "MoveUp", "MoveDown", "MoveLeft", "MoveRight", "Fire", "Skill1", "Skill2", "Skill3", "Back"};

// Compares byte by byte, so "escape" matches "Escape". The cast matters because tolower is
// undefined for negative char values, which bytes of non-ASCII names can be.
bool SameKey(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// False when either list is empty, so an action with no keys never triggers.
bool AnyOf(const std::vector<std::string>& bound, const std::vector<std::string>& keys) {
    return std::ranges::any_of(bound, [&keys](const std::string& b) {
        return std::ranges::any_of(keys, [&b](const std::string& k) { return SameKey(b, k); });
    });
}

} // namespace

// Gives an empty string for Count or any other value outside the table.
const char* InputActionName(InputAction action) {
    int i = static_cast<int>(action);
    return i >= 0 && i < kInputActionCount ? kNames[static_cast<size_t>(i)] : "";
}

// Unlike key names, action names must match exactly, case included.
std::optional<InputAction> InputActionFromName(std::string_view name) {
    for (int i = 0; i < kInputActionCount; ++i) {
        if (name == kNames[static_cast<size_t>(i)]) {
            return static_cast<InputAction>(i);
        }
    }
    return std::nullopt;
}

KeyMap::KeyMap() {
    auto set = [this](InputAction a, std::vector<std::string> keys) {
        keys_[static_cast<size_t>(a)] = std::move(keys);
    };
    set(InputAction::MoveUp, {"W", "Up"});
    set(InputAction::MoveDown, {"S", "Down"});
    set(InputAction::MoveLeft, {"A", "Left"});
    set(InputAction::MoveRight, {"D", "Right"});
    set(InputAction::Fire, {"Space"});
    set(InputAction::Skill1, {"1", "Q"});
    set(InputAction::Skill2, {"2", "E"});
    set(InputAction::Skill3, {"3", "R"});
    set(InputAction::Back, {"Escape"});
}

KeyMap KeyMap::ControllerDefaults() {
    KeyMap map;
    // The constructor has filled in the keyboard keys. Left in place, "A" would stand for both
    // MoveLeft and Fire. The four move actions stay empty, so this map adds no movement of its
    // own.
    for (auto& keys : map.keys_) {
        keys.clear();
    }
    map.keys_[static_cast<size_t>(InputAction::Fire)] = {"A", "RT"};
    map.keys_[static_cast<size_t>(InputAction::Skill1)] = {"X"};
    map.keys_[static_cast<size_t>(InputAction::Skill2)] = {"Y"};
    map.keys_[static_cast<size_t>(InputAction::Skill3)] = {"B"};
    map.keys_[static_cast<size_t>(InputAction::Back)] = {"Start"};
    return map;
}

// Throws std::out_of_range for Count, which has no list.
const std::vector<std::string>& KeyMap::Keys(InputAction action) const {
    return keys_.at(static_cast<size_t>(action));
}

// The new keys are first taken off every action, whatever their case, and then replace the old
// list. Binding "w" to Fire leaves MoveUp with "Up" alone and Fire without "Space". An empty list
// unbinds the action.
void KeyMap::Bind(InputAction action, std::vector<std::string> keys) {
    std::erase_if(keys, [](const std::string& k) { return k.empty(); });
    for (auto& other : keys_) {
        std::erase_if(other, [&keys](const std::string& k) {
            return std::ranges::any_of(keys, [&k](const std::string& n) { return SameKey(k, n); });
        });
    }
    keys_.at(static_cast<size_t>(action)) = std::move(keys);
}

// Searches in enum order, so the earliest action wins if a key stands under two.
std::optional<InputAction> KeyMap::ActionOf(std::string_view key) const {
    for (size_t i = 0; i < keys_.size(); ++i) {
        if (std::ranges::any_of(keys_[i], [key](const std::string& k) { return SameKey(k, key); })) {
            return static_cast<InputAction>(i);
        }
    }
    return std::nullopt;
}

bool KeyMap::Held(InputAction action, const std::vector<std::string>& keysHeld) const {
    return AnyOf(Keys(action), keysHeld);
}

Vec2 KeyMap::Move(const std::vector<std::string>& keysHeld) const {
    float vertical = Held(InputAction::MoveUp, keysHeld)     ? 1.f
                     : Held(InputAction::MoveDown, keysHeld) ? -1.f
                                                             : 0.f;
    float horizontal = Held(InputAction::MoveLeft, keysHeld)    ? -1.f
                       : Held(InputAction::MoveRight, keysHeld) ? 1.f
                                                                : 0.f;
    // Up and right together give (1, 1), scaled to about (0.707, 0.707), so a diagonal is no
    // faster than a straight move.
    return Vec2{horizontal, vertical}.Normalized();
}

void KeyMap::Apply(InputFrame& frame) const {
    Vec2 keys = Move(frame.keysHeld);
    // On a tie the frame's own move stays. A stick at (0.5, 0) has squared length 0.25 and gives
    // way to a held W with 1.
    if (keys.SqrLength() > frame.move.SqrLength()) {
        frame.move = keys;
    }
    // A tap shorter than a frame is down and up again before the held keys are read: it still fires.
    frame.fire = frame.fire || Held(InputAction::Fire, frame.keysHeld) ||
                 AnyOf(Keys(InputAction::Fire), frame.keysDown);
    // Looks at pressed keys only, so holding the key down does not ask to go back again on each
    // frame.
    frame.back = frame.back || AnyOf(Keys(InputAction::Back), frame.keysDown);
    constexpr std::array skills{InputAction::Skill1, InputAction::Skill2, InputAction::Skill3};
    for (size_t i = 0; i < skills.size(); ++i) {
        auto index = static_cast<int32_t>(i);
        // Each index is added once, even if "1" and "Q" go down together or a controller button
        // has already put it there.
        if (AnyOf(Keys(skills[i]), frame.keysDown) &&
            std::ranges::find(frame.skills, index) == frame.skills.end()) {
            frame.skills.push_back(index);
        }
    }
}

std::string KeyMap::ToJson() const {
    // Keeps insertion order, so the text starts with the version and follows the enum.
    nlohmann::ordered_json j;
    j["version"] = kVersion;
    for (size_t i = 0; i < keys_.size(); ++i) {
        // Actions without keys are written too, as empty lists; if left out, they would get their
        // default keys back on loading.
        j[kNames[i]] = keys_[i];
    }
    // The replacing handler keeps dump from throwing on a key name that is not valid UTF-8.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<KeyMap> KeyMap::FromJson(std::string_view text, std::string* error, const KeyMap& defaults) {
    auto fail = [error](std::string why) -> std::optional<KeyMap> {
        if (error) {
            *error = std::move(why);
        }
        return std::nullopt;
    };
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        return fail("not a JSON object");
    }
    auto version = j.find("version");
    if (version == j.end() || !version->is_number_integer() || version->get<int64_t>() != kVersion) {
        return fail("missing or unknown version");
    }
    // Starting from the defaults is what lets a partial map work: only the actions named in the
    // text are overwritten below.
    KeyMap map = defaults;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "version") {
            continue;
        }
        std::optional<InputAction> action = InputActionFromName(it.key());
        // An unknown action costs only its own entry, while a malformed list under a known one
        // refuses the whole map.
        if (!action) {
            Log::Warning("Key map names an unknown action, it is ignored", it.key());
            continue;
        }
        if (!it.value().is_array()) {
            return fail("the keys of " + it.key() + " are not a list");
        }
        std::vector<std::string> keys;
        for (const auto& k : it.value()) {
            if (!k.is_string()) {
                return fail("the keys of " + it.key() + " hold a value that is not a key name");
            }
            keys.push_back(k.get<std::string>());
        }
        map.keys_.at(static_cast<size_t>(*action)) = std::move(keys);
    }
    return map;
}

KeyMap KeyMap::Load(const PrefsStore& prefs, const char* key, const KeyMap& defaults) {
    // Nothing saved yet is a normal case and is not logged, unlike a value that fails to parse.
    if (!prefs.HasKey(key)) {
        return defaults;
    }
    std::string why;
    std::optional<KeyMap> map = FromJson(prefs.GetString(key), &why, defaults);
    if (!map) {
        Log::Error("The saved key map cannot be read, default keys are used", std::string(key) + ": " + why);
        return defaults;
    }
    return *map;
}

void KeyMap::Save(PrefsStore& prefs, const char* key) const {
    prefs.SetString(key, ToJson());
}

} // namespace engine
