#pragma once
// The orthographic camera that looks at the board. World units have y up; the screen has its
// origin at the top-left and y down. `orthographicSize` is half the view height in world units,
// so the view always shows 2 * size units from top to bottom, whatever the window's height.
#include <limits>

#include "engine/Component.h"
#include "engine/Math.h"

// The window's size in pixels (what touch positions are measured in): the running world's
// screenSize, which the platform keeps up to date.
class Screen {
public:
    static int width();
    static int height();
    static Vector2 size();
    static void SetSize(int width, int height);
};

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor = Color::FromHex(0x1b2333);
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    // The view is measured against this pixel size; zero (the default) means the Screen's size.
    Vector2 pixelRectSize;

    // The first active, enabled camera of the running world; null when there is none.
    static Camera* main();

    Vector2 ViewSize() const;            // pixels
    float PixelsPerUnit() const;
    // x, y in screen pixels; z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // The same for a view of any pixel size (an offscreen picture).
    Vector3 WorldToViewPoint(Vector3 world, Vector2 viewSize) const;
    // The screen point's z is a distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // A ray from the camera's plane through the screen point, along the view direction (+z).
    Ray ScreenPointToRay(Vector3 screen) const;
};
