/*
 * Runs the game frame by frame, on a window or on an offscreen surface. Each frame polls input
 * into the world, steps it by the time passed and presents what was painted. Touch events gather
 * in a tracker that gives at most one phase per finger and frame. The window platform paints into
 * a frame surface of its own, copies what changed to the window's surface or to a texture, and
 * sleeps after a frame that drew nothing. Polling may replace the frame surface and its painter
 * after a resize, so it comes before the step.
 */
#include "engine/Platform.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/AudioMixer.h"
#include "engine/BrowserPage.h"
#include "engine/Camera.h"
#include "engine/ChangedBands.h"
#include "engine/ComposeTableSkip.h"
#include "engine/Log.h"
#include "engine/PictureMemory.h"
#include "engine/PngFile.h"
#include "engine/SdlPainter.h"
#include "engine/SurfaceSender.h"
#include "engine/Threads.h"
#include "engine/Vibration.h"
#include "engine/World.h"
#include "engine/WorldRenderer.h"

namespace {
// In the browser the page's animation frames set the pace; a wait here would only block the page.
#ifdef __EMSCRIPTEN__
constexpr bool FRAMES_PACED_BY_HOST = true;
#else
constexpr bool FRAMES_PACED_BY_HOST = false;
#endif
}  // namespace

// ---- touches ----

TouchTracker::Finger* TouchTracker::Live(int fingerId) {
    // Newest first, as ended or cancelled entries of the same id may still wait to be reported.
    // Down cancels the live one before adding another, so an id has one live entry at most.
    for (auto it = m_Fingers.rbegin(); it != m_Fingers.rend(); ++it)
        if (it->id == fingerId && !it->ended && !it->canceled) return &*it;
    return nullptr;
}

void TouchTracker::Down(int fingerId, Vector2 position) {
    if (Finger* f = Live(fingerId)) f->canceled = true;  // a second down without an up
    m_Fingers.push_back({fingerId, position});
}

void TouchTracker::Move(int fingerId, Vector2 position) {
    // Without a live press nothing happens, so a mouse moving with no button held stays out of the
    // touches.
    if (Finger* f = Live(fingerId); f && !(f->position == position)) {
        f->position = position;
        f->moved = true;
    }
}

void TouchTracker::Up(int fingerId, Vector2 position) {
    if (Finger* f = Live(fingerId)) {
        f->position = position;
        f->ended = true;
    }
}

void TouchTracker::Cancel(int fingerId) {
    if (Finger* f = Live(fingerId)) f->canceled = true;
}

void TouchTracker::CancelAll() {
    for (auto& f : m_Fingers)
        if (!f.ended) f.canceled = true;
}

bool TouchTracker::IsDown(int fingerId) const {
    return std::any_of(m_Fingers.begin(), m_Fingers.end(),
                       [&](const Finger& f) { return f.id == fingerId && !f.ended && !f.canceled; });
}

