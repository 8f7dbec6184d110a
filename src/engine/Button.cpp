/*
 * Draws a raised button in layers from back to front, shadow, lip, body and sheen, and passes on
 * clicks while it is interactable. Sizes in canvas units are turned into pixels by one common
 * factor.
 */
#include "engine/Button.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectLayout.h"

void Button::OnPointerClick() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::Draw(Painter& painter, const DrawContext& context) {
    if (!drawBackground) return;
    Rect rect = context.CanvasToScreen(RectLayout::ComputeRect(transform()));
    if (rect.w <= 0 || rect.h <= 0) return;
    Vector2 scale = RectLayout::ComputeScale(transform());
    // The smaller axis sets the factor, so corners stay round under uneven scaling. With a canvas
    // scale of 2 and a button scale of 0.95 it is 1.9, making a 10-unit lip 19 pixels.
    float unit = context.canvasScale * std::min(std::fabs(scale.x), std::fabs(scale.y));
    Color body = color;
    if (!IsInteractable()) body = {body.r * disabledTint.r, body.g * disabledTint.g, body.b * disabledTint.b, body.a * disabledTint.a};
    body.a *= context.alpha;
    if (body.a <= 0) return;

    // Capped at half the shorter side: a 200 by 50 button gets at most 25.
    float radius = std::min(cornerRadius * unit, std::min(rect.w, rect.h) * 0.5f);
    // A held button sinks onto its lip.
    float lip = (isPressed() ? 0.4f : 1.0f) * lipHeight * unit;
    // An opaque body hides the middle of its shadow.
    const Color shadow{0, 0, 0, 0.2f * body.a};
    if (body.a >= 1) Image::DrawShadowRim(painter, rect, radius, lip + 6 * unit, shadow);
    else Image::DrawShadow(painter, rect, radius, lip + 6 * unit, shadow);
    Color edge{body.r * 0.72f, body.g * 0.62f, body.b * 0.62f, body.a};
    // The same shape moved down by the lip, so an opaque body leaves only its bottom strip
    // showing.
    painter.FillRoundedRect({rect.x, rect.y + lip, rect.w, rect.h}, radius, edge);
    painter.FillRoundedRect(rect, radius, body);
    // A soft sheen across the upper half.
    Color sheen{1, 1, 1, 0.18f * body.a};
    float inset = radius * 0.35f;
    painter.FillRoundedRect({rect.x + inset, rect.y + rect.h * 0.08f, rect.w - 2 * inset, rect.h * 0.38f}, radius * 0.6f, sheen);
}
