#pragma once
// The form standing on the lobby's stage, in the world the lobby camera looks at: its picture on a
// round stand. Dragging turns this object about its up axis; the picture is flat, so a turn shows as
// a narrower picture, mirrored once it faces away. The menu and the form inventory show the same one.

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>

namespace engine {
class GameObject;
class SpriteRenderer;
} // namespace engine

namespace Orb {

class LobbyFormModel : public engine::Component {
public:
    // A turned form shows as narrower, never thinner than this share of its width.
    static constexpr float kThinnestTurn = 0.15f;

    engine::Ref<engine::SpriteRenderer> Body;
    engine::Ref<engine::SpriteRenderer> Floor;
    // World units of the picture's side (the lobby camera frames it by this).
    float Height = 5.4f;

    // The form's picture, in colour when owned and as a black silhouette when not.
    void Show(const std::string& FormUID, bool bOwned);
    void SetOwnedLook(bool bOwned);
    const std::string& ShownForm() const { return shown_; }

    static LobbyFormModel* Build(engine::GameObject& Holder);

protected:
    void LateUpdate() override;

private:
    std::string shown_;
};

} // namespace Orb
