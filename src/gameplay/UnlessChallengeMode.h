#pragma once
// Challenge-mode tuning: the seconds a stage gets for the current score.
#include <string>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"

class UnlessChallengeMode : public Component {
public:
    AnimationCurve p_TimeRequiped;  // score -> seconds for the next stage (designer data)

    float GetTimeRequiped(int score) const { return p_TimeRequiped.Evaluate(static_cast<float>(score)); }

    // Reads the "challengeSeconds" curve of the designer curves file; false (curve untouched) if absent.
    bool LoadCurve(const std::string& curvesFile);
};
