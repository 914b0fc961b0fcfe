#pragma once
// One reusable emoji object per type, so a given emoji is over one fighter at a time; the player
// picks one from the emoji cloud, bots show them by mood.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <map>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Orb {

enum class EEmojiType : int {
    EmojiAngry = 0,
    EmojiCool = 1,
    EmojiCry = 2,
    EmojiLaughCry = 3,
    EmojiPoop = 4,
    EmojiShocked = 5
};

class PawnEmoji;
class EmojiCloud;

class EmojiController : public engine::Component {
public:
    std::map<EEmojiType, engine::Ref<PawnEmoji>> Emoji;
    engine::Ref<EmojiCloud> EmojiCloudRef;

    // Dropped when that emoji is already over someone.
    void Show(EEmojiType Type, engine::Transform* Parent);
    // Builds Emoji from the children that carry one (also run at Start, before the cloud's Init).
    void CollectEmoji();

    // The controller with one emoji of each type under it (the picker is set by the battle screen).
    static EmojiController* Create(engine::GameObject* Parent);

protected:
    void Start() override;
};

} // namespace Orb
