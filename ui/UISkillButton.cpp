/*
 * Builds one card of a skill choice and runs it from pop-in to exit. Create makes the object tree
 * once and leaves it inactive; Init stores a skill and a click callback and turns the card on;
 * Show starts the pop-in, which loads the strip's icons and spins it, and the landing writes the
 * title and description. Init has to come before Show, because icons and texts are read from
 * MyData. Tweens and delayed calls capture raw pointers to the card and its parts, so Show, Hide
 * and OnDestroy first cancel them through KillTweens.
 */
#include "ui/UISkillButton.h"

#include "core/Configs.h"
#include "engine/Engine.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "services/Locale.h"
#include "ui/UIRoulette.h"

#include <algorithm>
#include <cmath>

namespace Orb {

namespace {
constexpr engine::Vec2 kCardSize{300, 380};
constexpr float kCardGap = 40;
constexpr float kIconWindow = 180;
// Where a card starts its pop-in, below its place.
constexpr float kPopFrom = -260;
// Without a destination a chosen card rises this far.
constexpr float kFlyUp = 130;
constexpr const char* kIconFolder = "art/skills/";
constexpr const char* kSpritePrefix = "T_SKILL_";

engine::Image* Picture(const std::string& Name, engine::GameObject* Parent, engine::Vec2 Anchor,
                       engine::Vec2 Size, engine::Color Colour) {
    engine::Image* I = engine::CreateImage(Name, Parent, Colour);
    I->rectTransform()->Place(Anchor, Size);
    I->raycastTarget = false;
    return I;
}

// Starts an asynchronous load and fills Target when it ends. Target is held as a Ref and asked
// again in the callback, so an image destroyed in the meantime is skipped. There the colour turns
// white only on success: a cell made transparent beforehand stays invisible while loading and
// after a failed load.
void LoadIconInto(engine::Ref<engine::Image> Target, const std::string& Sprite, const engine::Object& Owner) {
    auto* Loader = engine::Engine::Current().GetSystem<engine::AssetLoader>();
    const std::string Address = UISkillButton::IconAddress(Sprite);
    if (!Loader) {
        if (Target) {
            Target->sprite = Address;
        }
        return;
    }
    Loader->LoadAsync<engine::SpriteAsset>(Address, Owner, [Target, Address](const auto& Handle) {
        if (!Handle.Succeeded() || !Handle.Result()) {
            engine::Log::Error("Unable to load Sprite for Skill! " + Address);
            return;
        }
        if (engine::Image* I = Target.Get()) {
            I->sprite = Handle.Result()->address;
            I->color = engine::Color::White();
        }
    });
}
// Long single words (some languages have them) shrink to fit the card rather than break.
float TitleFontSize(const std::string& Title) {
    constexpr float kTitleFont = 38;
    constexpr float kMinTitleFont = 22;
    constexpr size_t kFitsAtFullSize = 8;
    size_t Longest = 0;
    size_t Word = 0;
    // Bytes of the form 10xxxxxx are UTF-8 continuation bytes and are not counted, so a letter of
    // two or three bytes counts once. Only a space ends a word; a hyphen is part of it.
    for (const char C : Title) {
        if (C == ' ') {
            Word = 0;
        } else if ((static_cast<unsigned char>(C) & 0xC0) != 0x80) {
            Longest = std::max(Longest, ++Word);
        }
    }
    if (Longest <= kFitsAtFullSize) {
        return kTitleFont;
    }
    // The font shrinks in proportion to the longest word: 10 letters give 38 * 8 / 10 = 30.4,
    // while 14 would give 21.7 and are held at 22.
    return std::max(kMinTitleFont,
                    kTitleFont * static_cast<float>(kFitsAtFullSize) / static_cast<float>(Longest));
}
} // namespace

// ---- Gradient ----

UICardGradient* UICardGradient::Create(engine::GameObject* Parent) {
    engine::GameObject* Root = engine::CreateUiObject("Gradient", Parent);
    Root->GetComponent<engine::RectTransform>()->Stretch();
    auto* G = Root->AddComponent<UICardGradient>();
    for (int Row = 0; Row < kRows; ++Row) {
        for (int Col = 0; Col < kCols; ++Col) {
            engine::Image* Cell = engine::CreateImage("Cell", Root);
            Cell->raycastTarget = false;
            engine::RectTransform* R = Cell->rectTransform();
            // Anchors are fractions of the parent measured from its bottom, so rows are subtracted
            // from 1: row 0 spans 0.9 to 1 at the top, and column 1 spans 0.25 to 0.5. With a zero
            // sizeDelta the cell fills exactly that span.
            R->anchorMin = {static_cast<float>(Col) / kCols, 1.f - static_cast<float>(Row + 1) / kRows};
            R->anchorMax = {static_cast<float>(Col + 1) / kCols, 1.f - static_cast<float>(Row) / kRows};
            R->sizeDelta = {0, 0};
            R->anchoredPosition = {0, 0};
            G->Cells.push_back(engine::MakeRef(Cell));
        }
    }
    return G;
}

void UICardGradient::SetColors(const std::vector<engine::Color>& FourColors) {
    if (FourColors.size() < 4) {
        return;
    }
    Colors.assign(FourColors.begin(), FourColors.begin() + 4);
    for (int Row = 0; Row < kRows; ++Row) {
        // Colours are taken at cell centres: Down runs from 0.05 in row 0 to 0.95 in row 9, and
        // Across from 0.125 to 0.875, so even the corner cells hold a slight blend.
        const float Down = (static_cast<float>(Row) + 0.5f) / kRows;
        const engine::Color LeftC = Colors[0] + (Colors[2] - Colors[0]) * Down;
        const engine::Color RightC = Colors[1] + (Colors[3] - Colors[1]) * Down;
        for (int Col = 0; Col < kCols; ++Col) {
            const float Across = (static_cast<float>(Col) + 0.5f) / kCols;
            if (engine::Image* Cell = Cells[static_cast<size_t>(Row * kCols + Col)].Get()) {
                Cell->color = LeftC + (RightC - LeftC) * Across;
            }
        }
    }
}

// ---- Card ----

std::string UISkillButton::IconAddress(const std::string& Sprite) {
    std::string Name = Sprite;
    if (Name.rfind(kSpritePrefix, 0) == 0) {
        Name = Name.substr(std::char_traits<char>::length(kSpritePrefix));
    }
    return kIconFolder + Name + ".svg";
}

UISkillButton* UISkillButton::Create(engine::GameObject* Parent, int Index) {
    engine::GameObject* Slot = engine::CreateUiObject("SkillCard" + std::to_string(Index), Parent);
    // Index 1 is the centre card: indices 0, 1 and 2 land at X = -340, 0 and 340.
    const float X = (static_cast<float>(Index) - 1.f) * (kCardSize.x + kCardGap);
    Slot->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, kCardSize, {X, 0});
    // The hit area stays in place while the moving part pops and flies.
    engine::Image* Hit = engine::CreateImage("Hit", Slot, engine::Color::Clear());
    (void)Hit;
    auto* Card = Slot->AddComponent<UISkillButton>();

