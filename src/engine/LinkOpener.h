#pragma once
// Opens an outside address in the desktop's browser or store app. Addresses come from the save
// and the designer data, so they are checked first: only http:// and https:// addresses made of
// plain address characters, and the pages shipped with the game (a bare name such as
// "privacy.html" in the shipped pages/ folder), are opened; anything else is refused with an
// error line and nothing runs. The opener runs as its own process with the address as its one
// argument, never through a shell.
#include <functional>
#include <optional>
#include <string>
#include <vector>

class LinkOpener {
public:
    // Runs a program with these arguments (the first names the program); false if it could not
    // be started.
    using Runner = std::function<bool(const std::vector<std::string>& arguments)>;

    // True when the opener was started.
    static bool Open(const std::string& address);
    // What would be handed to the opener, or nothing for a refused address.
    static std::optional<std::string> Resolve(const std::string& address);

    // Tests put a recorder here; an empty runner brings back the real one.
    static void SetRunner(Runner runner);
    static bool RunDetached(const std::vector<std::string>& arguments);
};
