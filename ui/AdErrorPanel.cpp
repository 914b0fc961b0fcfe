/*
 * Builds the "video failed" pop-up in code and turns its two ways out into one answer for the
 * caller. Open finds a parent layer, creates the frame and texts from the layout record,
 * subscribes to the ads manager and hands the panel to the UI manager. From then on either a newly
 * loaded ad or the start of closing reaches Answer, which uses up the stored callback, so
 * whichever comes first decides the result.
 */
#include "ui/AdErrorPanel.h"

#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "services/AdsManager.h"
#include "services/LocaleText.h"
#include "ui/PopupFrame.h"
#include "ui/UIManager.h"

namespace Orb {

namespace {

using engine::Color;
using ScreenLayout::FPlace;

struct Layout {
    engine::Vec2 Window{900, 760};
    FPlace Message{{0.5f, 0.56f}, {780, 260}};
    float MessageFont = 46;
    FPlace Waiting{{0.5f, 0.2f}, {780, 100}};
    float WaitingFont = 42;
    Color WaitingColour{0.7f, 0.85f, 1.f, 1};
};
// Ties each layout field to its name in the record. The pointer argument is unnamed and never
// read; its type alone selects this overload.
constexpr auto JsonFieldsOf(const Layout*) {
    using namespace ScreenLayout;
    using L = Layout;
    return Lumo::JsonFields::Record("AdError", Size("Window", &L::Window), Field("Message", &L::Message),
                                    Font("MessageFont", &L::MessageFont), Field("Waiting", &L::Waiting),
                                    Font("WaitingFont", &L::WaitingFont),
                                    Colour("WaitingColour", &L::WaitingColour));
}
constexpr const char* kScreen = "AdError";
const Layout& Lay() {
    return ScreenLayout::Get<Layout>(kScreen);
}

} // namespace

AdErrorPanel* AdErrorPanel::Open(AdsManager& Ads, CloseCallback OnClose, const std::string& Placement) {
    Lumo::UIManager* manager = Lumo::UIManager::I();
    engine::GameObject* layer = manager->PopupsContainer();
    // The pop-up container comes first, the main canvas second. With neither, Open returns null,
    // and OnClose is never called.
    if (!layer) {
        if (engine::Canvas* canvas = manager->MainCanvas()) {
            layer = &canvas->gameObject();
        }
    }
    if (!layer) {
        return nullptr;
    }
    const Layout& L = Lay();
    Lumo::PopupFrame frame = Lumo::BuildPopupFrame(layer, "AdErrorPanel", L.Window, "SID_AD_ERROR_TITLE");
    Lumo::LocaleText::Attach(frame.Title);
    engine::Text* body = engine::CreateText("Message", frame.Window, "SID_AD_ERROR_TEXT", L.MessageFont);
    Lumo::LocaleText::Attach(body);
    ScreenLayout::Place(body->gameObject(), L.Message);
    engine::Text* waiting =
        engine::CreateText("Waiting", frame.Window, "SID_AD_ERROR_WAITING", L.WaitingFont);
    Lumo::LocaleText::Attach(waiting);
    waiting->color = L.WaitingColour;
    ScreenLayout::Place(waiting->gameObject(), L.Waiting);

    auto* panel = frame.Root->AddComponent<AdErrorPanel>();
    Lumo::WirePopup(*panel, frame);
    panel->Placement = Placement;
    panel->WaitingLabel = engine::MakeRef(&waiting->gameObject());
    panel->onClose_ = std::move(OnClose);
    auto self = panel->SelfRef<AdErrorPanel>();
    // The listener holds a Ref and tests it, so an event that comes after the panel has gone does
    // nothing.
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
        // A moved-from std::function may still hold something, so the member is cleared by hand.
        // This happens before the call, so a callback that leads back here finds nothing to call.
        onClose_ = {};
        callback(bRetry);
    }
}

void AdErrorPanel::OnNewAdLoaded() {
    Answer(true);
    engine::GameObject::Destroy(&gameObject());
}

void AdErrorPanel::OnCloseStart() {
    // After a retry the callback is already spent, so this false goes nowhere.
    Answer(false);
    Lumo::PopupPanel::OnCloseStart();
}

void AdErrorPanel::OnDestroy() {
    adLoaded_.Disconnect();
    Lumo::PopupPanel::OnDestroy();
}

ScreenLayout::Entry AdErrorPanel::LayoutFile() {
    return ScreenLayout::EntryOf<Layout>(kScreen);
}

} // namespace Orb
