#pragma once
// The counters' animation styles, kept for the whole run: a half-second tween that pulses the
// label's font (the wallet), and a stepped count-up with a scale pulse on every step.
#include <string>

#include "core/Singleton.h"
#include "engine/Routine.h"

class Text;

class NumberAnimation : public AppSingleton<NumberAnimation> {
public:
    int CountFPS = 30;       // steps per second of the stepped count (also its wait and pulse time)
    float Duration = 1;      // nominal seconds of a stepped count
    std::string NumberFormat = "N0";

    static constexpr float TWEEN_SECONDS = 0.5f;
    static constexpr float FONT_PULSE = 20;
    static constexpr float COUNT_PULSE_SCALE = 1.3f;

    // Tweens the label from oldValue to newValue in half a second, its font 20 points larger
    // meanwhile. Calls never cancel each other: two on one label both run, the later one ends last.
    void AnimNumber(int oldValue, int newValue, Text* p_TextObject, float defaultFont);
    // Both start the stepped count and return at once.
    void AddNumber(int oldValue, int newValue, Text* p_TextObject);
    void UpdateText(int oldValue, int newValue, Text* p_TextObject);
    Routine CountText(int oldValue, int newValue, Text* p_TextObject);
    void CountEffect(Text* p_TextObject);

    // A whole number with the thousands separators of the device's locale ("1,500"). A locale
    // that groups no digits (the plain C locale) is given the usual groups of three.
    static std::string FormatNumber(long long value);
    // A value in NumberFormat: "N" followed by the number of fraction digits.
    std::string FormatCount(int value) const;

    // The step of a stepped count: the exact step rounded away from zero.
    static int StepAmount(int oldValue, int newValue, float duration, int countFps);
};
