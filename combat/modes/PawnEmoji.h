#pragma once
// One emoji effect: a particle burst that follows a fighter's head for one cycle, then frees itself.
// There is one per emoji type, so a given emoji is over one fighter at a time.

#include "combat/actors/EmojiMoods.h"
#include "combat/modes/EmojiController.h"
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace Orb {

class PawnEmoji : public engine::Component {
public:
    // The moods' emoji, one table with the bots' (combat/actors/EmojiMoods.h).
    static constexpr const auto& PositiveEmoji = Orb::PositiveEmoji;
    static constexpr const auto& NeutralEmoji = Orb::NeutralEmoji;
    static constexpr const auto& NegativeEmoji = Orb::NegativeEmoji;

    EEmojiType EType = EEmojiType::EmojiCool;
    engine::Ref<engine::ParticleSystem> MainPS;
    // The face that rides above the fighter while the particles play.
    engine::Ref<engine::SpriteRenderer> Face;
    engine::Vec3 Offset{0, 1.9f, 0};
    // The fighter it follows; none when free.
    engine::Ref<engine::GameObject> CurrentParent;

    bool IsAvailable() const { return !CurrentParent; }
    void Show(engine::Transform* Parent);
    void Hide();

    static const char* TypeName(EEmojiType Type);
    // A hidden emoji of the type under Parent, its picture from the emoji art.
    static PawnEmoji* Create(engine::GameObject* Parent, EEmojiType Type);

protected:
    void LateUpdate() override;

private:
    engine::Routine HideLater(float Seconds);
    void Follow();
    engine::RoutineId HideRoutine = 0;
};

} // namespace Orb
