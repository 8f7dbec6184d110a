#pragma once
// The real game booted from a temporary install onto its home screen, on the headless engine.
#include <chrono>
#include <thread>

#include "BootFixture.h"
#include "core/GlobalVariable.h"
#include "scenes/QuilloScenes.h"

class HomeScreenTest : public TempInstall {
protected:
    void TearDown() override {
        GlobalVariable::Reset();
        TempInstall::TearDown();
    }
    void StepSeconds(float seconds) {
        for (float t = 0; t < seconds; t += 1 / 60.f) world->Step(1 / 60.f);
    }
    // Boots the game (the analytics check finishes on a worker thread) until home is shown.
    bool BootToHome() {
        QuilloScenes::Register(*world);
        world->LoadScene(QuilloScenes::BOOT_SCENE);
        for (int i = 0; i < 600; ++i) {
            world->Step(1 / 60.f);
            if (world->activeSceneName() == GlobalVariable::g_Scene_Home) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Steps until `done` holds, at most `seconds`; whether it came to hold.
    template <typename Pred> bool StepUntil(Pred done, float seconds) {
        for (float t = 0; t < seconds; t += 1 / 60.f) {
            if (done()) return true;
            world->Step(1 / 60.f);
        }
        return done();
    }
};
