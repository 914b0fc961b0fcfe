#pragma once
// The kill feed: the last kills and streaks, at most eight lines, each shown for a few seconds.
// Eight lines are made once and reused in turn.

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <deque>
#include <string>

namespace engine {
class GameObject;
}

namespace Orb {

struct FCombatPlayer;
class CombatPawn;
class UICombatEventEntry;

class UICombatEvents : public engine::Component {
public:
    static constexpr int EntriesCount = 8;
    static constexpr float LineHeight = 44;
    static constexpr const char* BadLuck = "Bad Luck";

    // The parent of the lines.
    engine::Ref<engine::GameObject> ParentPos;
    // Oldest line first; the head is reused for the next line and goes to the tail.
    std::deque<engine::Ref<UICombatEventEntry>> EntriesList;

    // Killer none: nobody killed (the safe area), shown as "Bad Luck".
    void AddEventEntry(const FCombatPlayer& Dead, const CombatPawn* Killer);
    void AddStreakEntry(const CombatPawn& Hero, const std::string& Text, engine::Color Color);
    // Lays the shown lines out from the top, in their order among the siblings.
    void RebuildLayout();

    // The feed in the left column under the level bar.
    static UICombatEvents* Create(engine::GameObject* Parent);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    UICombatEventEntry* NextEntry();
    bool bLayoutDirty = false;
    int LastShown = 0;
};

} // namespace Orb
