#pragma once
// Taps on an object. ClickListener raises EventOnClick for every click; DoubleClickListener raises
// EventDoubleClick for a second click within ClickDelay seconds of the one before.

#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"

namespace Lumo {

class ClickListener : public engine::PointerHandler {
public:
    engine::Event<> EventOnClick;

    void OnPointerClick(const engine::PointerEventData&) override { EventOnClick.Invoke(); }
};

class DoubleClickListener : public engine::PointerHandler {
public:
    engine::Event<> EventDoubleClick;
    float ClickDelay = 0.5f;
    float ClickDelayRemained = 0;
    int ClickCount = 0;

    void OnPointerClick(const engine::PointerEventData&) override { Click(); }
    // One click, as the pointer's.
    void Click();

protected:
    void Update() override;
};

} // namespace Lumo
