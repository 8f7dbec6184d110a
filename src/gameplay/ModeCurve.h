#pragma once
// The designer curves of the mode rules (score -> sequence length, score -> seconds): keys of
// (t, v) joined by straight lines, flat before the first key and after the last.
#include <nlohmann/json.hpp>
#include <vector>

class ModeCurve {
public:
    struct Key {
        float t = 0;
        float v = 0;
    };
    std::vector<Key> keys;  // in ascending t

    float Evaluate(float x) const {
        if (keys.empty()) return 0;
        if (x <= keys.front().t) return keys.front().v;
        for (size_t i = 1; i < keys.size(); ++i) {
            if (x > keys[i].t) continue;
            float span = keys[i].t - keys[i - 1].t;
            float u = span > 0 ? (x - keys[i - 1].t) / span : 1;
            return keys[i - 1].v + u * (keys[i].v - keys[i - 1].v);
        }
        return keys.back().v;
    }

    // [{"t": 0, "v": 3}, ...]; entries without both numbers are skipped.
    static ModeCurve FromJson(const nlohmann::json& data) {
        ModeCurve curve;
        if (!data.is_array()) return curve;
        for (const auto& key : data)
            if (key.is_object() && key.contains("t") && key.contains("v") && key["t"].is_number() && key["v"].is_number())
                curve.keys.push_back({key["t"].get<float>(), key["v"].get<float>()});
        return curve;
    }
};
