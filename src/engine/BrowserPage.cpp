#include "engine/BrowserPage.h"

#include <cstdlib>

#include "engine/Platform.h"
#include "engine/World.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {
struct FrameLoop {
    World* world = nullptr;
    Platform* platform = nullptr;
    std::function<bool(long)> afterFrame;
    long frames = 0;
};

// The page keeps what a frame costs (Module.quilloFrames: count, totalMs, maxMs) for whoever
// measures the game in the browser.
void CountFrameCost(double ms) {
    EM_ASM({
        var f = Module.quilloFrames || (Module.quilloFrames = {count: 0, totalMs: 0, maxMs: 0});
        f.count++;
        f.totalMs += $0;
        f.maxMs = Math.max(f.maxMs, $0);
    }, ms);
}

void OneFrame(void* arg) {
    auto& loop = *static_cast<FrameLoop*>(arg);
    double started = emscripten_get_now();
    bool goOn = RunFrame(*loop.world, *loop.platform);
    CountFrameCost(emscripten_get_now() - started);
    if (goOn) ++loop.frames;
    if (goOn && loop.afterFrame) goOn = loop.afterFrame(loop.frames);
    // A save written in this frame reaches the lasting storage now, not when the tab closes.
    BrowserPage::KeepSaves();
    if (loop.world->quitRequested) {
        // A page cannot close itself: quitting goes back to where the player came from.
        loop.world->quitRequested = false;
        EM_ASM({ if (history.length > 1) history.back(); });
    }
    if (!goOn) {
        emscripten_cancel_main_loop();
        loop.world->applicationQuit.Invoke();
        return;
    }
    IdleIfNothingDrew(*loop.world, *loop.platform);
}
}  // namespace

// The page wakes a sleeping loop at once when input comes (web/pre.js).
extern "C" EMSCRIPTEN_KEEPALIVE void quillo_wake() { emscripten_resume_main_loop(); }

bool BrowserPage::IsBrowser() { return true; }

bool BrowserPage::CanVibrate() {
    return EM_ASM_INT({ return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function' ? 1 : 0; }) != 0;
}

void BrowserPage::Vibrate(int milliseconds) {
    EM_ASM({ try { navigator.vibrate($0); } catch (e) {} }, milliseconds);
}

bool BrowserPage::OpenLink(const std::string& address) {
    return EM_ASM_INT({ return window.open(UTF8ToString($0), '_blank', 'noopener') ? 1 : 0; }, address.c_str()) != 0;
}

void BrowserPage::KeepSaves() {
    EM_ASM({ if (Module.quilloKeepSaves) Module.quilloKeepSaves(); });
}

void BrowserPage::Sleep(double seconds) {
    emscripten_pause_main_loop();
    EM_ASM({ Module.quilloSleep($0); }, seconds * 1000);
}

void BrowserPage::RunFrameLoop(World& world, Platform& platform, std::function<bool(long)> afterFrame) {
    world.screenSize = platform.WindowSize();
    static FrameLoop loop;
    loop = {&world, &platform, std::move(afterFrame), 0};
    // 0 frames a second: the browser's animation frames (requestAnimationFrame) set the pace.
    emscripten_set_main_loop_arg(OneFrame, &loop, 0, 1);
    std::abort();  // not reached: the call above hands the thread to the browser
}

#else

bool BrowserPage::IsBrowser() { return false; }
bool BrowserPage::CanVibrate() { return false; }
void BrowserPage::Vibrate(int) {}
bool BrowserPage::OpenLink(const std::string&) { return false; }
void BrowserPage::KeepSaves() {}
void BrowserPage::Sleep(double) {}

void BrowserPage::RunFrameLoop(World& world, Platform& platform, std::function<bool(long)> afterFrame) {
    RunGameLoop(world, platform, -1, afterFrame);
    std::exit(0);
}

#endif
