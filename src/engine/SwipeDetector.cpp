/*
 * Turns each finger's touch into at most one swipe: Update stores where an accepted touch begins,
 * keyed by finger, and compares that point with the one where it lifts. StartsInArea is asked at
 * touch-down only, so a finger may leave the area afterwards. A cancelled touch is forgotten
 * without an event.
 */
#include "engine/SwipeDetector.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/RectLayout.h"
#include "engine/UIEventSystem.h"
#include "engine/World.h"

std::string SwipeDetector::Direction(Vector2 delta, float minDistance) {
    if (delta.Length() <= minDistance) return {};
    // A tie counts as horizontal: (100, 100), about 141 long, gives RIGHT with a minDistance of
    // 120.
    if (std::fabs(delta.x) >= std::fabs(delta.y)) return delta.x > 0 ? "RIGHT" : "LEFT";
    return delta.y > 0 ? "DOWN" : "UP";
}

bool SwipeDetector::StartsInArea(Vector2 canvasPoint) const {
    if (!area) return true;
    if (!area->activeInHierarchy() || !RectLayout::ContainsCanvasPoint(area->transform, canvasPoint)) return false;
    auto* events = World::Current().ServiceIfAny<UIEventSystem>();
    Graphic* top = events ? events->RaycastTop(canvasPoint) : nullptr;
    for (GameObject* o = top ? top->gameObject() : nullptr; o; o = o->parent())
        if (o == area) return true;
    // With nothing hit, or no event system to ask, the rect test above is enough.
    return top == nullptr;
}

void SwipeDetector::Update() {
    Vector2 window = World::Current().screenSize;
    for (const Touch& touch : Input::AllTouches()) {
        Vector2 point = CanvasScaler::ScreenToCanvas(touch.position, window);
        switch (touch.phase) {
            case TouchPhase::Began:
                if (StartsInArea(point)) m_Starts[touch.fingerId] = point;
                break;
            case TouchPhase::Ended: {
                auto it = m_Starts.find(touch.fingerId);
                if (it == m_Starts.end()) break;
                std::string direction = Direction(point - it->second, minDistance);
                // Erased before Invoke, since a handler that disables this component clears
                // m_Starts and would leave `it` dangling.
                m_Starts.erase(it);
                if (!direction.empty()) onSwipe.Invoke(direction);
                break;
            }
            case TouchPhase::Canceled: m_Starts.erase(touch.fingerId); break;
            default: break;
        }
    }
}
