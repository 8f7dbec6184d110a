#pragma once
// Sits on each board model: the model's bubble positions, its bubble colours and ring effect.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

struct Transform;
class VisualEffect;

class PopModelManager : public Component {
public:
    float popPositionZ = 0;
    Color popNormalColor;
    Color popActiveColor;
    Color effectColor;
    float ringSize = 1;
    float effectSize = 1;
    std::vector<Transform*> bubbleTransform;  // the model's bubble positions, in order

    // Tints one bubble's ring effect with this model's colours and sizes.
    void SetEffect(VisualEffect* effect) const;
};
