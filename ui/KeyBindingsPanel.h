#pragma once
// The controls dialog: each battle action with its keyboard keys and its controller buttons. Tapping
// one waits for the next key or controller button, which becomes the action's (taken off any other
// action) and is saved at once; Reset brings the default keys back.

#include "engine/core/Event.h"
#include "engine/input/KeyMap.h"
#include "engine/object/Ref.h"
#include "ui/PopupPanel.h"
#include "ui/ScreenLayout.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace Orb {

class KeyBindingsPanel : public Lumo::PopupPanel {
public:
    enum class Device { Keyboard, Controller };

    struct Row {
        engine::InputAction Action = engine::InputAction::Fire;
        engine::Ref<engine::Button> Keys;
        engine::Ref<engine::Button> Pad;
    };
    std::vector<Row> Rows;
    engine::Ref<engine::Text> Status;
    engine::Ref<engine::Button> ResetButton;

    void Open();
    // Waits for the next key (or controller button) for Action; a controller must be plugged in.
    void BeginRebind(engine::InputAction Action, Device On);
    bool IsWaiting() const { return waiting_.has_value(); }
    void ResetToDefaults();

    // "W / Up"; a dash for an action without keys.
    static std::string KeysText(const std::vector<std::string>& Keys);

    // Its layout file, for the content check.

    static ScreenLayout::Entry LayoutFile();

    static KeyBindingsPanel* Create(engine::GameObject* parent);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Refresh();
    void SetStatus(const std::string& Sid);
    void Bind(engine::InputAction Action, Device On, const std::string& Key);

    struct Waiting {
        engine::InputAction Action;
        Device On;
        int64_t FromFrame;
    };
    std::optional<Waiting> waiting_;
    std::string statusSid_;
    std::vector<engine::Connection> clicks_;
    engine::Connection languageChanged_;
};

} // namespace Orb
