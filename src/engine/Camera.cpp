/*
 * Converts points between the world and the screen for an orthographic camera, and holds the
 * screen size this rests on. Both directions use the same pixels per unit and flip y, so a change
 * to one must be matched in the other.
 */
#include "engine/Camera.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace {
Vector2 g_ScreenWithoutWorld{540, 960};
}  // namespace

Vector2 Screen::size() {
    World* world = World::CurrentOrNull();
    return world ? world->screenSize : g_ScreenWithoutWorld;
}
int Screen::width() { return static_cast<int>(size().x); }
int Screen::height() { return static_cast<int>(size().y); }
void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    Vector2 s{static_cast<float>(width), static_cast<float>(height)};
    // Kept even when a world is running, so the size is still known once there is none.
    g_ScreenWithoutWorld = s;
    if (World* world = World::CurrentOrNull()) world->screenSize = s;
}

Camera* Camera::main() {
    World* world = World::CurrentOrNull();
    if (!world) return nullptr;
    for (Camera* camera : world->FindAll<Camera>(false))
        if (camera->isActiveAndEnabled()) return camera;
    return nullptr;
}

Vector2 Camera::ViewSize() const {
    // Both sides must be positive; otherwise the Screen's size is used.
    if (pixelRectSize.x > 0 && pixelRectSize.y > 0) return pixelRectSize;
    return Screen::size();
}

float Camera::PixelsPerUnit() const {
    // A size of zero or less counts as 1, which avoids dividing by zero. A 960-pixel view with
    // size 5 gives 96 pixels per unit.
    float size = orthographicSize > 0 ? orthographicSize : 1;
    return ViewSize().y / (2 * size);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return WorldToViewPoint(world, ViewSize()); }

// With the camera at the origin, size 5 and a 540 by 960 view, world (1, 2) lands on (366, 288).
Vector3 Camera::WorldToViewPoint(Vector3 world, Vector2 view) const {
    Vector3 eye = gameObject() ? transform().position() : Vector3{};
    float ppu = view.y / (2 * (orthographicSize > 0 ? orthographicSize : 1));
    return {view.x / 2 + (world.x - eye.x) * ppu, view.y / 2 - (world.y - eye.y) * ppu, world.z - eye.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 eye = gameObject() ? transform().position() : Vector3{};
    Vector2 view = ViewSize();
    float ppu = PixelsPerUnit();
    return {eye.x + (screen.x - view.x / 2) / ppu, eye.y - (screen.y - view.y / 2) / ppu, eye.z + screen.z};
}

// With the camera at z -10 and a near plane of 0.3, the ray starts at z -9.7.
Ray Camera::ScreenPointToRay(Vector3 screen) const {
    // An orthographic ray starts on the near plane, so nothing behind the lens is ever hit.
    Vector3 start = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    return Ray{start, {0, 0, 1}};
}
