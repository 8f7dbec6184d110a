#pragma once
// Starts the analytics service's readiness check as soon as the game runs. Start-up waits for
// isInitAnalyticsDone before it opens the home scene; the flag rises whatever the check found,
// because a broken analytics service must never hold the player back.
#include <atomic>

#include "core/Singleton.h"

class AnalyticsManager : public AppSingleton<AnalyticsManager> {
public:
    // Written once by the check's worker thread, read by the boot routine every frame.
    std::atomic<bool> isInitAnalyticsDone{false};

    void Init();
    void OnDestroy() override;

protected:
    void OnSingletonAwake() override;

private:
    bool m_CheckStarted = false;
};
