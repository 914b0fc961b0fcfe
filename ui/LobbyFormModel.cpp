/*
 * Draws the lobby's form as two sprites under one holder object, a stand and a flat picture. Build
 * makes both, Show picks the art and its tint, and LateUpdate derives the picture's width from the
 * holder's yaw each frame.
 */
#include "ui/LobbyFormModel.h"

#include "engine/object/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace Orb {

namespace {
constexpr struct {
    const char* FloorArt = "art/lobby/StageFloor.svg";
    // Shares of the form's height: the stand's size and where it sits under the form's middle.
    engine::Vec2 FloorSize{1.f, 0.36f};
    // At the default height of 5.4 the stand sits 1.62 units below the holder's origin.
    float FloorDrop = 0.3f;
    int FloorOrder = -10;
} kModel;
} // namespace

void LobbyFormModel::Show(const std::string& FormUID, bool bOwned) {
    // Stored before SetOwnedLook runs, as that reads it to keep an empty form invisible.
    shown_ = FormUID;
    if (Body) {
        Body->sprite = FormUID.empty() ? std::string() : "art/forms/" + FormUID + ".svg";
    }
    SetOwnedLook(bOwned);
}

void LobbyFormModel::SetOwnedLook(bool bOwned) {
    if (Body) {
        Body->color = shown_.empty() ? engine::Color::Clear()
                      : bOwned       ? engine::Color::White()
                                     : engine::Color::Black();
    }
}

void LobbyFormModel::LateUpdate() {
    if (!Body) {
        return;
    }
    const float Yaw = transform().LocalEulerAngles().y * 3.14159265f / 180.f;
    const float Facing = std::cos(Yaw);
    // The sprite's size changes and not the transform's scale, so a scale punch on this object is
    // not overwritten. At height 5.4, a yaw of 60 degrees gives a width of 2.7, and 90 degrees
    // stops at 0.81.
    Body->size = {Height * std::max(kThinnestTurn, std::fabs(Facing)), Height};
    Body->flipX = Facing < 0;
}

LobbyFormModel* LobbyFormModel::Build(engine::GameObject& Holder) {
    auto* Model = Holder.AddComponent<LobbyFormModel>();
    engine::GameObject* FloorObject = engine::GameObject::Create("StageFloor", &Holder);
    // Taken from Height once, at build time; the body follows Height every frame.
    FloorObject->transform().SetLocalPosition({0, -kModel.FloorDrop * Model->Height, 0});
    auto* Floor = FloorObject->AddComponent<engine::SpriteRenderer>();
    Floor->sprite = kModel.FloorArt;
    Floor->size = kModel.FloorSize * Model->Height;
    Floor->sortingLayer = engine::SortingLayer::Ground;
    Floor->sortingOrder = kModel.FloorOrder;
    Model->Floor = engine::MakeRef(Floor);

    engine::GameObject* BodyObject = engine::GameObject::Create("FormBody", &Holder);
    auto* Body = BodyObject->AddComponent<engine::SpriteRenderer>();
    Body->size = {Model->Height, Model->Height};
    Body->sortingLayer = engine::SortingLayer::Pawns;
    // Invisible until the first Show sets art and colour.
    Body->color = engine::Color::Clear();
    Model->Body = engine::MakeRef(Body);
    return Model;
}

} // namespace Orb
