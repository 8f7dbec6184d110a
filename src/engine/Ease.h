#pragma once
// The standard easing curves. Each maps a tween's progress 0..1 to an eased 0..1 (Back and Elastic
// overshoot on the way). Every tween eases with OutQuad unless told otherwise.
#include <optional>
#include <string>
#include <string_view>

enum class EaseType {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

class Ease {
public:
    static constexpr EaseType Default = EaseType::OutQuad;

    static float Evaluate(EaseType type, float t);  // t is clamped to 0..1
    static const char* Name(EaseType type);         // "OutQuad"
    // Designer data writes names loosely: "OutQuad", "outQuad", "out-quad", "EaseOutQuad" and
    // "out_quad" all mean the same curve.
    static std::optional<EaseType> TryFromName(std::string_view name);
    // Unknown names log an error and fall back to the default curve.
    static EaseType FromName(std::string_view name);
};
