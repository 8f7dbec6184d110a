/*
 * Sets the line's layout height once at start; a display height of zero or less keeps the built
 * height and avoids the division.
 */
#include "ui/PerfectPixelForLine.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RectLayout.h"

void PerfectPixelForLine::Start() {
    float height = static_cast<float>(Screen::height());
    if (height <= 0) return;
    transform().sizeDelta.y = CanvasScaler::kReferenceHeight / height;
}
