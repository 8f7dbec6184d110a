// The quillo program: opens the window (or an offscreen surface with --headless), loads the
// game's first scene and runs the frame loop.
#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/AppOptions.h"
#include "art/Raster.h"
#include "core/GlobalVariable.h"
#include "engine/AppPaths.h"
#include "engine/AudioMixer.h"
#include "engine/CheckedDataStamp.h"
#include "engine/Log.h"
#include "engine/PictureStore.h"
#include "engine/ProcessExit.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Screenshot.h"
#include "engine/World.h"
#include "persistence/SaveData.h"
#include "scenes/GameScenes.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
// Pictures of a quarter megabyte and more (backdrops, the toy, the frame, resized copies made
// while a board squashes) get pages of their own that go back to the system when freed. Left to
// itself the allocator raises that limit after the first such free and carves them out of the
// heap, where the holes they leave keep the process megabytes larger than what it holds.
void GiveLargePicturesTheirOwnPages() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}
constexpr const char* LOG_FILE = "quillo.log";
constexpr const char* PICTURES_FOLDER = "pictures";
constexpr const char* CHECKED_DATA_FILE = "checked-data";
}  // namespace

int main(int argc, char** argv) {
    GiveLargePicturesTheirOwnPages();
    AppOptions options;
    if (int code = ParseAppOptions(argc, argv, options, std::cout, std::cerr); code >= 0) return code;

    if (options.headless) {
        // No display and no sound card needed; a caller's own choice of drivers still wins.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    if (!options.dataDir.empty()) AppPaths::SetPersistentDataPath(options.dataDir);
    // The game's log lines go to a small rolling file in the data folder, not over the player's shell.
    Log::WriteToFile(AppPaths::Combine(AppPaths::PersistentDataPath(), LOG_FILE), options.verbose);
    // The pictures painted in code are kept for the next start of this same build; those painted
    // when it was built come with its data, so even a first start paints few.
    PictureStore::Open(AppPaths::Combine(AppPaths::PersistentDataPath(), PICTURES_FOLDER), PictureStore::ThisBuild(),
                       AppPaths::Combine(AppPaths::InstallDataPath(), PICTURES_FOLDER));
    // Likewise the board files found sound against their schemas: checked again only once changed.
    CheckedDataStamp::Open(AppPaths::Combine(AppPaths::PersistentDataPath(), CHECKED_DATA_FILE),
                           PictureStore::ThisBuild(), AppPaths::Combine(AppPaths::InstallDataPath(), CHECKED_DATA_FILE));
    if (options.seed) Random::Seed(*options.seed);

    World world;
    RegisterGameScenes(world);
    std::string firstScene = FirstSceneName(options);
    ApplyPlayOptions(world, options);

    std::unique_ptr<Platform> platform;
    if (options.headless) {
        platform = std::make_unique<HeadlessPlatform>(options.windowWidth, options.windowHeight, 1.0f / 60);
    } else {
        auto sdl = std::make_unique<SdlPlatform>(WindowFor(options));
        if (!sdl->IsOpen()) return 1;
        platform = std::move(sdl);
    }
    world.screenSize = platform->WindowSize();
    world.LoadScene(firstScene);

    // Esc is the game's back key; the screen manager answers it (and asks the loop to end when
    // the player confirms quitting).
    RunGameLoop(world, *platform, options.FramesToRun());
    SaveData::Instance()->FlushSettings();  // a volume being dragged as the window closed

    if (AudioMixer::MixReport sound = AudioMixer::Report(); sound.buffers > 0)
        Log::Info("Sound: " + std::to_string(sound.buffers) + " buffers of " + std::to_string(sound.bufferMs) +
                  " ms mixed, " + std::to_string(sound.lateBuffers) + " late, longest mix " +
                  std::to_string(sound.longestMixMs) + " ms");

    const bool captured = options.screenshot.empty() ||
                          Screenshot::Capture(world, options.windowWidth, options.windowHeight, options.screenshot);
    // Nothing is drawn from here on: pictures still being painted ahead of need (the other mode
    // cards, say) stop where they are instead of holding up the exit.
    Raster::StopPainting();
    const int code = captured ? world.exitCode : 1;
    ProcessExit::WithoutTeardown(code);
    return code;
}
