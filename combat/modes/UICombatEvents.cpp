/*
 * Turns deaths and streaks into feed lines drawn from a fixed pool, so a new event overwrites the
 * line used longest ago, even if it is still on screen. Both Add methods take a line from
 * NextEntry, fill it, show it and lay the feed out at once. Lines hide themselves on their own
 * timers without telling the feed, so LateUpdate counts the shown ones and closes the gaps when
 * that number changes.
 */
#include "combat/modes/UICombatEvents.h"

#include "combat/actors/CombatPawn.h"
#include "combat/modes/FCombatPlayer.h"
#include "combat/modes/UICombatEventEntry.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace Orb {

void UICombatEvents::Awake() {
    if (!ParentPos) {
        ParentPos = engine::MakeRef(&gameObject());
    }
    for (int I = 0; I < EntriesCount; ++I) {
        EntriesList.push_back(engine::MakeRef(UICombatEventEntry::Create(ParentPos.Get())));
    }
}

UICombatEventEntry* UICombatEvents::NextEntry() {
    // A destroyed line is dropped from the queue for good and the next one is tried; null comes
    // back only once no live line is left.
    while (!EntriesList.empty()) {
        engine::Ref<UICombatEventEntry> Entry = EntriesList.front();
        EntriesList.pop_front();
        if (Entry) {
            EntriesList.push_back(Entry);
            return Entry.Get();
        }
    }
    return nullptr;
}

void UICombatEvents::AddEventEntry(const FCombatPlayer& Dead, const CombatPawn* Killer) {
    UICombatEventEntry* Entry = NextEntry();
    if (!Entry) {
        return;
    }
    // UID 0 is the user. The null test must come first, as a death without a killer has no
    // FCPlayer to read.
    const bool bKillerIsUser = Killer && Killer->FCPlayer->UID == 0;
    Entry->SetKill(Killer ? Killer->FCPlayer->HeroName : BadLuck, bKillerIsUser, Dead.HeroName,
                   Dead.UID == 0);
    Entry->Show();
    RebuildLayout();
}

void UICombatEvents::AddStreakEntry(const CombatPawn& Hero, const std::string& Text, engine::Color Color) {
    UICombatEventEntry* Entry = NextEntry();
    if (!Entry) {
        return;
    }
    Entry->SetStreak(Text, Color, Hero.FCPlayer->HeroName, Hero.FCPlayer->UID == 0);
    Entry->Show();
    RebuildLayout();
}

void UICombatEvents::RebuildLayout() {
    bLayoutDirty = false;
    if (!ParentPos) {
        return;
    }
    // Y counts downwards from the top: three shown lines land at 0, -44 and -88, and hidden ones
    // take no room.
    float Y = 0;
    for (engine::GameObject* Child : ParentPos->transform().Children()) {
        if (!Child->ActiveSelf()) {
            continue;
        }
        if (auto* Rect = Child->GetComponent<engine::RectTransform>()) {
            Rect->anchoredPosition = {0, -Y};
        }
        Y += LineHeight;
    }
}

void UICombatEvents::LateUpdate() {
    // A line that hid itself leaves a gap until the others move up.
    int Shown = 0;
    for (const auto& Entry : EntriesList) {
        Shown += Entry && Entry->gameObject().ActiveSelf() ? 1 : 0;
    }
    if (Shown != LastShown || bLayoutDirty) {
        LastShown = Shown;
        RebuildLayout();
    }
}

UICombatEvents* UICombatEvents::Create(engine::GameObject* Parent) {
    engine::GameObject* Root = engine::CreateUiObject("UICombatEvents", Parent);
    auto* Rect = Root->GetComponent<engine::RectTransform>();
    // Left column, top at 0.82 of the screen, inside the 40 px margin.
    Rect->anchorMin = Rect->anchorMax = {0, 0.82f};
    Rect->pivot = {0, 1};
    Rect->anchoredPosition = {40, 0};
    // 44 * 8 = 352 high, room for the whole pool.
    Rect->sizeDelta = {560, LineHeight * EntriesCount};
    return Root->AddComponent<UICombatEvents>();
}

} // namespace Orb
