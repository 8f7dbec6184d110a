#pragma once
// The two ways the game meets the machine: a real window (SdlPlatform) and an offscreen surface
// with a hand-fed clock (HeadlessPlatform, for tests, screenshots and soak runs). Both own the
// Painter the world is drawn with and turn raw input into the world's touches and keys.
#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ControllerRumble.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Painter.h"
#include "engine/SoundDeviceOpener.h"
#include "engine/WrittenRows.h"

class World;
class SdlPainter;
class SurfaceSender;

// Turns downs, moves and ups into per-frame touches with phases. A finger that went down and up
// between two frames still shows Began in one frame and Ended in the next, so a quick tap is
// never lost; a held finger that did not move is Stationary.
class TouchTracker {
public:
    void Down(int fingerId, Vector2 position);
    void Move(int fingerId, Vector2 position);
    void Up(int fingerId, Vector2 position);
    void Cancel(int fingerId);
    void CancelAll();
    bool IsDown(int fingerId) const;
    // The touches of the coming frame; advances every finger's phase.
    std::vector<Touch> NextFrame();

private:
    struct Finger {
        int id;
        Vector2 position;
        bool reported = false;  // Began has been handed out
        bool moved = false;
        bool ended = false;
        bool canceled = false;
        bool done = false;  // its last phase was handed out
    };
    Finger* Live(int fingerId);
    std::vector<Finger> m_Fingers;
};

class Platform {
public:
    virtual ~Platform() = default;
    virtual Painter& painter() = 0;
    virtual Vector2 WindowSize() const = 0;
    virtual bool IsHeadless() const = 0;
    // Hands the input gathered since the last frame to the world; false once the player has
    // asked to quit (closed the window).
    virtual bool PollInput(World& world) = 0;
    // Seconds the coming frame advances the world by.
    virtual float NextDeltaTime() = 0;
    // Shows the drawn frame (a frame step that drew nothing shows nothing new).
    virtual void Present() = 0;
    // Called after a frame step that drew nothing: the world needs its next frame in `seconds`
    // (0: at the display's pace; infinity: only on input). A window sleeps until then or until
    // input comes; an offscreen platform runs on at once.
    virtual void Idle(float seconds) { (void)seconds; }
};

// How a window's frames reach the screen. Either way the game's painter draws into a frame of
// its own, and only the bands of it that changed since the last frame are sent on: written into
// the window's own surface (no GPU at all), or uploaded to a texture that the window's renderer
// copies and presents (with vsync where the driver has it). Automatic takes the surface on a
// desktop and the renderer in the browser.
enum class WindowDrawing { Automatic, Surface, Renderer };

// How a window's surface hands its bands to the display. An X server is a program of its own that
// answers each send after a round trip, so there Automatic sends on a thread of its own while the
// next frame is drawn; elsewhere (SDL's dummy driver, a display inside the process) in turn.
enum class WindowSending { Automatic, OnThread, InTurn };

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Quillo";
    bool resizable = true;
    bool openAudio = true;
    bool highDpi = false;  // draw at the display's own pixel density (the browser's canvas)
    WindowDrawing drawing = WindowDrawing::Automatic;
    WindowSending sending = WindowSending::Automatic;
};

class SdlPlatform : public Platform {
public:
    explicit SdlPlatform(const WindowOptions& options = {});
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    bool IsOpen() const { return m_Painter != nullptr; }
    // No vsync: the frames are paced by the clock (the window's surface, or SDL's software renderer).
    bool IsSoftware() const { return m_Software; }
    bool DrawsOnSurface() const { return m_Renderer == nullptr; }
    // The surface's bands go to the display on a thread of their own.
    bool SendsOnThread() const { return m_Sender != nullptr; }
    SDL_Window* Window() const { return m_Window; }
    SDL_Renderer* Renderer() const { return m_Renderer; }  // the window's own; null when drawing on its surface
    // The picture the window shows now (its surface, or read back from its renderer), as
    // 0xRRGGBB pixels row by row; empty when it can't be read.
    std::vector<uint32_t> ReadShownPixels();
    // Pixels looked at for changes, and sent on, since the window opened (for the benchmarks).
    long long ComparedPixels() const { return m_Compared; }
    long long SentPixels() const { return m_Sent; }
    Painter& painter() override;
    Vector2 WindowSize() const override;
    bool IsHeadless() const override { return false; }
    bool PollInput(World& world) override;
    float NextDeltaTime() override;
    void Present() override;
    void Idle(float seconds) override;

