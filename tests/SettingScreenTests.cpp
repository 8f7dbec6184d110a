// The settings screen on the real save: its defaults, a volume at 0 muting the music and
// surviving a restart, and its link and exit buttons.
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "TempSaveFolders.h"
#include "art/SoundSynth.h"
#include "core/GlobalVariable.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/FeedbackPlayer.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LinkOpener.h"
#include "engine/RectLayout.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "gameplay/AudioManager.h"
#include "persistence/SaveData.h"
#include "persistence/SqlController.h"
#include "scenes/SettingScreen.h"
#include "services/SoundController.h"
#include "ui/SettingController.h"
#include "ui/ToggleCustom.h"
#include "ui/UIIdentify.h"
#include "ui/UIManager.h"

namespace {

// Each test gets temporary save folders, reset globals and a newly provisioned user, then calls
// Open to build the scene and bring the screen up through UIManager. From there it drives the
// widgets and reads the outcome from the sound controller, the preferences file, the settings row
// or the list of opened links.
class SettingScreenFixture : public TempSaveFolders {
protected:
    void SetUp() override {
        TempSaveFolders::SetUp();
        GlobalVariable::Reset();
        ProvisionUser();  // a first start: a fresh save, no stored preferences
        // Stands in for the real opener, so a click on a link only records it. Element 1 of the
        // arguments is taken as the address; at() throws if a call passes fewer than two.
        LinkOpener::SetRunner([this](const std::vector<std::string>& arguments) {
            opened.push_back(arguments.at(1));
            return true;
        });
    }
    void TearDown() override {
        // The runner holds a pointer to this fixture, so it is dropped before the fixture goes
        // away.
        LinkOpener::SetRunner(nullptr);
        GlobalVariable::Reset();
        TempSaveFolders::TearDown();
    }
    // The home scene's screens: home, the settings screen, the manager and the sound controller.
    SettingController* Open() {
        world.BuildScene("Quillo", [&](Scene& scene) {
            scene.CreateObject("UIManager")->AddComponent<UIManager>();
            scene.CreateObject("SoundController")->AddComponent<SoundController>();
            GameObject* canvas = scene.CreateObject("Canvas");
            canvas->transform.isRect = true;
            canvas->transform.sizeDelta = {1080, 1920};
            GameObject* home = RectLayout::CreateChild(canvas, "Home", {0, 0}, {1080, 1920});
            // Home is a bare panel with an identity, which is enough for UIManager to switch to it
            // when the settings screen is left.
            auto* screen = home->AddComponent<UIIdentify>();
            screen->id = UIID::Home;
            screen->panel = home;
            settingPanel = SettingScreen::Build(canvas);
            // Runs inside the same build as the screens, so a test has to set it before calling
            // Open. It is tested first because calling an empty std::function throws.
            if (alsoBuild) alsoBuild(scene);
        });
        // One step passes between building and showing and two more before the controller is
        // handed out, so no test reads a value before these components have had frames to run.
        Frames(1);
        UIManager::Instance()->ShowUI(UIID::Setting);
        Frames(2);
        return settingPanel->GetComponent<SettingController>();
    }
    void Frames(int n) {
        // The step is fixed, so waits are counted in frames and not in real time: Frames(30) is
        // half a second of game time on any machine.
        for (int i = 0; i < n; ++i) world.Step(1 / 60.f);
    }
    // Asks for the current instance on each call, so it stays right when a test opens the scene a
    // second time.
    AudioSource* Music() { return SoundController::Instance()->AudioSource_BGM; }

    // Null until Open has built the scene, and replaced by each further Open.
    GameObject* settingPanel = nullptr;
    std::function<void(Scene&)> alsoBuild;  // more of the scene, built with the screens
    std::vector<std::string> opened;
};

}  // namespace

TEST_F(SettingScreenFixture, FirstStartShowsTheDefaultVolumesAndTheRowsVibration) {
    SettingController* settings = Open();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settingPanel->activeInHierarchy());
    EXPECT_FLOAT_EQ(settings->slide_Music->value(), 0.2f);
    EXPECT_FLOAT_EQ(settings->slide_Sound->value(), 0.5f);
    EXPECT_TRUE(settings->tog_Vibration->isOn());
    // The sliders and the audio sources are checked separately, because a slider could show the
    // stored value while the source still plays at another.
    EXPECT_FLOAT_EQ(Music()->volume, 0.2f);
    EXPECT_FLOAT_EQ(SoundController::Instance()->AudioSource_EffectSound->volume, 0.5f);
}