    engine::GameObject* Moving = engine::CreateUiObject("Card", Slot);
    auto* MovingRect = Moving->GetComponent<engine::RectTransform>();
    MovingRect->Place({0.5f, 0.5f}, kCardSize);
    Card->TweenedTransform = engine::MakeRef(MovingRect);
    Card->TweenCanvasGroup = engine::MakeRef(Moving->AddComponent<engine::CanvasGroup>());

    engine::Image* Frame = engine::CreateImage("Frame", Moving, {0.08f, 0.06f, 0.14f, 1});
    Frame->raycastTarget = false;
    Card->BGImage = engine::MakeRef(Frame);
    engine::GameObject* Inner = engine::CreateUiObject("Inner", Moving);
    Inner->GetComponent<engine::RectTransform>()->Stretch(8, 8, 8, 8);
    Card->GDNT = engine::MakeRef(UICardGradient::Create(Inner));

    // The icon window: a dark well clipping the roulette strip.
    engine::Image* Well = Picture("IconWell", Moving, {0.5f, 0.5f}, {kIconWindow + 16, kIconWindow + 16},
                                  {0.05f, 0.04f, 0.1f, 0.55f});
    Well->rectTransform()->anchoredPosition = {0, 72};
    engine::GameObject* Window = engine::CreateUiObject("IconWindow", &Well->gameObject());
    Window->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {kIconWindow, kIconWindow});
    Window->AddComponent<engine::RectMask2D>();
    engine::GameObject* Strip = engine::CreateUiObject("Strip", Window);
    auto* StripRect = Strip->GetComponent<engine::RectTransform>();
    // Cell k sits k cells below the strip's origin, so a scroll of k cells shows cell k.
    StripRect->Place({0.5f, 0.5f}, {kIconWindow, UIRoulette::ONE_SIZE}, {0, 0});
    for (int Cell = 0; Cell < kStripCells; ++Cell) {
        engine::Image* Icon = Picture("Cell" + std::to_string(Cell), Strip, {0.5f, 0.5f},
                                      {kIconWindow - 20, kIconWindow - 20}, engine::Color::Clear());
        Icon->preserveAspect = true;
        Icon->rectTransform()->anchoredPosition = {0, -UIRoulette::ONE_SIZE * static_cast<float>(Cell)};
        Card->StripIcons.push_back(engine::MakeRef(Icon));
    }
    auto* Roulette = Strip->AddComponent<UIRoulette>();
    Roulette->RT = engine::MakeRef(StripRect);
    Card->Roulette = engine::MakeRef(Roulette);
    // The result's icon is one of the strip's own cells, so it is also in StripIcons and LoadIcons
    // has to tell it apart. FinishIndex must stay below kStripCells, as the access is unchecked.
    Card->SkillIcon = Card->StripIcons[static_cast<size_t>(Roulette->FinishIndex)];

    engine::Text* Title = engine::CreateText("Title", Moving, "", 38);
    Title->rectTransform()->Place({0.5f, 0.5f}, {kCardSize.x - 24, 84}, {0, -68});
    Title->bold = true;
    Card->SkillTitle = engine::MakeRef(Title);
    engine::Text* Description = engine::CreateText("Description", Moving, "", 25);
    Description->rectTransform()->Place({0.5f, 0.5f}, {kCardSize.x - 32, 92}, {0, -144});
    Description->color = {1, 1, 1, 0.92f};
    Card->SkillDescription = engine::MakeRef(Description);
    // The key that picks the card (1, 2, 3; a controller's X, Y, B do the same).
    engine::Image* KeyBadge = engine::CreateImage("KeyBadge", Moving, {0.04f, 0.04f, 0.08f, 0.85f});
    KeyBadge->raycastTarget = false;
    KeyBadge->rectTransform()->Place({0, 1}, {56, 56}, {38, -38});
    engine::Text* Key = engine::CreateText("Key", &KeyBadge->gameObject(), std::to_string(Index + 1), 34);
    Key->bold = true;
    Key->color = engine::Color::White();
    Slot->SetActive(false);
    return Card;
}

