#pragma once
// Position, rotation (degrees about z, plus x and y for 3D-looking tweens) and scale of an object,
// relative to its parent. UI objects also carry a layout rectangle (RectTransform fields) laid
// out in the 1080x1920 reference canvas: anchors in 0..1 of the parent rect, a pivot in 0..1 of
// their own rect, an anchored position of the pivot from the anchor point and a size.
#include "engine/Math.h"

class GameObject;

struct Transform {
    Vector3 localPosition;
    Vector3 localEulerAngles;  // degrees
    Vector3 localScale = Vector3::One();

    bool isRect = false;  // a UI object laid out by the canvas
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    GameObject* gameObject = nullptr;

    // World-space values, through the parent chain.
    Vector3 position() const;
    void SetPosition(Vector3 world);
    Vector3 lossyScale() const;
    float worldRotationZ() const;
    // Maps a point local to this object into world space.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
};