    // Longest sleep of a window with nothing to show: things that look at the clock in their
    // Update (a countdown) still see it within this.
    static constexpr float IDLE_TICK = 0.1f;
    // Seconds the next frame waits, `sinceLastFrame` after the last one began, to keep a 60 Hz
    // display's pace; none when the last present already waited for the display's vsync.
    static double PaceWait(double sinceLastFrame, bool waitedForDisplay);

private:
    int FingerSlot(SDL_FingerID finger);
    bool OpenRenderer(WindowDrawing drawing);
    Vector2 OutputSize() const;
    // The frame the painter draws into, at the window's size in pixels, and what it is sent to.
    bool MakeFrame();
    void FreeFrame();
    // Brings the window's copy of the picture up to date with the frame's written rows; the
    // bands it changed.
    std::vector<SDL_Rect> SendChanges();
    void ShowThroughRenderer(const std::vector<SDL_Rect>& bands);
    void ShowOnSurface(const std::vector<SDL_Rect>& bands);
    // Returns once the display has taken the last frame sent, so the window's surface may be written.
    void WaitForSend();

    SDL_Window* m_Window = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    bool m_Software = false;
    bool m_Vsync = false;              // the renderer's present waits for the display
    bool m_WaitedForDisplay = false;  // the last frame's present did
    // The game's own painter draws into m_Frame (through a software renderer of its own for the
    // rare turned picture). What changed of it goes to the window's surface, or to m_FrameTexture
    // through m_Shown, the copy of what that texture holds.
    SDL_Surface* m_Frame = nullptr;
    SDL_Renderer* m_FrameRenderer = nullptr;
    SDL_Texture* m_FrameTexture = nullptr;
    SDL_Surface* m_Shown = nullptr;
    WrittenRows m_Written;  // what the painter wrote of the frame being sent
    bool m_SendAll = true;    // the window's copy is new (opened, resized): send the whole frame
    bool m_ShowAgain = true;  // the window lost its picture (exposed, restored): show it again
    long long m_Compared = 0, m_Sent = 0;
    std::unique_ptr<SdlPainter> m_Painter;
    std::unique_ptr<SurfaceSender> m_Sender;  // null: the surface is sent in turn
    TouchTracker m_Touches;
    std::map<SDL_FingerID, int> m_FingerSlots;
    ControllerRumble m_Rumble;
    std::unique_ptr<SoundDeviceOpener> m_Sound;  // null: this window plays no sound
    Uint64 m_LastCounter = 0;
    float m_Slept = 0;  // seconds the last Idle meant to sleep
    bool m_Quit = false;
};

class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(int width = 540, int height = 960, float fixedDeltaTime = 1.0f / 60);
    ~HeadlessPlatform() override;
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    Painter& painter() override;
    Vector2 WindowSize() const override;
    bool IsHeadless() const override { return true; }
    bool PollInput(World& world) override;
    float NextDeltaTime() override { return m_FixedDelta; }
    void Present() override;

    // Injected input, seen by the world on the next frame.
    TouchTracker& touches() { return m_Touches; }
    void PressKey(int sdlKeycode) { m_Keys.push_back(sdlKeycode); }
    void RequestQuit() { m_Quit = true; }

    // The drawn picture.
    SDL_Surface* surface() const { return m_Surface; }
    Color ReadPixel(int x, int y);
    bool SavePng(const std::string& path);

private:
    SDL_Surface* m_Surface = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    std::unique_ptr<SdlPainter> m_Painter;
    TouchTracker m_Touches;
    std::vector<int> m_Keys;
    float m_FixedDelta;
    bool m_Quit = false;
};

// One frame: input, step, present. False once the player has asked to quit (closed the window).
bool RunFrame(World& world, Platform& platform);
// After a frame that drew nothing, waits until the world needs its next one (or input comes).
void IdleIfNothingDrew(World& world, Platform& platform);

// The frame loop: input, step, present. frames < 0 runs until the platform asks to quit.
// `afterFrame` (optional) runs after each presented frame with its number, from 1; returning
// false stops the loop. Returns the number of frames run.
long RunGameLoop(World& world, Platform& platform, long frames = -1,
                 const std::function<bool(long)>& afterFrame = nullptr);
