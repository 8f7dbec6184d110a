#include "services/SoundController.h"

#include <exception>
#include <future>

#include "art/MusicComposer.h"
#include "art/SoundSynth.h"
#include "engine/AppPaths.h"
#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Threads.h"
#include "engine/Vibration.h"
#include "persistence/SaveData.h"
#include "persistence/SqlController.h"
#include "persistence/UserDatabase.h"

namespace {

constexpr int kVibrationMilliseconds = 200;
// The first section of the piece with its tune, for the synthesised loop.
constexpr double kLoopFromBeat = 64;
constexpr double kLoopBeats = 32;

// The piece played on the game's own synthesised instruments, made once per run.
AudioClipPtr SynthesisedMusic(const MusicScore& score) {
    static const AudioClipPtr loop = AudioClip::Create("BGM", SoundSynth::MusicLoop(score, kLoopFromBeat, kLoopBeats));
    return loop;
}

AudioClipPtr BackgroundMusic() {
    MusicScore score = MusicComposer::Compose();
    std::string rendered = AppPaths::ShippedFile("music.ogg");
    // Without a sound device nothing is heard, so nothing is synthesised either.
    bool shipped = Files::Exists(rendered);
    if (!AudioMixer::IsOpen() || (shipped && AudioMixer::CanPlayMusicFiles()))
        return AudioClip::Stream("BGM", rendered, static_cast<float>(score.lengthBeats * score.SecondsPerBeat()));
    Log::Info(shipped ? "No music decoder: the music plays on the game's own synthesiser"
                      : "No music file " + rendered + ": the music plays on the game's own synthesiser");
    return SynthesisedMusic(score);
}

AudioClipPtr Synthesised(const char* name, SoundSynth::Samples (*make)()) { return AudioClip::Create(name, make()); }

struct InterfaceClips {
    AudioClipPtr press, yes, no;
};

bool g_InterfaceClipsStarted = false;

// Made once per run, on a worker thread from the first ask (static, so the exit waits for it).
const std::shared_future<InterfaceClips>& InterfaceClipsBeingMade() {
    g_InterfaceClipsStarted = true;
    static const std::shared_future<InterfaceClips> making = std::async(SIDE_BY_SIDE, [] {
        return InterfaceClips{Synthesised("BUTTON", SoundSynth::ButtonPress), Synthesised("SUCCESS", SoundSynth::Success),
                              Synthesised("FAIL", SoundSynth::Fail)};
    }).share();
    return making;
}

}  // namespace

void SoundController::SynthesiseAhead() { InterfaceClipsBeingMade(); }

bool SoundController::SynthesisStarted() { return g_InterfaceClipsStarted; }

void SoundController::MakeMissingParts() {
    if (!AudioSource_BGM) {
        AudioSource_BGM = gameObject()->CreateChild("AudioSource_BGM")->AddComponent<AudioSource>();
        AudioSource_BGM->loop = true;
        AudioSource_BGM->volume = 0.2f;
    }
    if (!AudioSource_EffectSound) {
        AudioSource_EffectSound = gameObject()->CreateChild("AudioSource_EffectSound")->AddComponent<AudioSource>();
        AudioSource_EffectSound->volume = 0.5f;
    }
    if (!BGM) {
        BGM = BackgroundMusic();
        m_MusicChosenWithoutDevice = !AudioMixer::IsOpen();
    }
}

// The interface sounds are taken when first played (waiting then if they are still being made),
// so no start waits for them.
void SoundController::TakeInterfaceSounds() {
    if (buttonPress && success && fail) return;
    const InterfaceClips& clips = InterfaceClipsBeingMade().get();
    if (!buttonPress) buttonPress = clips.press;
    if (!success) success = clips.yes;
    if (!fail) fail = clips.no;
}

void SoundController::OnSingletonAwake() { MakeMissingParts(); }

void SoundController::Start() {
    MakeMissingParts();
    ApplySetting();
    if (AudioSource_EffectSound) AudioSource_EffectSound->mute = false;
    PlayLobbyBGM();
}

// A window's sound device opens a moment after its first frame, after the music was chosen and
// started: chosen again for the device (the rendered file, or the game's own synthesiser), it plays
// from then on.
void SoundController::Update() {
    if (!m_MusicChosenWithoutDevice || !AudioMixer::IsOpen()) return;
    m_MusicChosenWithoutDevice = false;
    const bool lobbyMusicOn = AudioSource_BGM && AudioSource_BGM->clip && AudioSource_BGM->clip == BGM;
    BGM = BackgroundMusic();
    if (lobbyMusicOn) PlayLobbyBGM();
}

void SoundController::ApplySetting() { StartRoutine(C_ApplySetting()); }

Routine SoundController::C_ApplySetting() {
    co_await WaitUntil{[] { return SqlController::Exists(); }};
    co_await WaitUntil{[] { return Files::Exists(UserDatabase::UserPath()); }};
    try {
        settingData = SaveData::Instance()->GetSettingData();
    } catch (const std::exception& e) {
        Log::Error(std::string("The sound settings could not be read: ") + e.what());
        co_return;
    }
    if (AudioSource_BGM) AudioSource_BGM->volume = settingData.MusicVolume;
    if (AudioSource_EffectSound) AudioSource_EffectSound->volume = settingData.SoundVolume;
    isVibrationOn = settingData.VibrationOnOff;
}

void SoundController::PlayLobbyBGM() {
    if (!AudioSource_BGM) return;
    AudioSource_BGM->Stop();
    AudioSource_BGM->clip = BGM;
    AudioSource_BGM->Play();
    // A music file that is there but cannot be read (damaged, or not Ogg Vorbis at all) starts
    // no music: the piece plays on the game's own synthesiser instead.
    if (BGM && BGM->IsStream() && AudioMixer::IsOpen() && !AudioMixer::IsMusicPlaying()) {
        Log::Info("The music file could not be played: the music plays on the game's own synthesiser");
        BGM = SynthesisedMusic(MusicComposer::Compose());
        AudioSource_BGM->clip = BGM;
        AudioSource_BGM->Play();
    }
}

void SoundController::PlayEffectSound(const AudioClipPtr& clip) {
    MakeMissingParts();  // a press may come before this controller has started
    if (clip) AudioSource_EffectSound->PlayOneShot(clip);
}

void SoundController::PlayButtonPressSound() {
    TakeInterfaceSounds();
    PlayEffectSound(buttonPress);
}
void SoundController::PlaySuccessSound() {
    TakeInterfaceSounds();
    PlayEffectSound(success);
}
void SoundController::PlayFailSound() {
    TakeInterfaceSounds();
    PlayEffectSound(fail);
}

void SoundController::Vibrate() {
    if (isVibrationOn) Vibration::Vibrate(kVibrationMilliseconds);
}