// Turns the gathered state into this frame's touches and drops the entries whose end went out. A
// finger that goes down, up and down again between two frames comes out as Began, Ended and Began
// over three frames.
std::vector<Touch> TouchTracker::NextFrame() {
    std::vector<Touch> out;
    std::vector<int> emitted;
    for (auto& f : m_Fingers) {
        // One entry per finger per frame: a new press of the same finger waits for the old to end.
        if (std::find(emitted.begin(), emitted.end(), f.id) != emitted.end()) continue;
        emitted.push_back(f.id);
        TouchPhase phase;
        // Began goes out first even when the finger is already up; the end follows next frame, so
        // a short tap isn't lost.
        if (!f.reported) {
            phase = TouchPhase::Began;
            f.reported = true;
        } else if (f.canceled) {
            phase = TouchPhase::Canceled;
        } else if (f.ended) {
            phase = TouchPhase::Ended;
        } else {
            phase = f.moved ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        f.moved = false;
        out.push_back({f.id, phase, f.position});
        f.done = phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
    }
    std::erase_if(m_Fingers, [](const Finger& f) { return f.done; });
    return out;
}

// ---- frame loop ----

bool RunFrame(World& world, Platform& platform) {
    if (!platform.PollInput(world)) return false;
    // A window that changed size draws with a painter of the new size.
    auto& renderer = world.Service<WorldRenderer>();
    if (renderer.painter() != &platform.painter()) renderer.Attach(&platform.painter());
    world.Step(platform.NextDeltaTime());
    platform.Present();
    return true;
}

void IdleIfNothingDrew(World& world, Platform& platform) {
    if (!world.Service<WorldRenderer>().drewLastFrame()) platform.Idle(world.SecondsUntilNeeded());
}

// A negative `frames` runs until something stops the loop. afterFrame gets the count of finished
// frames, 1 after the first, and ends the loop by returning false. applicationQuit is invoked
// whichever way the loop ends, even when the first poll fails and no frame ran.
long RunGameLoop(World& world, Platform& platform, long frames, const std::function<bool(long)>& afterFrame) {
    world.screenSize = platform.WindowSize();
    long ran = 0;
    while (frames < 0 || ran < frames) {
        if (!RunFrame(world, platform)) break;
        ++ran;
        if (afterFrame && !afterFrame(ran)) break;
        if (world.quitRequested) break;
        IdleIfNothingDrew(world, platform);
    }
    world.applicationQuit.Invoke();
    return ran;
}

// ---- window ----

SdlPlatform::SdlPlatform(const WindowOptions& options) {
    PictureMemory::KeepResidentLow();
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive as touches, not as a second mouse
    {
        const ComposeTableSkip noTypedText;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("The window couldn't be opened: ") + SDL_GetError());
            return;
        }
        Uint32 flags = SDL_WINDOW_SHOWN | (options.resizable ? SDL_WINDOW_RESIZABLE : 0) |
                       (options.highDpi ? SDL_WINDOW_ALLOW_HIGHDPI : 0);
        m_Window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, flags);
    }
    // A failure here or below leaves no painter. PollInput answers that with false, so the game
    // loop ends before its first frame.
    if (!m_Window) {
        Log::Error(std::string("The window couldn't be opened: ") + SDL_GetError());
        return;
    }
    if (!OpenRenderer(options.drawing) || !MakeFrame()) {
        Log::Error(std::string("Nothing could draw the window: ") + SDL_GetError());
        FreeFrame();
        if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
        m_Renderer = nullptr;
        return;
    }
    Log::Info(std::string("The window draws ") + (DrawsOnSurface() ? "on its own surface"
                                                 : IsSoftware()     ? "through SDL's software renderer"
                                                                    : "through the graphics card, in step with the display"));
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool x11 = driver && std::strcmp(driver, "x11") == 0;
    // OnThread asks for the sending thread under any video driver, Automatic only under X11. The
    // callback uses m_Window, so the sender must be gone before the window is.
    if (HAS_THREADS && DrawsOnSurface() &&
        (options.sending == WindowSending::OnThread || (options.sending == WindowSending::Automatic && x11)))
        m_Sender = std::make_unique<SurfaceSender>([this](const std::vector<SDL_Rect>& bands) {
            SDL_UpdateWindowSurfaceRects(m_Window, bands.data(), static_cast<int>(bands.size()));
        });
    Vector2 size = WindowSize();
    Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
    if (options.openAudio) m_Sound = std::make_unique<SoundDeviceOpener>();
    // A phone's browser vibrates the phone itself; elsewhere a game controller's motor stands in.
    if (BrowserPage::CanVibrate())
        Vibration::SetRumble([](float, int ms) { BrowserPage::Vibrate(ms); });
    else
        m_Rumble.Open();
    m_LastCounter = SDL_GetPerformanceCounter();
}

SdlPlatform::~SdlPlatform() {
    // The order matters: the sender's callback uses the window, the frame's texture belongs to
    // m_Renderer, and that renderer draws in the window, so each goes before what it depends on.
    m_Sender.reset();
    if (m_Sound && m_Sound->Opened()) AudioMixer::Close();
    FreeFrame();
    if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
    if (m_Window) SDL_DestroyWindow(m_Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Automatic tries the window's surface and falls back to a renderer, Surface takes no substitute,
// and Renderer skips the surface. The renderer asked for first is an accelerated one with vsync,
// then SDL's software one.
bool SdlPlatform::OpenRenderer(WindowDrawing drawing) {
#ifdef __EMSCRIPTEN__
    if (drawing == WindowDrawing::Automatic) drawing = WindowDrawing::Renderer;
#endif
    if (drawing != WindowDrawing::Renderer) {
        // The window's own surface: the frame's changed bands are copied in and sent to the
        // display as they are, with no GPU driver loaded at all (left to itself, SDL would open
        // a GL context to decide whether to back the surface with a texture).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_GetWindowSurface(m_Window)) {
            m_Software = true;
            return true;
        }
        if (drawing == WindowDrawing::Surface) return false;
        Log::Info(std::string("The window has no surface to draw on, so it draws through its renderer: ") + SDL_GetError());
    }
    m_Renderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    SDL_RendererInfo info;
    // What was granted counts, not what was asked for: without vsync a present doesn't wait, and
    // NextDeltaTime has to keep the pace.
    if (m_Renderer && SDL_GetRendererInfo(m_Renderer, &info) == 0) m_Vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    if (!m_Renderer) {
        m_Renderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_SOFTWARE);
        m_Software = true;
    }
    return m_Renderer != nullptr;
}

