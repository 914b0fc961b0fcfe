#include "ui/UIBossHealthBar.h"

#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "services/Locale.h"

#include <algorithm>

namespace Orb {

namespace {
// Layout of the bar (reference pixels of the 1080 x 1920 screen), under the timer row.
struct FBossBarLayout {
    engine::Vec2 At{0.5f, 0.875f}, Size{860, 96};
    engine::Color Frame{0.08f, 0.05f, 0.1f, 0.9f};
    engine::Color Back{0.3f, 0.08f, 0.1f, 1};
    engine::Color FillColor{0.92f, 0.2f, 0.22f, 1};
    float Inset = 8;
    engine::Vec2 TitleAt{0.5f, 1.35f}, TitleSize{600, 60};
    int TitleFont = 44;
    int AmountFont = 38;
};
constexpr FBossBarLayout kLayout{};
} // namespace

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
    Back->gameObject().GetComponent<RectTransform>()->Stretch(L.Inset, L.Inset, L.Inset, L.Inset);
    Image* FillImage = CreateImage("Fill", Root, L.FillColor);
    FillImage->raycastTarget = false;
    FillImage->gameObject().GetComponent<RectTransform>()->Stretch(L.Inset, L.Inset, L.Inset, L.Inset);
    Bar->Fill = MakeRef(FillImage);
    Text* Amount = CreateText("Amount", Root, "", static_cast<float>(L.AmountFont));
    Amount->bold = true;
    Amount->gameObject().GetComponent<RectTransform>()->Stretch();
    Bar->Amount = MakeRef(Amount);
    Text* TitleText =
        CreateText("Title", Root, Lumo::Locale::GetText("SID_BOSS"), static_cast<float>(L.TitleFont));
    TitleText->bold = true;
    TitleText->color = Color{1, 0.85f, 0.3f, 1};
    TitleText->gameObject().GetComponent<RectTransform>()->Place(L.TitleAt, L.TitleSize);
    Bar->Title = MakeRef(TitleText);
    return Bar;
}

} // namespace Orb
