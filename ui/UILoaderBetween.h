#pragma once
// The between-scenes cover: fades in over everything, calls back once fully shown, and fades out
// again. Active only between a show and the end of its hide.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "ui/ScreenLayout.h"

#include <functional>
#include <vector>

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
} // namespace engine

namespace Lumo {

class UILoaderBetween : public engine::Component {
public:
    using Callback = std::function<void()>;

    float timeToShowHide = -1; // 0.5 s from the first use on
    std::vector<engine::Ref<engine::Image>> LoaderBcgrImages;
    engine::Ref<engine::CanvasGroup> CanvasGroup;
    engine::Ref<engine::GameObject> UIWaitForPlayersText;
    engine::Ref<engine::GameObject> NormalObject;
    engine::Ref<engine::GameObject> HintObject;

    void Show(Callback FinishCallback = {}, bool bHint = false);
    void Hide(Callback FinishCallback = {}, bool bHint = false);
    // Shows, runs ActionBetween once covered, then hides.
    void ShowHideOverlay(Callback ActionBetween, bool bHint = false);
    void EnableFakeText();

    bool IsActive() const;

    // A full-screen black cover under parent (a canvas), already shown when bShown, else inactive.
    static UILoaderBetween* Create(engine::GameObject* parent, bool bShown);
    // Its layout file, for the content check.
    static Orb::ScreenLayout::Entry LayoutFile();

protected:
    void Awake() override;

private:
    void ChooseContent(bool bHint);
    void Restart(engine::Routine routine);
    engine::Routine ShowRoutine(Callback finish);
    engine::Routine HideRoutine(Callback finish);
    engine::Routine OverlayRoutine(Callback between);
};

} // namespace Lumo
