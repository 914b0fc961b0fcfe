#pragma once
// The rate-the-game prompt, a pop-up dialog: "like" (opens the store review), "dislike" and close.
// Loaded by address ("RateUsPanel"); it destroys itself and gives its template back to the loader
// when it has closed.

#include "engine/assets/AssetHandle.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Event.h"
#include "engine/object/Ref.h"
#include "ui/PopupPanel.h"
#include "ui/ScreenLayout.h"

#include <functional>

namespace engine {
class AssetLoader;
class Button;
class Engine;
class GameObject;
} // namespace engine

namespace Orb {

class UIRateUsPanel : public Lumo::PopupPanel {
public:
    engine::Ref<engine::Button> YesButton;
    engine::Ref<engine::Button> NoButton;
    // The loaded template this panel was made from; released when the panel has closed.
    engine::AssetHandle<engine::ObjectTemplate> TemplateHandle;

    // Shows the panel, keeps the callback, and records the version and the time it was shown.
    void Init(std::function<void()> OnYesClick);
    void OnNoClick();
    void OnCloseClick();
    void OnYesClick();

    // The panel's widget tree under parent (the template's factory).
    // Its layout file, for the content check.
    static ScreenLayout::Entry LayoutFile();
    static engine::GameObject* Build(engine::Engine& Engine, engine::GameObject* Parent);
    static void RegisterTemplate(engine::AssetLoader& Loader);

protected:
    void Start() override;
    void OnCloseFinish() override;
    void OnCloseButtonClick() override { OnCloseClick(); }

private:
    void Bind();
    std::function<void()> onYes_;
    engine::Connection yesClick_;
    engine::Connection noClick_;
};

} // namespace Orb