TEST_F(SettingScreenFixture, MusicAtZeroMutesAtOnceAndIsStillZeroAfterARestart) {
    SettingController* settings = Open();
    settings->slide_Music->SetValue(0);
    Frames(1);
    // Compared exactly, since muted means zero and not merely something close to it.
    EXPECT_EQ(Music()->volume, 0.0f);
    // The fallback of -1 can't be mistaken for a stored volume, so a key that was never written
    // fails here and doesn't pass as 0.
    EXPECT_EQ(Preferences::GetFloat(SaveData::SAVEKEY_MUSIC_VOLUME, -1), 0.0f);

    // The next run reads the preferences from disk and opens the screen anew.
    Preferences::Open((m_Root / "user" / "prefs.json").string());
    // Without this the source could still be at 0 from the first half, and the last check would
    // pass even if opening the screen applied nothing.
    Music()->volume = 1;  // as the scene would start it
    settings = Open();
    EXPECT_EQ(settings->slide_Music->value(), 0.0f);
    EXPECT_EQ(Music()->volume, 0.0f);
    EXPECT_FLOAT_EQ(settings->slide_Sound->value(), 0.5f);
}

TEST_F(SettingScreenFixture, ThePlayersSoundVolumeIsTheVolumeOfThePopsAndTheTimersTicks) {
    AudioManager* cues = nullptr;
    // The callback fills the local cues when Open runs the build, so it has to be assigned before
    // that call.
    alsoBuild = [&](Scene& scene) {
        GameObject* o = scene.CreateObject("AudioManager");
        cues = o->AddComponent<AudioManager>();
        cues->Source = o->CreateChild("Source")->AddComponent<AudioSource>();
        cues->TimerSource = o->CreateChild("TimerSource")->AddComponent<AudioSource>();
        // Only three samples long, so the single frame stepped after a cue is enough for it to
        // finish.
        cues->defaultClip = AudioClip::Create("cue", {0.1f, 0.2f, 0.0f});
    };
    SettingController* settings = Open();
    ASSERT_NE(cues, nullptr);
    for (float volume : {0.0f, 0.5f, 0.8f}) {
        settings->slide_Sound->SetValue(volume);
        Frames(1);
        cues->Play(AUDIO_NAME::POP);
        EXPECT_FLOAT_EQ(cues->Source->volume, volume);
        Frames(1);  // the pop is over: the tick plays alone
        cues->PlayCountDown(AUDIO_NAME::TING);
        EXPECT_FLOAT_EQ(cues->TimerSource->volume, volume);
        // Both at once: together under full scale, and not turned down where there was room.
        cues->Play(AUDIO_NAME::POP);
        // The two volumes times the peak of a synthesised sound give the loudest possible sum of
        // both cues, which must not pass 1.
        const float together = cues->Source->volume + cues->TimerSource->volume;
        EXPECT_LE(together * SoundSynth::kPeak, 1.0f) << volume;
        // Turning down is accepted only when the plain sum would not fit. At volume 0.5 the cues
        // ask for 1.0 together, which must be kept in full if kPeak is at most 1; at 0.8 they ask
        // for 1.6, which fits only if kPeak is at most 0.625.
        if (2 * volume * SoundSynth::kPeak <= 1) {
            EXPECT_FLOAT_EQ(together, 2 * volume);
        }
    }
    EXPECT_FLOAT_EQ(Music()->volume, 0.2f);  // the music keeps its own
}

