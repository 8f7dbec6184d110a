/*
 * Turns a tween's progress into an eased value and converts between curves and their names.
 * Evaluate clamps its input, then picks a formula by type, with small helpers for the bounce and
 * power families. The name table is indexed by the enum's integer value, so lookups in both
 * directions depend on it listing the curves in the enum's order.
 */
#include "engine/Ease.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "engine/Log.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// Sets how far the Back curves overshoot: InBack dips to about -0.1 near t = 0.42, and OutBack
// mirrors that to about 1.1.
constexpr float BACK = 1.70158f;

// Four parabolas of equal steepness, each narrower than the last. Because n is d squared, the
// first reaches 1 at t = 1/d; the later ones are centred on their own stretch and lifted so that
// they meet at 1. At t = 0.5 the second gives about 0.0156 + 0.75 = 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In/out pairs built from the "in" shape: out(t) = 1 - in(1 - t), in-out joins both halves.
float InPow(float t, int power) { return std::pow(t, static_cast<float>(power)); }
float OutPow(float t, int power) { return 1 - std::pow(1 - t, static_cast<float>(power)); }
float InOutPow(float t, int power) {
    return t < 0.5f ? std::pow(2.f, static_cast<float>(power - 1)) * std::pow(t, static_cast<float>(power))
                    : 1 - std::pow(-2 * t + 2, static_cast<float>(power)) / 2;
}

const char* const NAMES[] = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};
constexpr int COUNT = static_cast<int>(sizeof(NAMES) / sizeof(NAMES[0]));

// Lower-cases and drops separators before testing for the prefix, so "Ease In_Out Sine" becomes
// "inoutsine".
std::string Loose(std::string_view text) {
    std::string out;
    for (char c : text)
        if (std::isalnum(static_cast<unsigned char>(c))) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (out.rfind("ease", 0) == 0) out.erase(0, 4);
    return out;
}

}  // namespace

float Ease::Evaluate(EaseType type, float t) {
    // The Circ curves rely on this too: past 1 their square roots would get a negative argument
    // and return NaN.
    t = std::clamp(t, 0.f, 1.f);
    switch (type) {
    case EaseType::Linear: return t;
    case EaseType::InSine: return 1 - std::cos(t * PI / 2);
    case EaseType::OutSine: return std::sin(t * PI / 2);
    case EaseType::InOutSine: return -(std::cos(PI * t) - 1) / 2;
    case EaseType::InQuad: return InPow(t, 2);
    case EaseType::OutQuad: return OutPow(t, 2);
    case EaseType::InOutQuad: return InOutPow(t, 2);
    case EaseType::InCubic: return InPow(t, 3);
    case EaseType::OutCubic: return OutPow(t, 3);
    case EaseType::InOutCubic: return InOutPow(t, 3);
    case EaseType::InQuart: return InPow(t, 4);
    case EaseType::OutQuart: return OutPow(t, 4);
    case EaseType::InOutQuart: return InOutPow(t, 4);
    case EaseType::InQuint: return InPow(t, 5);
    case EaseType::OutQuint: return OutPow(t, 5);
    case EaseType::InOutQuint: return InOutPow(t, 5);
    // 2 to the power -10 is about 0.001, not 0, so the Expo curves return their exact end values
    // as special cases.
    case EaseType::InExpo: return t == 0 ? 0 : std::pow(2.f, 10 * t - 10);
    case EaseType::OutExpo: return t == 1 ? 1 : 1 - std::pow(2.f, -10 * t);
    case EaseType::InOutExpo:
        if (t == 0 || t == 1) return t;
        return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case EaseType::InCirc: return 1 - std::sqrt(1 - t * t);
    case EaseType::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case EaseType::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case EaseType::InBack: return (BACK + 1) * t * t * t - BACK * t * t;
    case EaseType::OutBack: {
        float u = t - 1;
        return 1 + (BACK + 1) * u * u * u + BACK * u * u;
    }
    case EaseType::InOutBack: {
        constexpr float c = BACK * 1.525f;
        return t < 0.5f ? (4 * t * t * ((c + 1) * 2 * t - c)) / 2
                        : ((2 * t - 2) * (2 * t - 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
    }
    case EaseType::InElastic:
        if (t == 0 || t == 1) return t;
        // The sine makes a full turn per 0.3 of t while the power of two grows to 1, so the swings
        // widen towards the end.
        return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * PI / 3));
    case EaseType::OutElastic:
        if (t == 0 || t == 1) return t;
        return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * PI / 3)) + 1;
    case EaseType::InOutElastic: {
        if (t == 0 || t == 1) return t;
        constexpr float c = 2 * PI / 4.5f;
        return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                        : (std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
    }
    case EaseType::InBounce: return 1 - OutBounce(1 - t);
    case EaseType::OutBounce: return OutBounce(t);
    case EaseType::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enum, which then behaves as Linear.
    return t;
}

const char* Ease::Name(EaseType type) {
    int i = static_cast<int>(type);
    return i >= 0 && i < COUNT ? NAMES[i] : "Linear";
}

// Both sides are compared in loose form. An empty name, or just "ease", matches nothing, since no
// table entry reduces to an empty string.
std::optional<EaseType> Ease::TryFromName(std::string_view name) {
    std::string wanted = Loose(name);
    for (int i = 0; i < COUNT; ++i)
        if (Loose(NAMES[i]) == wanted) return static_cast<EaseType>(i);
    return std::nullopt;
}

EaseType Ease::FromName(std::string_view name) {
    if (auto found = TryFromName(name)) return *found;
    Log::Error("Unknown easing '" + std::string(name) + "', using " + Name(Default));
    return Default;
}
