#pragma once
// One level of the rating road: its number, the rating it needs, its prize, the bar to the next
// level, and a claim button once reached (a check mark once claimed).

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "items/Item.h"

#include <functional>
#include <optional>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Orb {

class AProgress;

class UIRatingRoadDot : public engine::Component {
public:
    static constexpr engine::Color BoxNameColor{1.f, 0.855f, 0.058f, 1};

    int Index = 0;
    int Required = 0;
    std::optional<Lumo::Item> Reward;

    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Text> RequiredText;
    engine::Ref<engine::Image> PrizeImage;
    engine::Ref<engine::Text> PrizeText;
    engine::Ref<engine::GameObject> BarBack;
    engine::Ref<engine::Image> BarFill;
    engine::Ref<engine::Button> ClaimButton;
    engine::Ref<engine::GameObject> ClaimedMark;
    engine::Ref<engine::Image> NextLeagueIcon;
    engine::Ref<engine::GameObject> PointerAnchor;

    // The roadmap's claim; the dot only asks.
    std::function<void(UIRatingRoadDot&)> OnClaim;

    // Draws the level for the road's current state.
    void Init(int LevelIndex, int LevelRequired, const std::optional<Lumo::Item>& Prize);
    void Refresh(const AProgress& Road);
    bool IsClaimable() const { return bClaimable; }

    void OnClaimButtonClick();
    void SetNotThereYet();
    void SetPassed(const AProgress& Road);
    void SetCurrent(const AProgress& Road);
    void SetRewardClaimed(bool bClaimed, bool bReached);
    void SetCurrentSlider(float Value);

protected:
    void Start() override;

private:
    bool bClaimable = false;
    engine::Connection click_;
};

} // namespace Orb
