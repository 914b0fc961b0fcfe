/*
 * Builds a boss health bar and updates its fill and numbers. Build stacks a frame, a dark back,
 * the fill, the amount and a title, and keeps references to the last three. Draw then turns a pair
 * of health values into a fill fraction and a text; until its first call the amount is empty.
 */
#include "ui/UIBossHealthBar.h"

#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "services/Locale.h"

#include <algorithm>

namespace Orb {

namespace {
// Layout of the bar (reference pixels of the 1080 x 1920 screen), under the battle's top rows (the
// counters, the timer, the level bar and the name). The title sits on the dark plate above the fill.
struct FBossBarLayout {
    engine::Vec2 At{0.5f, 0.755f}, Size{860, 150};
    engine::Color Frame{0.08f, 0.05f, 0.1f, 0.9f};
    engine::Color Back{0.3f, 0.08f, 0.1f, 1};
    engine::Color FillColor{0.78f, 0.12f, 0.16f, 1};
    engine::Color TitleColor{1, 0.85f, 0.3f, 1};
    float Inset = 8;
    float TitleBand = 62;
    int TitleFont = 44;
    int AmountFont = 38;
};
constexpr FBossBarLayout kLayout{};
} // namespace

// 150 of 200 fills 0.75 of the bar. A MaxHP of zero or less gives an empty bar without dividing.
// Negative health shows as 0, but health above the maximum is capped only in the fill: 250 of 200
// still reads "250 / 200".
void UIBossHealthBar::Draw(int HP, int MaxHP) {
    const float Fraction =
        MaxHP > 0 ? std::clamp(static_cast<float>(HP) / static_cast<float>(MaxHP), 0.f, 1.f) : 0.f;
    if (Fill) {
        Fill->fillAmount = Fraction;
    }
    if (Amount) {
        Amount->text = std::to_string(std::max(HP, 0)) + " / " + std::to_string(std::max(MaxHP, 0));
    }
}

UIBossHealthBar* UIBossHealthBar::Build(engine::GameObject* Parent) {
    using namespace engine;
    const FBossBarLayout& L = kLayout;
    Image* Frame = CreateImage("BossHealthBar", Parent, L.Frame);
    Frame->raycastTarget = false;
    GameObject* Root = &Frame->gameObject();
    Root->GetComponent<RectTransform>()->Place(L.At, L.Size);
    auto* Bar = Root->AddComponent<UIBossHealthBar>();
    Image* Back = CreateImage("Back", Root, L.Back);
    Back->raycastTarget = false;
    // The margins run left, bottom, right, top. Back, fill and amount share them and must change
    // together; they leave 150 - 8 - 62 = 80 pixels of height.
    Back->gameObject().GetComponent<RectTransform>()->Stretch(L.Inset, L.Inset, L.Inset, L.TitleBand);
    Image* FillImage = CreateImage("Fill", Root, L.FillColor);
    FillImage->raycastTarget = false;
    FillImage->gameObject().GetComponent<RectTransform>()->Stretch(L.Inset, L.Inset, L.Inset, L.TitleBand);
    Bar->Fill = MakeRef(FillImage);
    Text* Amount = CreateText("Amount", Root, "", static_cast<float>(L.AmountFont));
    Amount->bold = true;
    Amount->gameObject().GetComponent<RectTransform>()->Stretch(L.Inset, L.Inset, L.Inset, L.TitleBand);
    Bar->Amount = MakeRef(Amount);
    Text* TitleText =
        CreateText("Title", Root, Lumo::Locale::GetText("SID_BOSS"), static_cast<float>(L.TitleFont));
    TitleText->bold = true;
    TitleText->color = L.TitleColor;
    // The bottom margin of 150 - 62 = 88 confines the title to the band above the fill.
    TitleText->gameObject().GetComponent<RectTransform>()->Stretch(L.Inset, L.Size.y - L.TitleBand, L.Inset,
                                                                   0);
    Bar->Title = MakeRef(TitleText);
    return Bar;
}

} // namespace Orb
