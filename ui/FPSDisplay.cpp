/*
 * Counts frames over an interval and writes the average rate into a label, coloured by how low it
 * is. SetOn saves the switch in the preferences and raises an event shared through the engine; a
 * display subscribes in OnEnable, so its label follows the setting without polling. Switching
 * hides or shows just the text component and restarts the measurement.
 */
#include "ui/FPSDisplay.h"

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"

namespace Lumo {

namespace {

struct Layout {
    engine::Vec2 Anchor{0, 1};
    engine::Vec2 Size{240, 60};
    engine::Vec2 Offset{140, -190}; // below the top bar, clear of the corner buttons
    float FontSize = 34;
};
constexpr auto JsonFieldsOf(const Layout*) {
    using namespace Orb::ScreenLayout;
    using L = Layout;
    return JsonFields::Record("FPSLabel", Anchor("Anchor", &L::Anchor), Size("Size", &L::Size),
                              Field("Offset", &L::Offset).Min(-4000).Max(4000),
                              Font("FontSize", &L::FontSize));
}
constexpr const char* kScreen = "FPSLabel";
const Layout& Lay() {
    return Orb::ScreenLayout::Get<Layout>(kScreen);
}

// Held per engine, so the static SetOn can reach displays without knowing them.
struct Setting {
    engine::Event<bool> changed;
};

} // namespace

std::string FPSDisplay::TextFor(int Fps) {
    return std::to_string(Fps) + " FPS";
}

engine::Color FPSDisplay::ColorFor(int Fps) {
    // The bounds are exclusive: 14 is red, 15 to 24 yellow, and 25 already green.
    if (Fps < 15) {
        return {1, 0, 0, 1};
    }
    if (Fps < 25) {
        return {1, 0.92156863f, 0.015686275f, 1};
    }
    return {0, 1, 0, 1};
}

bool FPSDisplay::IsOn() {
    // A preference that was never saved reads as 0, so the display starts switched off.
    return engine::Engine::Current().prefs().GetInt(ShowFPSKey, 0) == 1;
}

void FPSDisplay::SetOn(bool bOn) {
    // Saved before the event goes out, so a listener that asks IsOn gets the new value.
    engine::Engine::Current().prefs().SetInt(ShowFPSKey, bOn ? 1 : 0);
    engine::PerEngine<Setting>().changed.Invoke(bOn);
}

void FPSDisplay::OnEnable() {
    if (!TextLabel) {
        TextLabel = engine::MakeRef(gameObject().GetComponent<engine::Text>());
    }
    // The event reports later changes only, so the current state has to be read here.
    ShowLabel(IsOn());
    changed_ = engine::PerEngine<Setting>().changed.Add([this](bool bOn) { ShowLabel(bOn); });
}

void FPSDisplay::ShowLabel(bool bOn) {
    if (engine::Text* Label = TextLabel.Get()) {
        Label->SetEnabled(bOn);
    }
    ElapsedTime = 0;
    FramesCount = 0;
}

void FPSDisplay::Update() {
    ++FramesCount;
    // Unscaled time keeps the rate true when the game's time is slowed or paused.
    ElapsedTime += engine().time().unscaledDeltaTime;
    if (ElapsedTime < MeasureInterval) {
        return;
    }
    // The cast drops the fraction: 31 frames in 0.52 s are 59.6 and show as 59.
    const int Fps = static_cast<int>(static_cast<float>(FramesCount) / ElapsedTime);
    if (engine::Text* Label = TextLabel.Get()) {
        Label->text = TextFor(Fps);
        Label->color = ColorFor(Fps);
    }
    FramesCount = 0;
    ElapsedTime = 0;
}

FPSDisplay* FPSDisplay::Create(engine::GameObject* Canvas) {
    engine::Text* Label = engine::CreateText("FPSDisplay", Canvas, TextFor(0), Lay().FontSize);
    Label->bold = true;
    Label->alignment = engine::TextAnchor::MiddleLeft;
    Label->gameObject().GetComponent<engine::RectTransform>()->Place(Lay().Anchor, Lay().Size, Lay().Offset);
    // Added to the label's own object, where OnEnable can find the text by itself if it runs
    // before TextLabel is set.
    auto* Display = Label->gameObject().AddComponent<FPSDisplay>();
    Display->TextLabel = engine::MakeRef(Label);
    return Display;
}

Orb::ScreenLayout::Entry FPSDisplay::LayoutFile() {
    return Orb::ScreenLayout::EntryOf<Layout>(kScreen);
}

} // namespace Lumo