// In pixels, not window units: a window of 800 x 600 units on a display at scale 2 gives 1600 x
// 1200. Without a window it gives 0 x 0.
Vector2 SdlPlatform::OutputSize() const {
    int w = 0, h = 0;
    if (m_Renderer) SDL_GetRendererOutputSize(m_Renderer, &w, &h);
    else if (m_Window) SDL_GetWindowSizeInPixels(m_Window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Makes the surface the game paints on, with a software renderer and a painter over it. With
// m_Renderer it adds the texture to show and m_Shown, the copy in memory that SendChanges works
// against; otherwise the window's own surface plays that part. On failure, what was made so far is
// left to FreeFrame.
bool SdlPlatform::MakeFrame() {
    Vector2 size = OutputSize();
    int w = std::max(static_cast<int>(size.x), 1), h = std::max(static_cast<int>(size.y), 1);
    m_Frame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    m_FrameRenderer = m_Frame ? SDL_CreateSoftwareRenderer(m_Frame) : nullptr;
    if (!m_Frame || !m_FrameRenderer) return false;
    SDL_SetSurfaceBlendMode(m_Frame, SDL_BLENDMODE_NONE);  // sent on as it is, never blended
    if (m_Renderer) {
        m_FrameTexture = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        m_Shown = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!m_FrameTexture || !m_Shown) return false;
        SDL_SetTextureBlendMode(m_FrameTexture, SDL_BLENDMODE_NONE);
    } else if (!SDL_GetWindowSurface(m_Window)) {
        return false;
    }
    m_Painter = std::make_unique<SdlPainter>(m_FrameRenderer, m_Frame);
    m_Painter->Clear({0, 0, 0, 1});
    // Nothing of the new frame has reached the window yet, so the next Present sends and shows it
    // whole.
    m_SendAll = true;
    m_ShowAgain = true;
    return true;
}

void SdlPlatform::FreeFrame() {
    WaitForSend();  // the window's surface is about to be made anew
    // The painter was built on the frame's renderer and surface, and the renderer draws into the
    // surface, so they go in that order.
    m_Painter.reset();
    if (m_FrameTexture) SDL_DestroyTexture(m_FrameTexture);
    if (m_FrameRenderer) SDL_DestroyRenderer(m_FrameRenderer);
    if (m_Frame) SDL_FreeSurface(m_Frame);
    if (m_Shown) SDL_FreeSurface(m_Shown);
    // Cleared so that a second call, such as the destructor's after a failed resize, frees nothing
    // twice.
    m_FrameTexture = nullptr;
    m_FrameRenderer = nullptr;
    m_Frame = nullptr;
    m_Shown = nullptr;
}

// Needs a painter, so call it only after a constructor that succeeded. A resize during PollInput
// destroys the painter, so don't keep the reference across polls.
Painter& SdlPlatform::painter() { return *m_Painter; }

Vector2 SdlPlatform::WindowSize() const { return OutputSize(); }

// Gives SDL's finger ids small numbers, the lowest free one from 1 up, kept until the finger
// lifts. With slots 1 and 2 taken, once the first finger lifts the next new one gets 1. If that
// falls within one frame, NextFrame still reports the old touch's end before the new press.
int SdlPlatform::FingerSlot(SDL_FingerID finger) {
    auto it = m_FingerSlots.find(finger);
    if (it != m_FingerSlots.end()) return it->second;
    int slot = 1;  // 0 is the mouse
    for (;; ++slot) {
        bool used = false;
        for (auto& [id, s] : m_FingerSlots) used |= (s == slot);
        if (!used) break;
    }
    m_FingerSlots[finger] = slot;
    return slot;
}

bool SdlPlatform::PollInput(World& world) {
    if (!m_Painter) return false;
    if (m_Sound) m_Sound->OpenWhenDue();
    // Touch positions are in output pixels, the same space the painter draws in.
    int winW = 1, winH = 1;
    // Mouse events come in window units, finger events as fractions of the window. In a window 800
    // units and 1600 pixels wide, sx is 2: a mouse at 100 lands at 200, a finger at 0.25 at 400.
    SDL_GetWindowSize(m_Window, &winW, &winH);
    Vector2 out = WindowSize();
    float sx = winW > 0 ? out.x / winW : 1, sy = winH > 0 ? out.y / winH : 1;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: m_Quit = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                FreeFrame();
                if (!MakeFrame()) {
                    Log::Error(std::string("The window's picture couldn't be made at its new size: ") + SDL_GetError());
                    m_Quit = true;
                }
                // Later events in the same queue need the new scale, so it is worked out again
                // here and not at the next poll.
                out = WindowSize();
                Screen::SetSize(static_cast<int>(out.x), static_cast<int>(out.y));
                SDL_GetWindowSize(m_Window, &winW, &winH);
                sx = winW > 0 ? out.x / winW : 1;
                sy = winH > 0 ? out.y / winH : 1;
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The release may go to another window, and fingers held now would then stay down.
                // NextFrame reports them as cancelled.
                m_Touches.CancelAll();
                world.applicationPause.Invoke(true);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                world.applicationPause.Invoke(false);
            } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                       e.window.event == SDL_WINDOWEVENT_RESTORED) {
                // The window's picture may be lost though the frame hasn't changed, so Present
                // shows it again even with no changed bands.
                m_ShowAgain = true;
            } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                m_Quit = true;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                m_Touches.Down(0, {e.button.x * sx, e.button.y * sy});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) m_Touches.Move(0, {e.motion.x * sx, e.motion.y * sy});
            world.FeedActivity();  // a pointer over the window is a player about, held button or not
            break;
        case SDL_MOUSEWHEEL: world.FeedActivity(); break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                m_Touches.Up(0, {e.button.x * sx, e.button.y * sy});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            Vector2 p{e.tfinger.x * out.x, e.tfinger.y * out.y};
            int slot = FingerSlot(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) m_Touches.Down(slot, p);
            if (e.type == SDL_FINGERMOTION) m_Touches.Move(slot, p);
            if (e.type == SDL_FINGERUP) {
                m_Touches.Up(slot, p);
                m_FingerSlots.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN:
            if (!e.key.repeat) world.FeedKey(e.key.keysym.sym);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED: m_Rumble.HandleEvent(e); break;
        default: break;
        }
    }
    // Set after the events, so a resize and the touches scaled to it reach the world in the same
    // frame.
    world.screenSize = out;
    world.FeedTouches(m_Touches.NextFrame());
    return !m_Quit;
}

