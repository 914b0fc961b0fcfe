/*
 * Keeps a fighter's badge in step with its pawn. Create builds the name, health bar and reload
 * bars once, and BeginPlay binds them to a pawn and shows the badge. From then on health arrives
 * through the pawn's change event, while visibility, reloads and position are read from the pawn
 * in LateUpdate. EndPlay drops the health subscription and hides the badge. Everything drawn hangs
 * under Content, so it can be hidden without switching off the badge itself.
 */
#include "combat/modes/UICombatPawn.h"

#include "combat/actors/CombatFirePower.h"
#include "combat/actors/CombatGun.h"
#include "combat/actors/CombatPawn.h"
#include "combat/actors/Health.h"
#include "engine/object/GameObject.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "items/FUser.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Orb {

namespace {
constexpr float BarWidth = 1.7f;
constexpr float BarHeight = 0.28f;
constexpr float ReloadHeight = 0.09f;
// Create makes this many reload bars. UpdateReloading walks the bars, not the guns, so a fifth gun
// would simply have no bar.
constexpr int MaxGuns = 4;

// Builds a back and, one sorting step above it, a fill with 70 % of its height, so a dark rim
// shows above and below. The slider is returned by value, but its copies refer to the same two
// objects, so changing any copy's fill or active state changes the one bar on screen.
UIWorldSlider MakeSlider(engine::GameObject* Parent, const char* Name, engine::Vec2 Size, engine::Vec3 At,
                         engine::Color Back, engine::Color FillColor, int Order) {
    engine::GameObject* Root = engine::GameObject::Create(Name, Parent);
    Root->transform().SetLocalPosition(At);
    auto* BackShape = Root->AddComponent<engine::ShapeRenderer>();
    BackShape->shape = engine::ShapeRenderer::Shape::Rect;
    BackShape->size = Size;
    BackShape->color = Back;
    BackShape->sortingLayer = engine::SortingLayer::Overhead;
    BackShape->sortingOrder = Order;
    engine::GameObject* FillObject = engine::GameObject::Create("Fill", Root);
    auto* FillShape = FillObject->AddComponent<engine::ShapeRenderer>();
    FillShape->shape = engine::ShapeRenderer::Shape::Rect;
    FillShape->size = {Size.x, Size.y * 0.7f};
    FillShape->color = FillColor;
    FillShape->sortingLayer = engine::SortingLayer::Overhead;
    FillShape->sortingOrder = Order + 1;
    UIWorldSlider S;
    S.Root = engine::MakeRef(Root);
    S.Fill = engine::MakeRef(FillShape);
    S.Width = Size.x;
    S.SetValue(1);
    return S;
}
} // namespace

// Out-of-range values are clamped, and Value is kept even when there is no fill to draw.
void UIWorldSlider::SetValue(float V) {
    Value = std::clamp(V, 0.f, 1.f);
    if (!Fill) {
        return;
    }
    // The fill keeps its left edge at the back's left edge.
    Fill->size.x = Width * Value;
    // The shape is centred on its position, so shrinking it alone would pull in both ends. At
    // Width 1.7 and Value 0.5 the fill is 0.85 wide and moves to -0.425, which leaves its left
    // edge at -0.85, the same as the back's.
    Fill->transform().SetLocalPosition({-Width * (1 - Value) * 0.5f, 0, 0});
    Fill->SetEnabled(Value > 0);
}

void UIWorldSlider::SetActive(bool bActive) const {
    if (Root) {
        Root->SetActive(bActive);
    }
}

bool UIWorldSlider::Active() const {
    return Root && Root->ActiveSelf();
}

// Turns a health share into a colour index, one step per 30 %, held within the list. With four
// colours, 0.2 gives 0, 0.5 gives 1, 0.75 gives 2, and 0.9 or more gives 3. An empty list gives 0,
// which is no valid index, so the caller must check for that first.
size_t UICombatPawn::HPColorIndex(float Percent, size_t Count) {
    if (Count == 0) {
        return 0;
    }
    // A hair over, so exact multiples of 30 % (0.9 / 0.3 in floats) land on the higher colour.
    const auto Step = static_cast<long>(std::floor(Percent / 0.3f + 1e-4f));
    return static_cast<size_t>(std::clamp(Step, 0L, static_cast<long>(Count) - 1));
}

