// What makes a save file unusable, in the words the damaged-save screen shows.
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <functional>
#include <optional>
#include <string>

#include "TempFolderTest.h"
#include "persistence/SqlStatements.h"
#include "persistence/UserDatabase.h"

namespace {

// Fixture whose saves are built from the game's own table statements, so a case states just how
// its file differs from a sound one.
class UserDatabaseTest : public TempFolderTest {
protected:
    // A sound save, then `edit` applied to it; its path.
    std::string Save(const std::function<void(SQLite::Database&)>& edit) {
        // The counter makes the names save-1, save-2 and so on. With a fixed name, the CREATE
        // statements would run against the tables of the case before.
        const std::string path = (folder / ("save-" + std::to_string(++m_Saves))).string();
        SQLite::Database db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        for (const auto& table : SqlStatements::ALL_TABLES) db.exec(table.create);
        // This row is part of being sound: the last case deletes it and expects damage although
        // the table itself is still there.
        db.exec("INSERT INTO UserInfo (ID, LoginTimes) VALUES (1, 1)");
        db.exec("INSERT INTO GeneralSetting (SoundVolume) VALUES (1)");
        // The edit shares this connection, which closes when Save returns, so Damage opens a
        // finished file.
        edit(db);
        return path;
    }
    int m_Saves = 0;
};

TEST_F(UserDatabaseTest, DamageNamesTheFirstMissingTableOrColumn) {
    struct Case {
        const char* what;
        std::function<void(SQLite::Database&)> edit;
        std::optional<std::string> damage;
    };
    // nullopt stands for a usable save. In the two-fault case the edit drops GameModes first, yet
    // Skin is expected, so the answer follows the checker's own order.
    const Case cases[] = {
        {"sound", [](SQLite::Database&) {}, std::nullopt},
        {"a table named in another case",
         [](SQLite::Database& db) { db.exec("DROP TABLE Money; CREATE TABLE money (Type INTEGER PRIMARY KEY, Value INTEGER)"); },
         std::nullopt},
        {"a column the game does not know", [](SQLite::Database& db) { db.exec("ALTER TABLE Skin ADD COLUMN Extra"); },
         std::nullopt},
        {"no Level table", [](SQLite::Database& db) { db.exec("DROP TABLE Level"); }, "the table Level is missing"},
        {"a view in the Level table's place",
         [](SQLite::Database& db) { db.exec("DROP TABLE Level; CREATE VIEW Level AS SELECT 1 AS ID"); },
         "the table Level is missing"},
        {"no Money.Value", [](SQLite::Database& db) { db.exec("ALTER TABLE Money DROP COLUMN Value"); },
         "the table Money has no column Value"},
        {"two faults: the first table's is named",
         [](SQLite::Database& db) { db.exec("DROP TABLE GameModes; ALTER TABLE Skin DROP COLUMN IsEquipped"); },
         "the table Skin has no column IsEquipped"},
        {"no player row", [](SQLite::Database& db) { db.exec("DELETE FROM UserInfo"); }, "the table UserInfo has no row"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(UserDatabase::Damage(Save(c.edit)), c.damage);
    }
}

}  // namespace
