#pragma once
// A value between minValue and maxValue, set by code or by dragging along it. onValueChanged is
// raised only when the value actually changes. When fillRect / handleRect are given the slider
// moves those objects' anchors; without them it draws its own track, fill and knob.
#include "engine/Event.h"
#include "engine/UIEventSystem.h"

class Slider : public Selectable {
public:
    Event<float> onValueChanged;
    Event<float> onRelease;  // the finger that held the slider lets go, with the value it left
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    GameObject* fillRect = nullptr;    // stretched from the left edge to the value
    GameObject* handleRect = nullptr;  // anchored at the value
    bool drawTrack = true;
    bool drawKnob = true;
    Color trackColor{0, 0, 0, 0.18f};
    Color knobColor{1, 1, 1, 1};

    Slider() { color = Color::FromHex(0x3FC5F0); }

    float value() const { return m_Value; }
    float GetValue() const { return m_Value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(Vector2 canvasPoint) override;
    void OnDrag(Vector2 canvasPoint) override;
    void OnPointerUp(Vector2 canvasPoint, bool inside) override;
    bool HandlesDrag() const override { return true; }
    void OnEnable() override;
    void Draw(Painter& painter, const DrawContext& context) override;

private:
    float Settle(float value) const;  // clamped, and rounded for whole numbers
    void DragTo(Vector2 canvasPoint);
    void UpdateVisuals();
    float m_Value = 0;
};
