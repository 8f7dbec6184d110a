#pragma once
// The game scene's effect pools: the sparkle burst of a popped bubble and the confetti of a
// cleared stage, made up front from the designer's list (pooling.json) and taken from the pools
// by the feedback that plays them, so a pop makes nothing new.
#include <string>

class Scene;

namespace PooledEffects {

constexpr const char* BUBBLE_POP = "BubblePop";
constexpr const char* STAGE_CONFETTI = "StageConfetti";

// The pool id of a named effect.
std::string PoolId(const std::string& effect);
// The pooling manager and its start-up list, on their own object of the scene.
void Install(Scene& scene);

}  // namespace PooledEffects
