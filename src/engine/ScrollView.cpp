/*
 * Scrolls a content object behind a viewport. Drags, glides and SetNormalizedPosition all go
 * through MoveContent, which shifts the content, pulls it back into bounds with ClampOffset and
 * then reports the new position. OnDrag also measures a velocity, which Update uses up once the
 * pointer is released. For clipping, Draw pushes a clip that stays in force while the children are
 * drawn, and the ScrollClipEnd child pops it; m_ClipPushed keeps the two paired.
 */
#include "engine/ScrollView.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/RectLayout.h"
#include "engine/Time.h"

// Kept as the scroll view's last child, so it is drawn right after everything inside the view:
// it ends the clip the view started.
class ScrollClipEnd : public Graphic {
public:
    ScrollView* owner = nullptr;
    void Draw(Painter& painter, const DrawContext&) override {
        if (!owner || !owner->m_ClipPushed) return;
        owner->m_ClipPushed = false;
        painter.PopClip();
    }
};

void ScrollView::Awake() {
    m_ClipEnd = gameObject()->CreateChild("ScrollClipEnd");
    m_ClipEnd->transform.isRect = true;
    m_ClipEnd->transform.sizeDelta = {0, 0};
    m_ClipEnd->AddComponent<ScrollClipEnd>()->owner = this;
}

Vector2 ScrollView::ClampOffset() const {
    if (!content) return {};
    Rect view = RectLayout::ComputeRect(transform());
    Rect c = RectLayout::ComputeRect(content->transform);
    // Gives the shift that brings one axis back into bounds. For a view from 0 to 100 and content
    // 300 long, the start may lie between -200 and 0: a start of 30 gives -30, and one of -250
    // gives 50.
    auto axis = [](float viewStart, float viewSize, float start, float size) {
        if (size <= viewSize) return viewStart - start;  // short content rests at the start
        float lo = viewStart + viewSize - size, hi = viewStart;
        return start < lo ? lo - start : (start > hi ? hi - start : 0.0f);
    };
    return {horizontal ? axis(view.x, view.w, c.x, c.w) : 0.0f, vertical ? axis(view.y, view.h, c.y, c.h) : 0.0f};
}

void ScrollView::MoveContent(Vector2 delta) {
    if (!content) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    // anchoredPosition is y up and in the content's parent units.
    Vector2 scale = RectLayout::ComputeScale(transform());
    // Dividing by the scale turns canvas distances into those units: at a scale of 0.5, a drag of
    // 10 moves the content by 20. A zero scale counts as 1 to avoid a division by zero.
    float sx = scale.x == 0 ? 1 : scale.x, sy = scale.y == 0 ? 1 : scale.y;
    content->transform.anchoredPosition.x += delta.x / sx;
    content->transform.anchoredPosition.y -= delta.y / sy;
    Vector2 back = ClampOffset();
    if (back.x != 0 || back.y != 0) {
        content->transform.anchoredPosition.x += back.x / sx;
        content->transform.anchoredPosition.y -= back.y / sy;
        // Only the axis that hit its bound loses its speed; the other one glides on.
        if (back.x != 0) m_Velocity.x = 0;
        if (back.y != 0) m_Velocity.y = 0;
    }
    onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollView::normalizedPosition() const {
    if (!content) return {};
    Rect view = RectLayout::ComputeRect(transform());
    Rect c = RectLayout::ComputeRect(content->transform);
    float nx = c.w > view.w ? (view.x - c.x) / (c.w - view.w) : 0;
    // With content 300 high in a view of 100, content whose top is 50 above the view's gives 1 -
    // 50 / 200 = 0.75. Content that fits counts as being at the top.
    float ny = c.h > view.h ? 1 - (view.y - c.y) / (c.h - view.h) : 1;
    return {Clamp01(nx), Clamp01(ny)};
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
    if (!content) return;
    Rect view = RectLayout::ComputeRect(transform());
    Rect c = RectLayout::ComputeRect(content->transform);
    // The inverse of normalizedPosition: it finds where the content should start, and the
    // difference from where it starts now is the move.
    float targetX = view.x - Clamp01(position.x) * std::max(0.0f, c.w - view.w);
    float targetY = view.y - (1 - Clamp01(position.y)) * std::max(0.0f, c.h - view.h);
    m_Velocity = {};
    MoveContent({targetX - c.x, targetY - c.y});
}

void ScrollView::OnPointerDown(Vector2 canvasPoint) {
    Selectable::OnPointerDown(canvasPoint);
    m_Dragging = IsInteractable();
    m_LastPoint = canvasPoint;
    m_Velocity = {};
}

void ScrollView::OnDrag(Vector2 canvasPoint) {
    if (!m_Dragging) return;
    Vector2 delta = canvasPoint - m_LastPoint;
    m_LastPoint = canvasPoint;
    float dt = Time::unscaledDeltaTime();
    // Blending evens out jumpy frames: from rest, 10 units in 0.02 seconds is a speed of 500, of
    // which 60% is taken, giving 300.
    if (dt > 0) m_Velocity = Lerp(Vector3(m_Velocity.x, m_Velocity.y), Vector3(delta.x / dt, delta.y / dt), 0.6f).xy();
    MoveContent(delta);
}

void ScrollView::OnPointerUp(Vector2 canvasPoint, bool inside) {
    Selectable::OnPointerUp(canvasPoint, inside);
    m_Dragging = false;
    if (!inertia) m_Velocity = {};
}

void ScrollView::Update() {
    // Children added later can end up behind the clip's end and would be drawn unclipped, so it is
    // moved back to last place.
    if (m_ClipEnd && m_ClipEnd->SiblingIndex() != static_cast<int>(gameObject()->children().size()) - 1)
        m_ClipEnd->SetAsLastSibling();
    if (m_Dragging || !inertia) return;
    if (std::fabs(m_Velocity.x) < 1 && std::fabs(m_Velocity.y) < 1) return;
    float dt = Time::unscaledDeltaTime();
    Vector2 step = m_Velocity * dt;
    // Raising the rate to the power of dt makes the slowdown independent of the frame rate: at the
    // default rate, a speed of 1000 is 135 after one second, however many frames that took.
    m_Velocity = m_Velocity * std::pow(decelerationRate, dt);
    MoveContent(step);
}

void ScrollView::Draw(Painter& painter, const DrawContext& context) {
    Rect view = context.CanvasToScreen(RectLayout::ComputeRect(transform()));
    if (drawBackground) {
        Color c = color;
        c.a *= context.alpha;
        painter.FillRoundedRect(view, 24 * context.canvasScale, c);
    }
    if (clipContent && !m_ClipPushed) {
        painter.PushClip(view);
        m_ClipPushed = true;
    }
}
