// The run-long sound controller: stored volumes and vibration applied once the save is there,
// the interface sounds on the effect source, the music looping on its own.
#include <gtest/gtest.h>

#include <SDL.h>

#include "TempSaveFolders.h"
#include "engine/AudioSource.h"
#include "engine/ControllerRumble.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Vibration.h"
#include "persistence/SaveData.h"
#include "services/SoundController.h"

namespace {

class SoundFixture : public TempSaveFolders {
protected:
    void SetUp() override {
        TempSaveFolders::SetUp();
        Vibration::ResetRecord();
    }
    // The controller as the boot scene places it, its sources set loud by the scene.
    SoundController* Build() {
        SoundController* sound = nullptr;
        world.BuildScene("Sound", [&](Scene& scene) {
            sound = scene.CreateObject("SoundController")->AddComponent<SoundController>();
        });
        sound->AudioSource_BGM->volume = 1;
        sound->AudioSource_EffectSound->volume = 1;
        sound->AudioSource_EffectSound->mute = true;
        Frames(2);
        return sound;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1 / 60.f);
    }
};

}  // namespace

TEST_F(SoundFixture, StoredSettingsApplyOnlyOnceTheSaveExistsAndStartAtTheirDefaults) {
    SoundController* sound = Build();
    EXPECT_FALSE(sound->AudioSource_EffectSound->mute);  // the controller unmutes its effects
    // No user save yet: the scene's volumes stay and vibration is off.
    EXPECT_EQ(sound->AudioSource_BGM->volume, 1.0f);
    EXPECT_FALSE(sound->isVibrationOn);

    ProvisionUser();  // a first start: no stored preferences, a fresh settings row
    Frames(1);
    EXPECT_FLOAT_EQ(sound->AudioSource_BGM->volume, 0.2f);
    EXPECT_FLOAT_EQ(sound->AudioSource_EffectSound->volume, 0.5f);
    EXPECT_TRUE(sound->isVibrationOn);
}

namespace {

// A game controller with a rumble motor, made in software; counts the rumbles it is asked for.
struct VirtualPad {
    static inline int rumbles = 0;
    int deviceIndex = -1;
    VirtualPad() {
        rumbles = 0;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = 6;
        desc.nbuttons = 15;
        desc.name = "Test pad";
        desc.Rumble = [](void*, Uint16 low, Uint16 high) {
            if (low > 0 || high > 0) ++rumbles;
            return 0;
        };
        deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
    }
    ~VirtualPad() {
        if (deviceIndex >= 0) SDL_JoystickDetachVirtual(deviceIndex);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
};

}  // namespace

TEST_F(SoundFixture, VibrationOffMakesVibrateDoNothingAndOnBringsItBack) {
    VirtualPad pad;
    ASSERT_GE(pad.deviceIndex, 0) << SDL_GetError();
    ControllerRumble rumble;
    rumble.Open();
    ASSERT_TRUE(rumble.HasController());

    ProvisionUser();
    SoundController* sound = Build();
    sound->Vibrate();
    EXPECT_EQ(Vibration::CallCount(), 1);
    EXPECT_EQ(VirtualPad::rumbles, 1);  // a short rumble on the controller

    SaveData::Instance()->SetVibrate(false);
    sound->ApplySetting();
    sound->Vibrate();
    EXPECT_EQ(Vibration::CallCount(), 1);
    EXPECT_EQ(VirtualPad::rumbles, 1);

    SDL_Delay(250);  // the first rumble runs out (SDL folds a repeat into a running one)
    SDL_GameControllerUpdate();
    SaveData::Instance()->SetVibrate(true);
    sound->ApplySetting();
    sound->Vibrate();
    EXPECT_EQ(Vibration::CallCount(), 2);
    EXPECT_EQ(VirtualPad::rumbles, 2);
}

TEST_F(SoundFixture, MusicLoopsFromTheStartAndInterfaceSoundsPlayOnTheEffectSource) {
    ProvisionUser();
    SoundController* sound = Build();
    ASSERT_TRUE(sound->BGM);
    EXPECT_EQ(sound->AudioSource_BGM->PlayedClips(), std::vector<std::string>{"BGM"});
    EXPECT_TRUE(sound->AudioSource_BGM->isPlaying());

    sound->PlayButtonPressSound();
    sound->PlaySuccessSound();
    sound->PlayFailSound();
    EXPECT_EQ(sound->AudioSource_EffectSound->PlayedClips(), (std::vector<std::string>{"BUTTON", "SUCCESS", "FAIL"}));
    EXPECT_EQ(sound->AudioSource_BGM->PlayedClips().size(), 1u);  // the music is never cut by a cue
}
