#include "engine/RectLayout.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"

CanvasScaler::Fit CanvasScaler::FitWindow(Vector2 windowSize) {
    Fit fit;
    if (windowSize.x <= 0 || windowSize.y <= 0) return fit;
    fit.scale = std::min(windowSize.x / kReferenceWidth, windowSize.y / kReferenceHeight);
    fit.offset = {(windowSize.x - kReferenceWidth * fit.scale) * 0.5f, (windowSize.y - kReferenceHeight * fit.scale) * 0.5f};
    return fit;
}

Vector2 CanvasScaler::ScreenToCanvas(Vector2 screen, Vector2 windowSize) {
    Fit fit = FitWindow(windowSize);
    return {(screen.x - fit.offset.x) / fit.scale, (screen.y - fit.offset.y) / fit.scale};
}

Vector2 CanvasScaler::CanvasToScreen(Vector2 canvas, Vector2 windowSize) {
    Fit fit = FitWindow(windowSize);
    return {fit.offset.x + canvas.x * fit.scale, fit.offset.y + canvas.y * fit.scale};
}

namespace {

// A UI object's own layout space: its unscaled rect, and the per-axis map from that space to the
// canvas (p -> origin + p * scale) that its ancestors' scales produce.
struct Frame {
    Rect rect;          // unscaled, in the space the map takes
    Vector2 mapScale{1, 1};
    Vector2 mapOrigin;  // canvas point of the space's (0, 0)
    Vector2 pivot;      // pivot point, same space as rect
};

Vector2 Map(const Frame& f, Vector2 p) { return {f.mapOrigin.x + p.x * f.mapScale.x, f.mapOrigin.y + p.y * f.mapScale.y}; }

const Transform* RectParent(const Transform& t) {
    for (GameObject* p = t.gameObject ? t.gameObject->parent() : nullptr; p; p = p->parent())
        if (p->transform.isRect) return &p->transform;
    return nullptr;
}

Frame RootFrame() {
    Frame f;
    f.rect = CanvasScaler::CanvasRect();
    f.pivot = {f.rect.w * 0.5f, f.rect.h * 0.5f};
    return f;
}

// The frame children of `t` lay out in: t's unscaled rect, mapped through t's scale about its pivot.
Frame ComputeFrame(const Transform& t) {
    const Transform* parentT = RectParent(t);
    Frame parent = parentT ? ComputeFrame(*parentT) : RootFrame();
    const Rect& P = parent.rect;

    // Anchor span, converting y-up fractions to the y-down canvas.
    float left = P.x + t.anchorMin.x * P.w;
    float right = P.x + t.anchorMax.x * P.w;
    float bottom = P.y + (1 - t.anchorMin.y) * P.h;
    float top = P.y + (1 - t.anchorMax.y) * P.h;

    float width = (right - left) + t.sizeDelta.x;
    float height = (bottom - top) + t.sizeDelta.y;

    float refX = Lerp(left, right, t.pivot.x);
    float refY = Lerp(bottom, top, t.pivot.y);
    float pivotX = refX + t.anchoredPosition.x + t.localPosition.x;
    float pivotY = refY - t.anchoredPosition.y - t.localPosition.y;

    Frame f;
    f.rect = {pivotX - t.pivot.x * width, pivotY - (1 - t.pivot.y) * height, width, height};
    f.pivot = {pivotX, pivotY};
    // Own scale about the pivot, then the parent's map: p -> parentMap(pivot + (p - pivot) * s).
    Vector2 s{t.localScale.x, t.localScale.y};
    f.mapScale = {parent.mapScale.x * s.x, parent.mapScale.y * s.y};
    Vector2 pivotCanvas = Map(parent, f.pivot);
    f.mapOrigin = {pivotCanvas.x - pivotX * f.mapScale.x, pivotCanvas.y - pivotY * f.mapScale.y};
    return f;
}

}  // namespace

Rect RectLayout::ComputeRect(const Transform& transform) {
    if (!transform.isRect) return {};
    Frame f = ComputeFrame(transform);
    Vector2 a = Map(f, {f.rect.x, f.rect.y});
    Vector2 b = Map(f, {f.rect.x + f.rect.w, f.rect.y + f.rect.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

Vector2 RectLayout::ComputeScale(const Transform& transform) {
    Vector2 s{transform.localScale.x, transform.localScale.y};
    for (const Transform* p = RectParent(transform); p; p = RectParent(*p)) s = {s.x * p->localScale.x, s.y * p->localScale.y};
    return s;
}

float RectLayout::ComputeRotation(const Transform& transform) {
    float r = transform.localEulerAngles.z;
    for (const Transform* p = RectParent(transform); p; p = RectParent(*p)) r += p->localEulerAngles.z;
    return r;
}

bool RectLayout::ContainsCanvasPoint(const Transform& transform, Vector2 canvasPoint) {
    return transform.isRect && ComputeRect(transform).Contains(canvasPoint);
}

bool RectLayout::ContainsScreenPoint(const Transform& transform, Vector2 screenPoint, Vector2 windowSize) {
    return ContainsCanvasPoint(transform, CanvasScaler::ScreenToCanvas(screenPoint, windowSize));
}

GameObject* RectLayout::CreateChild(GameObject* parent, const std::string& name, Vector2 anchoredPosition, Vector2 size,
                                    Vector2 anchor) {
    GameObject* o = parent->CreateChild(name);
    o->transform.isRect = true;
    o->transform.anchorMin = o->transform.anchorMax = anchor;
    o->transform.pivot = {0.5f, 0.5f};
    o->transform.anchoredPosition = anchoredPosition;
    o->transform.sizeDelta = size;
    return o;
}