// Binds the badge to a pawn and can be called again for another one. The old health subscription
// goes first, so the badge stops listening to the earlier fighter even when the new pawn is null;
// in that case nothing else is touched.
void UICombatPawn::BeginPlay(engine::Ref<CombatPawn> Pawn) {
    HealthConnection = {};
    MyHero = Pawn;
    if (!MyHero) {
        return;
    }
    MyHP = MyHero->Health;
    MyFirePower = MyHero->FirePower;
    gameObject().SetActive(true);
    if (MyHP) {
        HealthConnection = MyHP->EventOnChange.Add([this](int Current, int Max, int Delta, int Instigator) {
            OnHealthChange(Current, Max, Delta, Instigator);
        });
        // The event reports changes only, so the current health is pushed through the same handler
        // once to fill the bar at the start. The handler ignores the last two arguments.
        OnHealthChange(MyHP->HP, MyHP->MaxHP, 0, -1);
    }
    const int UID = MyHero->FCPlayer->UID;
    if (Nickname) {
        Nickname->text = FUser::ShownName(MyHero->FCPlayer->HeroName);
        Nickname->color = NameColorFor(UID, PlayerNameColor, EnemyNameColor);
    }
    // Only the user (a pawn without a bot's navigation agent) sees its reloads.
    if (GunReloadingParent) {
        GunReloadingParent->SetActive(!MyHero->AIAgent);
    }
    // Must follow the activation of GunReloadingParent above, because UpdateReloading returns at
    // once while that object is inactive. These two calls put the badge in its right state and
    // place without waiting for the first LateUpdate.
    UpdateReloading();
    FollowPawn();
}

void UICombatPawn::EndPlay() {
    HealthConnection = {};
    gameObject().SetActive(false);
}

void UICombatPawn::OnHealthChange(int Current, int Max, int /*Delta*/, int /*Instigator*/) {
    // A maximum of 0 counts as empty instead of dividing by zero. With 75 of 100 the share is
    // 0.75, which sets the bar to three quarters and picks colour index 2.
    const float Percent = Max > 0 ? static_cast<float>(Current) / static_cast<float>(Max) : 0.f;
    HPSlider.SetValue(Percent);
    if (Bar) {
        // The number is a child of the bar, so at zero health both disappear and only the name
        // stays.
        Bar->SetActive(Current > 0);
    }
    if (HPLabel) {
        HPLabel->text = std::to_string(Current);
    }
    if (Fill && !HPColors.empty()) {
        Fill->color = HPColors[HPColorIndex(Percent, HPColors.size())];
    }
}

void UICombatPawn::UpdateReloading() {
    if (!GunReloadingParent || !GunReloadingParent->ActiveSelf()) {
        return;
    }
    const size_t Guns = MyFirePower ? MyFirePower->Guns.size() : 0;
    for (size_t I = 0; I < GunReloadIndication.size(); ++I) {
        UIWorldSlider& Slider = GunReloadIndication[I];
        // A bar with no gun behind it gets null here and falls into the branch that hides it, so a
        // pawn may have fewer guns than there are bars, or no fire power at all.
        const CombatGun* Gun = I < Guns ? MyFirePower->Guns[I].Get() : nullptr;
        if (Gun && Gun->CurrentFireCooldown > 0) {
            Slider.SetActive(true);
            Slider.SetValue(Gun->ReloadingPercent);
        } else {
            Slider.SetActive(false);
            Slider.SetValue(1);
        }
        if (I < FillImages.size() && FillImages[I]) {
            FillImages[I]->color = ReloadingSliderReadyColor;
        }
    }
}

