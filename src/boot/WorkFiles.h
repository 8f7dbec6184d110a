#pragma once
// Work files a killed write leaves behind. Every atomic write goes to "<target>.tmp-<pid>-<n>"
// beside its target and is renamed over it; a process killed before the rename leaves that file
// for good. The boot clears them before anything reads the save folder.
#include <optional>
#include <string>

namespace WorkFiles {

// The writer's process id when `fileName` (a bare name, no folder) is such a work file.
std::optional<long> WriterOf(const std::string& fileName);

// Deletes the work files in `folder` whose writer is no longer running. A file of this process,
// or of a live one, may be a write still in flight and stays; so do the save itself and every
// file kept aside. Returns how many were removed; a missing folder removes nothing.
int RemoveStale(const std::string& folder);

}  // namespace WorkFiles