// Gives the seconds still to wait. A frame that took 4 ms leaves 1/60 - 0.004, about 12.7 ms; one
// that took 20 ms leaves 0.
double SdlPlatform::PaceWait(double sinceLastFrame, bool waitedForDisplay) {
    // A frame the display did not hold back (the window's surface and SDL's software renderer have
    // no vsync, and a frame that changed no pixel is not presented at all) keeps a 60 Hz display's pace.
    if (waitedForDisplay) return 0;
    return std::max(1.0 / 60 - sinceLastFrame, 0.0);
}

float SdlPlatform::NextDeltaTime() {
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - m_LastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
    if (const double wait = FRAMES_PACED_BY_HOST ? 0 : PaceWait(dt, m_WaitedForDisplay); wait > 0) {
        SDL_Delay(static_cast<Uint32>(wait * 1000));
        now = SDL_GetPerformanceCounter();
        dt = static_cast<double>(now - m_LastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
    }
    m_LastCounter = now;
    // A stall (a dragged window, a debugger) must not fast-forward the game's timers; a sleep the
    // loop chose is time that really passed.
    double longest = std::max(0.1, m_Slept + 0.02);
    m_Slept = 0;
    return static_cast<float>(std::clamp(dt, 0.0, longest));
}

void SdlPlatform::Present() {
    // Reset before the early returns: a frame that isn't shown hasn't waited for the display, and
    // NextDeltaTime must then pace it.
    m_WaitedForDisplay = false;
    if (!m_Painter) return;
    if (m_Sound) m_Sound->FrameShown();
    m_Painter->TakeWritten(m_Written);
    std::vector<SDL_Rect> bands = SendChanges();
    if (bands.empty() && !m_ShowAgain) return;  // nothing new: the window keeps its picture
    if (m_Renderer) ShowThroughRenderer(bands);
    else ShowOnSurface(bands);
    m_ShowAgain = false;
}

// m_ShowAgain asks for the whole window, as more than the changed bands may have been lost.
// Without a sender the window is updated here, before returning.
void SdlPlatform::ShowOnSurface(const std::vector<SDL_Rect>& bands) {
    if (!m_Sender) {
        if (m_ShowAgain) SDL_UpdateWindowSurface(m_Window);
        else SDL_UpdateWindowSurfaceRects(m_Window, bands.data(), static_cast<int>(bands.size()));
        return;
    }
    if (m_ShowAgain) m_Sender->Start({SDL_Rect{0, 0, m_Frame->w, m_Frame->h}});
    else m_Sender->Start(bands);
}

// The sender may still be reading the window's surface, so code that writes, reads back or
// replaces that surface calls this first. Without a sender it returns at once.
void SdlPlatform::WaitForSend() {
    if (m_Sender) m_Sender->Wait();
}

// Brings the shown surface level with the frame and returns the rectangles that went over. The
// shown surface holds the last picture sent, so the written rows only say where a difference may
// be.
std::vector<SDL_Rect> SdlPlatform::SendChanges() {
    const SDL_Rect whole{0, 0, m_Frame->w, m_Frame->h};
    if (m_SendAll) m_Written.Add(0, 0, whole.w, whole.h);
    if (m_Written.Empty()) return {};
    WaitForSend();
    SDL_Surface* shown = m_Renderer ? m_Shown : SDL_GetWindowSurface(m_Window);
    if (!shown) return {};
    std::vector<SDL_Rect> bands;
    if (!ChangedBands::SameLayout(m_Frame, shown)) {
        // A window surface of another pixel layout: SDL converts the written box.
        SDL_Rect box = m_Written.Box(), to = box;
        // `to` is a separate copy because SDL writes the clipped rectangle back into its
        // destination argument.
        SDL_BlitSurface(m_Frame, &box, shown, &to);
        bands.push_back(box);
    } else if (SDL_LockSurface(shown) == 0) {
        if (m_SendAll) {
            bands = {whole};
            ChangedBands::Copy(m_Frame, shown, bands);
        } else {
            bands = ChangedBands::Update(m_Frame, shown, m_Written);
        }
        SDL_UnlockSurface(shown);
        m_Compared += m_Written.Pixels();
    }
    for (const SDL_Rect& band : bands) m_Sent += static_cast<long long>(band.w) * band.h;
    m_SendAll = false;
    return bands;
}

// The texture keeps what earlier frames uploaded, so the bands are enough to bring it up to date.
// The whole texture is then drawn, since SDL doesn't promise the back buffer's contents after a
// present.
void SdlPlatform::ShowThroughRenderer(const std::vector<SDL_Rect>& bands) {
    for (const SDL_Rect& band : bands) {
        const auto* pixels = static_cast<const Uint8*>(m_Frame->pixels) + band.y * m_Frame->pitch + band.x * 4;
        SDL_UpdateTexture(m_FrameTexture, &band, pixels, m_Frame->pitch);
    }
    SDL_RenderCopy(m_Renderer, m_FrameTexture, nullptr, nullptr);
    SDL_RenderPresent(m_Renderer);
    m_WaitedForDisplay = m_Vsync;
}

// Reads back what the window holds, not the frame, as 0xRRGGBB words row by row with no gaps. The
// result is empty when there is no frame or the reading fails.
std::vector<uint32_t> SdlPlatform::ReadShownPixels() {
    std::vector<uint32_t> pixels;
    if (!m_Frame) return pixels;
    const int w = m_Frame->w, h = m_Frame->h;
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    if (!copy) return pixels;
    bool read = false;
    WaitForSend();
    if (m_Renderer) {
        read = SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_RGB888, copy->pixels, copy->pitch) == 0;
    } else if (SDL_Surface* shown = SDL_GetWindowSurface(m_Window)) {
        SDL_SetSurfaceBlendMode(shown, SDL_BLENDMODE_NONE);
        read = SDL_BlitSurface(shown, nullptr, copy, nullptr) == 0;
    }
    if (read) {
        pixels.resize(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(copy->pixels) + y * copy->pitch);
            for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y) * w + x] = row[x] & 0xFFFFFFu;
        }
    }
    SDL_FreeSurface(copy);
    return pixels;
}

