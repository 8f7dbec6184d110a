/*
 * Turns the safe rectangle's pixel corners into layout anchors once, on Awake.
 */
#include "ui/SafeArea.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RectLayout.h"

Rect SafeArea::DisplaySafeArea() { return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

void SafeArea::Awake() {
    rectTransform = &transform();
    safeArea = DisplaySafeArea();
    minAnchor = {safeArea.x, safeArea.y};
    maxAnchor = {safeArea.x + safeArea.w, safeArea.y + safeArea.h};
    float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
    // Without a display size there is nothing to divide by, so the layout keeps its built anchors.
    if (width <= 0 || height <= 0) return;
    // Anchors are fractions of the display: on a 1920 wide one, a right edge at 1920 becomes 1.
    minAnchor = {minAnchor.x / width, minAnchor.y / height};
    maxAnchor = {maxAnchor.x / width, maxAnchor.y / height};
    rectTransform->anchorMin = minAnchor;
    rectTransform->anchorMax = maxAnchor;
}
