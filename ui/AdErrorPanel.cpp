#include "ui/AdErrorPanel.h"

#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "services/AdsManager.h"
#include "services/LocaleText.h"
#include "ui/PopupFrame.h"
#include "ui/UIManager.h"

namespace Orb {

AdErrorPanel* AdErrorPanel::Open(AdsManager& Ads, CloseCallback OnClose, const std::string& Placement) {
    Lumo::UIManager* manager = Lumo::UIManager::I();
    engine::GameObject* layer = manager->PopupsContainer();
    if (!layer) {
        if (engine::Canvas* canvas = manager->MainCanvas()) {
            layer = &canvas->gameObject();
        }
    }
    if (!layer) {
        return nullptr;
    }
    Lumo::PopupFrame frame = Lumo::BuildPopupFrame(layer, "AdErrorPanel", {900, 760}, "SID_AD_ERROR_TITLE");
    Lumo::LocaleText::Attach(frame.Title);
    engine::Text* body = engine::CreateText("Message", frame.Window, "SID_AD_ERROR_TEXT", 46);
    Lumo::LocaleText::Attach(body);
    body->gameObject().GetComponent<engine::RectTransform>()->Place({0.5f, 0.56f}, {780, 260});
    engine::Text* waiting = engine::CreateText("Waiting", frame.Window, "SID_AD_ERROR_WAITING", 42);
    Lumo::LocaleText::Attach(waiting);
    waiting->color = engine::Color{0.7f, 0.85f, 1.f, 1};
    waiting->gameObject().GetComponent<engine::RectTransform>()->Place({0.5f, 0.2f}, {780, 100});

    auto* panel = frame.Root->AddComponent<AdErrorPanel>();
    Lumo::WirePopup(*panel, frame);
    panel->Placement = Placement;
    panel->WaitingLabel = engine::MakeRef(&waiting->gameObject());
    panel->onClose_ = std::move(OnClose);
    auto self = panel->SelfRef<AdErrorPanel>();
    panel->adLoaded_ = Ads.OnNewAdLoadedEvent.Add([self] {
        if (self) {
            self->OnNewAdLoaded();
        }
    });
    frame.Root->transform().SetAsLastSibling();
    manager->ShowPanel(panel);
    return panel;
}

void AdErrorPanel::Answer(bool bRetry) {
    adLoaded_.Disconnect();
    if (auto callback = std::move(onClose_)) {
        onClose_ = {};
        callback(bRetry);
    }
}

void AdErrorPanel::OnNewAdLoaded() {
    Answer(true);
    engine::GameObject::Destroy(&gameObject());
}

void AdErrorPanel::OnCloseStart() {
    Answer(false);
    Lumo::PopupPanel::OnCloseStart();
}

void AdErrorPanel::OnDestroy() {
    adLoaded_.Disconnect();
    Lumo::PopupPanel::OnDestroy();
}

} // namespace Orb
