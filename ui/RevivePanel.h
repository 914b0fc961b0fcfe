#pragma once
// The second chance offered when the player is out with enough fighters left: revive for a rewarded
// ad (placement "revive") or for HARD, against a countdown that declines by itself at 0. Its price
// persists between the offers of one battle and doubles with each paid revive. Every offer ends in
// exactly one of the two callbacks, so the battle never stays pending: a payment the inventory refuses
// takes nothing and opens the small shop with the countdown held; when the shop closes the countdown
// starts again from the top, so the offer still ends by itself. Without a shop to open the offer
// simply stays up with its countdown running.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "items/Item.h"
#include "ui/PopupPanel.h"
#include "ui/ScreenLayout.h"
#include "ui/UISmallShopPanel.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Orb {

class RevivePanel : public Lumo::PopupPanel {
public:
    static constexpr const char* AdPlacement = "revive";

    engine::Ref<engine::Button> AdsButton;
    engine::Ref<engine::Button> PayHardButton;
    engine::Ref<engine::Button> CloseB;
    engine::Ref<engine::Text> HardCostView;
    engine::Ref<engine::Text> TimerLabel;
    // [0] the last seconds ... [2] the first.
    std::array<engine::Color, 3> TimerLabelColors = {
        engine::Color{1, 0.25f, 0.2f, 1}, engine::Color{1, 0.8f, 0.2f, 1}, engine::Color{0.5f, 1, 0.55f, 1}};
    engine::Ref<engine::Text> OwnedHardLabel;
    // The player's fallen fighter, shown in the panel.
    engine::Ref<engine::Image> CombatPawnVisual;
    // The price of the next revive in this battle; none before the first offer.
    std::optional<Lumo::Item> ReviveCost;
    std::function<void()> ExitCallback;
    std::function<void()> OverlayCallback;
    std::function<void()> ReviveCallback;
    int ReviveSeconds = 8;
    int ReviveSecondsLeft = -1;
    float ReviveCoeff = 2;
    // Whether the ad is on offer; default: the battle's IsReviveForAddAvailable (true without one).
    std::function<bool()> AdAvailable;
    // The battle's small shop, opened when a payment is refused (set by the combat UI).
    SmallShopOpener OpenSmallShop;

    void Init(const Lumo::Item& Cost, std::function<void()> Revive, std::function<void()> Exit,
              std::function<void()> Overlay);
    // Waiting for the player's choice (shown, not yet resolved).
    bool IsOffering() const { return bOffering; }
    bool CanPay() const;
    bool IsShopOpen() const { return bShopOpen; }

    void OnAdsClick();
    void OnPayClick();
    // The close button and the end of the countdown.
    void Decline();

    // Its layout file, for the content check.

    static ScreenLayout::Entry LayoutFile();

    static RevivePanel* Build(engine::GameObject* Parent);

protected:
    void OnDestroy() override;
    void OnCloseFinish() override;
    void OnCloseButtonClick() override { Decline(); }

private:
    engine::Routine Countdown();
    void SetButtons(bool bEnabled);
    void RefreshOwned();
    void DrawTimer();
    void StartCountdown();
    void OnSmallShopClosed();
    // Runs one outcome and closes; false when the offer was already resolved.
    bool Resolve(const std::function<void()>& Outcome);

    bool bOffering = false;
    bool bShopOpen = false;
    engine::RoutineId countdown_ = 0;
    std::vector<engine::Connection> connections_;
    engine::Connection resChanged_;
};

} // namespace Orb
