#pragma once
// One line of the kill feed: "killer [icon] victim" for a kill, "streak [icon] holder" for a streak.
// Reused in turn by the feed; a shown line hides itself after a few seconds.

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

#include <array>
#include <string>

namespace engine {
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace Orb {

class UICombatEventEntry : public engine::Component {
public:
    static constexpr float ShowSeconds = 3.f;

    engine::Ref<engine::Text> KillerLabel;
    engine::Ref<engine::Text> DeadLabel;
    // The streak icon.
    engine::Ref<engine::Image> By;
    // The kill icon.
    engine::Ref<engine::Image> DeadImage;
    engine::Ref<engine::RectTransform> Rect;
    // [0] another fighter as killer or streak holder, [1] a bot as victim, [2] the user in any role.
    std::array<engine::Color, 3> Colors{engine::Color{1, 0.85f, 0.55f, 1}, engine::Color{0.9f, 0.92f, 1, 1},
                                        engine::Color{0.35f, 1, 0.45f, 1}};

    void SetKill(const std::string& Killer, bool bKillerIsUser, const std::string& Dead, bool bDeadIsUser);
    void SetStreak(const std::string& Text, engine::Color Color, const std::string& Holder,
                   bool bHolderIsUser);
    // Cancels a pending hide, activates the line and hides it again after ShowSeconds.
    void Show();
    // Deactivates it and moves it behind its siblings.
    void Hide();

    // A hidden line of the feed's size under Parent, wired to its parts.
    static UICombatEventEntry* Create(engine::GameObject* Parent);

private:
    engine::Routine HideLater();
    engine::RoutineId HideRoutine = 0;
};

} // namespace Orb
