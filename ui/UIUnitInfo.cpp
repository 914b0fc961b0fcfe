/*
 * Fills the lobby panel for one form: a title with the level, two stat numbers and a row of skill
 * icons. Build creates the widgets, and BeginPlay must follow it, because it passes the lobby to
 * the slots Build made and hooks up two events. Both events end in OnUnitSwitch, either directly
 * or through Refresh, which finds the form again by the UID kept in CurrentSelectedForm.
 * OnUnitSwitch hands the skills to the slots, and a slot loads its icon asynchronously before
 * showing it.
 */
#include "ui/UIUnitInfo.h"

#include "core/game/LobbyGameMode.h"
#include "core/game/OrbGameInstance.h"
#include "engine/assets/AssetLoader.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "items/Inventory.h"
#include "items/User.h"
#include "meta/Evolution.h"
#include "meta/FEvoForm.h"
#include "services/Locale.h"
#include "ui/ButtonAnimation.h"
#include "ui/UILobby.h"
#include "ui/UiText.h"

namespace Orb {

namespace {

struct UnitInfoLayout {
    float NameHeight;
    float NameFont;
    float StatHeight;
    float StatFont;
    float StatIcon;
    float StatWidth;
    float SkillSize;
    float SkillGap;
    engine::Color SkillPlate;
};
constexpr UnitInfoLayout kInfo{70, 52, 64, 44, 60, 230, 112, 24, {0.16f, 0.2f, 0.36f, 0.9f}};

constexpr std::string_view SkillSpritePrefix = "T_SKILL_";

} // namespace

// Only a leading prefix is cut, so a plain "DAMAGE_UP" is used whole and gives
// "art/skills/DAMAGE_UP.svg". An empty name, or the bare prefix, gives an empty address, which
// Show takes as a slot without an icon.
std::string UIUnitSkill::IconAddress(const std::string& Sprite) {
    std::string Name = Sprite;
    if (Name.rfind(SkillSpritePrefix, 0) == 0) {
        Name = Name.substr(SkillSpritePrefix.size());
    }
    return Name.empty() ? std::string() : "art/skills/" + Name + ".svg";
}

// The earlier load is released first, since pending_ has room for a single handle. The UID changes
// at once, while the picture waits for the load to succeed. Without an address or a loader the
// slot is hidden.
void UIUnitSkill::Show(const std::string& SkillUID, const std::string& Sprite) {
    ReleasePending();
    CurrentSkillUID = SkillUID;
    const std::string Address = IconAddress(Sprite);
    auto* Loader = engine().GetSystem<engine::AssetLoader>();
    if (Address.empty() || !Loader) {
        gameObject().SetActive(false);
        return;
    }
    // The load may finish after the slot is destroyed, so the callback captures a Ref and tests it
    // instead of trusting this.
    auto Self = SelfRef<UIUnitSkill>();
    pending_ = Loader->LoadAsync<engine::SpriteAsset>(
        Address, *this, [Self, Address](const engine::AssetHandle<engine::SpriteAsset>& H) {
            if (!Self) {
                return;
            }
            // Cleared before any SetActive(false) below, so that OnDisable finds no handle and
            // does not release the load from inside its own callback.
            Self->pending_ = {};
            if (!H.Succeeded()) {
                Self->gameObject().SetActive(false);
                return;
            }
            // The image takes the address, not the loaded asset; the handle only tells whether the
            // load succeeded.
            if (Self->MyImage) {
                Self->MyImage->sprite = Address;
            }
            Self->gameObject().SetActive(true);
        });
}

void UIUnitSkill::ReleasePending() {
    if (pending_.State()) {
        if (auto* Loader = engine().GetSystem<engine::AssetLoader>()) {
            Loader->Release(pending_);
        }
        pending_ = {};
    }
}

// A hidden slot has no use for its icon, so a load still on its way is given up here.
void UIUnitSkill::OnDisable() {
    ReleasePending();
}

// Does nothing until BeginPlay has set Lobby and Show has named a skill.
void UIUnitSkill::OnClick() {
    if (Lobby && !CurrentSkillUID.empty()) {
        Lobby->ShowEffectPanel(CurrentSkillUID);
    }
}

void UIUnitInfo::BeginPlay(UILobby* Lobby) {
    lobby_ = engine::MakeRef(Lobby);
    for (auto& Slot : UISkills) {
        if (Slot) {
            Slot->Lobby = lobby_;
        }
    }
    // Without a lobby game mode the panel has no switch events to follow, but the Refresh below
    // still draws it.
    if (LobbyGameMode::Exist()) {
        unitSwitch_ = LobbyGameMode::I()->EventOnUnitSwitch.Add(
            [this](const EVO::FEvoForm& Form) { OnUnitSwitch(Form); });
    }
    if (User* U = OrbGameInstance::GetUser(); U && U->Inv) {
        // The changed item is ignored: a change to any form redraws the selected one from current
        // data.
        formChanged_ = U->Inv->EventOnEvoFormChange.Add([this](const Lumo::Item&, int, bool) { Refresh(); });
    }
    Refresh();
}

// The last drawn form wins, then the user's current form. When neither is found, the panel keeps
// what it shows.
void UIUnitInfo::Refresh() {
    const EVO::EvoWorld W = EVO::EvoWorld::Current();
    const EVO::FEvoForm* Form = nullptr;
    if (!CurrentSelectedForm.empty() && W.Forms) {
        Form = W.Forms->Get(CurrentSelectedForm);
    }
    if (!Form) {
        Form = EVO::Evolution::GetCurrentEvoForm(W);
    }
    if (Form) {
        OnUnitSwitch(*Form);
    }
}

void UIUnitInfo::OnUnitSwitch(const EVO::FEvoForm& Form) {
    // Remembered so that a later Refresh, after an inventory change for instance, stays on this
    // form.
    CurrentSelectedForm = Form.UID();
    const EVO::EvoWorld W = EVO::EvoWorld::Current();
    const Lumo::Item* Owned = EVO::Evolution::GetUserForm(W, Form.UID());
    if (FormName) {
        // An owned form's level is the item's MaxAmount: 3 gives "LEVEL 3" with the fallback text.
        // A missing item or a MaxAmount of 0 reads as not owned.
        const std::string Level =
            Owned && Owned->MaxAmount > 0
                ? Lumo::LocalizedOr("SID_LEVEL", "LEVEL") + " " + std::to_string(Owned->MaxAmount)
                : Lumo::LocalizedOr("SID_NOT_OWNED", "NOT OWNED");
        FormName->text = Lumo::LocalizedOr("SID_" + Form.UID(), Form.UID()) + "  " + Level;
    }
    if (HealthLabel) {
        HealthLabel->text = std::to_string(EVO::Evolution::GetHealth(W, &Form));
    }
    if (DamageLabel) {
        DamageLabel->text = std::to_string(EVO::Evolution::GetDamage(W, &Form));
    }
    // Runs over the slots, not the skills: with three slots and two skills the third slot is
    // hidden, and a fourth skill would not be shown.
    for (size_t I = 0; I < UISkills.size(); ++I) {
        UIUnitSkill* Slot = UISkills[I].Get();
        if (!Slot) {
            continue;
        }
        if (I < Form.Skills.size()) {
            Slot->Show(Form.Skills[I].UID, Form.Skills[I].Sprite);
        } else {
            Slot->gameObject().SetActive(false);
        }
    }
}

UIUnitInfo* UIUnitInfo::Build(engine::GameObject* Parent, engine::Vec2 Size) {
    using namespace engine;
    GameObject* Root = CreateUiObject("UIUnitInfo", Parent);
    Root->GetComponent<RectTransform>()->sizeDelta = Size;
    auto* Info = Root->AddComponent<UIUnitInfo>();

    Text* Name = CreateText("FormName", Root, "", kInfo.NameFont);
    Name->bold = true;
    Name->wrap = false;
    Name->gameObject().GetComponent<RectTransform>()->Place({0.5f, 1}, {Size.x, kInfo.NameHeight});
    Info->FormName = MakeRef(Name);

    // Health and damage side by side under the name.
    int Index = 0;
    for (const char* Icon : {"art/lobby/Health.svg", "art/lobby/Damage.svg"}) {
        GameObject* Stat = CreateUiObject(Index == 0 ? "Health" : "Damage", Root);
        // The two stats stand evenly about the centre: (0 - 0.5) * (230 + 20) = -125 for health
        // and +125 for damage, which leaves 20 between them.
        const float X = (static_cast<float>(Index) - 0.5f) * (kInfo.StatWidth + 20);
        Stat->GetComponent<RectTransform>()->Place({0.5f, 1}, {kInfo.StatWidth, kInfo.StatHeight},
                                                   {X, -kInfo.NameHeight - kInfo.StatHeight * 0.5f - 6});
        Image* Pic = CreateImage("Icon", Stat);
        Pic->sprite = Icon;
        Pic->preserveAspect = true;
        Pic->raycastTarget = false;
        Pic->gameObject().GetComponent<RectTransform>()->Place({0, 0.5f}, {kInfo.StatIcon, kInfo.StatIcon},
                                                               {kInfo.StatIcon * 0.5f, 0});
        Text* Value = CreateText("Value", Stat, "0", kInfo.StatFont);
        Value->bold = true;
        Value->wrap = false;
        Value->alignment = TextAnchor::MiddleLeft;
        // The inset of 72 is the icon's 60 plus a gap of 12, which keeps the number clear of the
        // icon.
        Value->gameObject().GetComponent<RectTransform>()->Stretch(kInfo.StatIcon + 12, 0, 0, 0);
        (Index == 0 ? Info->HealthLabel : Info->DamageLabel) = MakeRef(Value);
        ++Index;
    }

    // The skills in a row under the stats, hidden until a form names them.
    const auto Count = static_cast<float>(MaxSkills);
    for (size_t I = 0; I < MaxSkills; ++I) {
        // Centres the row for any MaxSkills. With three slots the step is 112 + 24 = 136, so X is
        // -136, 0 and 136.
        const float X = (static_cast<float>(I) - (Count - 1) * 0.5f) * (kInfo.SkillSize + kInfo.SkillGap);
        Button* B = CreateButton("Skill" + std::to_string(I), Root, "", {0.5f, 0},
                                 {kInfo.SkillSize, kInfo.SkillSize});
        B->gameObject().GetComponent<RectTransform>()->anchoredPosition = {X, kInfo.SkillSize * 0.5f};
        B->gameObject().GetComponent<Image>()->color = kInfo.SkillPlate;
        B->gameObject().GetComponent<Image>()->sprite = "art/lobby/Slot.svg";
        B->gameObject().AddComponent<Lumo::ButtonAnimation>();
        // The slot shows an icon, so the button's text child is removed.
        if (GameObject* Label = B->gameObject().transform().Find("Label")) {
            GameObject::Destroy(Label);
        }
        Image* Icon = CreateImage("Icon", &B->gameObject());
        Icon->preserveAspect = true;
        Icon->raycastTarget = false;
        Icon->gameObject().GetComponent<RectTransform>()->Stretch(12, 12, 12, 12);
        auto* Slot = B->gameObject().AddComponent<UIUnitSkill>();
        Slot->MyButton = MakeRef(B);
        Slot->MyImage = MakeRef(Icon);
        auto SlotRef = MakeRef(Slot);
        // The connection is stored in the slot, and the handler goes through a Ref, so a click
        // after the slot is gone does nothing.
        Slot->click_ = B->onClick.Add([SlotRef] {
            if (SlotRef) {
                SlotRef->OnClick();
            }
        });
        B->gameObject().SetActive(false);
        // The push order matters: OnUnitSwitch pairs UISkills[I] with Form.Skills[I], so the
        // leftmost slot gets the first skill.
        Info->UISkills.push_back(SlotRef);
    }
    return Info;
}

} // namespace Orb
