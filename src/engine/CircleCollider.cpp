/*
 * Tests a ray against a ball in world space by solving the quadratic for where the ray meets its
 * surface.
 */
#include "engine/CircleCollider.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"

Vector3 CircleCollider::WorldCenter() const { return transform().TransformPoint(center); }

float CircleCollider::WorldRadius() const {
    Vector3 s = transform().lossyScale();
    // The z scale is left out: scales of 2, 3 and 9 give three times the radius.
    return radius * std::max({std::fabs(s.x), std::fabs(s.y)});
}

bool CircleCollider::Intersect(const Ray& ray, float& distance) const {
    Vector3 c = WorldCenter();
    float r = WorldRadius();
    if (r <= 0) return false;
    Vector3 oc = ray.origin - c;
    // The squared direction is taken as 1, so the ray's direction must have length one for
    // distances to be right.
    float b = oc.x * ray.direction.x + oc.y * ray.direction.y + oc.z * ray.direction.z;
    float cc = oc.x * oc.x + oc.y * oc.y + oc.z * oc.z - r * r;
    float disc = b * b - cc;
    if (disc < 0) return false;
    float root = std::sqrt(disc);
    // A ball of radius 1 centred 5 ahead gives b = -5, disc = 1 and a near hit at 4.
    float t = -b - root;
    if (t < 0) t = -b + root;  // the ray starts inside the ball
    if (t < 0) return false;
    distance = t;
    return true;
}
