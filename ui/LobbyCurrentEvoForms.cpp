/*
 * Shows one branch's chain of forms across the row of pictures and keeps Data as the list of forms
 * on show. RefreshBranch refills the whole row from the branch's base form, while
 * InventorySwitchHeroVisual changes just the first entry and hides the rest; both announce the
 * first form through EventOnUnitSwitch. When Model is set, it stands in for picture 0, so the
 * owned look, the upgrade punch and the turning all go to the model.
 */
#include "ui/LobbyCurrentEvoForms.h"

#include "core/game/LobbyGameMode.h"
#include "core/game/OrbGameInstance.h"
#include "engine/object/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "items/ItemTypes.h"
#include "items/User.h"
#include "meta/Evolution.h"
#include "ui/LobbyFormModel.h"
#include "ui/UiFade.h"

#include <algorithm>
#include <cmath>

namespace EVO {

namespace {
// A turned form shows as narrower, never thinner than this share of its width.
constexpr float kThinnestTurn = 0.15f;
} // namespace

EvoWorld LobbyCurrentEvoForms::World() const {
    return WorldSource ? WorldSource() : EvoWorld::Current();
}

// An empty UID falls back to the user's active unit, then to FallbackUnit: with no user the result
// is "art/forms/WOLF_1.svg".
std::string LobbyCurrentEvoForms::FormSprite(const std::string& UID) {
    std::string Shown = UID;
    if (Shown.empty()) {
        const Orb::User* U = Orb::OrbGameInstance::GetUser();
        Shown = U ? U->GetCurrentActiveUnit() : std::string();
        if (Shown.empty()) {
            Shown = FallbackUnit;
        }
    }
    return "art/forms/" + Shown + ".svg";
}

void LobbyCurrentEvoForms::Start() {
    if (Orb::LobbyGameMode::Exist()) {
        upgrade_ = Orb::LobbyGameMode::I()->EventOnUnitUpgrade.Add(
            [this](const Lumo::Item& Item) { OnUnitUpgrade(Item); });
    }
}

void LobbyCurrentEvoForms::ShowForm(size_t Visual, const FEvoForm& Form) {
    // Out-of-range indexes and unset pictures are skipped here, so callers need not check them.
    if (Visual >= Forms.size() || !Forms[Visual]) {
        return;
    }
    const bool bOwned = Evolution::UserHasForm(World(), Form.UID());
    engine::Image& Picture = *Forms[Visual];
    if (Visual == 0 && Model) {
        Model->Show(Form.UID(), bOwned);
        // Emptied and made clear, or the form would be drawn twice, once here and once by the
        // model.
        Picture.sprite.clear();
        Picture.color = engine::Color::Clear();
        return;
    }
    Picture.sprite = FormSprite(Form.UID());
    Picture.color = bOwned ? engine::Color::White() : engine::Color::Black();
}

void LobbyCurrentEvoForms::SetOwnedLook(bool bOwned) {
    if (Model) {
        Model->SetOwnedLook(bOwned);
    } else if (!Forms.empty() && Forms[0]) {
        Forms[0]->color = bOwned ? engine::Color::White() : engine::Color::Black();
    }
}

void LobbyCurrentEvoForms::RefreshBranch(int BranchIndex) {
    if (Forms.empty()) {
        return;
    }
    // Brings back the side pictures that InventorySwitchHeroVisual may have hidden.
    ToggleOtherForms(true);
    const EvoWorld W = World();
    Data.clear();
    const FEvoForm* Form = Evolution::GetBaseFormForBranch(W, BranchIndex);
    // Ends at the shorter of the row and the chain: three pictures and a chain of two forms leave
    // two entries in Data.
    for (size_t i = 0; i < Forms.size() && Form; ++i) {
        Data.push_back(*Form);
        ShowForm(i, *Form);
        Form = Evolution::GetNextForm(W, Form);
    }
    RefreshLockedUI();
    if (!Data.empty()) {
        EventOnUnitSwitch.Invoke(Data.front());
    }
}

void LobbyCurrentEvoForms::RefreshLockedUI() {
    const EvoWorld W = World();
    for (size_t i = 0; i < LockedViews.size(); ++i) {
        if (LockedViews[i]) {
            // The bound on Data comes first because a short chain has no form behind the later
            // locks: with two entries, lock 0 checks Data[1] and lock 1 is hidden.
            LockedViews[i]->SetActive(i + 1 < Data.size() && !Evolution::UserHasForm(W, Data[i + 1].UID()));
        }
    }
}

void LobbyCurrentEvoForms::ToggleOtherForms(bool bEnable) {
    for (size_t i = 1; i < Forms.size(); ++i) {
        if (Forms[i] && Forms[i]->gameObject().transform().Parent()) {
            // The parent is switched, so whatever shares it with the picture goes too.
            Forms[i]->gameObject().transform().Parent()->SetActive(bEnable);
        }
    }
}

void LobbyCurrentEvoForms::InventorySwitchHeroVisual(const FEvoForm& Form) {
    ToggleOtherForms(false);
    ShowForm(0, Form);
    if (Data.empty()) {
        Data.push_back(Form);
    } else {
        Data.front() = Form;
    }
    EventOnUnitSwitch.Invoke(Form);
}

void LobbyCurrentEvoForms::OnUnitUpgrade(const Lumo::Item& Item) {
    if (Item.Type != Lumo::ItemType::EvoForm || (!Model && (Forms.empty() || !Forms[0]))) {
        return;
    }
    engine::Transform& T = Model ? Model->transform() : Forms[0]->gameObject().transform();
    if (Lumo::HasTweenRunner(engine())) {
        engine::tween::PunchScale(T, PunchVFX, PunchDuration, 1, 1.f);
    }
}

void LobbyCurrentEvoForms::LateUpdate() {
    if (Model || Forms.empty() || !Forms[0]) { // the world's form turns itself
        return;
    }
    // The pictures are flat: a turn about the up axis shows as a narrower picture.
    engine::Transform& T = Forms[0]->gameObject().transform();
    const float Yaw = T.LocalEulerAngles().y * 3.14159265f / 180.f;
    engine::Vec3 Scale = T.LocalScale();
    // The width is worked out afresh from the height, so repeated frames do not shrink it, and it
    // keeps its sign. With a height scale of 1, a yaw of 60 degrees gives 0.5, and 90 degrees
    // gives 0.15 instead of a vanished picture.
    Scale.x = std::copysign(std::max(kThinnestTurn, std::fabs(std::cos(Yaw))), Scale.x) * std::fabs(Scale.y);
    T.SetLocalScale(Scale);
}

} // namespace EVO
