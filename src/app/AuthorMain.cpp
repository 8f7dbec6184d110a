// quillo-author: the designer tool. Builds the template database GameData from the designer data.
#include <filesystem>
#include <iostream>

#include "app/CommandLine.h"
#include "art/AppIcon.h"
#include "authoring/TemplateBuilder.h"

namespace {
// The tool's exit codes for a command line it cannot follow, one for each way it can be wrong.
int ExitCodeFor(CommandLine::Outcome outcome) {
    switch (outcome) {
        case CommandLine::Outcome::BadValue: return 105;
        case CommandLine::Outcome::Required: return 106;
        case CommandLine::Outcome::Unexpected: return 109;
        case CommandLine::Outcome::WrongCount: return 114;
        // Run and Help end here too, but main deals with both before it asks for an error code.
        default: return 0;
    }
}

// Runs as the check of --assets, so an empty return means the folder is accepted. The error_code
// overloads report a failed lookup as false instead of throwing, and such a path is then refused
// as not existing.
std::string ExistingFolder(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return CommandLine::Refused("--assets", "Directory does not exist: " + path);
    if (!std::filesystem::is_directory(path, ec))
        return CommandLine::Refused("--assets", "Directory is actually a file: " + path);
    return {};
}

// Makes a take step that accepts any text. It keeps a reference, so the target string must outlive
// the parse that calls the step.
CommandLine::Step Into(std::string& target) {
    return [&target](const std::string& text) {
        target = text;
        return std::string();
    };
}
}  // namespace

int main(int argc, char** argv) {
    CommandLine line{"Builds Quillo's template database (GameData) from the designer data", ""};
    std::string assets;
    std::string out;
    std::string icons;
    line.AddOption("--assets", "TEXT:DIR", "folder of the designer data (items, skins, levels, daily, wheel, offers)",
                   Into(assets), ExistingFolder);
    // Marks the option added just before it, so it has to stay directly after --assets.
    line.Require();
    line.AddOption("--out", "TEXT", "folder that receives GameData", Into(out));
    line.Require();
    line.AddOption("--icons", "TEXT", "also draw the game's icons (icon-192.png, icon-512.png) into this folder", Into(icons));
    const CommandLine::Result result = line.Parse(argc, argv);
    if (result.outcome == CommandLine::Outcome::Help) {
        std::cout << line.Help();
        return 0;
    }
    if (result.outcome != CommandLine::Outcome::Run) {
        std::cerr << result.message << "\nRun with --help for more information.\n";
        return ExitCodeFor(result.outcome);
    }

    int built = TemplateBuilder::Build(assets, out);
    // A failed build ends the run with its own code before any icon is drawn. Without --icons, a
    // successful build returns 0 here.
    if (built != 0 || icons.empty()) return built;
    std::error_code ec;
    std::filesystem::create_directories(icons, ec);
    for (int size : {192, 512})
        if (!AppIcon::SavePng((std::filesystem::path(icons) / ("icon-" + std::to_string(size) + ".png")).string(), size))
            return 1;
    return 0;
}
