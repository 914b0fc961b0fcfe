#pragma once
// Which keys do what in battle. The front end only names keys (SDL's names: "W", "Up", "Space", "1");
// this maps names to actions, so it is the same on every platform and testable without a window.
// The player can rebind keys; the map is saved as a small JSON in the preferences under "KeyMap":
//   {"version":1,"MoveUp":["W","Up"],"Fire":["Space"],...}
// An action missing from the saved map keeps its default keys; a map that cannot be read is logged
// and the defaults are used (the saved value is left as it is until the player changes the map).
// A game controller has a map of the same kind whose keys are its buttons ("A", "B", "X", "Y",
// "Start", and "RT" for the right trigger), saved under "PadMap"; the stick always moves.

#include "engine/core/Math.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PrefsStore;
struct InputFrame;

enum class InputAction { MoveUp, MoveDown, MoveLeft, MoveRight, Fire, Skill1, Skill2, Skill3, Back, Count };

constexpr int kInputActionCount = static_cast<int>(InputAction::Count);
const char* InputActionName(InputAction action);
std::optional<InputAction> InputActionFromName(std::string_view name);

class KeyMap {
public:
    static constexpr const char* kPrefsKey = "KeyMap";
    static constexpr const char* kPadPrefsKey = "PadMap";
    static constexpr int kVersion = 1;

    // WASD and the arrows move, Space fires, 1-3 (or Q, E, R) pick skills, Escape goes back.
    KeyMap();
    // A or the right trigger fires, X, Y and B pick the three skills, Start goes back.
    static KeyMap ControllerDefaults();

    const std::vector<std::string>& Keys(InputAction action) const;
    // Replaces the keys of an action. A key can do one thing only: it is taken off any other action.
    void Bind(InputAction action, std::vector<std::string> keys);
    // The action a key does, if any (key names compare without case).
    std::optional<InputAction> ActionOf(std::string_view key) const;

    bool Held(InputAction action, const std::vector<std::string>& keysHeld) const;
    // The keyboard's move: up wins over down and left over right when both are held; diagonals have
    // length 1 (+y is up).
    Vec2 Move(const std::vector<std::string>& keysHeld) const;
    // Adds the keys' actions to a frame whose keysHeld and keysDown are filled: the longer of the
    // frame's move and the keys' move, fire (held, or tapped within the frame) and back or'ed in,
    // skill presses appended.
    void Apply(InputFrame& frame) const;

    std::string ToJson() const;
    // Empty, with the reason, when the text is not a key map. Actions it does not name keep the
    // keys of defaults.
    static std::optional<KeyMap> FromJson(std::string_view text, std::string* error = nullptr,
                                          const KeyMap& defaults = KeyMap());

    // The saved map under key, or defaults (a broken saved value is logged).
    static KeyMap Load(const PrefsStore& prefs, const char* key = kPrefsKey,
                       const KeyMap& defaults = KeyMap());
    void Save(PrefsStore& prefs, const char* key = kPrefsKey) const;

    bool operator==(const KeyMap&) const = default;

private:
    std::array<std::vector<std::string>, kInputActionCount> keys_;
};

} // namespace engine
