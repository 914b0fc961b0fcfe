#pragma once
// The frame-rate label: frames counted over MeasureInterval seconds of real time, shown as "{0} FPS"
// in red below 15, yellow below 25 and green from 25. Off by default; the settings turn it on for
// every label at once (the "ShowFPS" preference).

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "ui/ScreenLayout.h"

#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace Lumo {

class FPSDisplay : public engine::Component {
public:
    static constexpr const char* ShowFPSKey = "ShowFPS";

    engine::Ref<engine::Text> TextLabel; // the label on this object when unset
    float MeasureInterval = 0.5f;
    float ElapsedTime = 0;
    int FramesCount = 0;

    // The label's text and colour for a measured rate.
    static std::string TextFor(int Fps);
    static engine::Color ColorFor(int Fps);

    static bool IsOn();
    // Stores the setting and shows or hides every label of this run.
    static void SetOn(bool bOn);

    // A small label in the top left corner of canvas.
    static FPSDisplay* Create(engine::GameObject* Canvas);
    // Its layout file, for the content check.
    static Orb::ScreenLayout::Entry LayoutFile();

protected:
    void OnEnable() override;
    void Update() override;

private:
    void ShowLabel(bool bOn);
    engine::Connection changed_;
};

} // namespace Lumo
