/*
 * Keeps one emoji object per type and puts it over a fighter on request. Start collects the
 * children into the map before it fills the cloud; the other way round, Init would spend its only
 * fill on an empty map.
 */
#include "combat/modes/EmojiController.h"

#include "combat/modes/EmojiCloud.h"
#include "combat/modes/PawnEmoji.h"
#include "engine/object/GameObject.h"

namespace Orb {

void EmojiController::Start() {
    CollectEmoji();
    if (EmojiCloudRef) {
        EmojiCloudRef->Init(Emoji);
    }
}

void EmojiController::CollectEmoji() {
    Emoji.clear();
    for (engine::GameObject* Child : transform().Children()) {
        if (PawnEmoji* E = Child->GetComponent<PawnEmoji>()) {
            // The first of each type wins.
            Emoji.try_emplace(E->EType, engine::MakeRef(E));
        }
    }
}

void EmojiController::Show(EEmojiType Type, engine::Transform* Parent) {
    auto It = Emoji.find(Type);
    if (It == Emoji.end() || !It->second || !It->second->IsAvailable()) {
        return;
    }
    It->second->Show(Parent);
}

EmojiController* EmojiController::Create(engine::GameObject* Parent) {
    engine::GameObject* Root = engine::GameObject::Create("EmojiController", Parent);
    for (int T = 0; T <= static_cast<int>(EEmojiType::EmojiShocked); ++T) {
        PawnEmoji::Create(Root, static_cast<EEmojiType>(T));
    }
    // Added once the emoji objects are in place, since CollectEmoji looks for them among this
    // object's direct children.
    return Root->AddComponent<EmojiController>();
}

} // namespace Orb
