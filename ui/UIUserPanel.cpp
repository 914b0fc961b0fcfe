/*
 * Builds the lobby panel showing a player's name, rating and league, and keeps it in step with the
 * user's data. Build creates the widget tree and stores references to the parts that change.
 * BeginPlay then binds a user, subscribes to inventory changes and draws once; later rating
 * changes come back through DrawRating, which reads the user's current road afresh. Name edits go
 * through OnEndEditName to the user, and the label is rewritten from CurrentUserName whether or
 * not the edit was taken. The widget references are tested before use, so a panel with parts
 * missing still runs.
 */
#include "ui/UIUserPanel.h"

#include "core/game/OrbGameInstance.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "items/Inventory.h"
#include "items/ItemTypes.h"
#include "items/User.h"
#include "meta/AProgress.h"
#include "meta/ProgressConfigSO.h"

namespace Orb {

namespace {

// Offsets run from the parent's top left with y negative downwards. The name spans 14 to 84 below
// the top and the bar 104 to 150, so both fit the panel height of 170; the bar ends at 196 + 300 =
// 496 of 520.
struct UserPanelLayout {
    engine::Vec2 Size;
    float LeagueSize;
    float LevelFont;
    engine::Vec2 NameOffset; // from the panel's top left, right of the badge
    engine::Vec2 NameSize;
    float NameFont;
    engine::Vec2 BarOffset;
    engine::Vec2 BarSize;
    float BarFont;
    float TrophySize;
    float MarkerSize;
    float MarkerFont;
    engine::Color BarBack;
    engine::Color BarFill;
    // The rating number sits on its own opaque plate: white on the gold fill would not read.
    engine::Vec2 PlateAnchor;
    engine::Vec2 PlateSize;
    engine::Color Plate;
};
// The values are matched to the fields by position alone, so a field added or moved above needs
// the same change here.
constexpr UserPanelLayout kPanel{{520, 170},
                                 160,
                                 44,
                                 {196, -14},
                                 {230, 70}, // ends before the lobby's coin counter
                                 46,
                                 {196, -104},
                                 {300, 46},
                                 32,
                                 64,
                                 52,
                                 32,
                                 {0.05f, 0.06f, 0.14f, 0.8f},
                                 {1.f, 0.76f, 0.2f, 1},
                                 {0.56f, 0.5f},
                                 {150, 36},
                                 {0.05f, 0.06f, 0.14f, 1}};

} // namespace

std::string UIUserPanel::LeagueSprite(const std::string& LeagueKey) {
    return LeagueKey.empty() ? std::string() : "art/leagues/" + LeagueKey + ".svg";
}

void UIUserPanel::BeginPlay(User* Owner) {
    if (!Owner) {
        Owner = OrbGameInstance::GetUser();
    }
    user_ = engine::MakeRef(Owner);
    // The road is swapped for the next league's when the rating leaves the band, so the panel follows the
    // rating item (the user updates the road first: it subscribed before any screen).
    if (Owner && Owner->Inv) {
        // The handler captures this panel's raw pointer, so the connection must not outlive the
        // panel; OnDestroy cuts it.
        changed_ = Owner->Inv->EventOnResChange.Add([this](const Lumo::Item& Current, int, bool) {
            if (Current.UID == Lumo::ItemUID::RATING) {
                DrawRating();
            }
        });
    }
    // With no user at all the name still comes from the game instance, and DrawRating falls back
    // to its empty state.
    CurrentUserName = Owner ? Owner->Data.Name : OrbGameInstance::GetUserName();
    if (NameField) {
        NameField->text = CurrentUserName;
    }
    DrawRating();
}

void UIUserPanel::OnDestroy() {
    changed_.Disconnect();
}

void UIUserPanel::DrawRating() {
    // The road is looked up on each call and not kept, because the user replaces it when the
    // league changes and a stored pointer would go stale.
    const AProgress* Road = user_ ? user_->RatingProgress.get() : nullptr;
    // A road without a Config counts as having no interval: the bar is empty, the label reads 0
    // and the badge is hidden, yet the level is still taken from the road.
    const bool bInterval = Road && Road->Config;
    if (SliderBar) {
        if (bInterval) {
            const Lumo::Item& I = Road->CurrentInterval;
            // A MaxAmount at or above NoNextRequired marks an open-ended last level. The range
            // then becomes Amount to Amount + 1 with the value at its end, which draws a full bar.
            // Otherwise an interval of 100 to 200 with 150 held gives a half-full bar labelled
            // "150/200".
            const bool bTop = I.MaxAmount >= ProgressConfigSO::NoNextRequired;
            SliderBar->minValue = static_cast<float>(I.Amount);
            SliderBar->maxValue = bTop ? static_cast<float>(I.Amount) + 1 : static_cast<float>(I.MaxAmount);
            SliderBar->SetValueWithoutNotify(bTop ? SliderBar->maxValue
                                                  : static_cast<float>(Road->CurrentAmount));
        } else {
            SliderBar->minValue = 0;
            SliderBar->maxValue = 1;
            SliderBar->SetValueWithoutNotify(0);
        }
    }
    if (RatingLabel) {
        if (!bInterval) {
            RatingLabel->text = "0";
        } else if (Road->CurrentInterval.MaxAmount >= ProgressConfigSO::NoNextRequired) {
            // Past the top league's last level there is no next step to count towards.
            RatingLabel->text = std::to_string(Road->CurrentAmount);
        } else {
            RatingLabel->text =
                std::to_string(Road->CurrentAmount) + "/" + std::to_string(Road->CurrentInterval.MaxAmount);
        }
    }
    if (UserLevelText) {
        // CurrentLevel counts from zero, so level 0 is shown as 1; a shown 0 means there is no
        // road.
        UserLevelText->text = std::to_string(Road ? Road->CurrentLevel + 1 : 0);
    }
    if (LeagueIcon) {
        LeagueIcon->sprite = LeagueSprite(bInterval ? Road->Config->Key : std::string());
        // Without a sprite the image would be a plain white box, so it is made transparent
        // instead.
        LeagueIcon->color = LeagueIcon->sprite.empty() ? engine::Color::Clear() : engine::Color::White();
    }
}

bool UIUserPanel::OnEndEditName(const std::string& Edited) {
    // Line breaks and other control characters never belong in a name shown on one line.
    std::string Clean;
    for (const char C : Edited) {
        // Bytes of UTF-8 letters are above 0x7F and would be negative where char is signed; the
        // unsigned cast keeps them from being dropped as control characters. "Al\tex" becomes
        // "Alex".
        const auto U = static_cast<unsigned char>(C);
        if (U >= 0x20 && U != 0x7F) {
            Clean += C;
        }
    }
    User* Owner = user_.Get();
    const bool bTaken = Owner && Owner->TrySetName(Clean);
    if (bTaken) {
        // The name is read back from the user, so the panel shows what was stored and not what was
        // typed.
        CurrentUserName = Owner->Data.Name;
    }
    if (NameField) {
        NameField->text = CurrentUserName;
    }
    return bTaken;
}

void UIUserPanel::SetNotification(int Count) {
    if (NotificationAmount) {
        NotificationAmount->text = std::to_string(Count);
    }
    if (Notification) {
        // Zero or a negative count hides the whole marker, including the number just written to
        // it.
        Notification->SetActive(Count > 0);
    }
}

UIUserPanel* UIUserPanel::Build(engine::GameObject* Parent) {
    using namespace engine;
    GameObject* Root = CreateUiObject("UIUserPanel", Parent);
    Root->GetComponent<RectTransform>()->sizeDelta = kPanel.Size;
    auto* Panel = Root->AddComponent<UIUserPanel>();

    Image* League = CreateImage("LeagueIcon", Root);
    League->preserveAspect = true;
    League->raycastTarget = false;
    League->gameObject().GetComponent<RectTransform>()->Place({0, 1}, {kPanel.LeagueSize, kPanel.LeagueSize});
    auto* LR = League->gameObject().GetComponent<RectTransform>();
    // With the pivot in the top left corner, the badge's own corner sits on the anchor; the name
    // and the bar do the same so that their offsets measure to their corners.
    LR->pivot = {0, 1};
    Text* Level = CreateText("UserLevel", &League->gameObject(), "1", kPanel.LevelFont);
    Level->bold = true;
    Level->wrap = false;
    Level->gameObject().GetComponent<RectTransform>()->Stretch(0, 28, 0, 28);

    Text* Name = CreateText("Name", Root, "", kPanel.NameFont);
    Name->bold = true;
    Name->wrap = false;
    Name->ellipsize = true; // a save may carry a name longer than the editor allows
    Name->alignment = TextAnchor::MiddleLeft;
    auto* NR = Name->gameObject().GetComponent<RectTransform>();
    NR->Place({0, 1}, kPanel.NameSize, kPanel.NameOffset);
    NR->pivot = {0, 1};
    // The name must take the pointer for its button to receive taps; the pictures around it have
    // this switched off.
    Name->raycastTarget = true;
    auto* NameButton = Name->gameObject().AddComponent<engine::Button>();
    NameButton->targetGraphic = MakeRef<Graphic>(Name);

    GameObject* Bar = CreateUiObject("RatingBar", Root);
    auto* BR = Bar->GetComponent<RectTransform>();
    BR->Place({0, 1}, kPanel.BarSize, kPanel.BarOffset);
    BR->pivot = {0, 1};
    Image* Back = Bar->AddComponent<Image>();
    Back->color = kPanel.BarBack;
    Back->raycastTarget = false;
    Image* Fill = CreateImage("Fill", Bar, kPanel.BarFill);
    Fill->raycastTarget = false;
    Fill->gameObject().GetComponent<RectTransform>()->Stretch(4, 4, 4, 4);
    auto* Slider = Bar->AddComponent<engine::Slider>();
    Slider->interactable = false; // shows progress, not a control
    // The slider is permanently disabled, so its disabled tint is white to leave the colours as
    // given.
    Slider->disabledColor = engine::Color::White();
    Slider->fillImage = MakeRef(Fill);
    Image* Plate = CreateImage("RatingPlate", Bar, kPanel.Plate);
    Plate->raycastTarget = false;
    Plate->gameObject().GetComponent<RectTransform>()->Place(kPanel.PlateAnchor, kPanel.PlateSize);
    Text* Rating = CreateText("RatingLabel", &Plate->gameObject(), "0", kPanel.BarFont);
    Rating->bold = true;
    Rating->wrap = false;
    Image* Trophy = CreateImage("Trophy", Bar);
    Trophy->sprite = "art/resources/RATING.svg";
    Trophy->preserveAspect = true;
    Trophy->raycastTarget = false;
    Trophy->gameObject().GetComponent<RectTransform>()->Place({0, 0.5f},
                                                              {kPanel.TrophySize, kPanel.TrophySize});

    Image* Marker = CreateImage("Notification", Root);
    Marker->sprite = "art/lobby/Badge.svg";
    Marker->raycastTarget = false;
    Marker->gameObject().GetComponent<RectTransform>()->Place({0, 1}, {kPanel.MarkerSize, kPanel.MarkerSize},
                                                              {kPanel.LeagueSize - 12, -12});
    Text* Count = CreateText("Amount", &Marker->gameObject(), "", kPanel.MarkerFont);
    Count->bold = true;
    Count->wrap = false;
    // It starts hidden until SetNotification gets a positive count.
    Marker->gameObject().SetActive(false);

    Panel->LeagueIcon = MakeRef(League);
    Panel->UserLevelText = MakeRef(Level);
    Panel->NameField = MakeRef(Name);
    Panel->NameButton = MakeRef(NameButton);
    Panel->SliderBar = MakeRef(Slider);
    Panel->RatingLabel = MakeRef(Rating);
    Panel->Notification = MakeRef(&Marker->gameObject());
    Panel->NotificationAmount = MakeRef(Count);
    return Panel;
}

} // namespace Orb
