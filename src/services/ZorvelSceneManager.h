#pragma once
// Every scene change goes through here: the scene being left is reported as a screen view, the
// screen fades in, the new scene loads in the background and the screen fades back out.
#include <string>

#include "core/Singleton.h"

class ZorvelSceneManager : public AppSingleton<ZorvelSceneManager> {
public:
    std::string currentSceneName;  // the scene shown now, recorded when it became active
    bool isLoadingScene = false;   // an asynchronous load is under way

    // Asks for a change to the named scene and returns at once. Dropped while a load runs; a
    // request during the fade-in replaces the one before it.
    static void LoadScene(const std::string& sceneName);
    void LoadSceneAsync(const std::string& sceneName);
    void StartSceneTimer();
    void EndSceneTimer();

protected:
    void OnSingletonAwake() override;

private:
    void RequestScene(const std::string& sceneName);
};
