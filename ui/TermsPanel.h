#pragma once
// The terms acceptance panel of the first run: accept, and links to the terms and the privacy policy.
// The loading scene decides when it shows and binds its buttons.

#include "core/SavedKeys.h"
#include "engine/object/Ref.h"
#include "ui/Panel.h"
#include "ui/ScreenLayout.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
} // namespace engine

namespace Orb {

class TermsPanel : public Lumo::Panel {
public:
    static constexpr const char* TermsAcceptedKey = Lumo::SavedKeys::TermsAccepted;

    engine::Ref<engine::CanvasGroup> CGroup;
    engine::Ref<engine::Button> AcceptButton;
    engine::Ref<engine::Button> TermsButton;
    engine::Ref<engine::Button> PrivacyButton;

    void Show() override;
    void Close() override;
    // Stores the acceptance and locks the panel against a second click.
    void OnAcceptClick();

    static bool IsTermsAccepted();

    // The panel's widgets under parent (a canvas), hidden until shown.
    static TermsPanel* Create(engine::GameObject* parent);
    // Its layout file, for the content check.
    static ScreenLayout::Entry LayoutFile();
};

} // namespace Orb
