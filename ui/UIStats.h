#pragma once
// The player's battle record: quick-match battles, wins and kills, double and triple kills. It
// reads the profile's statistics each time it is shown.

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "ui/PopupPanel.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace Orb {

class UIStats : public engine::Component {
public:
    engine::Ref<engine::Text> TotatBattles;
    engine::Ref<engine::Text> TotalWins;
    engine::Ref<engine::Text> TotalKills;
    engine::Ref<engine::Text> DoubleKills;
    engine::Ref<engine::Text> TrippleKills;
    // The profile's statistic of a UID (the lobby reads the player's); without one everything is 0.
    std::function<float(const std::string&)> StatOf;

    void Refresh();

    // One row per statistic (its name, then its value) filling Parent.
    static UIStats* Build(engine::GameObject* Parent);

protected:
    void OnEnable() override { Refresh(); }
};

// The statistics as a dialog, opened from the lobby's side column.
class UIStatsPanel : public Lumo::PopupPanel {
public:
    engine::Ref<UIStats> Stats;

    static UIStatsPanel* Build(engine::GameObject* Parent);
};

} // namespace Orb
