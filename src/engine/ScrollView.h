#pragma once
// A scrolling list: its rect is the viewport, `content` (a child) is moved by dragging, keeps
// gliding after a flick and never leaves the viewport empty at either end. With clipContent on,
// its children are drawn only inside the viewport and cannot be touched outside it.
// Buttons in the list still click on a tap; a drag that starts on one scrolls the list instead.
#include "engine/Event.h"
#include "engine/UIEventSystem.h"

class ScrollView : public Selectable {
public:
    GameObject* content = nullptr;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second of gliding
    bool clipContent = true;
    bool drawBackground = false;
    Event<Vector2> onValueChanged;  // the normalized position after each move

    ScrollView() { color = Color{1, 1, 1, 0.08f}; }

    // 0..1 along each axis: x 0 shows the content's left end, y 1 its top.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    void StopMovement() { m_Velocity = {}; }

    bool HandlesDrag() const override { return true; }
    bool ClipsChildren() const override { return clipContent; }
    void OnPointerDown(Vector2 canvasPoint) override;
    void OnDrag(Vector2 canvasPoint) override;
    void OnPointerUp(Vector2 canvasPoint, bool inside) override;
    void Awake() override;
    void Update() override;
    void Draw(Painter& painter, const DrawContext& context) override;

private:
    friend class ScrollClipEnd;
    void MoveContent(Vector2 canvasDelta);
    Vector2 ClampOffset() const;  // canvas shift that brings the content back in bounds
    GameObject* m_ClipEnd = nullptr;
    bool m_ClipPushed = false;
    bool m_Dragging = false;
    Vector2 m_LastPoint;
    Vector2 m_Velocity;  // canvas units per second
};
