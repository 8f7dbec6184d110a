#pragma once
// An on-screen countdown. Started, it counts currentTime down from startValue towards endValue at
// `speed` seconds per second of game time, shows it in its text with the format pattern, raises
// onRefresh every refreshRate seconds (every frame when 0) and onComplete once when it reaches the
// end. It counts only while enabled and active, so disabling it stands the time still.
//
// Format patterns use 0 as a digit: "00" shows whole seconds with at least two digits, rounded up
// so the last second reads "01" until the time is out; "00.00" shows two decimals, also rounded up.
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

class Text;

class CountdownWidget : public Component {
public:
    float startValue = 10;
    float currentTime = 10;
    float endValue = 0;
    float speed = 1;
    float refreshRate = 0;
    std::string format = "00";
    Text* text = nullptr;
    Event<> onRefresh;
    Event<> onComplete;

    // Starts (or resumes) counting from the current time; a new run can complete once.
    void StartTimer();
    // Stops counting; with resetText the text shows the start value again.
    void StopTimer(bool resetText = false);
    // The current time goes back to the start value (counting or not).
    void ResetTimer();
    // Shows the current time in the text now.
    void Refresh();
    bool IsRunning() const { return m_Running; }

    void Update() override;

    static std::string FormatTime(float seconds, const std::string& pattern);

private:
    void Show(float seconds);
    bool m_Running = false;
    float m_SinceRefresh = 0;
};