void UISkillButton::Init(const FSkill& Skill, std::function<void(UISkillButton&)> OnClick) {
    MyData = Skill;
    Callback = std::move(OnClick);
    if (!GDNT) {
        engine::Log::Error("GDNT is null", gameObject().Name());
    } else {
        GDNT->SetColors(Configs::GetSkillsColorsByType(Skill.Type));
    }
    if (BGImage && BGSprites.size() >= 2) {
        BGImage->sprite = BGSprites[Skill.Type == FSkill::EType::D ? 0 : 1];
    }
    if (BGImage) {
        // Active skills get a gold frame, passive ones a dark one.
        BGImage->color = Skill.Type == FSkill::EType::D ? engine::Color{0.95f, 0.78f, 0.25f, 1}
                                                        : engine::Color{0.08f, 0.06f, 0.14f, 1};
    }
    gameObject().SetActive(true);
}

// Tweens are registered under different targets: delayed calls under this, the position under the
// RectTransform, the scale under its transform and the fade under the canvas group. Each has to be
// killed by its own target, or it would go on writing into a card that is hidden or shown again.
void UISkillButton::KillTweens() {
    engine::tween::Kill(this);
    if (TweenedTransform) {
        engine::tween::Kill(TweenedTransform.Get());
        engine::tween::Kill(TweenedTransform->transform());
    }
    if (TweenCanvasGroup) {
        engine::tween::Kill(TweenCanvasGroup.Get());
    }
}

