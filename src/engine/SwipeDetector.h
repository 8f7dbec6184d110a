#pragma once
// Watches every touch (the UI's included, so a swipe may start on a card) and raises onSwipe with
// "LEFT", "RIGHT", "UP" or "DOWN" when a finger lifts more than minDistance canvas units from
// where it went down. The longer axis of the move decides the direction. With an area, only a
// finger that goes down on that object counts: inside its rect, with nothing drawn over it there
// but the area's own children (a popup laid over it keeps its swipes to itself).
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

class SwipeDetector : public Component {
public:
    float minDistance = 120;
    GameObject* area = nullptr;
    Event<std::string> onSwipe;

    void Update() override;
    void OnDisable() override { m_Starts.clear(); }

    // The direction name of a move in canvas units (y down), or empty when it is too short.
    static std::string Direction(Vector2 delta, float minDistance);

private:
    bool StartsInArea(Vector2 canvasPoint) const;
    std::map<int, Vector2> m_Starts;  // finger -> canvas point where it went down
};