TEST_F(SettingScreenFixture, LettingGoOfADragPutsTheLastValueInThePreferencesFileAndTheSettingsRow) {
    SettingController* settings = Open();
    Slider* music = settings->slide_Music;
    const Rect track = RectLayout::ComputeRect(music->transform());
    // Turns a fraction of the slider's width into a pointer position at half its height.
    auto at = [&](float along) { return Vector2{track.x + track.w * along, track.y + track.h * 0.5f}; };
    music->OnPointerDown(at(0.9f));
    for (float along : {0.8f, 0.6f, 0.45f}) {
        music->OnDrag(at(along));
        Frames(1);
    }
    const float last = music->value();
    // The pointer's fraction and the slider's value may differ a little, so the later checks
    // compare with the value actually reached and not with 0.45.
    EXPECT_NEAR(last, 0.45f, 0.05f);
    EXPECT_FLOAT_EQ(Music()->volume, last);  // heard at once
    // No frame is stepped after this call, so the saving has to happen inside OnPointerUp; a write
    // put off to a later frame would fail below.
    music->OnPointerUp(at(0.45f), true);

    // Straight after the release: the file on disk and the row hold the last value.
    auto text = Files::ReadAll(m_Root / "user" / "prefs.json");
    ASSERT_TRUE(text);
    // A missing key would come back as a JSON null, and get<float> throws on that, so the test
    // can't pass without the entry.
    EXPECT_FLOAT_EQ(nlohmann::json::parse(*text)[SaveData::SAVEKEY_MUSIC_VOLUME].get<float>(), last);
    EXPECT_FLOAT_EQ(SqlController::Instance()->GetSettingData().MusicVolume, last);
}

TEST_F(SettingScreenFixture, VibrationSwitchIsWrittenAndAppliedAtOnce) {
    SettingController* settings = Open();
    settings->tog_Vibration->OnPointerClick();
    EXPECT_FALSE(settings->tog_Vibration->isOn());
    // The stored row and the running controller are both checked, with no frame between the click
    // and the checks.
    EXPECT_FALSE(SaveData::Instance()->GetSettingData().VibrationOnOff);
    EXPECT_FALSE(SoundController::Instance()->isVibrationOn);
    settings->tog_Vibration->OnPointerClick();
    EXPECT_TRUE(SoundController::Instance()->isVibrationOn);
}

TEST_F(SettingScreenFixture, LinkButtonsOpenTheirAddressesAndRateAppendsTheAppIdentifier) {
    SettingController* settings = Open();
    settings->btn_Rateus->OnPointerClick();
    settings->btn_MoreGame->OnPointerClick();
    settings->btn_Policy->OnPointerClick();
    settings->btn_AboutUs->OnPointerClick();
    // An assertion and not an expectation, because the lines below index the list. The entries are
    // in the order of the clicks above.
    ASSERT_EQ(opened.size(), 4u);
    EXPECT_EQ(opened[0], "https://play.google.com/store/apps/details?id=com.quillo.game");
    EXPECT_EQ(opened[1], GameLinks::DEVELOPER_PAGE_ANDROID);
    // rfind limited to position 0 returns 0 only when the text starts with the prefix, so the
    // policy page must be a local file.
    EXPECT_EQ(opened[2].rfind("file:///", 0), 0u);
    EXPECT_NE(opened[2].find("/pages/privacy.html"), std::string::npos);
    EXPECT_NE(opened[3].find("/pages/about.html"), std::string::npos);
}

TEST_F(SettingScreenFixture, ExitPlaysTheClosingFeedbackAndOnlyThenShowsHome) {
    SettingController* settings = Open();
    settings->btn_Exit->OnPointerClick();
    EXPECT_TRUE(settings->m_SettingFadeOut->IsPlaying());
    // Three frames are 0.05 seconds, too early for the closing to be over, so the panel must still
    // be there. The 30 frames that follow bring it to 0.55 seconds, by when it has to be gone.
    Frames(3);
    EXPECT_TRUE(settingPanel->activeInHierarchy());
    EXPECT_NE(GlobalVariable::g_CurrentUI, UIID::Home);
    Frames(30);
    EXPECT_FALSE(settingPanel->activeInHierarchy());
    EXPECT_EQ(GlobalVariable::g_CurrentUI, UIID::Home);
    // Whole again for its next showing.
    UIManager::Instance()->ShowUI(UIID::Setting);
    Frames(20);
    EXPECT_TRUE(settingPanel->activeInHierarchy());
    // A panel left faded out would be active and still invisible, so the alpha is checked as well
    // as the active state.
    EXPECT_FLOAT_EQ(settingPanel->GetComponent<CanvasGroup>()->alpha, 1.0f);
}
