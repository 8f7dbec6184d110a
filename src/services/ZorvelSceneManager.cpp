/*
 * Runs a scene change as a chain of callbacks: the fade-in's end starts the load, and the load's
 * completion records the new scene's name, plays the fade-out and accepts requests again.
 */
#include "services/ZorvelSceneManager.h"

#include "engine/Analytics.h"
#include "engine/World.h"
#include "services/SceneTransititonManager.h"

namespace {
// The boot scene has nothing worth covering: it goes straight to the load.
const char* const kSplashScene = "SplashScene";
}  // namespace

void ZorvelSceneManager::OnSingletonAwake() { StartSceneTimer(); }

void ZorvelSceneManager::StartSceneTimer() { currentSceneName = World::Current().activeSceneName(); }

void ZorvelSceneManager::EndSceneTimer() { Analytics::LogScreenView(currentSceneName); }

void ZorvelSceneManager::LoadScene(const std::string& sceneName) {
    if (ZorvelSceneManager* loader = Instance()) loader->RequestScene(sceneName);
}

void ZorvelSceneManager::RequestScene(const std::string& sceneName) {
    if (isLoadingScene) return;
    // Logged before the load, because its completion overwrites currentSceneName with the new
    // scene.
    EndSceneTimer();
    if (World::Current().activeSceneName() == kSplashScene) {
        LoadSceneAsync(sceneName);
        return;
    }
    // isLoadingScene is still false during the fade, so another request gets this far; its
    // callback then takes the place of this one as the fade's only listener.
    SceneTransititonManager::Instance()->FadeInSceneTransitionPanel([this, sceneName] { LoadSceneAsync(sceneName); });
}

void ZorvelSceneManager::LoadSceneAsync(const std::string& sceneName) {
    isLoadingScene = true;
    AsyncOperation* load = World::Current().LoadSceneAsync(sceneName);
    load->completed.Add([this] {
        StartSceneTimer();
        SceneTransititonManager::Instance()->FadeOutSceneTransitionPanel();
        isLoadingScene = false;
    });
}
