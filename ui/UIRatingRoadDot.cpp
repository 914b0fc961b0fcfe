/*
 * Draws one level of the rating road and passes a tap on its claim button to the owner. Init sets
 * the fixed part: number, required rating and prize. Refresh then compares the level with the
 * road's current interval and sets the bar, claim button and check mark, so it must follow Init
 * and be repeated when the road changes. The dot grants nothing itself; OnClaim does that.
 */
#include "ui/UIRatingRoadDot.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/ItemTypes.h"
#include "meta/AProgress.h"
#include "services/Locale.h"
#include "ui/UILootBox.h"

#include <algorithm>
#include <string>

namespace Orb {

void UIRatingRoadDot::Start() {
    if (ClaimButton && !click_.Connected()) {
        click_ = ClaimButton->onClick.Add([this] { OnClaimButtonClick(); });
    }
}

void UIRatingRoadDot::Init(int LevelIndex, int LevelRequired, const std::optional<Lumo::Item>& Prize) {
    Index = LevelIndex;
    Required = LevelRequired;
    Reward = Prize;
    if (LevelText) {
        // The index counts from 0 but players see levels from 1, so index 0 shows "1".
        LevelText->text = std::to_string(LevelIndex + 1);
    }
    if (RequiredText) {
        RequiredText->text = std::to_string(LevelRequired);
    }
    if (PrizeImage) {
        // Cleared first, so that a prize of a type not handled below shows nothing left from an
        // earlier Init.
        PrizeImage->sprite.clear();
    }
    if (PrizeText) {
        PrizeText->text.clear();
        PrizeText->color = engine::Color::White();
    }
    if (!Prize) {
        if (PrizeImage) {
            PrizeImage->sprite = "art/resources/RATING.svg";
            PrizeImage->color = engine::Color{1, 1, 1, 0.25f};
        }
        return;
    }
    if (Prize->Type == Lumo::ItemType::Resource) {
        if (PrizeImage) {
            PrizeImage->sprite = "art/resources/" + Prize->UID + ".svg";
        }
        if (PrizeText) {
            PrizeText->text = "+" + std::to_string(Prize->Amount);
        }
    } else if (Prize->Type == Lumo::ItemType::LootBox) {
        if (PrizeImage) {
            PrizeImage->sprite = UILootBox::BoxSprite(Prize->UID);
        }
        if (PrizeText) {
            PrizeText->text = Lumo::Locale::GetText("SID_" + Prize->UID);
            PrizeText->color = BoxNameColor;
        }
    }
}

// The start of the current interval decides the state. With an interval from 200 to 300, the dot
// at 100 is passed, the one at 200 is current and the one at 300 is not there yet.
void UIRatingRoadDot::Refresh(const AProgress& Road) {
    if (Required == Road.CurrentInterval.Amount) {
        SetCurrent(Road);
    } else if (Required < Road.CurrentInterval.Amount) {
        SetPassed(Road);
    } else {
        SetNotThereYet();
    }
}

void UIRatingRoadDot::SetNotThereYet() {
    SetCurrentSlider(0);
    SetRewardClaimed(false, false);
}

void UIRatingRoadDot::SetPassed(const AProgress& Road) {
    SetCurrentSlider(1);
    SetRewardClaimed(Road.IsRewardClaimed(Index), Index <= Road.CurrentLevel);
}

void UIRatingRoadDot::SetCurrent(const AProgress& Road) {
    const int Span = Road.CurrentInterval.MaxAmount - Required;
    // With 200 required, the next level at 300 and 250 reached, the bar is 50 / 100 = 0.5 full. An
    // interval of no length shows a full bar and avoids dividing by zero.
    SetCurrentSlider(Span > 0 ? static_cast<float>(Road.CurrentAmount - Required) / static_cast<float>(Span)
                              : 1.f);
    SetRewardClaimed(Road.IsRewardClaimed(Index), Index <= Road.CurrentLevel);
}

// The button needs a level that is reached and unclaimed, the mark one that is reached and
// claimed, so the two never show together; below the level both are hidden.
void UIRatingRoadDot::SetRewardClaimed(bool bClaimed, bool bReached) {
    bClaimable = bReached && !bClaimed;
    if (ClaimButton) {
        ClaimButton->gameObject().SetActive(bClaimable);
        ClaimButton->interactable = bClaimable;
    }
    if (ClaimedMark) {
        ClaimedMark->SetActive(bReached && bClaimed);
    }
}

void UIRatingRoadDot::SetCurrentSlider(float Value) {
    if (BarFill) {
        BarFill->SetFillAmount(std::clamp(Value, 0.f, 1.f));
    }
}

void UIRatingRoadDot::OnClaimButtonClick() {
    if (!bClaimable) {
        return;
    }
    // The button goes at once: a second tap in the same moment finds nothing to press.
    bClaimable = false;
    if (ClaimButton) {
        ClaimButton->gameObject().SetActive(false);
    }
    // After the tap the button stays hidden until SetRewardClaimed runs again, as it does through
    // Refresh. If a claim fails, the owner must refresh the dot to offer it again.
    if (OnClaim) {
        OnClaim(*this);
    }
}

} // namespace Orb
