#pragma once
// Finds the files that ship with the game wherever it was put: installed (<prefix>/bin/quillo with
// its files in <prefix>/share/quillo), unpacked with everything beside the program, or run from
// its build tree. Everything that looks for a shipped file asks here.
#include <optional>
#include <string>
#include <vector>

class AssetLookup {
public:
    // The folders searched, in order: the install-data folder the program chose, if any; the
    // program's own folder; <program folder>/../share/quillo; then the build's data folder and
    // the source assets, for a game run from its build tree.
    static std::vector<std::string> Folders();
    // The first `relative` (a file or a folder) found in those folders.
    static std::optional<std::string> Find(const std::string& relative);
    // Where an installed game keeps its files: <program folder>/../share/quillo.
    static std::string SharedFolder();
};