void UISkillButton::ResetMovingPart() {
    if (!TweenedTransform) {
        return;
    }
    TweenedTransform->anchoredPosition = {0, 0};
    TweenedTransform->transform().SetLocalScale({1, 1, 1});
    TweenedTransform->transform().SetLocalEulerAngles({0, 0, 0});
    if (TweenCanvasGroup) {
        TweenCanvasGroup->alpha = 1;
    }
}

void UISkillButton::LoadIcons() {
    // The strip's other cells show random catalogue icons while it spins past them.
    std::vector<std::string> Sprites;
    if (const Configs* R = Configs::Exist() ? Configs::I() : nullptr; R && R->AllSkills) {
        for (const FSkill& S : R->AllSkills->Skills) {
            if (S.UID != MyData.UID && !S.Sprite.empty()) {
                Sprites.push_back(S.Sprite);
            }
        }
    }
    for (size_t Cell = 0; Cell < StripIcons.size(); ++Cell) {
        engine::Ref<engine::Image> Icon = StripIcons[Cell];
        if (!Icon) {
            continue;
        }
        // Cleared first, so an icon from an earlier offer does not show while the new one loads.
        // With no other sprites to pick from, the remaining cells stay transparent.
        Icon->color = engine::Color::Clear();
        if (Icon.Get() == SkillIcon.Get()) {
            LoadIconInto(Icon, MyData.Sprite, *this);
        } else if (!Sprites.empty()) {
            const std::string& Other =
                Sprites[static_cast<size_t>(LookRandom.Range(0, static_cast<int>(Sprites.size())))];
            LoadIconInto(Icon, Other, *this);
        }
    }
}

// Restarts the card from whatever state it is in. The order matters: a fade left from the last
// pick would otherwise go on and end in its own ResetMovingPart, moving the card during the new
// pop-in. The texts are emptied so that the result stays hidden until the strip lands.
void UISkillButton::Show(int Index) {
    KillTweens();
    ResetMovingPart();
    bShaking = false;
    bLanded = false;
    if (SkillTitle) {
        SkillTitle->text.clear();
    }
    if (SkillDescription) {
        SkillDescription->text.clear();
    }
    if (!TweenedTransform) {
        return;
    }
    const float Delay = 0.2f * static_cast<float>(Index);
    // Placed below at once, so the card waits there through its delay: 0, 0.2 and 0.4 s for
    // indices 0 to 2.
    TweenedTransform->anchoredPosition.y = kPopFrom;
    engine::RectTransform* Moving = TweenedTransform.Get();
    engine::tween::To([Moving] { return Moving->anchoredPosition.y; },
                      [Moving](const float& Y) { Moving->anchoredPosition.y = Y; }, 0.f, 0.3f,
                      TweenedTransform)
        .SetDelay(Delay)
        .SetEase(engine::Ease::OutBack)
        .OnStart([this] {
            LoadIcons();
            if (Roulette) {
                Roulette->Spin([this] { OnRouletteLanded(); });
            } else {
                OnRouletteLanded();
            }
        });
    // The wobble may start before the strip has landed: for index 2 it begins between 0.4 and 1.9
    // s. The call is tied to this, so KillTweens cancels it.
    engine::tween::DelayedCall(
        Delay + LookRandom.Range(0.f, 1.5f), [this] { bShaking = true; }, this);
}

