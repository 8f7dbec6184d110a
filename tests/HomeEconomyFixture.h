#pragma once
// The real game booted headless to its home scene on a temporary install (template built from
// the designer data, a fixed clock), with helpers to open the home screen's panels and to look
// at the shared dialogs. Used by the shop, wheel and calendar tests and their screenshots.
#include <chrono>
#include <thread>

#include "BootFixture.h"
#include "core/GlobalVariable.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "scenes/QuilloScenes.h"
#include "ui/ConfirmController.h"
#include "ui/UIIdentify.h"
#include "ui/UIManager.h"
#include "persistence/SaveData.h"

class HomeEconomy : public TempInstall {
protected:
    static constexpr float FRAME = 1.f / 60.f;

    // A first start (or, with the files already there, a later one) up to the home screen.
    bool BootHome() {
        if (!world) world = std::make_unique<World>();
        Random::Seed(20261224);
        GlobalVariable::Reset();
        QuilloScenes::Register(*world);
        world->LoadScene(QuilloScenes::BOOT_SCENE);
        for (int i = 0; i < 900; ++i) {
            world->Step(FRAME);
            if (world->activeSceneName() == GlobalVariable::g_Scene_Home) {
                Run(1.0f);  // the fade-out and the home screen's entrance are over
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // The app closed and opened again on the same day.
    bool Relaunch() {
        world.reset();
        Analytics::WaitForChecks();
        world = std::make_unique<World>();
        return BootHome();
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += FRAME) world->Step(FRAME);
    }
    void Open(UIID screen) {
        UIManager::Instance()->ShowUI(screen);
        Run(3 * FRAME);  // the panel starts, then the cells it made
    }
    bool Shown(UIID screen) {
        UIIdentify* panel = UIManager::Instance()->FindPanel(screen);
        return panel && panel->IsShown();
    }
    ConfirmController* Dialog() { return world->FindFirst<ConfirmController>(); }
    std::string DialogText() {
        ConfirmController* dialog = Dialog();
        if (!dialog || !Shown(UIID::PopupConfirm)) return "<no dialog>";
        return dialog->txt_Title->text + " / " + dialog->txt_Content->text;
    }
    Money Balance() { return SaveData::Instance()->GetMoney(); }
};
