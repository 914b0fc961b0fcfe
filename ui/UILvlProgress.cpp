/*
 * Shows the hero's level and the progress through its current interval as a bar with a label.
 * Create builds the objects, and Init then ties the bar to one hero's Levels. From there each
 * progress event goes to Draw, which sets the range, starts a tween towards the new amount and
 * rewrites the label.
 */
#include "ui/UILvlProgress.h"

#include "combat/actors/CombatPawn.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "meta/AProgress.h"
#include "services/Locale.h"

namespace Orb {

namespace {
constexpr engine::Vec2 kAnchor{0.5f, 0.855f};
constexpr engine::Vec2 kBarSize{640, 44};
// Wide enough for a two-digit level ("LVL  11" in a boss duel).
constexpr float kLabelWidth = 190;
constexpr float kFillTime = 0.5f;
} // namespace

// The bar stays without a range or level text until Init is called with a hero.
UILvlProgress* UILvlProgress::Create(engine::GameObject* Parent) {
    engine::GameObject* Root = engine::CreateUiObject("LvlProgress", Parent);
    Root->GetComponent<engine::RectTransform>()->Place(kAnchor, kBarSize);
    engine::Image* Back = engine::CreateImage("Back", Root, {0.05f, 0.05f, 0.1f, 1});
    Back->raycastTarget = false;
    engine::Image* Fill = engine::CreateImage("Fill", Root, {0.35f, 0.85f, 1.f, 1});
    Fill->rectTransform()->Stretch(4, 4, 4, 4);
    Fill->raycastTarget = false;
    auto* Slider = Root->AddComponent<engine::Slider>();
    // The slider is for display only; players cannot drag it.
    Slider->interactable = false;
    Slider->fillImage = engine::MakeRef(Fill);
    // The level number, left of the bar, on a backing of its own. Both are opaque: orbs, sand and the
    // fighters' name badges pass under the HUD, never through it.
    engine::Image* LabelBack = engine::CreateImage("LevelBack", Root, {0.05f, 0.05f, 0.1f, 1});
    LabelBack->raycastTarget = false;
    // The backing is 198 by 54 and shifted by its full width, which puts it beside the bar. The
    // text is shifted 4 further and aligned right, so it ends short of the bar.
    LabelBack->rectTransform()->Place({0, 0.5f}, {kLabelWidth + 8, kBarSize.y + 10}, {-kLabelWidth - 8, 0});
    engine::Text* Label = engine::CreateText("Level", Root, "", 40);
    Label->rectTransform()->Place({0, 0.5f}, {kLabelWidth, kBarSize.y + 10}, {-kLabelWidth - 12, 0});
    Label->bold = true;
    Label->color = engine::Color::White();
    Label->alignment = engine::TextAnchor::MiddleRight;
    auto* Bar = Root->AddComponent<UILvlProgress>();
    Bar->ProgressSlider = engine::MakeRef(Slider);
    Bar->LevelLabel = engine::MakeRef(Label);
    return Bar;
}

// May be called again for another hero: the old connection is cut first, so the former hero's
// events no longer move the bar. A null hero, or one without Levels, leaves the bar following
// nobody.
void UILvlProgress::Init(engine::Ref<CombatPawn> MyHeroToSet) {
    ProgressConnection.Disconnect();
    MyHero = MyHeroToSet;
    if (!MyHero || !MyHero->Levels) {
        return;
    }
    ProgressConnection = MyHero->Levels->EventOnProgressChange.Add(
        [this](const Lumo::Item& Interval, int Amount, int Level, int /*DeltaLevel*/) {
            Draw(Level, Amount, &Interval);
        });
    // Draws the level and range at once instead of waiting for the first event; the amount is
    // passed as 0 here.
    Draw(MyHero->Levels->CurrentLevel, 0, &MyHero->Levels->CurrentInterval);
}

void UILvlProgress::Draw(int Level, int Amount, const Lumo::Item* CurrentInterval) {
    if (!CurrentInterval) {
        return;
    }
    if (engine::Slider* S = ProgressSlider.Get()) {
        S->minValue = static_cast<float>(CurrentInterval->Amount);
        // The maximum stays at least one above the minimum, so the range is never empty: an
        // interval with Amount 50 and MaxAmount 50 runs from 50 to 51.
        S->maxValue = static_cast<float>(std::max(CurrentInterval->MaxAmount, CurrentInterval->Amount + 1));
        // Stops the fill still running; otherwise two tweens would write to the same slider when
        // progress comes faster than kFillTime.
        engine::tween::Kill(S);
        // The fill starts from the slider's present value, so a new amount in mid-fill carries on
        // from where the bar stands.
        engine::tween::To([S] { return S->value(); }, [S](const float& V) { S->SetValueWithoutNotify(V); },
                          static_cast<float>(Amount), kFillTime, ProgressSlider);
    }
    if (LevelLabel) {
        // Levels count from 1 on screen.
        LevelLabel->text = Lumo::Locale::GetText("SID_LVL") + "  " + std::to_string(Level + 1);
    }
}

// The progress handler holds a bare this, and the hero's Levels may outlive the bar, so the
// connection must be cut here.
void UILvlProgress::OnDestroy() {
    ProgressConnection.Disconnect();
}

} // namespace Orb
