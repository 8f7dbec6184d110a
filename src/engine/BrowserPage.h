#pragma once
// What the game asks of the web page it runs in (the browser build). On the desktop nothing here
// does anything: there is no page.
#include <functional>
#include <string>

class World;
class Platform;

class BrowserPage {
public:
    static bool IsBrowser();
    // The phone's vibration call (navigator.vibrate), where the browser has one.
    static bool CanVibrate();
    static void Vibrate(int milliseconds);
    // Opens a link (an address, or a path of the site) in a new tab; false if the browser refused.
    static bool OpenLink(const std::string& address);
    // The page keeps the saves folder in memory and copies it to the browser's lasting storage
    // (IndexedDB); this starts that copy when a file in it was written since the last one.
    static void KeepSaves();
    // Pauses the frame loop for `seconds`, or until input comes, whichever is first (the loop's
    // idle wait: a page must not block its one thread).
    static void Sleep(double seconds);
    // Hands the frame loop to the browser's animation frames, one world step per frame the page
    // shows, and never returns. `afterFrame` as in RunGameLoop; returning false ends the loop.
    // The world and the platform must outlive main's scope (the loop runs after main).
    [[noreturn]] static void RunFrameLoop(World& world, Platform& platform,
                                          std::function<bool(long)> afterFrame = nullptr);
};
