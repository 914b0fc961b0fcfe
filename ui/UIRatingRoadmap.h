#pragma once
// The rating road: the leagues in a row (the player's own in full colour), the player's rating, and
// the road of the current league as a scrolling line of levels with their prizes. A reached prize is
// claimed by its button: the road's claim mark and the prize are saved in one transaction, a box
// prize opens at once. Claiming a level marks every lower level as claimed too, so a prize left
// behind a later claim is given up; moving up a league starts the new road with nothing claimed.

#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "items/Item.h"
#include "ui/ScreenLayout.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class ScrollRect;
class Text;
} // namespace engine

namespace Orb {

class AProgress;
class ProgressConfigSO;
class UIRatingRoadDot;

class UIRatingRoadmap : public engine::Component {
public:
    static constexpr float FadeSeconds = 0.3f;

    engine::Ref<engine::CanvasGroup> Group;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::GameObject> LeagueIconsParent;
    std::vector<engine::Ref<engine::Image>> LeagueIcons;
    engine::Ref<engine::Text> RatingText;
    engine::Ref<engine::ScrollRect> Scroll;
    engine::Ref<engine::GameObject> Content;
    std::vector<engine::Ref<UIRatingRoadDot>> Dots;

    // Raised with the number of prizes waiting to be claimed (the lobby's badges), after every claim
    // and rating change.
    engine::Event<int> EventOnClaimableChanged;
    // The tap on the user panel's league badge that opens the road, held for as long as the road lives.
    engine::Connection OpenFromUserPanel;
    // The road shown; unset reads the user's rating road.
    std::function<AProgress*()> RoadSource;

    // Builds the league row and the dots for the current league (again after a league change).
    void Preload();
    void Show();
    void Close();
    bool IsShown() const { return bShown; }
    // Prizes reached and not claimed on the user's road.
    int ClaimableCount() const;
    void Claim(UIRatingRoadDot& Dot);
    void Refresh();

    static UIRatingRoadmap* Build(engine::GameObject* Parent);
    // Its layout file, for the content check.
    static ScreenLayout::Entry LayoutFile();

protected:
    void OnDestroy() override;

private:
    AProgress* Road() const;
    void BuildLeagueIcons();
    void BuildDots(const AProgress& Road);
    // Adds the prize to the player's items (a box is opened); false for a prize nobody can be given.
    static bool Grant(const Lumo::Item& Prize);

    bool bShown = false;
    std::shared_ptr<const ProgressConfigSO> builtFor_;
    engine::Connection close_;
    engine::Connection languageChanged_;
    engine::Connection ratingChanged_;
};

} // namespace Orb
