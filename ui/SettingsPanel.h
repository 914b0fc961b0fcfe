#pragma once
// The settings dialog: sound and music volumes, haptics, the frame-rate label, the language, the
// controls, the version, and by scene either the terms and privacy links (lobby) or the button that
// leaves the battle. Every change is stored at once and applied at once.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/object/Ref.h"
#include "services/LocaleTable.h"
#include "ui/PopupPanel.h"
#include "ui/ScreenLayout.h"

#include <array>
#include <vector>

namespace engine {
class Button;
class Image;
class Slider;
class Text;
} // namespace engine

namespace Orb {

class KeyBindingsPanel;

class SettingsPanel : public Lumo::PopupPanel {
public:
    static constexpr float kKnobOnX = 93;
    static constexpr float kKnobOffX = 39;

    engine::Ref<engine::GameObject> ExitButton;
    engine::Ref<engine::GameObject> PrivacyButton;
    engine::Ref<engine::GameObject> TermsButton;
    engine::Ref<engine::Text> Version;
    std::array<engine::Color, 2> Colors{engine::Color{0.45f, 0.45f, 0.5f, 1},
                                        engine::Color{0.3f, 0.78f, 0.42f, 1}};
    engine::Ref<engine::Image> VibroImage;
    engine::Ref<engine::Image> FPSImage;
    // Volumes in percent (0 to 100).
    engine::Ref<engine::Slider> SFXSlider;
    engine::Ref<engine::Slider> MusicSlider;
    engine::Ref<engine::Text> SFXValue;
    engine::Ref<engine::Text> MusicValue;
    // One per language, in the order of Lumo::Lang.
    std::array<engine::Ref<engine::Button>, static_cast<size_t>(Lumo::Lang::NUM)> LanguageButtons;
    engine::Ref<engine::Button> ControlsButton;
    engine::Ref<KeyBindingsPanel> Bindings;
    bool bVibroOn = false;
    bool bFPSOn = false;
    bool bSFXOn = true;
    bool bMusicOn = true;

    void OnVibroClick();
    void OnFPSClick();
    // Volumes from 0 to 1; a volume of 0 turns that kind of sound off.
    void OnSoundsVolume(float Value);
    void OnMusicVolume(float Value);
    void OnLanguageClick(Lumo::Lang Language);
    void OnControlsClick();
    void OnTermsClick();
    void OnPrivacyClick();
    void OnExitClick();

    // The dialog on parent (a canvas), hidden until shown; DeleteOnClose is off so it can reopen.
    // Its layout file, for the content check.
    static ScreenLayout::Entry LayoutFile();
    static SettingsPanel* Create(engine::GameObject* parent);

protected:
    void OnEnable() override;

private:
    void Draw(engine::Image* knob, bool bOn);
    void DrawAll();
    void DrawVolumes(float Sound, float Music);
    void DrawLanguage();
    std::vector<engine::Connection> clicks_;
    engine::Connection languageChanged_;
};

} // namespace Orb