// Reached when the spin ends, or straight from the pop-in when there is no roulette. The font size
// is worked out after the translation is set, because it depends on the word lengths of that
// language.
void UISkillButton::OnRouletteLanded() {
    bLanded = true;
    if (SkillTitle) {
        SkillTitle->text = Lumo::Locale::GetText("SID_SKILL_" + MyData.UID);
        SkillTitle->fontSize = TitleFontSize(SkillTitle->text);
    }
    if (SkillDescription) {
        SkillDescription->text = Lumo::Locale::GetText("SID_SKILL_DESC_" + MyData.UID);
    }
}

void UISkillButton::Hide() {
    KillTweens();
    if (Roulette) {
        Roulette->Stop();
    }
    bShaking = false;
    gameObject().SetActive(false);
}

// Clearing the flag alone would leave the card tilted at its last angle, so the angle is reset
// too.
void UISkillButton::StopShake() {
    bShaking = false;
    if (TweenedTransform) {
        TweenedTransform->transform().SetLocalEulerAngles({0, 0, 0});
    }
}

// Runs three tweens at once: the flight, a shrink to nothing over DTime, and a fade that with the
// default DTime starts at 0.25 s and lasts 1 s. The card does not deactivate itself.
void UISkillButton::OnSelected(std::optional<engine::Vec2> Destination) {
    StopShake();
    if (!TweenedTransform) {
        return;
    }
    engine::RectTransform* Moving = TweenedTransform.Get();
    engine::Vec2 Target{0, kFlyUp};
    if (Destination) {
        // Screen pixels to this card's reference pixels.
        const auto Screen = engine::ScreenRectOf(&gameObject());
        const engine::Vec2 Size = Moving->RectSize();
        if (Screen && Screen->width > 0 && Screen->height > 0) {
            // A card 300 units wide that covers 150 pixels gives 2 units per pixel, so a
            // destination 100 pixels to the right and 50 down becomes {200, -100}. The sign of y
            // flips because screen y grows downwards and anchoredPosition y upwards.
            const float PerPixel = Size.x / Screen->width;
            const engine::Vec2 Centre{Screen->x + Screen->width * 0.5f, Screen->y + Screen->height * 0.5f};
            Target = {(Destination->x - Centre.x) * PerPixel, -(Destination->y - Centre.y) * PerPixel};
        }
    }
    engine::tween::To([Moving] { return Moving->anchoredPosition; },
                      [Moving](const engine::Vec2& P) { Moving->anchoredPosition = P; }, Target, DTime,
                      TweenedTransform)
        .SetEase(Destination ? engine::Ease::InOutQuad : engine::Ease::OutQuad);
    engine::tween::Scale(Moving->transform(), 0.f, DTime).SetEase(engine::Ease::InBack);
    if (TweenCanvasGroup) {
        engine::CanvasGroup* Group = TweenCanvasGroup.Get();
        // When the fade ends, the moving part is put back at rest for the next offer. If Show
        // comes sooner, its KillTweens drops this reset.
        engine::tween::To([Group] { return Group->alpha; }, [Group](const float& A) { Group->alpha = A; },
                          0.f, 1.f, TweenCanvasGroup)
            .SetDelay(DTime * 0.5f)
            .SetEase(engine::Ease::OutQuad)
            .OnComplete([this] { ResetMovingPart(); });
    }
}

// The click is passed on whether or not the strip has landed; whether the pick counts is up to the
// callback.
void UISkillButton::OnPointerClick(const engine::PointerEventData& /*e*/) {
    if (Callback) {
        Callback(*this);
    }
}

void UISkillButton::Update() {
    if (!bShaking || !TweenedTransform) {
        return;
    }
    // A gentle wobble that invites a tap.
    ShakeTime += engine().time().deltaTime;
    // Swings 2.5 degrees to each side with a period of 2 * pi / 7, about 0.9 s. ShakeTime is not
    // reset, so a new shake goes on from the phase where the last one stopped.
    TweenedTransform->transform().SetLocalEulerAngles({0, 0, 2.5f * std::sin(ShakeTime * 7.f)});
}

void UISkillButton::OnDestroy() {
    KillTweens();
}

} // namespace Orb
