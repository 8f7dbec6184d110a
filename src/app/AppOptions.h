#pragma once
// What the quillo program was asked to do on its command line.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

class CommandLine;
class World;
struct WindowOptions;

struct AppOptions {
    static constexpr long HEADLESS_DEFAULT_FRAMES = 60;

    bool headless = false;          // offscreen, dummy drivers, fixed 1/60 s steps
    long frames = -1;               // frames to run; -1: until the window closes
    std::optional<uint32_t> seed;   // the random source's seed
    std::string dataDir;            // the persistent-data folder
    int windowWidth = 540;
    int windowHeight = 960;
    std::string screenshot;         // a PNG rendered offscreen after the last frame
    bool showcase = false;          // open the engine showcase instead of booting the game
    bool autoplay = false;          // the game plays itself, like a quick human
    std::string mode;               // after the boot, start a game in this mode (a GameMode name or number)
                                    // instead of opening home; empty: home, the mode as saved
    int level = 0;                  // the level to play in Level mode; alone it starts a Level game; 0: as saved
    struct KeyPress {
        long frame = 0;             // 1 is the first frame
        int key = 0;                // an SDL key code
    };
    std::vector<KeyPress> presses;  // keys pressed on given frames, as a player would (pictures, tests)
    std::string screen;             // a screen of the home scene to open after the start-up (Shop, Daily, ...)
    bool verbose = false;           // every log line on the console too, not only warnings and errors
    bool vsync = false;             // draw through the GPU's renderer, paced by the display (else on the window's surface)

    // Frames this run lasts: the asked number, else forever in a window, else a short run.
    long FramesToRun() const { return frames >= 0 ? frames : (headless ? HEADLESS_DEFAULT_FRAMES : -1); }
};

// The number of levels in the designer's catalogue; 0 when it cannot be read.
int CatalogueLevels();

// Declares every option on `app`, writing into `options` (the place to add new ones).
void AddAppOptions(CommandLine& line, AppOptions& options);
// Returns -1 to go on with the run, else the exit code: 0 after --help, 2 after a usage error
// (explained on `err`).
int ParseAppOptions(int argc, const char* const* argv, AppOptions& options, std::ostream& out, std::ostream& err);
// "90:Right" (a frame number and an SDL key name: Left, Right, Return, Space, Escape...).
bool ParseKeyPress(const std::string& text, AppOptions::KeyPress& press);
// The screens --screen may open, by name.
const char* const* StartScreenNames();
// Puts --mode, --level, --screen, --press and --autoplay into effect on the world about to run (a mode or a level
// makes its boot open the game scene instead of home).
void ApplyPlayOptions(World& world, const AppOptions& options);
// The scene the program opens first: the showcase, or the game's boot scene.
std::string FirstSceneName(const AppOptions& options);
// The window the options ask for: its size, and how it is drawn.
WindowOptions WindowFor(const AppOptions& options);
// "720x1280" (also with 'X' or '*'); false for anything else or a side outside 1..16384.
bool ParseWindowSize(const std::string& text, int& width, int& height);
