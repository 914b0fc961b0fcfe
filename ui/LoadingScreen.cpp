/*
 * Builds the loading screen's widgets under a given root, with places, colours and fonts taken
 * from the "Loading" layout. Build returns the bar and its label at zero; nothing here moves them
 * afterwards, so whoever holds the result has to update both.
 */
#include "ui/LoadingScreen.h"

#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"

namespace Orb {

namespace {

using engine::Color;
using ScreenLayout::FPlace;

struct Layout {
    Color Background{0.06f, 0.08f, 0.16f, 1};
    FPlace Title{{0.5f, 0.62f}, {1000, 220}};
    float TitleFont = 140;
    FPlace Bar{{0.5f, 0.22f}, {800, 44}};
    Color BarBack{0.15f, 0.17f, 0.25f, 1};
    Color BarFill{0.35f, 0.75f, 1.f, 1};
    FPlace Label{{0.5f, 0.18f}, {400, 70}};
    float LabelFont = 48;
};
constexpr auto JsonFieldsOf(const Layout*) {
    using namespace ScreenLayout;
    using L = Layout;
    return Lumo::JsonFields::Record(
        "Loading", Colour("Background", &L::Background), Field("Title", &L::Title),
        Font("TitleFont", &L::TitleFont), Field("Bar", &L::Bar), Colour("BarBack", &L::BarBack),
        Colour("BarFill", &L::BarFill), Field("Label", &L::Label), Font("LabelFont", &L::LabelFont));
}
constexpr const char* kScreen = "Loading";
const Layout& Lay() {
    return ScreenLayout::Get<Layout>(kScreen);
}

engine::Slider* BuildBar(engine::GameObject* Parent, const Layout& L) {
    engine::GameObject* Bar = engine::CreateUiObject("LoadingBar", Parent);
    ScreenLayout::Place(*Bar, L.Bar);
    Bar->AddComponent<engine::Image>()->color = L.BarBack;
    engine::Image* Fill = engine::CreateImage("Fill", Bar, L.BarFill);
    auto* FillRect = Fill->gameObject().GetComponent<engine::RectTransform>();
    // Full height but no width: both anchors start at x = 0 and nothing is added to the size, so
    // the fill is empty to match the value 0.
    FillRect->anchorMin = {0, 0};
    FillRect->anchorMax = {0, 1};
    FillRect->sizeDelta = {0, 0};
    auto* Slider = Bar->AddComponent<engine::Slider>();
    Slider->interactable = false; // a progress bar, not a control
    Slider->fillRect = engine::MakeRef(FillRect);
    // Sets the starting value without telling listeners, as no progress has been made yet.
    Slider->SetValueWithoutNotify(0);
    return Slider;
}

} // namespace

LoadingScreen LoadingScreen::Build(engine::GameObject* Root) {
    const Layout& L = Lay();
    // Created before the other widgets, so the title, bar and label come after it in the drawing
    // order.
    engine::CreateImage("Background", Root, L.Background);
    engine::Text* Title = engine::CreateText("Title", Root, "ORB ARENA", L.TitleFont);
    Title->bold = true;
    ScreenLayout::Place(Title->gameObject(), L.Title);
    // Holds plain pointers to objects that belong to Root's tree, so they must not be used after
    // that tree is destroyed.
    LoadingScreen Screen;
    Screen.Bar = BuildBar(Root, L);
    Screen.Label = engine::CreateText("LoadingLabel", Root, "0%", L.LabelFont);
    ScreenLayout::Place(Screen.Label->gameObject(), L.Label);
    return Screen;
}

ScreenLayout::Entry LoadingScreen::LayoutFile() {
    return ScreenLayout::EntryOf<Layout>(kScreen);
}

} // namespace Orb