// `seconds` of 0 or less means the next frame is due at the display's pace. The wait counts from
// the last counter reading, so time already spent comes off: 5 ms in, a 60 Hz frame leaves about
// 11.7 ms.
void SdlPlatform::Idle(float seconds) {
    // At the display's pace when something runs frame to frame, else until the next timer (at
    // most a tick) - and at once when input comes.
    const double frame = 1.0 / 60;
    double since = static_cast<double>(SDL_GetPerformanceCounter() - m_LastCounter) /
                   static_cast<double>(SDL_GetPerformanceFrequency());
    if (FRAMES_PACED_BY_HOST) {
        // The page's animation frames keep the pace; a wait for a timer is the page's to sleep
        // (this thread is the page's), and any input wakes it.
        double wait = std::min<double>(seconds, IDLE_TICK) - since;
        if (seconds <= 0 || wait <= frame) return;
        m_Slept = static_cast<float>(wait + since);
        BrowserPage::Sleep(wait);
        return;
    }
    double wait = seconds <= 0 ? frame - since : std::min<double>(seconds, IDLE_TICK) - since;
    // SDL takes whole milliseconds, so a wait that is shorter or already over is not worth
    // starting.
    if (wait <= 0.001) return;
    m_Slept = static_cast<float>(wait + since);
    // Given no event to fill, SDL leaves the one that woke it in the queue for PollInput.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(wait * 1000));
}

