#pragma once
// The game's version text and identifier.
#include <string>

class AppInfo {
public:
    static std::string Version();     // the build's version unless the program set another
    static std::string Identifier();  // "com.quillo.game"
    static void SetVersion(const std::string& version);  // tests of the version upgrade
    static void ResetVersion();
};
