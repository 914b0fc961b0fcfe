#pragma once
// The settings dialog: haptics, sound and music switches, the version, and by scene either the terms
// and privacy links (lobby) or the button that leaves the battle.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/object/Ref.h"
#include "ui/PopupPanel.h"

#include <array>
#include <vector>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace Orb {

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
    engine::Ref<engine::Image> MusicImage;
    engine::Ref<engine::Image> SFXImage;
    bool bVibroOn = false;
    bool bSFXOn = true;
    bool bMusicOn = true;

    void OnVibroClick();
    void OnSoundsClick();
    void OnMusicClick();
    void OnTermsClick();
    void OnPrivacyClick();
    void OnExitClick();

    // The dialog on parent (a canvas), hidden until shown; DeleteOnClose is off so it can reopen.
    static SettingsPanel* Create(engine::GameObject* parent);

protected:
    void OnEnable() override;

private:
    void Draw(engine::Image* knob, bool bOn);
    void DrawAll();
    std::vector<engine::Connection> clicks_;
};

} // namespace Orb
