#pragma once
// The short message banner of the lobby ("no video available", "no internet", "coming soon"...): it
// slides in, stays 1.2 s and slides away; a second message within that time replaces the first and
// restarts the wait.

#include "engine/core/Math.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"
#include "ui/Panel.h"
#include "ui/ScreenLayout.h"

#include <array>
#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace Lumo {

class ShowHideElement;

enum class InfoPanelType {
    NO_ADS = 0,
    ADSFREE = 1,
    NO_INTERNET = 2,
    COMING_SOON = 3,
    ERROR = 4,
    NO_LEVELS = 5,
    NO_RES = 6
};

const char* InfoPanelTypeName(InfoPanelType type);

class InfoPanel : public Panel {
public:
    static constexpr float kShowSeconds = 1.2f;

    engine::Ref<engine::Text> Description;
    // The banner's two-colour gradient: from the left image's colour to the right one's.
    engine::Ref<engine::Image> Grad;
    engine::Ref<engine::Image> GradEnd;
    engine::Ref<engine::Text> SymbolImage;
    std::array<engine::Color, 4> GradColors{
        engine::Color{1.f, 0.78f, 0.22f, 1}, engine::Color{0.96f, 0.45f, 0.15f, 1},
        engine::Color{0.2f, 0.26f, 0.55f, 1}, engine::Color{0.45f, 0.2f, 0.6f, 1}};
    engine::Ref<ShowHideElement> SHE;

    // LocaledText (a key) wins when given; else COMING_SOON with Seconds > 0 reads "opens in" and the
    // time; else the type's own text.
    void Init(InfoPanelType Type, int Seconds, const std::string& LocaledText);
    void ShowEffectDescription(const std::string& Effect);

    // A banner at the top of parent (a canvas), hidden above it until a message comes.
    static InfoPanel* Create(engine::GameObject* parent);
    // Its layout file, for the content check.
    static Orb::ScreenLayout::Entry LayoutFile();

private:
    void Colour(bool bWarm);
    void ShowForAWhile();
    engine::Tween hide_;
};

} // namespace Lumo
