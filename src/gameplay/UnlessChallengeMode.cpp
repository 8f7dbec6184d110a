#include "gameplay/UnlessChallengeMode.h"

#include <exception>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

bool UnlessChallengeMode::LoadCurve(const std::string& curvesFile) {
    std::ifstream in(curvesFile);
    if (!in) {
        Log::Error("Curves file not found: " + curvesFile);
        return false;
    }
    nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded() || !data.contains("challengeSeconds")) {
        Log::Error("No challengeSeconds curve in " + curvesFile);
        return false;
    }
    try {
        p_TimeRequiped = AnimationCurve::FromJson(data["challengeSeconds"]);
    } catch (const std::exception& e) {
        Log::Error("Bad challengeSeconds curve in " + curvesFile + ": " + e.what());
        return false;
    }
    return true;
}
