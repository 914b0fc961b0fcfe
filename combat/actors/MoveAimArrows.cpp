/*
 * Colours the ground ring once in BeginPlay and afterwards shows the arrow only while the pawn has
 * a movement direction.
 */
#include "combat/actors/MoveAimArrows.h"

#include "combat/actors/CombatMovement2D.h"
#include "engine/object/GameObject.h"
#include "engine/render/ShapeRenderer.h"

namespace Orb {

void MoveAimArrows::BeginPlay(bool bAIControlled) {
    gameObject().SetActive(!bAIControlled);
    if (!MRenderer || ShadowColors.size() < 4) {
        return;
    }
    // Colours come in pairs: a bot reads entries 2 and 3, a player 0 and 1, hence the minimum of
    // four.
    const size_t First = bAIControlled ? 2 : 0;
    engine::Material& Mat = MRenderer->InstanceMaterial();
    Mat.SetColor("_CenterColor", ShadowColors[First]);
    Mat.SetColor("_BorderColor", ShadowColors[First + 1]);
}

void MoveAimArrows::Update() {
    if (MoveArrow && Move2D) {
        const bool bShow = Move2D->CurrentMoveDir.SqrLength() >= 1e-10f;
        if (MoveArrow->ActiveSelf() != bShow) {
            MoveArrow->SetActive(bShow);
        }
    }
}

} // namespace Orb
