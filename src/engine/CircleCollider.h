#pragma once
// A round hit area on its object (a bubble): a ball of `radius` world units around the object's
// position plus `center`, scaled by the object's largest world scale.
#include "engine/Component.h"
#include "engine/Math.h"

struct Ray;

class CircleCollider : public Component {
public:
    float radius = 0.5f;
    Vector3 center;

    Vector3 WorldCenter() const;
    float WorldRadius() const;
    // The distance along the ray at which it enters the collider; false when it passes by.
    bool Intersect(const Ray& ray, float& distance) const;
};
