/*
 * Fills, times and builds one reusable line made of two texts with an icon between them. Create
 * makes the widgets and wires them into an entry that starts inactive. SetKill or SetStreak then
 * writes both texts and picks which of the two icons is visible, and Show puts the line on screen.
 * Show also starts a routine that calls Hide after ShowSeconds. HideRoutine holds that routine's
 * id, and 0 stands for no pending hide.
 */
#include "combat/modes/UICombatEventEntry.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace Orb {

namespace {
// The height equals UICombatEvents::LineHeight, so change the two together.
constexpr engine::Vec2 LineSize{560, 44};
constexpr float IconSize = 38;
constexpr float FontSize = 30;
} // namespace

void UICombatEventEntry::SetKill(const std::string& Killer, bool bKillerIsUser, const std::string& Dead,
                                 bool bDeadIsUser) {
    if (KillerLabel) {
        KillerLabel->text = Killer;
        KillerLabel->color = bKillerIsUser ? Colors[2] : Colors[0];
    }
    if (DeadLabel) {
        DeadLabel->text = Dead;
        DeadLabel->color = bDeadIsUser ? Colors[2] : Colors[1];
    }
    // Lines are reused, so both icons are set on each call: an entry that last showed a streak
    // still has By switched on.
    if (DeadImage) {
        DeadImage->gameObject().SetActive(true);
    }
    if (By) {
        By->gameObject().SetActive(false);
    }
}

void UICombatEventEntry::SetStreak(const std::string& Text, engine::Color Color, const std::string& Holder,
                                   bool bHolderIsUser) {
    if (KillerLabel) {
        KillerLabel->text = Text;
        KillerLabel->color = Color;
    }
    if (DeadLabel) {
        DeadLabel->text = Holder;
        // The holder sits in the victim's label but is no victim, so another fighter gets
        // Colors[0] here, not Colors[1].
        DeadLabel->color = bHolderIsUser ? Colors[2] : Colors[0];
    }
    if (DeadImage) {
        DeadImage->gameObject().SetActive(false);
    }
    if (By) {
        By->gameObject().SetActive(true);
    }
}

void UICombatEventEntry::Show() {
    // A line reused while still on screen has an old hide running. Without stopping it, the new
    // text would vanish early, for example after 1 second if the line was reused 2 seconds into
    // its 3.
    if (HideRoutine != 0) {
        StopRoutine(HideRoutine);
        HideRoutine = 0;
    }
    gameObject().SetActive(true);
    // The newest line goes below the others that are still shown.
    transform().SetAsLastSibling();
    HideRoutine = StartRoutine(HideLater());
}

void UICombatEventEntry::Hide() {
    // The routine that calls this is about to end, so its id is forgotten and the next Show does
    // not try to stop it.
    HideRoutine = 0;
    gameObject().SetActive(false);
    transform().SetAsLastSibling();
}

engine::Routine UICombatEventEntry::HideLater() {
    co_await engine::WaitForSeconds(ShowSeconds);
    Hide();
}

UICombatEventEntry* UICombatEventEntry::Create(engine::GameObject* Parent) {
    engine::GameObject* Root = engine::CreateUiObject("UICombatEventEntry", Parent);
    auto* RootRect = Root->GetComponent<engine::RectTransform>();
    RootRect->anchorMin = RootRect->anchorMax = {0, 1};
    RootRect->pivot = {0, 1};
    RootRect->sizeDelta = LineSize;
    engine::Image* Back = engine::CreateImage("Back", Root, engine::Color{0.04f, 0.05f, 0.12f, 0.55f});
    Back->raycastTarget = false;

    // (560 - 38 - 24) / 2 = 249 for each label. The 24 left over covers the 8 at each outer edge
    // and a small gap on either side of the icon.
    const float LabelWidth = (LineSize.x - IconSize - 24) / 2;
    engine::Text* Killer = engine::CreateText("Killer", Root, "", FontSize);
    Killer->bold = true;
    Killer->wrap = false;
    Killer->ellipsize = true;
    Killer->alignment = engine::TextAnchor::MiddleRight;
    Killer->gameObject().GetComponent<engine::RectTransform>()->Place({0, 0.5f}, {LabelWidth, LineSize.y},
                                                                      {8, 0});

    // Both icons are placed on the same centre spot, which is why SetKill and SetStreak switch one
    // on and the other off.
    auto MakeIcon = [&](const char* Name, const char* Sprite) {
        engine::GameObject* Icon = engine::CreateUiObject(Name, Root);
        Icon->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {IconSize, IconSize});
        auto* Image = Icon->AddComponent<engine::Image>();
        Image->sprite = Sprite;
        Image->preserveAspect = true;
        Image->raycastTarget = false;
        return Image;
    };
    engine::Image* KillIcon = MakeIcon("DeadImage", "art/hud/kills.svg");
    engine::Image* StreakIcon = MakeIcon("By", "art/hud/streak.svg");

    engine::Text* Dead = engine::CreateText("Dead", Root, "", FontSize);
    Dead->wrap = false;
    Dead->ellipsize = true;
    Dead->alignment = engine::TextAnchor::MiddleLeft;
    Dead->gameObject().GetComponent<engine::RectTransform>()->Place({1, 0.5f}, {LabelWidth, LineSize.y},
                                                                    {-8, 0});

    auto* Entry = Root->AddComponent<UICombatEventEntry>();
    Entry->KillerLabel = engine::MakeRef(Killer);
    Entry->DeadLabel = engine::MakeRef(Dead);
    Entry->DeadImage = engine::MakeRef(KillIcon);
    Entry->By = engine::MakeRef(StreakIcon);
    Entry->Rect = engine::MakeRef(RootRect);
    Root->SetActive(false);
    return Entry;
}

} // namespace Orb
