#include "services/AnalyticsManager.h"

#include "engine/Analytics.h"
#include "engine/Log.h"

void AnalyticsManager::OnSingletonAwake() { Init(); }

void AnalyticsManager::Init() {
    if (m_CheckStarted) return;  // the check runs once per run
    m_CheckStarted = true;
    Analytics::CheckAndFixDependenciesAsync([this](DependencyStatus status) {
        if (status != DependencyStatus::Available)
            Log::Error(std::string("Could not resolve all analytics dependencies: ") + ToString(status));
        else
            Analytics::DefaultApp();
        isInitAnalyticsDone.store(true);
    });
}

void AnalyticsManager::OnDestroy() {
    // The worker's answer writes into this object: it must have arrived before we go.
    Analytics::WaitForChecks();
    AppSingleton<AnalyticsManager>::OnDestroy();
}
