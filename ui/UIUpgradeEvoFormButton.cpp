#include "ui/UIUpgradeEvoFormButton.h"

#include "core/Configs.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/ItemStore.h"
#include "items/ItemTypes.h"
#include "meta/Evolution.h"
#include "services/Audio.h"
#include "services/Locale.h"
#include "services/RewardedAd.h"

#include <algorithm>
#include <string>

namespace EVO {

using Lumo::Item;

namespace {
std::string ResourceSprite(const std::string& UID) {
    return "art/resources/" + UID + ".svg";
}
} // namespace

EvoWorld UIUpgradeEvoFormButton::World() const {
    return WorldSource ? WorldSource() : EvoWorld::Current();
}

void UIUpgradeEvoFormButton::Start() {
    if (MyButton && !click_.Connected()) {
        click_ = MyButton->onClick.Add([this] { OnClick(); });
    }
}

void UIUpgradeEvoFormButton::RefreshForForm(const FEvoForm& Form) {
    int Required = 0;
    std::optional<Item> Cost;
    Item* UserItem = nullptr;
    Evolution::TryGetUpgradeDataForForm(World(), &Form, Required, Cost, UserItem);
    RefreshState(Form, UserItem, Required, Cost);
}

void UIUpgradeEvoFormButton::RefreshState(const FEvoForm& Form, const Item* UserItem, int RequiredAmount,
                                          const std::optional<Item>& Cost) {
    form_ = Form;
    const EvoWorld W = World();
    if (!UserItem) {
        state_ = EState::FIND;
    } else if (UserItem->Amount < RequiredAmount) {
        state_ = EState::NOT_ENOUGH_CARDS;
    } else if (!Cost || Cost->Amount <= 0 || Cost->UID == Lumo::ItemUID::HARD ||
               (W.UserItems && W.UserItems->Has(*Cost))) {
        state_ = EState::CAN_UPGRADE;
    } else {
        state_ = Cost->Amount > Orb::Configs::GetMaxUpgradeForADSoft() ? EState::CAN_UPGRADE : EState::ADS;
    }

    const bool bBar = state_ == EState::CAN_UPGRADE || state_ == EState::NOT_ENOUGH_CARDS;
    const int Held = UserItem ? UserItem->Amount : 0;
    const int Needed = std::max(1, RequiredAmount);
    const bool bFull = Held >= Needed;
    if (Progress) {
        Progress->SetActive(bBar);
    }
    if (ProgressFill) {
        ProgressFill->SetFillAmount(static_cast<float>(Held) / static_cast<float>(Needed));
        ProgressFill->color = bFull ? ReadyToUpgradeColor : DefaultProgressColor;
    }
    if (ProgressText) {
        ProgressText->text = std::to_string(Held) + " / " + std::to_string(RequiredAmount);
    }
    if (LevelBG) {
        LevelBG->gameObject().SetActive(UserItem != nullptr);
        LevelBG->color = LvlBGColors[bFull ? 1 : 0];
    }
    if (LevelText) {
        LevelText->text = UserItem ? std::to_string(UserItem->MaxAmount) : std::string();
    }
    if (Price) {
        Price->SetActive(bBar && Cost && Cost->Amount > 0);
    }
    if (Cost && PriceIcon) {
        PriceIcon->sprite = ResourceSprite(Cost->UID);
    }
    if (Cost && PriceText) {
        PriceText->text = std::to_string(Cost->Amount);
    }
    if (AdIcon) {
        AdIcon->SetActive(state_ == EState::ADS);
    }
    if (Label) {
        const char* Sid = state_ == EState::FIND  ? "SID_FIND"
                          : state_ == EState::ADS ? "SID_FREE"
                                                  : "SID_UPGRADE";
        Label->text = Lumo::Locale::GetText(Sid);
    }
    if (MyButton) {
        if (auto* Back = MyButton->gameObject().GetComponent<engine::Image>()) {
            Back->color = StateColors[static_cast<size_t>(state_)];
        }
    }
    SetInteractable();
}

void UIUpgradeEvoFormButton::SetInteractable() {
    if (MyButton) {
        MyButton->interactable = !bAdRunning;
    }
}

void UIUpgradeEvoFormButton::OnClick() {
    if (!form_ || bAdRunning) {
        return;
    }
    Lumo::Audio::PlaySound("Click");
    switch (state_) {
    case EState::FIND:
        if (OnFind) {
            OnFind();
        }
        return;
    case EState::ADS: {
        Orb::IRewardedAd& Ads = Orb::RewardedAds();
        if (!Ads.IsLoaded()) {
            if (OnNoAds) {
                OnNoAds();
            }
            return;
        }
        bAdRunning = true;
        SetInteractable();
        const auto Self = SelfRef<UIUpgradeEvoFormButton>();
        Ads.Show(AdPlacement, [Self](Orb::ERewardedAdResult Result) {
            UIUpgradeEvoFormButton* B = Self.Get();
            if (!B) {
                return;
            }
            B->bAdRunning = false;
            if (Result == Orb::ERewardedAdResult::FINISHED) {
                B->Upgrade(true);
            } else if (Result == Orb::ERewardedAdResult::FAILED && B->OnNoAds) {
                B->OnNoAds();
            }
            B->SetInteractable();
            if (B->form_) {
                B->RefreshForForm(*B->form_);
            }
        });
        return;
    }
    case EState::CAN_UPGRADE:
    case EState::NOT_ENOUGH_CARDS:
        Upgrade(false);
        return;
    }
}

void UIUpgradeEvoFormButton::Upgrade(bool bAdsWatched) {
    bool bUpgraded = false;
    {
        // The price, the cards and the level reach the disk together or not at all.
        engine::PrefsStore::Batch Transaction(engine().prefs());
        bUpgraded = Evolution::UpgradeEvoForm(World(), &*form_, bAdsWatched);
    }
    if (!bUpgraded) {
        if (OnNoResources) {
            OnNoResources();
        }
        return;
    }
    Lumo::Audio::PlaySound("Coins");
    RefreshForForm(*form_);
}

} // namespace EVO
