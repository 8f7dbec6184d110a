/*
 * Holds one settled value and shows it through the anchors of other objects or its own drawing. A
 * pointer's position becomes a fraction of the track's width and then takes the same path as a
 * value set by code: Settle, UpdateVisuals, then onValueChanged.
 */
#include "engine/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/RectLayout.h"

float Slider::Settle(float value) const {
    // The limits may be given in either order, but std::clamp needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass through the clamp and never equal m_Value, so each call would count as a
    // change.
    if (std::isnan(value)) value = lo;
    value = std::clamp(value, lo, hi);
    if (wholeNumbers) value = std::round(value);
    return value;
}

void Slider::SetValue(float value) {
    float settled = Settle(value);
    if (settled == m_Value) return;
    // The value and visuals are updated before the event, so a listener sees the slider already
    // moved.
    m_Value = settled;
    UpdateVisuals();
    onValueChanged.Invoke(m_Value);
}

void Slider::SetValueWithoutNotify(float value) {
    m_Value = Settle(value);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Reversed limits work too: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
    return Clamp01((m_Value - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float normalized) { SetValue(Lerp(minValue, maxValue, Clamp01(normalized))); }

void Slider::DragTo(Vector2 canvasPoint) {
    if (!IsInteractable()) return;
    Rect r = RectLayout::ComputeRect(transform());
    if (r.w <= 0) return;
    SetNormalizedValue((canvasPoint.x - r.x) / r.w);
}

void Slider::OnPointerDown(Vector2 canvasPoint) {
    Selectable::OnPointerDown(canvasPoint);
    DragTo(canvasPoint);
}

void Slider::OnDrag(Vector2 canvasPoint) { DragTo(canvasPoint); }

void Slider::OnPointerUp(Vector2 canvasPoint, bool inside) {
    Selectable::OnPointerUp(canvasPoint, inside);
    onRelease.Invoke(m_Value);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // The limits are public fields and may have changed since the value was stored, so it is
    // settled again, without raising the event.
    m_Value = Settle(m_Value);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    if (fillRect) {
        fillRect->transform.anchorMin.x = 0;
        fillRect->transform.anchorMax.x = n;
    }
    if (handleRect) handleRect->transform.anchorMin.x = handleRect->transform.anchorMax.x = n;
}

void Slider::Draw(Painter& painter, const DrawContext& context) {
    if (!drawTrack) return;
    Rect r = context.CanvasToScreen(RectLayout::ComputeRect(transform()));
    if (r.w <= 0 || r.h <= 0) return;
    float a = context.alpha;
    float radius = r.h * 0.5f;
    Color track = trackColor;
    track.a *= a;
    painter.FillRoundedRect(r, radius, track);
    float n = normalizedValue();
    if (!fillRect && n > 0) {
        Color fill = color;
        fill.a *= a;
        // The fill never gets thinner than its rounded ends.
        painter.FillRoundedRect({r.x, r.y, std::max(r.h, r.w * n), r.h}, radius, fill);
        // A pale strip near the top of the fill serves as its highlight.
        painter.FillRoundedRect({r.x + radius * 0.5f, r.y + r.h * 0.15f, std::max(r.h, r.w * n) - radius, r.h * 0.25f},
                                r.h * 0.12f, Color{1, 1, 1, 0.25f * a});
    }
    if (!handleRect && drawKnob && interactable) {
        float knobR = r.h * 0.85f;
        Vector2 c{r.x + r.w * n, r.y + radius};
        painter.FillCircle({c.x, c.y + knobR * 0.15f}, knobR, Color{0, 0, 0, 0.2f * a});
        Color knob = knobColor;
        knob.a *= a;
        painter.FillCircle(c, knobR, knob);
    }
}
