#pragma once
// The stage of the form inventory: the active branch's chain as pictures (the first big, the next two
// beside it), each in full colour when owned and as a black silhouette when not, with a lock over a
// later form the user does not own yet. In the inventory only the first picture shows, the tapped
// form; dragging across it turns it, and it pops when its form is upgraded. In the lobby the
// first picture is the stage's form in the world, seen through the stage's box.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "meta/EvoGridController.h"
#include "meta/FEvoForm.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
class Image;
} // namespace engine

namespace Orb {
class LobbyFormModel;
}

namespace EVO {

class LobbyCurrentEvoForms : public engine::Component, public IEvoFormsStage {
public:
    static constexpr const char* FallbackUnit = "WOLF_1";

    engine::Event<const FEvoForm&> EventOnUnitSwitch;
    // One picture per shown link of the chain; the first is the big one.
    std::vector<engine::Ref<engine::Image>> Forms;
    // LockedViews[i] covers Forms[i + 1].
    std::vector<engine::Ref<engine::GameObject>> LockedViews;
    std::vector<FEvoForm> Data;
    engine::Vec3 PunchVFX{0.2f, 0.2f, 0};
    float PunchDuration = 0.4f;
    std::function<EvoWorld()> WorldSource;
    // In the lobby the world's form stands in for the first picture (which then stays clear).
    engine::Ref<Orb::LobbyFormModel> Model;

    engine::Event<const FEvoForm&>& UnitSwitchEvent() override { return EventOnUnitSwitch; }
    void RefreshBranch(int BranchIndex) override;
    void ToggleOtherForms(bool bEnable) override;
    void InventorySwitchHeroVisual(const FEvoForm& Form) override;
    void RefreshLockedUI();
    // The first form in colour (owned) or as a silhouette.
    void SetOwnedLook(bool bOwned);

    // The picture of a form (its art by UID; the user's unit for an empty one).
    static std::string FormSprite(const std::string& UID);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    EvoWorld World() const;
    void ShowForm(size_t Visual, const FEvoForm& Form);
    void OnUnitUpgrade(const Lumo::Item& Item);

    engine::Connection upgrade_;
};

} // namespace EVO
