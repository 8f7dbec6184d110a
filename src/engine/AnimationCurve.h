#pragma once
// A keyframed curve: keys of time and value with in and out tangents, evaluated as a cubic
// Hermite spline between neighbouring keys, the way a game engine's animation curve is. Outside
// its keys a curve follows its wrap modes (clamp to the end key unless the designer says loop or
// ping-pong). An empty curve evaluates to 0, a single key to its value.
//
// Designer data (assets/curves.json) writes a curve as an array of keys, or as an object with
// the keys and wrap modes:
//   [{"t": 0, "v": 3}, {"t": 10, "v": 8, "in": 0.2, "out": 0.2}]
//   {"keys": [...], "preWrap": "Clamp", "postWrap": "Loop"}
// A key's tangents are optional ("in"/"out", or "inTangent"/"outTangent"); a missing one takes the
// slope towards the neighbouring key on that side, so a curve of keys without tangents runs as
// straight lines between them (and stays flat beyond the end keys).
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

enum class CurveWrap { Clamp, Loop, PingPong };

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keyframes);  // sorted by time here
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float value);
    // Throws std::invalid_argument with a readable reason for malformed designer data.
    static AnimationCurve FromJson(const nlohmann::json& data);
    // Reads the curve stored under `name` in a designer file holding several curves; writes an
    // error line and leaves `curve` as it was when the file, the name or the curve is bad.
    static bool LoadNamed(const std::string& file, const std::string& name, AnimationCurve& curve);

    float Evaluate(float time) const;
    void AddKey(Keyframe key);  // keeps the keys in time order
    const std::vector<Keyframe>& keys() const { return m_Keys; }
    size_t length() const { return m_Keys.size(); }

    CurveWrap preWrap = CurveWrap::Clamp;
    CurveWrap postWrap = CurveWrap::Clamp;

private:
    float WrapTime(float time) const;
    std::vector<Keyframe> m_Keys;
};
