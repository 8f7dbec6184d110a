#pragma once
// The player's database file as a whole: where it and the template live, whether it can be
// trusted, and replacing it by a fresh copy of the template without ever leaving half a file.
#include <optional>
#include <string>

namespace UserDatabase {

// The persistent-data folder followed by "/GameData_User", or the stand-in copy while the game
// plays without saving.
std::string UserPath();

// The player's file cannot be written (a full disk, a read-only folder): the game goes on with a
// copy of it (or of the template) in a temporary folder, and nothing of this run is kept. The
// player's own file is left exactly as it was. Returns the copy's path; throws when no copy can be
// made.
std::string PlayWithoutSaving();
bool IsPlayingWithoutSaving();
// Back to the player's own file (tests, a new run).
void StopPlayingWithoutSaving();
// The template the store writes to: the install-data folder followed by "/GameData", unless the
// store's template target has been pointed at another file (the designer tool, the migration).
std::string TemplatePath();

// Copies the template beside the user file and renames the copy over it, so a failed copy leaves
// the old file where it was. Throws std::runtime_error when the template cannot be copied.
void ReplaceWithTemplate();

// Moves a rollback journal left beside `path` out of the way (kept, renamed). A new file put at
// `path` must never have another file's journal played into it.
void SetAsideJournal(const std::string& path);

// Nothing when the file opens as a sound game database (integrity check passes, every table of
// the game is there, the one-row tables hold their row); otherwise why it cannot be used.
std::optional<std::string> Damage(const std::string& path);

}  // namespace UserDatabase
