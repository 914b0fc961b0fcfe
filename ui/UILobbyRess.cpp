/*
 * Shows the player's SOFT and HARD amounts as two counters that may lag behind the inventory while
 * a gain is being animated. Inventory changes arrive in OnResChange, which either writes the new
 * amount at once or leaves it to flights, with a timed routine as fallback. A flight calls
 * FlightStarted, then OnLanding for its icons, then FlightEnded; the flight counts tell the
 * fallback whether to stay out of the way. Set writes a counter and its label together, and
 * ShowReal brings them back to the inventory's amount.
 */
#include "ui/UILobbyRess.h"

#include "core/AmountFormat.h"
#include "core/game/OrbGameInstance.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "items/Inventory.h"
#include "items/ItemTypes.h"
#include "items/User.h"

#include <algorithm>

namespace Orb {

namespace {

struct RessLayout {
    engine::Vec2 PillSize;
    float PillGap;
    float IconSize;
    float Font;
    float MarkerSize;
    engine::Color Pill;
    engine::Color Label;
};
// The icon (104) is taller than the pill (96), so it sticks out a little above and below it.
constexpr RessLayout kRess{{300, 96}, 24, 104, 50, 40, {0.05f, 0.06f, 0.14f, 0.78f}, {1, 1, 1, 1}};

bool IsCounted(const std::string& UID) {
    return UID == Lumo::ItemUID::SOFT || UID == Lumo::ItemUID::HARD;
}

} // namespace

// Call after Build, which subscribes to nothing. Without a user or an inventory no event is
// connected and both counters show 0.
void UILobbyRess::BeginPlay(User* Owner) {
    if (!Owner) {
        Owner = OrbGameInstance::GetUser();
    }
    user_ = engine::MakeRef(Owner);
    if (Owner && Owner->Inv) {
        // The handler holds a bare this, so the connection is kept in changed_ for OnDestroy to
        // cut.
        changed_ =
            Owner->Inv->EventOnResChange.Add([this](const Lumo::Item& Current, int Delta, bool bInstant) {
                OnResChange(Current, Delta, bInstant);
            });
    }
    ShowReal(std::string(Lumo::ItemUID::SOFT));
    ShowReal(std::string(Lumo::ItemUID::HARD));
}

void UILobbyRess::OnDestroy() {
    changed_.Disconnect();
}

// The inventory's own amount, whatever the counter shows; a missing user, inventory or item counts
// as 0.
int UILobbyRess::RealAmount(const std::string& UID) const {
    if (!user_ || !user_->Inv) {
        return 0;
    }
    const Lumo::Item* Item = user_->Inv->AllItems.Get(std::string(Lumo::ItemType::Resource), UID);
    return Item ? Item->Amount : 0;
}

void UILobbyRess::OnResChange(const Lumo::Item& Current, int /*Delta*/, bool bInstant) {
    if (Current.Type != Lumo::ItemType::Resource || !IsCounted(Current.UID)) {
        return;
    }
    // The test is against the number on screen, not Delta. With 100 shown, a new amount of 80 is
    // written at once, while 130 waits for its flight.
    if (bInstant || Current.Amount < Shown(Current.UID)) {
        Set(Current.UID, Current.Amount);
        return;
    }
    // A gain flies in; should nothing fly it, it still shows after a while.
    const int Serial = Current.UID == Lumo::ItemUID::SOFT ? ++softSerial_ : ++hardSerial_;
    // Each waiting gain takes a new serial, so only the latest one may act. With gains at 0 s and
    // 1 s, the first wakes at 2.5 s, finds its serial outdated and does nothing; the second shows
    // the amount at 3.5 s.
    StartRoutine(ShowRealLater(Current.UID, Serial));
}

// UID is taken by value because the routine goes on after the caller's item reference may be gone.
engine::Routine UILobbyRess::ShowRealLater(std::string UID, int Serial) {
    co_await engine::WaitForSeconds(UnflownGainSeconds);
    const bool bSoft = UID == Lumo::ItemUID::SOFT;
    // With a flight still in the air the label is left alone, since the last landing shows the
    // real amount.
    if ((bSoft ? softSerial_ : hardSerial_) == Serial && (bSoft ? softFlights_ : hardFlights_) == 0) {
        ShowReal(UID);
    }
}

// Only the label and its counter change, not the inventory, so the next ShowReal replaces this
// amount.
void UILobbyRess::Fake(const Lumo::Item& Item) {
    if (IsCounted(Item.UID)) {
        Set(Item.UID, Item.Amount);
    }
}

engine::Text* UILobbyRess::LabelFor(const std::string& UID) const {
    if (UID == Lumo::ItemUID::SOFT) {
        return SoftAmountLabel.Get();
    }
    if (UID == Lumo::ItemUID::HARD) {
        return HardAmountLabel.Get();
    }
    return nullptr;
}

int UILobbyRess::Shown(const std::string& UID) const {
    return UID == Lumo::ItemUID::SOFT ? Soft : UID == Lumo::ItemUID::HARD ? Hard : 0;
}

// The counter is stored even when the label is missing, so Shown stays right without one.
void UILobbyRess::Set(const std::string& UID, int Amount) {
    if (UID == Lumo::ItemUID::SOFT) {
        Soft = Amount;
    } else if (UID == Lumo::ItemUID::HARD) {
        Hard = Amount;
    } else {
        return;
    }
    if (engine::Text* Label = LabelFor(UID)) {
        Label->text = Lumo::FormatAmount(Amount);
    }
}

// Landings before the last add their Delta to the shown number. The last one ignores Delta and
// reads the inventory, so uneven shares or changes made during the flight leave no difference
// behind.
void UILobbyRess::OnLanding(const std::string& UID, int Delta, bool bLast) {
    if (!IsCounted(UID)) {
        return;
    }
    if (bLast) {
        ShowReal(UID);
    } else {
        Set(UID, Shown(UID) + Delta);
    }
}

// Expects the inventory to hold Amount already. With 150 owned and a flight of 50, a label at 150
// steps back to 100 and one at 80 stays at 80. With 20 owned and a flight of 50 the result would
// be -30, so it is held at 0.
void UILobbyRess::FlightStarted(const std::string& UID, int Amount) {
    // The counter counts this amount in: it starts from before it, wherever it stood.
    Set(UID, std::max(0, std::min(Shown(UID), RealAmount(UID) - Amount)));
    if (UID == Lumo::ItemUID::SOFT) {
        ++softFlights_;
    } else if (UID == Lumo::ItemUID::HARD) {
        ++hardFlights_;
    }
}

// The count stops at 0: a negative one would fail the zero test in ShowRealLater and block the
// fallback.
void UILobbyRess::FlightEnded(const std::string& UID) {
    if (UID == Lumo::ItemUID::SOFT && softFlights_ > 0) {
        --softFlights_;
    } else if (UID == Lumo::ItemUID::HARD && hardFlights_ > 0) {
        --hardFlights_;
    }
}

void UILobbyRess::ShowReal(const std::string& UID) {
    Set(UID, RealAmount(UID));
}

void UILobbyRess::SetNotification(bool bShown) {
    if (Notification) {
        Notification->SetActive(bShown);
    }
}

// Makes the objects and fills the references only; the labels read "0" until BeginPlay runs.
UILobbyRess* UILobbyRess::Build(engine::GameObject* Parent) {
    using namespace engine;
    GameObject* Bar = CreateUiObject("UILobbyRess", Parent);
    auto* Ress = Bar->AddComponent<UILobbyRess>();
    Bar->GetComponent<RectTransform>()->sizeDelta = {kRess.PillSize.x * 2 + kRess.PillGap, kRess.IconSize};
    int Index = 0;
    for (const std::string& UID : {std::string(Lumo::ItemUID::SOFT), std::string(Lumo::ItemUID::HARD)}) {
        GameObject* Pill = CreateUiObject(UID + "Pill", Bar);
        // Centres the pair on the bar: the offsets are -162 and 162, which are 324 apart, one pill
        // (300) plus the gap (24).
        const float X = (static_cast<float>(Index) - 0.5f) * (kRess.PillSize.x + kRess.PillGap);
        Pill->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, kRess.PillSize, {X, 0});
        Image* Back = Pill->AddComponent<Image>();
        Back->sprite = "art/lobby/Pill.svg";
        Back->color = kRess.Pill;
        Back->raycastTarget = false;
        Image* Icon = CreateImage("Icon", Pill);
        Icon->sprite = "art/resources/" + UID + ".svg";
        Icon->preserveAspect = true;
        Icon->raycastTarget = false;
        Icon->gameObject().GetComponent<RectTransform>()->Place({0, 0.5f}, {kRess.IconSize, kRess.IconSize},
                                                                {kRess.IconSize * 0.3f, 0});
        Text* Amount = CreateText("Amount", Pill, "0", kRess.Font);
        Amount->bold = true;
        Amount->wrap = false;
        Amount->color = kRess.Label;
        Amount->gameObject().GetComponent<RectTransform>()->Stretch(kRess.IconSize * 0.85f, 0, 16, 0);
        (Index == 0 ? Ress->SoftAmountLabel : Ress->HardAmountLabel) = MakeRef(Amount);
        (Index == 0 ? Ress->SoftIcon : Ress->HardIcon) = MakeRef(Icon);
        ++Index;
    }
    Image* Marker = CreateImage("Notification", Bar);
    Marker->sprite = "art/lobby/Badge.svg";
    Marker->raycastTarget = false;
    Marker->gameObject().GetComponent<RectTransform>()->Place({1, 1}, {kRess.MarkerSize, kRess.MarkerSize});
    // Hidden until SetNotification(true).
    Marker->gameObject().SetActive(false);
    Ress->Notification = MakeRef(&Marker->gameObject());
    return Ress;
}

} // namespace Orb
