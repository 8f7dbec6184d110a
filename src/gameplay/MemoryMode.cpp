/*
 * Sets the length and pace of Memory sequences and tracks which bubble is due next, with the
 * length read from a designer curve and rounded to a whole number.
 */
#include "gameplay/MemoryMode.h"

#include <cmath>
#include <exception>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/AppPaths.h"
#include "engine/AssetLookup.h"
#include "engine/Log.h"

int RoundHalfToEven(float value) {
    float lower = std::floor(value);
    float fraction = value - lower;
    if (fraction > 0.5f) return static_cast<int>(lower) + 1;
    if (fraction < 0.5f) return static_cast<int>(lower);
    // Only an exact half gets here. For -2.5 the floor is -3, which is odd, so the result is -2.
    int even = static_cast<int>(lower);
    return (even % 2 == 0) ? even : even + 1;
}

std::string ModeCurvesFile() {
    return AssetLookup::Find("curves.json").value_or(AppPaths::Combine(AppPaths::InstallDataPath(), "curves.json"));
}

void MemoryMode::Awake() {
    // Made once: a designer tweaking the delay later does not change a running game's pace.
    p_WaitBubble = WaitSeconds{p_DelayBubble};
}

int MemoryMode::GetDifficult(int level) const {
    return RoundHalfToEven(p_DifficultLevelCurve.Evaluate(static_cast<float>(level)));
}

bool MemoryMode::CheckCorrect(int index, int total) {
    if (index == curIndex) {
        curIndex = (index + 1 > total) ? 0 : index + 1;
        return true;
    }
    // A wrong pop restarts the order: with 1 expected, index 2 fails and 0 is expected next.
    curIndex = 0;
    return false;
}

bool MemoryMode::LoadCurve(const std::string& curvesFile) {
    return AnimationCurve::LoadNamed(curvesFile, "memoryLength", p_DifficultLevelCurve);
}
