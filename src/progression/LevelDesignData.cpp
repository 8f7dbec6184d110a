/*
 * Turns the designer's JSON level list into Level records, all or nothing: one malformed entry
 * drops the whole list, so the positions that rows are matched by never shift. Load checks the
 * file against its schema first and hands the checked document to Parse as text;
 * LoadKeepingLastGood wraps that for the running game.
 */
#include "progression/LevelDesignData.h"

#include <nlohmann/json.hpp>

#include "engine/JsonSchemaCheck.h"
#include "engine/LastGood.h"
#include "engine/Log.h"

namespace LevelDesignData {

std::optional<std::vector<Level>> Parse(const std::string& jsonText) {
    // With exceptions switched off, bad syntax yields a discarded value that the next test
    // catches.
    nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) {
        Log::Error("Level list is not a JSON array");
        return std::nullopt;
    }
    std::vector<Level> out;
    for (size_t i = 0; i < doc.size(); ++i) {
        const auto& e = doc[i];
        try {
            Level lv;
            lv.ID = e.at("id").get<int>();
            // The at lookups throw on a missing key, while value falls back to its default only
            // when the key is absent; a wrong type still throws and rejects the list.
            lv.LevelRequire.TimeCountdown = e.value("time", 0.0f);
            const auto& stars = e.at("stars");
            if (!stars.is_array() || stars.size() != 3) throw std::runtime_error("\"stars\" needs three scores");
            for (int k = 0; k < 3; ++k) lv.LevelRequire.StarBubbleRequire[k] = stars[k].get<int>();
            lv.HasRequire = true;
            lv.UnlockMode = e.value("unlockMode", 0);
            lv.Stars = e.value("bestStars", 0);
            lv.IsClear = e.value("unlocked", false);
            for (const auto& r : e.value("rewards", nlohmann::json::array())) {
                auto type = TryParse<ItemType>(r.at("type").get<std::string>());
                if (!type) throw std::runtime_error("unknown reward type " + r.at("type").get<std::string>());
                lv.RewardItems.emplace_back(*type, r.at("value").get<std::string>());
            }
            out.push_back(std::move(lv));
        } catch (const std::exception& ex) {
            Log::Error("Level list entry " + std::to_string(i) + " is malformed: " + ex.what());
            return std::nullopt;
        }
    }
    return out;
}

std::optional<std::vector<Level>> Load(const std::string& filePath) {
    std::vector<std::string> problems;
    auto doc = JsonSchemaCheck::ReadChecked(filePath, "levels", problems);
    for (const std::string& problem : problems) Log::Error(problem);
    if (!doc) return std::nullopt;
    return Parse(doc->dump());
}

std::optional<std::vector<Level>> LoadKeepingLastGood(const std::string& filePath) {
    // Static, so the kept list outlives the call and is shared by every caller.
    static LastGood<std::vector<Level>> kept;
    return kept.Keep(filePath, Load(filePath));
}

}  // namespace LevelDesignData
