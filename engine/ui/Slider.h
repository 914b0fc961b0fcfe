#pragma once
// A horizontal value between minValue and maxValue (left to right). The fill follows the value through
// a child Image's fillAmount and/or a RectTransform whose right anchor is moved; dragging across the
// slider's rect sets the value when interactable.

#include "engine/core/Event.h"
#include "engine/object/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Image;
class RectTransform;

class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Ref<Image> fillImage;        // fillAmount = normalised value
    Ref<RectTransform> fillRect; // anchorMax.x = normalised value
    Event<float> onValueChanged;

    float value() const { return value_; }
    // Clamped (and rounded with wholeNumbers); notifies only when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    bool WantsDrag() const override { return IsInteractable(); }
    void OnPointerDown(const PointerEventData&) override;
    void OnDrag(const PointerEventData&) override;

protected:
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vec2 screen);
    float value_ = 0;
};

} // namespace engine
