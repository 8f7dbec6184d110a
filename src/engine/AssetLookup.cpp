/*
 * Turns a relative name into the first existing path among several candidate folders. The list is
 * built anew on each call, so a changed install setting counts from the next Find, while the
 * program's own folder is asked of SDL once and cached.
 */
#include "engine/AssetLookup.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "engine/AppPaths.h"

#ifndef QUILLO_BUILD_DATA
#define QUILLO_BUILD_DATA ""
#endif
#ifndef QUILLO_SOURCE_ASSETS
#define QUILLO_SOURCE_ASSETS ""
#endif

namespace fs = std::filesystem;

namespace {
// The folder of the running program, with no trailing separator; empty if SDL cannot tell.
const std::string& ProgramFolder() {
    static const std::string folder = [] {
        std::string path;
        if (char* base = SDL_GetBasePath()) {
            path = base;
            SDL_free(base);
        }
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        return path;
    }();
    return folder;
}
}  // namespace

std::string AssetLookup::SharedFolder() {
    if (ProgramFolder().empty()) return {};
    return (fs::path(ProgramFolder()).parent_path() / "share" / "quillo").string();
}

std::vector<std::string> AssetLookup::Folders() {
    std::vector<std::string> folders;
    auto add = [&](const std::string& folder) {
        // An empty entry is dropped, as joining it with a relative name would search the current
        // directory.
        if (!folder.empty()) folders.push_back(folder);
    };
    // The bare setting, not InstallDataPath(): that one's default is itself found through Find,
    // which would recurse.
    add(AppPaths::InstallDataSetting());
    add(ProgramFolder());
    add(SharedFolder());
    add(QUILLO_BUILD_DATA);
    add(QUILLO_SOURCE_ASSETS);
    return folders;
}

std::optional<std::string> AssetLookup::Find(const std::string& relative) {
    std::error_code ec;
    for (const std::string& folder : Folders()) {
        const fs::path candidate = fs::path(folder) / relative;
        if (fs::exists(candidate, ec)) return candidate.string();
    }
    return std::nullopt;
}