// ---- offscreen ----

HeadlessPlatform::HeadlessPlatform(int width, int height, float fixedDeltaTime) : m_FixedDelta(fixedDeltaTime) {
    PictureMemory::KeepResidentLow();
    width = std::max(1, width);
    height = std::max(1, height);
    m_Surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // As with the window, a failure leaves no renderer, and PollInput then returns false.
    if (!m_Surface) {
        Log::Error(std::string("The offscreen surface couldn't be made: ") + SDL_GetError());
        return;
    }
    m_Renderer = SDL_CreateSoftwareRenderer(m_Surface);
    if (!m_Renderer) {
        Log::Error(std::string("The offscreen renderer couldn't be made: ") + SDL_GetError());
        return;
    }
    m_Painter = std::make_unique<SdlPainter>(m_Renderer, m_Surface);
    m_Painter->Clear({0, 0, 0, 1});
    Screen::SetSize(width, height);
}

HeadlessPlatform::~HeadlessPlatform() {
    m_Painter.reset();
    if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
    if (m_Surface) SDL_FreeSurface(m_Surface);
}

Painter& HeadlessPlatform::painter() { return *m_Painter; }

Vector2 HeadlessPlatform::WindowSize() const {
    return m_Surface ? Vector2{static_cast<float>(m_Surface->w), static_cast<float>(m_Surface->h)} : Vector2{};
}

bool HeadlessPlatform::PollInput(World& world) {
    world.screenSize = WindowSize();
    world.FeedTouches(m_Touches.NextFrame());
    for (int key : m_Keys) world.FeedKey(key);
    m_Keys.clear();
    return !m_Quit && m_Renderer;
}

void HeadlessPlatform::Present() {
    // SDL may hold drawing commands back in a batch; flushing carries them out, so the surface has
    // the finished frame. ReadPixel and SavePng flush too, so they also see drawing done since the
    // last Present.
    if (m_Renderer) SDL_RenderFlush(m_Renderer);
}

Color HeadlessPlatform::ReadPixel(int x, int y) {
    // Outside the surface the answer is transparent black, so a caller needn't check its position
    // first.
    if (!m_Surface || x < 0 || y < 0 || x >= m_Surface->w || y >= m_Surface->h) return {0, 0, 0, 0};
    if (m_Renderer) SDL_RenderFlush(m_Renderer);
    SDL_LockSurface(m_Surface);
    auto* row = static_cast<Uint8*>(m_Surface->pixels) + y * m_Surface->pitch;
    Uint32 pixel = reinterpret_cast<Uint32*>(row)[x];
    SDL_UnlockSurface(m_Surface);
    Uint8 r, g, b, a;
    SDL_GetRGBA(pixel, m_Surface->format, &r, &g, &b, &a);
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

bool HeadlessPlatform::SavePng(const std::string& path) {
    // Without a surface this fails with no message of its own, as the constructor has already
    // logged why.
    if (!m_Surface) return false;
    if (m_Renderer) SDL_RenderFlush(m_Renderer);
    std::string error;
    if (!PngFile::Save(m_Surface, path, error)) {
        Log::Error("The picture " + path + " couldn't be saved: " + error);
        return false;
    }
    return true;
}
