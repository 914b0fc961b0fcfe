/*
 * Casts a skill on a click or a key press and shows its cooldown. Create builds the slot hidden;
 * Init gives it a skill and a callback, shows it and loads the icon. OnClick calls back and starts
 * the cooldown, Update counts it down, and SetReadyLook restores the button at the end.
 * CooldownRemained and the button's interactable flag carry the state between them.
 */
#include "ui/UIActiveSkillButton.h"

#include "engine/Engine.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/UISkillButton.h"

#include <cmath>

namespace Orb {

UIActiveSkillButton* UIActiveSkillButton::Create(engine::GameObject* Parent, engine::Vec2 Anchor, float Size,
                                                 int InputSlot) {
    // InputSlot counts from 0 and the object name from 1: slot 0 is named ActiveSkill1.
    engine::GameObject* Slot = engine::CreateUiObject("ActiveSkill" + std::to_string(InputSlot + 1), Parent);
    Slot->GetComponent<engine::RectTransform>()->Place(Anchor, {Size, Size});
    auto* Button = Slot->AddComponent<UIActiveSkillButton>();
    Button->InputSlot = InputSlot;

    // A round dark well, the cooldown fill over it, the icon, the seconds left.
    engine::Image* Well = engine::CreateImage("Well", Slot, {0.06f, 0.05f, 0.1f, 0.8f});
    Well->sprite = "art/hud/fire_button.svg";
    engine::Image* Fill = engine::CreateImage("Fill", Slot, Button->ActiveIconColor);
    Fill->sprite = "art/hud/fire_button.svg";
    Fill->raycastTarget = false;
    Button->BG = engine::MakeRef(Fill);
    engine::Image* Icon = engine::CreateImage("Icon", Slot);
    // Inset by 16% on each side, so the icon gets 68% of the width: at size 100 it is 68 wide.
    Icon->rectTransform()->Stretch(Size * 0.16f, Size * 0.16f, Size * 0.16f, Size * 0.16f);
    Icon->preserveAspect = true;
    Icon->raycastTarget = false;
    Button->SkillIcon = engine::MakeRef(Icon);
    engine::Text* Timer = engine::CreateText("Timer", Slot, "", Size * 0.42f);
    Timer->bold = true;
    Timer->gameObject().SetActive(false);
    Button->TimerText = engine::MakeRef(Timer);
    // The well catches the pointer for the button.
    auto* Btn = Slot->AddComponent<engine::Button>();
    Button->Btn = engine::MakeRef(Btn);
    Button->ClickConnection = Btn->onClick.Add([Button] { Button->OnClick(); });
    Slot->SetActive(false);
    return Button;
}

void UIActiveSkillButton::Init(const FSkill& Skill, std::function<void(const std::string&)> OnClickCallback) {
    SkillData = Skill;
    Callback = std::move(OnClickCallback);
    bInitialized = true;
    const std::string Address = UISkillButton::IconAddress(Skill.Sprite);
    // The load may finish after the button is gone, so the handler holds a Ref and checks it
    // before touching any widget.
    engine::Ref<UIActiveSkillButton> Self = SelfRef<UIActiveSkillButton>();
    auto Loaded = [Self, Address](const engine::SpriteAsset* Sprite) {
        UIActiveSkillButton* B = Self.Get();
        if (!B) {
            return;
        }
        if (!Sprite) {
            engine::Log::Error("Unable to load Sprite for Skill! " + Address);
            return;
        }
        if (B->SkillIcon) {
            B->SkillIcon->sprite = Sprite->address;
            B->SkillIcon->color = engine::Color::White();
        }
        if (B->BG && B->enabled()) {
            B->BG->color = B->ActiveIconColor;
        }
    };
    // Shown before the load, so the button can be used while its icon is still on the way or if it
    // fails.
    gameObject().SetActive(true);
    auto* Loader = engine().GetSystem<engine::AssetLoader>();
    if (!Loader) {
        if (SkillIcon) {
            SkillIcon->sprite = Address;
        }
        return;
    }
    Loader->LoadAsync<engine::SpriteAsset>(Address, *this, [Loaded](const auto& Handle) {
        Loaded(Handle.Succeeded() ? Handle.Result() : nullptr);
    });
}

// Both the pointer and the key path end here. The key path does not look at the button's
// interactable flag, so the cooldown has to be checked in this method.
void UIActiveSkillButton::OnClick() {
    if (!Callback || SkillData.UID.empty() || !enabled() || IsCoolingDown()) {
        return;
    }
    Callback(SkillData.UID);
    BaseCooldown = CooldownRemained = SkillData.Cooldown;
    // A skill without a cooldown stops here and keeps its ready look, so it can be cast again at
    // once.
    if (CooldownRemained <= 0) {
        return;
    }
    if (Btn) {
        Btn->interactable = false;
    }
    if (BG) {
        BG->color = InactiveIconColor;
        BG->SetFillAmount(0);
    }
    if (SkillIcon) {
        SkillIcon->tint = InactiveIconTint;
    }
    if (TimerText) {
        TimerText->text = std::to_string(engine::math::RoundToEven(CooldownRemained));
        TimerText->gameObject().SetActive(true);
    }
}

// Keys are read before the countdown, so a cooldown started by a key already loses this frame's
// time.
void UIActiveSkillButton::Update() {
    if (bInitialized && !bKeysTaken && InputSlot >= 0 && engine().input().SkillPressed(InputSlot)) {
        OnClick();
    }
    if (CooldownRemained > 0) {
        CooldownRemained -= engine().time().deltaTime;
        const float Left = std::max(CooldownRemained, 0.f);
        if (BG) {
            // The fill grows as the cooldown runs out: with 6 of 8 seconds left it is 1 - 6 / 8 =
            // 0.25.
            BG->SetFillAmount(BaseCooldown > 0 ? 1.f - Left / BaseCooldown : 1.f);
        }
        if (TimerText) {
            // Round to nearest, ties to even, as every shown number.
            TimerText->text = std::to_string(engine::math::RoundToEven(Left));
        }
        // Returns even in the frame that reaches zero, so the ready look comes with the next
        // Update.
        return;
    }
    // A button that is not interactable marks a cooldown just ended. SetReadyLook turns it back
    // on, so this does not repeat each frame.
    if (Btn && !Btn->interactable) {
        SetReadyLook();
    }
}

// Undoes each change OnClick made for the cooldown; a new visual set there needs its reset here.
void UIActiveSkillButton::SetReadyLook() {
    if (BG) {
        BG->SetFillAmount(1);
        BG->color = ActiveIconColor;
    }
    if (Btn) {
        Btn->interactable = true;
    }
    if (SkillIcon) {
        SkillIcon->tint = engine::Color::White();
    }
    if (TimerText) {
        TimerText->gameObject().SetActive(false);
    }
}

// Ends any running cooldown and leaves a full fill with a darkened icon and no timer. OnClick
// refuses while the component is disabled, so the callback is not reached.
void UIActiveSkillButton::Disable() {
    SetEnabled(false);
    if (Btn) {
        Btn->interactable = false;
        Btn->SetEnabled(false);
    }
    if (BG) {
        BG->color = ActiveIconColor;
        BG->SetFillAmount(1);
    }
    if (SkillIcon) {
        SkillIcon->tint = InactiveIconTint;
    }
    if (TimerText) {
        TimerText->gameObject().SetActive(false);
    }
    CooldownRemained = 0;
}

} // namespace Orb
