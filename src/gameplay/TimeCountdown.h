#pragma once
// The on-screen timer of a Challenge stage and of a Level game. It wraps the countdown widget,
// forwards the widget's completion to whatever the board registered, and in Level mode ticks
// through the last six seconds and rings a finishing sound.
#include <functional>
#include <string>

#include "core/Enums.h"
#include "engine/Component.h"

class CountdownWidget;
class FeedbackPlayer;
class Text;
class UI_Ingame;

class TimeCountdown : public Component {
public:
    float countdownTime = 11;  // used when StartCountdown is given 0
    float countdown = 0;       // the board is "playing" while this is above 0
    Text* countdownText = nullptr;
    CountdownWidget* m_Countdown = nullptr;
    FeedbackPlayer* fb_TimeCounter = nullptr;
    std::string defaultFormat = "00";
    std::string unlessChallengeFormat = "00.00";
    bool isCountingDown = false;
    UI_Ingame* m_UIIngame = nullptr;
    int curTimeSec = 6;  // the whole second of the last tick (6 before any)

    void Awake() override;
    void Start() override;

    void ActiveCountDown(bool active = true);
    void UpdateFormat(GameMode mode);
    void StartCountdown(float from = 0);
    // Shows the time a countdown from `from` (0: countdownTime) will start with, without running it.
    void ShowStartTime(float from = 0);
    void AssignComplete(std::function<void()> callback);
    void ClearCompleteEvent();
    void ForceStop();
    void Pause();
    void Resume();
    void PlayFinishSound();

    void OnTimerRefresh();  // the tick handler
};
