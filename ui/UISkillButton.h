#pragma once
// One card of the level-up choice: the skill's type colours, an icon window with the roulette strip,
// the title and a short description; pops in, spins, idles with a shake and flies away when chosen.

#include "combat/actors/FSkill.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerHandler.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace Orb {

class UIRoulette;

// The card's four-corner gradient, drawn as a grid of flat cells each coloured by the bilinear blend
// of the corners at its centre.
class UICardGradient : public engine::Component {
public:
    static constexpr int kRows = 10;
    static constexpr int kCols = 4;
    // Top-left, top-right, bottom-left, bottom-right.
    std::vector<engine::Color> Colors;
    // Row-major from the top-left cell.
    std::vector<engine::Ref<engine::Image>> Cells;

    // Cells stretched over Parent.
    static UICardGradient* Create(engine::GameObject* Parent);
    // Four colours or more; shorter lists are ignored.
    void SetColors(const std::vector<engine::Color>& FourColors);
};

class UISkillButton : public engine::PointerHandler {
public:
    // Cards and the strip show this many cells; the skill's own icon is at UIRoulette::FinishIndex.
    static constexpr int kStripCells = 6;

    engine::Ref<engine::Image> BGImage;
    // [0] active skills, [1] passive ones.
    std::vector<std::string> BGSprites;
    // The moving part (everything but the hit area).
    engine::Ref<engine::RectTransform> TweenedTransform;
    engine::Ref<UICardGradient> GDNT;
    engine::Ref<engine::Image> SkillIcon;
    // The other strip cells, filled with random catalogue icons for the spin.
    std::vector<engine::Ref<engine::Image>> StripIcons;
    engine::Ref<engine::Text> SkillTitle;
    engine::Ref<engine::Text> SkillDescription;
    // The idle shake runs while true.
    bool bShaking = false;
    engine::Ref<engine::CanvasGroup> TweenCanvasGroup;
    engine::Ref<UIRoulette> Roulette;
    FSkill MyData;
    std::function<void(UISkillButton&)> Callback;
    float DTime = 0.5f;

    // The card at one of the three slots of a choice row, under Parent.
    static UISkillButton* Create(engine::GameObject* Parent, int Index);
    // The icon's address for a skill's Sprite ("T_SKILL_X" or "X" -> "art/skills/X.svg").
    static std::string IconAddress(const std::string& Sprite);

    void Init(const FSkill& Skill, std::function<void(UISkillButton&)> OnClick);
    // Pops the card in after 0.2 s per index and spins its strip.
    void Show(int Index);
    void Hide();
    // The choice was made: flies to Destination (screen pixels) or, without one, up; then fades out.
    void OnSelected(std::optional<engine::Vec2> Destination);
    void StopShake();
    bool HasLanded() const { return bLanded; }

    void OnPointerClick(const engine::PointerEventData& e) override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ResetMovingPart();
    void KillTweens();
    void OnRouletteLanded();
    void LoadIcons();

    bool bLanded = false;
    float ShakeTime = 0;
    // Looks only: its own generator, so a card never moves the battle's draws.
    engine::Random LookRandom{0xCA4D};
};

} // namespace Orb
