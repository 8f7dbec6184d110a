#include "persistence/UserDatabase.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string_view>
#include <stdlib.h>

#include <filesystem>
#include <vector>
#include <stdexcept>

#include "core/GlobalVariable.h"
#include "engine/AppPaths.h"
#include "engine/Files.h"
#include "persistence/SqlController.h"

namespace fs = std::filesystem;

namespace UserDatabase {

namespace {
std::string g_StandIn;  // the unsaved copy in use, empty when playing on the player's file
}  // namespace

std::string UserPath() {
    if (!g_StandIn.empty()) return g_StandIn;
    return AppPaths::PersistentDataPath() + "/" + GlobalVariable::g_DB_User;
}

std::string PlayWithoutSaving() {
    const std::string own = AppPaths::PersistentDataPath() + "/" + GlobalVariable::g_DB_User;
    std::string folder = (fs::temp_directory_path() / "quillo-unsaved-XXXXXX").string();
    if (!::mkdtemp(folder.data())) throw std::runtime_error("cannot make a temporary folder for an unsaved game");
    const std::string copy = folder + "/" + GlobalVariable::g_DB_User;
    // The player's progress when their file reads; else a fresh start from the template.
    const bool readable = Files::Exists(own) && !Damage(own);
    const std::string source = readable ? own : TemplatePath();
    if (!Files::Copy(source, copy)) throw std::runtime_error("cannot copy " + source + " to " + copy);
    g_StandIn = copy;
    return copy;
}

bool IsPlayingWithoutSaving() { return !g_StandIn.empty(); }

void StopPlayingWithoutSaving() { g_StandIn.clear(); }

std::string TemplatePath() {
    if (auto* store = SqlController::Instance()) return store->SetDBPath(false);
    return AppPaths::InstallDataPath() + "/" + GlobalVariable::g_DB_System;
}

void SetAsideJournal(const std::string& path) {
    if (Files::Exists(path + "-journal")) Files::MoveAside(path + "-journal", "orphaned");
}

void ReplaceWithTemplate() {
    const std::string source = TemplatePath();
    if (!Files::Exists(source)) throw std::runtime_error("template database missing: " + source);
    SetAsideJournal(UserPath());
    // Files::Copy writes a temporary file beside the target and renames it into place.
    if (!Files::Copy(source, UserPath())) throw std::runtime_error("cannot copy " + source + " to " + UserPath());
}

namespace {
std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Every table's columns in `db`, in their order, by the table's name in lower case (SQLite's
// table names know no case). One query for the whole file.
std::map<std::string, std::vector<std::string>> ColumnsByTable(SQLite::Database& db) {
    std::map<std::string, std::vector<std::string>> columns;
    SQLite::Statement q(db,
                        "SELECT m.name, p.name FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
                        "WHERE m.type = 'table' ORDER BY m.name, p.cid");
    while (q.executeStep()) columns[Lowered(q.getColumn(0).getString())].push_back(q.getColumn(1).getString());
    return columns;
}

// The tables as the game makes them, worked out once per run.
const std::map<std::string, std::vector<std::string>>& ExpectedColumns() {
    static const auto expected = [] {
        SQLite::Database made(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        for (const auto& table : SqlStatements::ALL_TABLES) made.exec(table.create);
        return ColumnsByTable(made);
    }();
    return expected;
}

// Whether every table of the game is in `db` exactly as the game makes it: SQLite keeps each
// table's statement as it was given, with "IF NOT EXISTS" left out. The saves the game made
// itself all are; any other is looked at column by column.
bool TablesAsTheGameMakesThem(SQLite::Database& db) {
    constexpr std::string_view MADE = "CREATE TABLE IF NOT EXISTS ";
    std::map<std::string, std::string> stored;
    SQLite::Statement q(db, "SELECT name, sql FROM sqlite_master WHERE type = 'table'");
    while (q.executeStep())
        if (!q.getColumn(1).isNull()) stored[q.getColumn(0).getString()] = q.getColumn(1).getString();
    for (const auto& table : SqlStatements::ALL_TABLES) {
        const std::string_view create = table.create;
        if (create.substr(0, MADE.size()) != MADE) return false;
        const auto found = stored.find(table.name);
        if (found == stored.end() || found->second != "CREATE TABLE " + std::string(create.substr(MADE.size())))
            return false;
    }
    return true;
}

// A table or a column that the game reads or writes and the file lacks: without it the game
// would boot on defaults and fail at its first write, so it counts as damage. The tables as the
// game makes them are the measure.
std::optional<std::string> MissingSchema(SQLite::Database& db) {
    if (TablesAsTheGameMakesThem(db)) return std::nullopt;
    const auto have = ColumnsByTable(db);
    const auto& expected = ExpectedColumns();
    for (const auto& table : SqlStatements::ALL_TABLES) {
        const auto found = have.find(Lowered(table.name));
        if (found == have.end() || found->second.empty()) return std::string("the table ") + table.name + " is missing";
        const auto wanted = expected.find(Lowered(table.name));
        if (wanted == expected.end()) continue;
        for (const std::string& column : wanted->second)
            if (std::find(found->second.begin(), found->second.end(), column) == found->second.end())
                return std::string("the table ") + table.name + " has no column " + column;
    }
    return std::nullopt;
}
}  // namespace

std::optional<std::string> Damage(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return "the file is missing";
    if (fs::file_size(path, ec) == 0) return "the file is empty";
    try {
        // Read-write without create, like the store: a journal left by a crash is rolled back
        // here instead of being mistaken for damage.
        SQLite::Database db(path, SQLite::OPEN_READWRITE);
        {
            SQLite::Statement check(db, "PRAGMA quick_check");
            if (!check.executeStep() || check.getColumn(0).getString() != "ok")
                return "the integrity check failed";
        }
        if (auto missing = MissingSchema(db)) return missing;
        for (const char* table : {"UserInfo", "GeneralSetting"}) {
            SQLite::Statement q(db, std::string("SELECT count(*) FROM ") + table);
            q.executeStep();
            if (q.getColumn(0).getInt() == 0) return std::string("the table ") + table + " has no row";
        }
    } catch (const std::exception& ex) {
        return std::string("it cannot be read (") + ex.what() + ")";
    }
    return std::nullopt;
}

}  // namespace UserDatabase
