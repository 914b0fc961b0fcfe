/*
 * Flies a handful of icons from a point to a counter and tells the resource bar about each
 * arrival. Init splits the amount, creates the hidden icons and announces the flight; Update then
 * moves them on one shared clock, and Land counts them in. When the last has landed, the flight is
 * ended and the object destroys itself. A flight announced with FlightStarted is closed with
 * FlightEnded, either in Update or in OnDestroy.
 */
#include "ui/ResVFX.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UI.h"
#include "items/ItemTypes.h"
#include "services/Audio.h"
#include "services/SoundUIDs.h"
#include "ui/UILobbyRess.h"
#include "ui/UiFade.h"

#include <algorithm>

namespace Orb {

namespace {
engine::Vec2 Lerp2(engine::Vec2 A, engine::Vec2 B, float T) {
    return {engine::math::LerpUnclamped(A.x, B.x, T), engine::math::LerpUnclamped(A.y, B.y, T)};
}
// A quadratic curve from A to B that passes through Through half way.
engine::Vec2 Curve(engine::Vec2 A, engine::Vec2 Through, engine::Vec2 B, float T) {
    // The control point is pushed past Through so that the curve really meets it. On one axis with
    // A 0, B 10 and Through 8, it is 16 - 5 = 11, and T = 0.5 gives the middle of 5.5 and 10.5,
    // which is 8.
    const engine::Vec2 Control{2 * Through.x - (A.x + B.x) * 0.5f, 2 * Through.y - (A.y + B.y) * 0.5f};
    return Lerp2(Lerp2(A, Control, T), Lerp2(Control, B, T), T);
}
void PlaceIcon(engine::GameObject& Icon, engine::Vec2 At, float Scale) {
    Icon.GetComponent<engine::RectTransform>()->Place({0, 0}, {ResVFX::IconSize, ResVFX::IconSize}, At);
    Icon.transform().SetLocalScale({Scale, Scale, 1});
}
} // namespace

ResVFX::Plan ResVFX::PlanFor(int Amount) {
    if (Amount <= 0) {
        return {};
    }
    const int Icons = std::min(Amount, MaxIcons);
    // Integer division drops the remainder: 30 gives 12 icons of 2, which is 24, and the missing 6
    // are left to the last landing. 5 gives 5 icons of 1.
    return {Icons, Amount / Icons};
}

std::optional<engine::Vec2> ResVFX::LayerPoint(const engine::GameObject& Layer, engine::Vec2 Screen) {
    const std::optional<engine::Rect> At = engine::ScreenRectOf(&Layer);
    const auto* R = Layer.GetComponent<engine::RectTransform>();
    if (!At || At->Empty() || !R) {
        return std::nullopt;
    }
    const engine::Vec2 Size = R->RectSize();
    // Scales the point from the layer's screen rectangle to its own size and flips y. For a 1080 x
    // 1920 layer drawn at 540 x 960 from the screen's origin, (270, 240) becomes (540, 1440).
    return engine::Vec2{(Screen.x - At->x) / At->width * Size.x,
                        (1.f - (Screen.y - At->y) / At->height) * Size.y};
}

std::optional<engine::Vec2> ResVFX::LayerPointOf(const engine::GameObject& Layer,
                                                 const engine::GameObject* Widget) {
    const std::optional<engine::Rect> At = engine::ScreenRectOf(Widget);
    return At ? LayerPoint(Layer, At->Center()) : std::nullopt;
}

void ResVFX::Init(engine::Vec2 Start, const Lumo::Item& InItem, engine::GameObject* InDestination,
                  UILobbyRess* InRess) {
    Item = InItem;
    Destination = engine::MakeRef(InDestination);
    Ress = engine::MakeRef(InRess);
    start_ = Start;
    if (Item.Amount < 0) {
        engine::Log::Error("Not correct");
    }
    const Plan P = PlanFor(Item.Amount);
    // Leaves before the bar hears of a flight; bFlying stays false, so OnDestroy has nothing to
    // end.
    if (P.Icons == 0) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    VFXAmount = P.Icons;
    Delta = P.Delta;
    DestText = engine::MakeRef(Ress ? Ress->LabelFor(Item.UID) : nullptr);
    bDoPunchScale = Item.UID == Lumo::ItemUID::TASK_POINTS;
    const std::string Sprite = "art/resources/" + Item.UID + ".svg";
    engine::Random& Rng = engine().random();
    for (int I = 0; I < VFXAmount; ++I) {
        engine::Image* Img = engine::CreateImage("Icon" + std::to_string(I), &gameObject());
        Img->sprite = Sprite;
        Img->preserveAspect = true;
        Img->raycastTarget = false;
        PlaceIcon(Img->gameObject(), Start, 1);
        Img->gameObject().SetActive(false);
        // The offset is drawn once per icon and kept, since Update computes the position afresh on
        // each frame.
        const engine::Vec2 Burst{Rng.Range(BurstMin.x, BurstMax.x), Rng.Range(BurstMin.y, BurstMax.y)};
        icons_.push_back({engine::MakeRef(&Img->gameObject()), Burst});
    }
    if (Ress) {
        Ress->FlightStarted(Item.UID, Item.Amount);
    }
    bFlying = true;
    Lumo::Audio::PlaySound(Lumo::SoundUIDs::Coins);
}

engine::Vec2 ResVFX::Target() const {
    const engine::GameObject* Parent = gameObject().transform().Parent();
    const std::optional<engine::Vec2> At = LayerPointOf(Parent ? *Parent : gameObject(), Destination.Get());
    // Without a destination on screen the icons fly back to where they started, so the flight
    // still ends.
    return At ? *At + engine::Vec2{0, TargetLift} : start_;
}

void ResVFX::Update() {
    if (!bFlying) {
        return;
    }
    t_ += engine().time().deltaTime;
    // Worked out anew on each frame, so the icons follow a counter that moves during the flight.
    const engine::Vec2 To = Target();
    for (size_t I = 0; I < icons_.size(); ++I) {
        Icon& Ic = icons_[I];
        if (Ic.bLanded || !Ic.Object) {
            continue;
        }
        // Each icon runs on its own time, 0.08 s behind the one before. Icon 11 starts at 0.88 s
        // and lands 0.35 + 0.6 s later, at about 1.83 s.
        const float Local = t_ - static_cast<float>(I) * IconDelay;
        if (Local < 0) {
            continue;
        }
        Ic.Object->SetActive(true);
        const engine::Vec2 Out = start_ + Ic.Burst;
        if (Local < BurstSeconds) {
            const float K = engine::Evaluate(engine::Ease::OutQuad, Local / BurstSeconds);
            PlaceIcon(*Ic.Object, Lerp2(start_, Out, K), engine::math::LerpUnclamped(1.f, BurstScale, K));
            continue;
        }
        const float K = std::min(1.f, (Local - BurstSeconds) / FlySeconds);
        // The curve's half-way point is the middle of the straight path, shifted left and up.
        const engine::Vec2 Mid = Lerp2(Out, To, 0.5f) + CurveShift;
        PlaceIcon(*Ic.Object, Curve(Out, Mid, To, engine::Evaluate(engine::Ease::InQuad, K)),
                  engine::math::LerpUnclamped(BurstScale, LandScale, K));
        if (K >= 1) {
            Land(Ic);
        }
    }
    if (landed_ >= VFXAmount) {
        // Cleared before the destroy, so that OnDestroy does not end the same flight a second
        // time.
        bFlying = false;
        if (Ress) {
            Ress->FlightEnded(Item.UID);
        }
        engine::GameObject::Destroy(&gameObject());
    }
}

void ResVFX::Land(Icon& I) {
    I.bLanded = true;
    ++landed_;
    if (I.Object) {
        engine::GameObject::Destroy(I.Object.Get());
    }
    if (bDoPunchScale && Destination && Lumo::HasTweenRunner(engine())) {
        engine::Transform& T = Destination->transform();
        // Landings come about 0.08 s apart while a punch lasts 0.1 s, so they overlap. Stopping
        // the old one and resetting the scale keeps the counter from drifting in size.
        engine::tween::Kill(T, true);
        T.SetLocalScale({1, 1, 1});
        engine::tween::PunchScale(T, {0.1f, 0.1f, 0}, 0.1f);
    }
    if (DestText && Ress) {
        // The last argument marks the final landing, on which the bar can show the real amount.
        Ress->OnLanding(Item.UID, Delta, landed_ == VFXAmount);
        if (Delta > 0) {
            Lumo::Audio::PlaySound(Lumo::SoundUIDs::CollectSound);
        }
    }
}

void ResVFX::OnDestroy() {
    // Destroyed mid-flight (the scene left): the bar must not wait for it.
    if (bFlying && Ress) {
        Ress->FlightEnded(Item.UID);
        Ress->ShowReal(Item.UID);
    }
}

} // namespace Orb
