#pragma once
// The ray test of the running world: the nearest active collider along a ray.
#include <limits>

#include "engine/Camera.h"
#include "engine/Math.h"

class GameObject;
class CircleCollider;

struct RaycastHit {
    GameObject* gameObject = nullptr;
    CircleCollider* collider = nullptr;
    Vector3 point;
    float distance = 0;
};

class Physics {
public:
    // Inactive objects and disabled colliders are never hit.
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity());
};