void UICombatPawn::FollowPawn() {
    engine::Transform* Parent = transform().Parent() ? &transform().Parent()->transform() : nullptr;
    if (!Parent) {
        return;
    }
    const engine::Vec3 PawnScale = Parent->LossyScale();
    // The scale is used as a divisor below, so a pawn shrunk to almost nothing is treated as scale
    // 1.
    const float S = std::fabs(PawnScale.y) > 1e-4f ? std::fabs(PawnScale.y) : 1.f;
    const engine::Vec3 P = Parent->Position();
    // Above the pawn however big it grew, upright and at one size.
    transform().SetPosition({P.x, P.y + Offset * S, P.z});
    transform().SetRotationZ(0);
    // Cancels the scale inherited from the pawn. At pawn scale 2 the badge sits 1.05 * 2 = 2.1
    // above the centre, and its local scale of 0.5 brings it back to normal size.
    const float Inv = 1.f / S;
    transform().SetLocalScale({Inv, Inv, 1});
}

void UICombatPawn::LateUpdate() {
    if (!MyHero) {
        return;
    }
    // An invisible enemy gives itself away by nothing, its badge included.
    const bool bShown = MyHero->bVisible || MyHero->FCPlayer->UID == 0;
    // Content is switched, not the badge's own object, so this update keeps running and can show
    // the badge again once the enemy is visible. The user's own badge (UID 0) stays shown even
    // while its pawn is invisible.
    if (Content && Content->ActiveSelf() != bShown) {
        Content->SetActive(bShown);
    }
    UpdateReloading();
    FollowPawn();
}

UICombatPawn* UICombatPawn::Create(engine::GameObject* Parent) {
    engine::GameObject* Root = engine::GameObject::Create("UICombatPawn", Parent);
    auto* Badge = Root->AddComponent<UICombatPawn>();
    engine::GameObject* Content = engine::GameObject::Create("Content", Root);
    Badge->Content = engine::MakeRef(Content);

    engine::GameObject* NameObject = engine::GameObject::Create("Nickname", Content);
    NameObject->transform().SetLocalPosition({0, 0.42f, 0});
    auto* Name = NameObject->AddComponent<engine::TextRenderer>();
    Name->fontSize = 0.42f;
    Name->sortingLayer = engine::SortingLayer::Overhead;
    Name->sortingOrder = 10;
    Badge->Nickname = engine::MakeRef(Name);

    engine::GameObject* BarObject = engine::GameObject::Create("HPBar", Content);
    Badge->Bar = engine::MakeRef(BarObject);
    Badge->HPSlider = MakeSlider(BarObject, "HPSlider", {BarWidth, BarHeight}, {0, 0, 0},
                                 engine::Color{0.05f, 0.05f, 0.1f, 0.85f}, Badge->HPColors.back(), 0);
    // The same shape under a second name: the slider sets its width, and OnHealthChange sets its
    // colour through Fill.
    Badge->Fill = Badge->HPSlider.Fill;
    engine::GameObject* LabelObject = engine::GameObject::Create("HPLabel", BarObject);
    auto* HP = LabelObject->AddComponent<engine::TextRenderer>();
    HP->fontSize = 0.24f;
    HP->shadowColor = {0, 0, 0, 0.6f};
    HP->sortingLayer = engine::SortingLayer::Overhead;
    HP->sortingOrder = 5;
    Badge->HPLabel = engine::MakeRef(HP);

    engine::GameObject* Reloads = engine::GameObject::Create("GunReloading", Content);
    Badge->GunReloadingParent = engine::MakeRef(Reloads);
    for (int I = 0; I < MaxGuns; ++I) {
        // Stacks the bars downward, one bar height apart. The first is centred at -0.14 - 0.09 *
        // 0.8 = -0.212, just under the health bar, and the second at -0.302.
        UIWorldSlider S =
            MakeSlider(Reloads, ("Reload" + std::to_string(I)).c_str(), {BarWidth, ReloadHeight},
                       {0, -BarHeight / 2 - ReloadHeight * (static_cast<float>(I) + 0.8f), 0},
                       engine::Color{0.05f, 0.05f, 0.1f, 0.7f}, Badge->ReloadingSliderReadyColor, 0);
        S.SetActive(false);
        // Both lists grow together, so one index in UpdateReloading finds a slider and its own
        // fill.
        Badge->FillImages.push_back(S.Fill);
        Badge->GunReloadIndication.push_back(S);
    }
    Root->SetActive(false);
    return Badge;
}

} // namespace Orb
