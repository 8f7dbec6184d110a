/*
 * Fills the score-to-seconds curve by name from the designers' curves file.
 */
#include "gameplay/UnlessChallengeMode.h"

bool UnlessChallengeMode::LoadCurve(const std::string& curvesFile) {
    return AnimationCurve::LoadNamed(curvesFile, "challengeSeconds", p_TimeRequiped);
}
