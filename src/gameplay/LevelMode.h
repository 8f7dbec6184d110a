#pragma once
// Level-mode tuning value. The board's penalty for an error stays its own fixed point.
#include "engine/Component.h"

class LevelMode : public Component {
public:
    int p_MissPoint = 0;  // designer data
    int GetMissPoint() const { return p_MissPoint; }
};
