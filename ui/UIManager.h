#pragma once
// The panel stack, kept for the whole run. Panels shown through ShowPanel are closed when a new scene
// loads; the game mostly calls Show/Close on its panels directly. The back action (Escape, the phone's
// back, a controller's Start) presses the close button of whatever panel is on top, stacked or not
// (engine::Button::answersBack); CloseTopPanel is the stack's own way.

#include "core/AManager.h"
#include "engine/core/Event.h"
#include "engine/object/Ref.h"
#include "ui/Panel.h"

#include <vector>

namespace engine {
class Canvas;
class Transform;
} // namespace engine

namespace Lumo {

class UIManager : public AManager<UIManager> {
public:
    std::vector<engine::Ref<Panel>> Panels;
    engine::Event<IPanel*> PanelStartShowEvent;
    engine::Event<IPanel*> PanelStartCloseEvent;
    engine::Event<IPanel*> PanelFinishCloseEvent;

    void ShowPanel(Panel* P);
    // By the back button only a panel that IsCanCloseByBack is closed.
    void CloseTopPanel(bool IsByBackButton);
    Panel* TopPanel() const;
    // The scene object named "MainCanvas", found on first use.
    engine::Canvas* MainCanvas();
    engine::GameObject* PopupsContainer() const { return popupsContainer_.Get(); }

protected:
    bool DontDOnLoad() const override { return true; }
    void Init() override;

private:
    void OnSceneLoaded();
    void FindPopupsContainer();
    void OnPanelCloseFinish(IPanel* P, bool IsDeleteOnClose);

    engine::Ref<engine::Canvas> mainCanvas_;
    engine::Ref<engine::GameObject> popupsContainer_;
    engine::Connection sceneLoaded_;
};

} // namespace Lumo
