#pragma once
// The level-up choice: up to three skill cards slide in over the field (the battle goes on), spin
// their icons and wait for a tap; the chosen card flies to its active-skill slot or up, the panel
// slides away, and an offer that came meanwhile is shown after it.

#include "combat/actors/FSkill.h"
#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "ui/ScreenLayout.h"

#include <optional>
#include <vector>

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace Orb {

class UIActiveSkills;
class UISkillButton;

class UISkillSelect : public engine::Component {
public:
    // Shown panel y and hidden panel y (anchored, reference pixels).
    static constexpr float kShownY = 0;
    static constexpr float kHiddenY = -600;
    // From a pick until the next offer may show.
    static constexpr float kHideTime = 0.5f;

    engine::Event<const FSkill&> EventSkillSelected;
    // The sliding panel.
    engine::Ref<engine::RectTransform> RectTransform;
    std::vector<engine::Ref<UISkillButton>> SkillButtons;
    engine::Ref<UIActiveSkills> ActiveSkills;
    engine::Ref<engine::GameObject> SkillsParent;
    engine::Ref<engine::CanvasGroup> CGroup;
    // Dims the field while a choice is open; never takes a touch.
    engine::Ref<engine::Image> Backdrop;
    engine::Ref<engine::Text> RemainedSkillsText;
    int UnselectedSkillsAmount = 0;
    std::optional<std::vector<FSkill>> ListToShowAfter;
    bool bIsInProgress = false;

    // The choice centred at y 0.48 of the screen with its three cards, hidden.
    // Its layout file, for the content check.
    static ScreenLayout::Entry LayoutFile();
    static UISkillSelect* Create(engine::GameObject* Parent);

    void Show(const std::vector<FSkill>& Skills, int UnselectedSkills);
    // A card was tapped (also what a tap on card Index does).
    void SelectCard(int Index);
    // The cards on screen, in order.
    int VisibleCards() const;
    bool IsOpen() const { return bIsInProgress; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnCardClick(UISkillButton& Card);
    void SlidePanel(float ToY, bool bShowing);
    void SetOpenLook(bool bOpen);
    bool bAcceptingPick = false;
};

} // namespace Orb
