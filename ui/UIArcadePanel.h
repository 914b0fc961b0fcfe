#pragma once
// The arcade chapter screen, opened by the lobby's play button in arcade mode: the difficulties as a
// row of icons (the current one enlarged, earlier ones ticked, later ones greyed) and the current
// difficulty's chapters (cleared ones ticked, the current one with its best score and a tap to play,
// later ones locked behind the previous one). NewChapterPanel tells of a chapter or difficulty
// that has just opened.

#include "engine/core/Event.h"
#include "engine/object/Ref.h"
#include "ui/Panel.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Orb {

struct ArcadeChapter;
class ArcadeConfigSO;
class ArcadeProgress;

class UIChapterView : public engine::Component {
public:
    enum class EState { COMPLETED, CURRENT, LOCKED };

    engine::Ref<engine::Image> MainImage;
    engine::Ref<engine::Text> ChapterNameLabel;
    engine::Ref<engine::Image> Outline;
    engine::Ref<engine::Image> Checkmark;
    engine::Ref<engine::Text> BestLabel;
    engine::Ref<engine::Text> LockedText;
    engine::Ref<engine::Button> Button;
    EState State = EState::LOCKED;

    // The texts a view shows in a state ("SID_BEST" n/m, "SID_COMPLETED" or "SID_COMPLETE_CH").
    static std::string StateText(EState State, int Best, int Stages, const std::string& PreviousName);
    static std::string ChapterName(const ArcadeChapter& Chapter);
    static UIChapterView* Build(engine::GameObject* Parent, const ArcadeChapter& Chapter, EState State,
                                const std::string& Label);
};

class UIArcadePanel : public Lumo::Panel {
public:
    engine::Ref<engine::GameObject> AllChaptersParent;
    engine::Ref<engine::GameObject> DifficultyIconsParent;
    engine::Ref<engine::Button> CloseButton;
    std::vector<engine::Ref<UIChapterView>> Views;
    // Starts the current stage (the lobby's battle loading).
    std::function<void()> OnPlay;

    void Init(const ArcadeConfigSO& Config, const ArcadeProgress& Progress, int Best);
    void OnCloseClick();
    bool IsClosed() const { return bClosed; }
    static UIArcadePanel* Build(engine::GameObject* Parent);

protected:
    void OnDestroy() override;

private:
    std::vector<engine::Connection> clicks_;
    bool bClosed = false;
};

class NewChapterPanel : public Lumo::Panel {
public:
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::GameObject> ChapterSlot;
    engine::Ref<engine::Image> DifficultyIcon;
    engine::Ref<engine::Button> OkButton;
    // The lobby's play button, pressed by the panel's own button.
    std::function<void()> OnPlay;

    // Result 1: a new chapter, 2: a new difficulty, 3: everything done.
    void Init(int ArcadeResult, const ArcadeConfigSO& Config, const ArcadeProgress& Progress);
    void OnButtonClick();
    static NewChapterPanel* Build(engine::GameObject* Parent);

protected:
    void OnDestroy() override;

private:
    std::vector<engine::Connection> clicks_;
    bool bDone = false;
};

} // namespace Orb
