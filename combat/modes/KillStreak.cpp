/*
 * Announces kill streaks of two or more. TrySetNewStreak reads the streak from the battle's
 * statistics, so the kill must have been counted first. The user's own streak raises the banner
 * with a sound, while the feed gets an entry for any fighter. ShowBanner wakes the object, plays
 * one tween and switches the object off again at the end.
 */
#include "combat/modes/KillStreak.h"

#include "combat/actors/CombatPawn.h"
#include "combat/modes/CombatState.h"
#include "combat/modes/UICombatEvents.h"
#include "engine/object/GameObject.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "services/Audio.h"
#include "services/Locale.h"
#include "services/SoundUIDs.h"

#include <algorithm>
#include <string>

namespace Orb {

namespace {
constexpr float StartScale = 0.2f;

// An index past the end yields the last entry. The list must not be empty, since there would be no
// entry to return; the callers check that first.
template <class T> const T& Clamped(const std::vector<T>& List, int Index) {
    return List[static_cast<size_t>(std::clamp(Index, 0, static_cast<int>(List.size()) - 1))];
}
} // namespace

// Both curves are read over the tween's time from 0 to 1. The scale curve overshoots to 1.1 at
// 0.25 and settles at 1 from 0.35. The alpha curve is full from 0.15 to 0.8 and fades to 0 at the
// end.
KillStreak::KillStreak()
    : ScaleAnimation({{0, 0, 0, 4}, {0.25f, 1.1f, 0, 0}, {0.35f, 1, 0, 0}, {1, 1, 0, 0}}),
      MoveAnimation({{0, 0, 0, 0}, {0.15f, 1, 0, 0}, {0.8f, 1, 0, 0}, {1, 0, 0, 0}}),
      StreakColors({{1, 0.85f, 0.2f, 1}, {1, 0.55f, 0.15f, 1}, {1, 0.3f, 0.2f, 1}, {0.85f, 0.3f, 1, 1}}),
      ExclamationsSounds(Lumo::SoundUIDs::ExclamationsSounds) {}

void KillStreak::TrySetNewStreak(const CombatState& State, int KillerID) {
    // A killer without a streak record, such as the negative ID of a death nobody is credited
    // with, counts as 0 and ends here.
    const int Streak = State.CStatistics ? State.CStatistics->GetKillStreak(KillerID) : 0;
    if (Streak < 2) {
        return;
    }
    const std::string Text = Lumo::Locale::GetText("SID_KILL_STREAK_" + std::to_string(Streak));
    // Streaks start at 2, so 2 takes the first colour and 5 the fourth.
    const engine::Color Color =
        StreakColors.empty() ? engine::Color::White() : Clamped(StreakColors, Streak - 2);
    if (KillerID == 0) {
        ShowBanner(Text, Color);
        if (ExclamationsSounds.size() >= 2) {
            Lumo::Audio::PlaySound(Clamped(ExclamationsSounds, Streak - 2), -1);
        }
    }
    if (Feed) {
        if (const CombatPawn* Hero = State.GetHero(KillerID)) {
            Feed->AddStreakEntry(*Hero, Text, Color);
        }
    }
}

void KillStreak::ShowBanner(const std::string& Text, engine::Color Color) {
    gameObject().SetActive(true);
    if (ExclamationText) {
        ExclamationText->text = Text;
        ExclamationText->color = Color;
    }
    engine::Transform& T = transform();
    // Stops the banner still playing from an earlier kill, whose completion would otherwise switch
    // this one off too early.
    engine::tween::Kill(this);
    if (engine().GetSystem<engine::TweenRunner>() == nullptr) {
        T.SetLocalScale({1, 1, 1});
        if (Group) {
            Group->alpha = 1;
        }
        return;
    }
    T.SetLocalScale({StartScale, StartScale, 1});
    if (Group) {
        Group->alpha = 0;
    }
    // The tween's callbacks go through this reference and test it, since the banner can be
    // destroyed while the tween is running.
    engine::Ref<KillStreak> Self = SelfRef<KillStreak>();
    engine::tween::FromTo(
        [Self](const float& Time) {
            if (!Self) {
                return;
            }
            // The curve covers the way from 0.2 to 1, so its peak of 1.1 gives 0.2 + 0.8 * 1.1 =
            // 1.08.
            const float S = StartScale + (1 - StartScale) * Self->ScaleAnimation.Evaluate(Time);
            Self->transform().SetLocalScale({S, S, 1});
            if (Self->Group) {
                Self->Group->alpha = Self->MoveAnimation.Evaluate(Time);
            }
        },
        0.f, 1.f, Duration, this)
        .OnComplete([Self] {
            if (Self) {
                Self->gameObject().SetActive(false);
            }
        });
}

KillStreak* KillStreak::Create(engine::GameObject* Parent) {
    engine::GameObject* Root = engine::CreateUiObject("KillStreak", Parent);
    Root->GetComponent<engine::RectTransform>()->Place({0.5f, 0.70f}, {900, 140});
    auto* Group = Root->AddComponent<engine::CanvasGroup>();
    // The banner is display only and must not catch taps meant for the controls beneath it.
    Group->interactable = false;
    Group->blocksRaycasts = false;
    engine::Text* Label = engine::CreateText("ExclamationText", Root, "", 88);
    Label->bold = true;
    Label->wrap = false;
    auto* Banner = Root->AddComponent<KillStreak>();
    Banner->ExclamationText = engine::MakeRef(Label);
    Banner->Group = engine::MakeRef(Group);
    Root->SetActive(false);
    return Banner;
}

} // namespace Orb
