/*
 * Builds keyframed curves from code or designer JSON and evaluates them. Each way of adding keys
 * leaves m_Keys sorted by time, because WrapTime takes the front and back keys as the range and
 * Evaluate finds its segment by binary search. Evaluate folds the time into that range first, then
 * blends the two keys around it. FromJson reports malformed data by throwing, which LoadNamed
 * turns into an error line and a false result.
 */
#include "engine/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/Files.h"
#include "engine/JsonSchemaCheck.h"
#include "engine/Log.h"

AnimationCurve::AnimationCurve(std::vector<Keyframe> keyframes) : m_Keys(std::move(keyframes)) {
    // Stable, so keys that share a time keep the order they were given in; that order decides the
    // values on either side of the jump.
    std::stable_sort(m_Keys.begin(), m_Keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // With both tangents equal to this slope the cubic becomes a straight line: (0, 3) to (10, 8)
    // gives 0.5. Equal times would divide by zero, so they get 0.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve({{0, value, 0, 0}}); }

void AnimationCurve::AddKey(Keyframe key) {
    // The new key goes after any keys with the same time, as the stable sort in the constructor
    // would place it.
    auto at = std::upper_bound(m_Keys.begin(), m_Keys.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
    m_Keys.insert(at, key);
}

// Needs at least one key; Evaluate answers for empty and single-key curves before calling this.
float AnimationCurve::WrapTime(float time) const {
    float start = m_Keys.front().time, end = m_Keys.back().time;
    float span = end - start;
    CurveWrap mode = time < start ? preWrap : (time > end ? postWrap : CurveWrap::Clamp);
    if (span <= 0 || mode == CurveWrap::Clamp) return std::clamp(time, start, end);
    // fmod keeps the sign of its first argument: with keys from 0 to 10, time -3 gives -3, and
    // adding the span makes it 7.
    float along = std::fmod(time - start, span);
    if (along < 0) along += span;
    if (mode == CurveWrap::PingPong) {
        // Odd rounds run backwards. With keys from 0 to 10, time 13 is in round 1, so 3 becomes 7;
        // time -3 is in round -1, so 7 becomes 3.
        float rounds = std::floor((time - start) / span);
        if (static_cast<long long>(rounds) % 2 != 0) along = span - along;
    }
    return start + along;
}

float AnimationCurve::Evaluate(float time) const {
    if (m_Keys.empty()) return 0;
    if (m_Keys.size() == 1) return m_Keys.front().value;
    time = WrapTime(time);
    // The first key strictly later than the time, so a time exactly on a key starts the segment
    // leaving it; among keys at one time the last wins.
    auto next = std::upper_bound(m_Keys.begin(), m_Keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    if (next == m_Keys.begin()) return m_Keys.front().value;
    if (next == m_Keys.end()) return m_Keys.back().value;
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    // A non-finite tangent holds the value until the next key (a stepped curve).
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    float s = (time - a.time) / span;
    // Tangents are slopes per unit of time, so they are scaled by the span. From (0, 3) with out
    // 0.5 to (10, 8) with in 0.2, time 5 gives 1.5 + 0.625 + 4 - 0.25 = 5.875.
    float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * span * b.inTangent;
}

namespace {

CurveWrap ReadWrap(const nlohmann::json& data, const char* field) {
    if (!data.contains(field)) return CurveWrap::Clamp;
    std::string name = data.at(field).get<std::string>();
    if (name == "Clamp" || name == "ClampForever" || name == "Once") return CurveWrap::Clamp;
    if (name == "Loop") return CurveWrap::Loop;
    if (name == "PingPong") return CurveWrap::PingPong;
    throw std::invalid_argument(std::string("curve ") + field + " '" + name + "' is not Clamp, Loop or PingPong");
}

// The short name wins when both are present. With neither, `out` is left alone and false lets the
// caller tell a missing tangent from one written as 0.
bool ReadNumber(const nlohmann::json& key, const char* shortName, const char* longName, float& out) {
    for (const char* name : {shortName, longName})
        if (key.contains(name)) {
            if (!key.at(name).is_number()) throw std::invalid_argument(std::string("curve key field '") + name + "' is not a number");
            out = key.at(name).get<float>();
            return true;
        }
    return false;
}

}  // namespace

AnimationCurve AnimationCurve::FromJson(const nlohmann::json& data) {
    const nlohmann::json* keys = &data;
    if (data.is_object()) {
        if (!data.contains("keys")) throw std::invalid_argument("curve object has no \"keys\"");
        keys = &data.at("keys");
    }
    if (!keys->is_array()) throw std::invalid_argument("curve keys are not an array");

    // Remembers which tangents were written, since the missing ones can be filled in only after
    // sorting has settled each key's neighbours.
    struct Read {
        Keyframe key;
        bool hasIn, hasOut;
    };
    std::vector<Read> read;
    for (const auto& k : *keys) {
        if (!k.is_object()) throw std::invalid_argument("curve key is not an object");
        Read r{};
        if (!ReadNumber(k, "t", "time", r.key.time) || !ReadNumber(k, "v", "value", r.key.value))
            throw std::invalid_argument("curve key needs a time \"t\" and a value \"v\"");
        r.hasIn = ReadNumber(k, "in", "inTangent", r.key.inTangent);
        r.hasOut = ReadNumber(k, "out", "outTangent", r.key.outTangent);
        read.push_back(r);
    }
    std::stable_sort(read.begin(), read.end(), [](const Read& a, const Read& b) { return a.key.time < b.key.time; });
    auto slope = [&read](size_t i, size_t j) {
        float span = read[j].key.time - read[i].key.time;
        return span > 0 ? (read[j].key.value - read[i].key.value) / span : 0.f;
    };
    AnimationCurve curve;
    for (size_t i = 0; i < read.size(); ++i) {
        Keyframe key = read[i].key;
        if (!read[i].hasIn) key.inTangent = i > 0 ? slope(i - 1, i) : 0;
        if (!read[i].hasOut) key.outTangent = i + 1 < read.size() ? slope(i, i + 1) : 0;
        curve.m_Keys.push_back(key);
    }
    // Only the object form can carry wrap modes; a plain array keeps Clamp on both sides.
    if (data.is_object()) {
        curve.preWrap = ReadWrap(data, "preWrap");
        curve.postWrap = ReadWrap(data, "postWrap");
    }
    return curve;
}

bool AnimationCurve::LoadNamed(const std::string& file, const std::string& name, AnimationCurve& curve) {
    if (!Files::Exists(file)) {
        Log::Error("Curves file not found: " + file);
        return false;
    }
    // Checked against its schema first (schemas/<file name>.schema.json beside it); on any
    // problem the curve keeps what it had.
    std::vector<std::string> problems;
    auto checked = JsonSchemaCheck::ReadChecked(file, std::filesystem::path(file).stem().string(), problems);
    for (const std::string& problem : problems) Log::Error(problem);
    if (!checked) return false;
    const nlohmann::json& data = *checked;
    if (!data.contains(name)) {
        Log::Error("No " + name + " curve in " + file);
        return false;
    }
    try {
        // The assignment happens only once FromJson has returned, so a throw leaves `curve` as it
        // was. The catch also covers the JSON library's own exceptions, such as for a wrap mode
        // that is not text.
        curve = FromJson(data[name]);
    } catch (const std::exception& e) {
        Log::Error("Bad " + name + " curve in " + file + ": " + e.what());
        return false;
    }
    return true;
}
