// What keeps a screen redrawing: boots to the home screen offscreen, lets it run with no input,
// and names every drawn object whose picture still changes from frame to frame, with how soon the
// world asks for its next frame and why (tweens, feedback players, routines).
//
//     ./build/redraw_probe [SECONDS] [FROM_SECOND]    (defaults: 20 s, changes counted from 0 s)
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include <unistd.h>

#include "boot/GameStart.h"
#include "core/GlobalVariable.h"
#include "engine/Analytics.h"
#include "engine/AppPaths.h"
#include "engine/FeedbackPlayer.h"
#include "engine/FrameRecord.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/TweenManager.h"
#include "engine/World.h"
#include "engine/WorldRenderer.h"
#include "scenes/GameScenes.h"
#include "scenes/QuilloScenes.h"

namespace fs = std::filesystem;

namespace {

constexpr float kStep = 1.0f / 60;

// Walks up the parents and puts each name in front, so an object C under B under A gives "A/B/C".
// Objects with equal paths share one entry in the tally kept by main.
std::string PathOf(const GameObject* object) {
    std::string path = object->name;
    for (const GameObject* up = object->parent(); up; up = up->parent()) path = up->name + "/" + path;
    return path;
}

// Tally for one path. Two graphics on the same object that both change in a frame add two to
// frames. lastFrame is a zero-based index, so the report adds one before turning it into seconds:
// 59 prints as 1.00 s.
struct Changes {
    int frames = 0;
    int lastFrame = 0;
};

}  // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a value already set in the environment, so another driver can be chosen
    // from outside.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const float seconds = argc >= 2 ? std::strtof(argv[1], nullptr) : 20;
    const float from = argc >= 3 ? std::strtof(argv[2], nullptr) : 0;
    Log::SetQuiet(true);
    const fs::path data = fs::temp_directory_path() / ("quillo-redraw-probe-" + std::to_string(::getpid()));
    fs::create_directories(data);
    AppPaths::SetPersistentDataPath(data.string());
    {
        // The inner block destroys the world and platform before the save folder is removed below.
        World world;
        HeadlessPlatform platform(540, 960, kStep);
        world.screenSize = platform.WindowSize();
        RegisterGameScenes(world);
        world.LoadScene(QuilloScenes::BOOT_SCENE);
        auto& renderer = world.Service<WorldRenderer>();
        renderer.Attach(&platform.painter());
        // Gives up after 3600 steps; the probe then measures whatever scene is active. The sleep
        // gives other threads real time to work, since stepping alone advances only the game's
        // clock.
        for (int i = 0; i < 60 * 60 && world.activeSceneName() != GlobalVariable::g_Scene_Home; ++i) {
            world.Step(kStep);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::map<const Graphic*, FrameRecord> last;
        std::map<std::string, Changes> changed;
        FrameRecord one;
        int drawn = 0, needed = 0;
        const int frames = static_cast<int>(seconds / kStep);
        const int firstCounted = static_cast<int>(from / kStep);
        for (int f = 0; f < frames; ++f) {
            world.Step(kStep);
            // Frames before this point are still recorded below, so the first counted frame has a
            // predecessor to compare with.
            const bool counted = f >= firstCounted;
            if (counted && renderer.drewLastFrame()) ++drawn;
            if (counted && world.SecondsUntilNeeded() <= 0) ++needed;
            DrawContext base = WorldRenderer::MakeContext(platform.painter().OutputSize());
            // Every object is drawn again into a record of its own, whether or not the renderer
            // drew this frame, so a change can be traced to one object.
            for (Graphic* g : WorldRenderer::DrawOrder(world)) {
                one.Begin(platform.painter());
                g->Draw(one, base);
                auto it = last.find(g);
                // An object seen for the first time has nothing to compare with and is only
                // stored.
                if (counted && it != last.end() && !it->second.SameAs(one)) {
                    Changes& c = changed[PathOf(g->gameObject())];
                    ++c.frames;
                    c.lastFrame = f;
                }
                last[g] = one;
            }
            if ((f + 1) % 60 == 0)
                std::printf("t=%5.1f s  next frame needed in %8.3f s  tweens %zu  feedback %zu  routines %zu\n",
                            (f + 1) * kStep, world.SecondsUntilNeeded(), world.Service<TweenManager>().RunningCount(),
                            world.Service<FeedbackRunner>().PlayingCount(), world.Routines().Count());
        }
        std::printf("\nfrom %.1f s: %d of %d frames drawn, %d asked for at once\n", from, drawn, frames - firstCounted,
                    needed);
        // The map orders the lines by path, not by number of changes.
        for (const auto& [path, c] : changed)
            std::printf("%5d changed frames, last at %6.2f s  %s\n", c.frames, (c.lastFrame + 1) * kStep, path.c_str());
        // The platform is declared after the world and so is destroyed first; detaching keeps the
        // renderer from holding a painter that is gone.
        renderer.Attach(nullptr);
    }
    Analytics::WaitForChecks();
    fs::remove_all(data);
    return 0;
}
