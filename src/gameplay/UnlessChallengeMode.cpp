#include "gameplay/UnlessChallengeMode.h"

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
    p_TimeRequiped = ModeCurve::FromJson(data["challengeSeconds"]);
    return true;
}
