#pragma once
// Memory-mode tuning: how long the sequence is for a score, how fast it lights, and which bubble
// of the sequence the player must pop next.
#include <string>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"

class MemoryMode : public Component {
public:
    AnimationCurve p_DifficultLevelCurve;  // score -> bubbles in the sequence (designer data)
    float p_DelayBubble = 0.5f;            // pause before each bubble of the sequence lights
    WaitSeconds p_WaitBubble;              // made once at creation from p_DelayBubble
    int curIndex = 0;                      // memoryIndex of the bubble expected next

    void Awake() override;

    int GetDifficult(int level) const;
    // Whether `index` is the bubble expected next; moves the expectation on (back to the first
    // after the last) when it is, and back to the first when it is not.
    bool CheckCorrect(int index, int total);

    // Reads the "memoryLength" curve of the designer curves file; false (curve untouched) if absent.
    bool LoadCurve(const std::string& curvesFile);
};

// Where the designer curves live: the curves.json that AssetLookup finds.
std::string ModeCurvesFile();

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4), as the curves are sampled.
int RoundHalfToEven(float value);
