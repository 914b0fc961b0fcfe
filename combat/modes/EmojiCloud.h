#pragma once
// The player's emoji picker: the emoji button opens a cloud of faces; a face shows over the player's
// fighter (when that emoji is free) and closes the cloud, and so does a tap beside it.

#include "combat/modes/EmojiController.h"
#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace Orb {

class PawnEmoji;

class EmojiCloud : public engine::Component {
public:
    static constexpr float ScaleSeconds = 0.3f;

    // Holds the icons.
    engine::Ref<engine::GameObject> Parent;
    // Scales in and out.
    engine::Ref<engine::GameObject> Cloud;
    // A full-screen catcher shown with the cloud.
    engine::Ref<engine::GameObject> Missclick;
    engine::Ref<engine::Button> MissclickButton;
    engine::Ref<engine::Button> OpenButton;
    // The icon template; cloned per emoji type by Init, then destroyed.
    engine::Ref<engine::GameObject> EmojiIcon;
    // Indexed by emoji type.
    std::vector<std::string> EmojiSprites;
    // The icons Init made, by type.
    std::map<EEmojiType, engine::Ref<engine::Button>> Icons;

    void Init(const std::map<EEmojiType, engine::Ref<PawnEmoji>>& EmojiData);
    void ShowEmojiCloud();
    void HideEmojiCloud();
    void OnEmojiClick(EEmojiType Type);
    bool IsOpen() const;

    // The emoji button at the second row's right with its cloud below it, closed.
    static EmojiCloud* Create(engine::GameObject* ParentObject);

protected:
    // Made by the battle screen while the arena makes the controller: the cloud finds the game
    // mode's controller itself, whichever starts first.
    void Start() override;

private:
    std::vector<engine::Connection> Connections;
    bool bOpen = false;
};

} // namespace Orb
