/*
 * Tests a ray against the active circle colliders of the current world in turn, narrowing the
 * allowed distance at each closer hit so that the nearest one remains.
 */
#include "engine/Physics.h"

#include "engine/CircleCollider.h"
#include "engine/GameObject.h"
#include "engine/World.h"

// `hit` is written only when something is found; on false it keeps what the caller had in it.
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    World* world = World::CurrentOrNull();
    if (!world) return false;
    bool found = false;
    float nearest = maxDistance;
    for (CircleCollider* collider : world->FindAll<CircleCollider>(false)) {
        if (!collider->isActiveAndEnabled() || collider->gameObject()->IsDestroyed()) continue;
        float d = 0;
        if (!collider->Intersect(ray, d) || d > nearest) continue;
        // Equal distances keep the first in scene order.
        if (found && d == nearest) continue;
        nearest = d;
        found = true;
        hit.gameObject = collider->gameObject();
        hit.collider = collider;
        hit.distance = d;
        hit.point = ray.GetPoint(d);
    }
    return found;
}
