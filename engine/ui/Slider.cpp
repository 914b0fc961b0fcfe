/*
 * Keeps a value within its limits and shows it through the fill image or fill rect. Pointer
 * positions, normalised values and direct sets all end in Set, which cleans the value, stores it,
 * updates the fill and only then notifies, so listeners see a finished state.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

float Slider::NormalizedValue() const {
    return math::InverseLerp(minValue, maxValue, value_);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(math::Lerp(minValue, maxValue, t));
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    // Sorted, so a slider with minValue above maxValue still clamps.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(v)) {
        v = lo;
    }
    v = math::Clamp(v, lo, hi);
    if (wholeNumbers) {
        v = static_cast<float>(math::RoundToEven(v));
    }
    bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) {
        onValueChanged.Invoke(value_);
    }
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    if (Image* img = fillImage.Get()) {
        img->SetFillAmount(t);
    }
    if (RectTransform* rt = fillRect.Get()) {
        rt->anchorMin.x = 0;
        rt->anchorMax.x = t;
    }
}

void Slider::OnEnable() {
    // Applies the limits and rounding as they are now and refreshes the fill, without an event.
    Set(value_, false);
}

void Slider::SetFromPointer(Vec2 screen) {
    std::optional<Rect> r = ScreenRectOf(&gameObject());
    if (!r || r->width <= 0) {
        return;
    }
    // A rect starting at x 100 and 200 wide turns a pointer at 150 into 0.25.
    SetNormalizedValue((screen.x - r->x) / r->width);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) {
        SetFromPointer(e.position);
    }
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) {
        SetFromPointer(e.position);
    }
}

} // namespace engine
