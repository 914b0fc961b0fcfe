/*
 * Hands skills to a fixed set of slots in the order they arrive and passes their presses on as one
 * event. Create makes the slots first and the bar last, and Awake collects the slots from the
 * children. OnNewSkill fills the first slot not yet initialised, and the lookups search the filled
 * ones by UID.
 */
#include "ui/UIActiveSkills.h"

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "ui/UIActiveSkillButton.h"

namespace Orb {

namespace {
constexpr float kSlotSize = 150;
// Screen fractions: two beside the fire button, two more above them for a full set.
constexpr engine::Vec2 kSlotAnchors[] = {{0.60f, 0.09f}, {0.64f, 0.21f}, {0.70f, 0.32f}, {0.56f, 0.31f}};
} // namespace

UIActiveSkills* UIActiveSkills::Create(engine::GameObject* Parent) {
    engine::GameObject* Root = engine::CreateUiObject("ActiveSkills", Parent);
    Root->GetComponent<engine::RectTransform>()->Stretch();
    int Slot = 0;
    for (const engine::Vec2 Anchor : kSlotAnchors) {
        // The running number becomes the button's input slot, 0 to 3 in the order of the anchors.
        UIActiveSkillButton::Create(Root, Anchor, kSlotSize, Slot++);
    }
    // Added after the slots, because Awake gathers the children that are there when it runs.
    auto* Bar = Root->AddComponent<UIActiveSkills>();
    return Bar;
}

void UIActiveSkills::Awake() {
    Root = engine::MakeRef(&gameObject());
    Buttons.clear();
    for (engine::GameObject* Child : gameObject().transform().Children()) {
        if (auto* Button = Child->GetComponent<UIActiveSkillButton>()) {
            Buttons.push_back(engine::MakeRef(Button));
        }
    }
}

// A UID is not checked for duplicates: the same skill given twice takes two slots, and the lookups
// return the first.
engine::RectTransform* UIActiveSkills::OnNewSkill(const FSkill& NewSkillData) {
    for (const engine::Ref<UIActiveSkillButton>& Button : Buttons) {
        if (!Button || Button->bInitialized) {
            continue;
        }
        // ToggleActiveSkills may have switched off a slot that had no skill yet. Init shows the
        // slot without enabling it, and Disable is repeated to give it the off look.
        const bool bWasOff = !Button->enabled();
        Button->Init(NewSkillData, [this](const std::string& UID) { EventOnActiveSkillClick.Invoke(UID); });
        if (bWasOff) {
            Button->Disable();
        }
        return Button->gameObject().GetComponent<engine::RectTransform>();
    }
    return nullptr;
}

UIActiveSkillButton* UIActiveSkills::GetSkillButton(const std::string& SkillUID) const {
    for (const engine::Ref<UIActiveSkillButton>& Button : Buttons) {
        if (Button && Button->bInitialized && Button->SkillData.UID == SkillUID) {
            return Button.Get();
        }
    }
    return nullptr;
}

engine::RectTransform* UIActiveSkills::GetSkillTransform(const std::string& SkillUID) const {
    UIActiveSkillButton* Button = GetSkillButton(SkillUID);
    return Button ? Button->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

void UIActiveSkills::ToggleActiveSkills(bool /*bEnable*/) {
    for (const engine::Ref<UIActiveSkillButton>& Button : Buttons) {
        if (Button) {
            Button->Disable();
        }
    }
}

} // namespace Orb
