/*
 * Converts points, positions, scale and rotation between an object's own space and the world by
 * recursing up the parent chain. Only rotation about z takes part; the x and y angles and the
 * layout rectangle are not read here.
 */
#include "engine/Transform.h"

#include <cmath>

#include "engine/GameObject.h"

namespace {
constexpr float DEG = 3.14159265358979f / 180.0f;

Vector3 Rotate(Vector3 v, float degrees) {
    float c = std::cos(degrees * DEG), s = std::sin(degrees * DEG);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
const Transform* ParentOf(const Transform& t) {
    return (t.gameObject && t.gameObject->parent()) ? &t.gameObject->parent()->transform : nullptr;
}
}  // namespace

// The order is scale, rotate, move: (1, 0, 0) at scale 2, turned 90 degrees and placed at (5, 0,
// 0), becomes (5, 2, 0) in the parent.
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 scaled{local.x * localScale.x, local.y * localScale.y, local.z * localScale.z};
    Vector3 inParent = Rotate(scaled, localEulerAngles.z) + localPosition;
    const Transform* p = ParentOf(*this);
    return p ? p->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse, outermost parent first.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* p = ParentOf(*this);
    Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
    Vector3 v = Rotate(inParent - localPosition, -localEulerAngles.z);
    // An axis scaled to 0 is divided by 1 instead, which keeps the result finite, though the
    // original coordinate cannot be recovered.
    auto safe = [](float s) { return s == 0 ? 1.0f : s; };
    return {v.x / safe(localScale.x), v.y / safe(localScale.y), v.z / safe(localScale.z)};
}

Vector3 Transform::position() const {
    const Transform* p = ParentOf(*this);
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = ParentOf(*this);
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

// Multiplies axis by axis and ignores rotation, so it is inexact when a turned child sits under an
// unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    const Transform* p = ParentOf(*this);
    if (!p) return localScale;
    Vector3 ps = p->lossyScale();
    return {ps.x * localScale.x, ps.y * localScale.y, ps.z * localScale.z};
}

float Transform::worldRotationZ() const {
    const Transform* p = ParentOf(*this);
    return localEulerAngles.z + (p ? p->worldRotationZ() : 0.0f);
}
