/*
 * Turns the game's reads and writes into SQL with bound values and runs them on one of two SQLite
 * files. Single commands and lists go through NonExcuteCMD, lists that must succeed together
 * through ExecuteAtomically, and queries through RunQuery. Two members steer where a call lands:
 * m_Change, when set, carries the calls on the user database, and m_TemplateTarget redirects the
 * template calls. Schema, inserts, deletes and migration pass false for p_IsUser and so write the
 * template, while the play-time updates rely on the default of true.
 */
#include "persistence/SqlController.h"

#include <array>
#include <cctype>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <type_traits>

#include <SQLiteCpp/Transaction.h>

#include "core/GlobalVariable.h"
#include "engine/AppInfo.h"
#include "engine/AppPaths.h"
#include "engine/Log.h"
#include "persistence/UserDatabase.h"

namespace {
// Another program (the designer tool, a crash-check run) may hold the file for a moment.
constexpr int BUSY_TIMEOUT_MS = 2000;
}  // namespace

// --- Primitives ---

std::string SqlController::SetDBPath(bool p_IsUser) const {
    // The user flag is tested first, so a redirected m_TemplateTarget never moves the user
    // database; it only affects calls that pass false.
    if (p_IsUser) return UserDatabase::UserPath();
    if (!m_TemplateTarget.empty()) return m_TemplateTarget;
    return AppPaths::InstallDataPath() + "/" + GlobalVariable::g_DB_System;
}

SQLite::Database SqlController::OpenExisting(const std::string& p_Path) {
    // Read-write but never create: a missing save is an error, not a fresh empty file.
    return SQLite::Database(p_Path, SQLite::OPEN_READWRITE, BUSY_TIMEOUT_MS);
}

void SqlController::ReadInt(const SQLite::Column& p_Value, const char* p_Column, int& p_Field) {
    // SQLite integers can be 64 bits wide, so the range is tested before narrowing: 2147483647 is
    // stored, 2147483648 is logged and p_Field stays untouched. A NULL reads as 0, which is in
    // range, so it replaces the default with 0.
    const std::int64_t whole = p_Value.getInt64();
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) {
        Log::Error(std::string("Stored value out of range in column ") + p_Column + ": " + std::to_string(whole) +
                   "; the default is used");
        return;
    }
    p_Field = static_cast<int>(whole);
}

void SqlController::Bind(SQLite::Statement& p_Statement, const std::vector<SqlValue>& p_Values) {
    for (size_t i = 0; i < p_Values.size(); ++i) {
        // SQLite numbers placeholders from 1, so p_Values[0] fills the first question mark.
        const int index = static_cast<int>(i) + 1;
        std::visit(
            [&](const auto& value) {
                using V = std::decay_t<decltype(value)>;
                // bind with an index alone stores NULL. The branches must be constexpr because the
                // lambda is compiled once for each type the variant can hold, and a branch has to
                // compile only for its own type.
                if constexpr (std::is_same_v<V, std::nullptr_t>) p_Statement.bind(index);
                else if constexpr (std::is_same_v<V, std::int64_t>) p_Statement.bind(index, static_cast<int64_t>(value));
                else p_Statement.bind(index, value);
            },
            p_Values[i]);
    }
}

void SqlController::NonExcuteCMD(const SqlCommand& p_CMD, bool p_IsUser) {
    // Naming the vector type selects the list overload, so a single command follows the same path
    // as a list.
    NonExcuteCMD(std::vector<SqlCommand>{p_CMD}, p_IsUser);
}

void SqlController::WithDatabase(bool p_IsUser, const std::function<void(SQLite::Database&)>& p_Work) {
    // Only user calls join the change. Template work done meanwhile opens its own connection and
    // commits by itself, so AbandonChange does not undo it.
    if (p_IsUser && m_Change) {
        // An exception from p_Work passes through with m_Change still set; the caller has to end
        // the change with AbandonChange.
        p_Work(*m_Change);
        return;
    }
    SQLite::Database db = OpenExisting(SetDBPath(p_IsUser));
    p_Work(db);
}

void SqlController::NonExcuteCMD(const std::vector<SqlCommand>& p_CMD, bool p_IsUser) {
    WithDatabase(p_IsUser, [&](SQLite::Database& db) {
        // Each statement is prepared only after the previous one has run, so a command may use a
        // table that an earlier one in the list created. Inside a change they all stay pending
        // until CommitChange.
        for (const SqlCommand& command : p_CMD) {
            SQLite::Statement statement(db, command.text);
            Bind(statement, command.values);
            statement.exec();
        }
    });
}

void SqlController::ExecuteAtomically(const std::vector<SqlCommand>& p_CMD, bool p_IsUser) {
    // BeginChange already holds the write lock, so a second connection would wait BUSY_TIMEOUT_MS
    // and then fail. The list therefore joins the running transaction and is kept or rolled back
    // with the whole change.
    if (p_IsUser && m_Change) {
        NonExcuteCMD(p_CMD, true);  // already inside the change's transaction
        return;
    }
    // Declared before the transaction so that it is destroyed after it: the rollback in the
    // transaction's destructor needs a connection that is still open.
    SQLite::Database db = OpenExisting(SetDBPath(p_IsUser));
    SQLite::Transaction transaction(db);  // rolled back on the way out unless committed
    for (const SqlCommand& command : p_CMD) {
        SQLite::Statement statement(db, command.text);
        Bind(statement, command.values);
        statement.exec();
    }
    transaction.commit();
}

void SqlController::BeginChange() {
    // This is a logic_error, not an SQLite::Exception, so a handler written for database errors
    // does not catch it.
    if (m_Change) throw std::logic_error("a change of the save is already under way");
    auto db = std::make_unique<SQLite::Database>(OpenExisting(SetDBPath(true)));
    // Immediate: the write lock is taken now, so the change cannot fail half-way for want of it.
    db->exec("BEGIN IMMEDIATE");
    // Stored only once BEGIN has succeeded. If opening or locking throws, the local connection
    // closes and InChange() stays false, so there is nothing to abandon.
    m_Change = std::move(db);
}

void SqlController::CommitChange() {
    if (!m_Change) return;
    // If COMMIT throws, m_Change is still set, so the caller can go on to AbandonChange.
    m_Change->exec("COMMIT");
    m_Change.reset();
}

void SqlController::AbandonChange() {
    // Without a change this does nothing, so an error path may call it even when BeginChange
    // itself failed.
    if (!m_Change) return;
    try {
        m_Change->exec("ROLLBACK");
    } catch (const SQLite::Exception&) {
        // SQLite may have rolled back already (a full disk); closing ends the transaction either way.
    }
    m_Change.reset();
}

// Despite its name, p_EachRow is called once, with a bound statement that has not been stepped
// yet; the callback steps through the rows itself, as ReadRows does. The statement dies when the
// callback returns, so rows must be copied out inside it.
void SqlController::RunQuery(const SqlCommand& p_Query, const std::function<void(SQLite::Statement&)>& p_EachRow) {
    WithDatabase(true, [&](SQLite::Database& db) {
        SQLite::Statement query(db, p_Query.text);
        Bind(query, p_Query.values);
        p_EachRow(query);
    });
}

// Compares the text exactly: "Skin" passes and "skin" throws, though SQLite ignores case in table
// names. The result refers to the caller's own string and lives no longer than it.
const std::string& SqlController::CheckedTable(const std::string& p_TableName) {
    static const std::array<const char*, 10> tables{Table_Money, Table_Skin,  Table_GeneralSetting, Table_Level,
                                                    Table_Daily, Table_Gacha, Table_Item,           Table_UserInfo,
                                                    Table_IAP,   Table_GameModes};
    for (const char* table : tables)
        if (p_TableName == table) return p_TableName;
    throw SQLite::Exception("unknown table: " + p_TableName);
}

const std::string& SqlController::CheckedColumn(const std::string& p_Column) {
    // Accepts letters, digits and underscores with no leading digit: "Price_Type" passes, "1Day"
    // and "ID DESC" throw. The casts to unsigned char are needed because the ctype functions are
    // undefined for negative char values.
    bool plain = !p_Column.empty() && !std::isdigit(static_cast<unsigned char>(p_Column[0]));
    for (char c : p_Column) plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
    if (!plain) throw SQLite::Exception("not a column name: " + p_Column);
    return p_Column;
}

void SqlController::DeleteAllData(const std::string& p_TableName) {
    // The false sends this to the template target, so the player's rows are not touched. The table
    // itself remains, ready for new inserts.
    NonExcuteCMD(SqlCommand("DELETE FROM " + CheckedTable(p_TableName)), false);
}

Routine SqlController::IE_RunCmdWithCheck(Event<>& p_Evt) {
    // The routine keeps this and p_Evt by reference while it is suspended, so both must outlive
    // the wait.
    co_await WaitUntil{[this] { return std::filesystem::exists(SetDBPath(true)); }};
    p_Evt.Invoke();
}

void SqlController::CreateDB(const std::string& name) {
    // Redirecting the member is enough to move the whole build, since each template call asks
    // SetDBPath(false) for its path.
    const std::string previous = m_TemplateTarget;
    if (!name.empty()) m_TemplateTarget = name;
    try {
        // The one open that may create the file.
        { SQLite::Database create(SetDBPath(false), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, BUSY_TIMEOUT_MS); }
        // Runs after the creating connection has closed. Each step below opens the file again
        // through OpenExisting, which fails on a missing file, so the creation has to come first.
        CreateDataBase();
    } catch (...) {
        // Without this, later template calls would keep writing to the file of the failed build.
        // The unfinished file itself is left on disk.
        m_TemplateTarget = previous;
        throw;
    }
    m_TemplateTarget = previous;
}

void SqlController::CreateDataBase() {
    // Tables come first because the seed inserts need them. Each call commits on its own
    // connection, so a failure leaves the earlier tables and rows in the file.
    CreatMoneyTable();
    CreatLevelTable();
    CreatSkinTable();
    CreatGeneralSettingTable();
    CreatUserInfoTable();
    CreateDailyRewardTable();
    CreateGachaTable();
    CreateItemTable();
    CreateIAPTable();
    CreateGameModesTable();
    InsertSetting();
    InsertMoney(1, 0);
    InsertMoney(2, 0);
    // Modes 1 and 2 start open, 3 and 4 locked; UpdateGameMode is what clears the lock later.
    InsertGameModes(1, 0);
    InsertGameModes(2, 0);
    InsertGameModes(3, 1);
    InsertGameModes(4, 1);
    // The one player row, stamped with the running app's version. The updates of UserInfo have no
    // WHERE and count on this row being the only one.
    InsertUserInfo(1, 0, AppInfo::Version(), 0);
}

// --- Schema ---

void SqlController::CreatMoneyTable() { NonExcuteCMD(SqlCommand(SqlStatements::CREATE_MONEY), false); }
void SqlController::CreatLevelTable() { NonExcuteCMD(SqlCommand(SqlStatements::CREATE_LEVEL), false); }
void SqlController::CreatSkinTable() { NonExcuteCMD(SqlCommand(SqlStatements::CREATE_SKIN), false); }
void SqlController::CreatGeneralSettingTable() { NonExcuteCMD(SqlCommand(SqlStatements::CREATE_GENERAL_SETTING), false); }
void SqlController::CreatUserInfoTable() { NonExcuteCMD(SqlCommand(SqlStatements::CREATE_USER_INFO), false); }
void SqlController::CreateDailyRewardTable() { NonExcuteCMD(SqlCommand(SqlStatements::CREATE_DAILY_REWARD), false); }
void SqlController::CreateGachaTable() { NonExcuteCMD(SqlCommand(SqlStatements::CREATE_GACHA), false); }
void SqlController::CreateItemTable() { NonExcuteCMD(SqlCommand(SqlStatements::CREATE_ITEM), false); }
void SqlController::CreateIAPTable() { NonExcuteCMD(SqlCommand(SqlStatements::CREATE_IAP), false); }
void SqlController::CreateGameModesTable() { NonExcuteCMD(SqlCommand(SqlStatements::CREATE_GAME_MODES), false); }

// --- Template inserts ---

void SqlController::InsertSetting() {
    // Only the links are bound; both volumes at 0.5 and vibration switched on are fixed in the
    // statement text.
    NonExcuteCMD(SqlCommand("INSERT INTO GeneralSetting (AboutUsLinkAndroid, AboutUsLinkIOS, PolicyLink, SoundVolume, "
                            "MusicVolume, VibrationOnOff) VALUES (?, ?, ?,0.5,0.5,1)",
                            {Sql::Text(GameLinks::DEVELOPER_PAGE_ANDROID), Sql::Text(GameLinks::DEVELOPER_PAGE_IOS),
                             Sql::Text(GameLinks::PRIVACY_PAGE)}),
                 false);
}

void SqlController::InsertMoney(int p_Type, int p_Value) {
    NonExcuteCMD(SqlCommand("INSERT INTO Money (Type, Value) VALUES (?, ?)", {Sql::Int(p_Type), Sql::Int(p_Value)}), false);
}

void SqlController::InsertGameModes(int p_ID, int p_IsLocked) {
    NonExcuteCMD(SqlCommand("INSERT INTO GameModes (ID, IsLocked) VALUES (?,?)", {Sql::Int(p_ID), Sql::Int(p_IsLocked)}), false);
}

void SqlController::InsertUserInfo(int p_ID, int p_Times, const std::string& p_DBVersion, int p_GachaCount) {
    NonExcuteCMD(SqlCommand("INSERT INTO UserInfo (ID, LoginTimes, DBVersion, GachaCount) VALUES (?,?,?,?)",
                            {Sql::Int(p_ID), Sql::Int(p_Times), Sql::Text(p_DBVersion), Sql::Int(p_GachaCount)}),
                 false);
}

void SqlController::InsertLevel(const std::vector<LevelEntity>& p_Levels, bool isManualConfig) {
    std::vector<SqlCommand> commands;
    for (const LevelEntity& level : p_Levels) {
        // A manual list keeps the stars and locks it was given. Otherwise both are ignored, and
        // only ID, UnlockMode and Rewards are bound, in that order, because the other two are
        // literals.
        if (isManualConfig) {
            commands.emplace_back("INSERT INTO Level (ID, Stars, IsLock, UnlockMode, Rewards) VALUES (?,?,?,?,?)",
                                  std::vector<SqlValue>{Sql::Int(level.ID), Sql::Int(level.Stars), Sql::Int(level.IsLock ? 1 : 0),
                                                        Sql::Int(level.UnlockMode), Sql::Text(level.Rewards)});
        } else {
            // A fresh catalogue: no stars anywhere, only the first level open.
            commands.emplace_back(level.ID == 1
                                      ? "INSERT INTO Level (ID, Stars, IsLock, UnlockMode, Rewards) VALUES (?,0,0,?,?)"
                                      : "INSERT INTO Level (ID, Stars, IsLock, UnlockMode, Rewards) VALUES (?,0,1,?,?)",
                                  std::vector<SqlValue>{Sql::Int(level.ID), Sql::Int(level.UnlockMode), Sql::Text(level.Rewards)});
        }
    }
    // An empty list still opens the template, so a missing file throws even when there is nothing
    // to insert.
    NonExcuteCMD(commands, false);
}

void SqlController::InsertSkin(const std::string& p_ID, int p_PriceType, int p_Price, int isUnlock, int isEquip,
                               int p_Fragment, int p_FragmentNeed, int p_SkinType) {
    // isUnlock and isEquip are stored as given, but ReadRows takes only 1 as true: a stored 2
    // would read back as false.
    NonExcuteCMD(SqlCommand("INSERT INTO Skin (ID, Price_Type, Price, IsUnLock, IsEquipped, FragmentAmount, "
                            "FragmentNeed, SkinType) VALUES (?,?,?,?,?,?,?,?)",
                            {Sql::Text(p_ID), Sql::Int(p_PriceType), Sql::Int(p_Price), Sql::Int(isUnlock), Sql::Int(isEquip), Sql::Int(p_Fragment),
                             Sql::Int(p_FragmentNeed), Sql::Int(p_SkinType)}),
                 false);
}

void SqlController::InsertDailyReward(int p_Day, const std::string& p_Type, const std::string& p_Value) {
    NonExcuteCMD(SqlCommand("INSERT INTO DailyReward (Day, TypeReward, ValueReward, IsEarned) VALUES (?,?,?,0)",
                            {Sql::Int(p_Day), Sql::Text(p_Type), Sql::Text(p_Value)}),
                 false);
}

void SqlController::InsertGachaReward(const std::string& p_Type, const std::string& p_Value) {
    NonExcuteCMD(SqlCommand("INSERT INTO Gacha (TypeReward, ValueReward) VALUES (?,?)", {Sql::Text(p_Type), Sql::Text(p_Value)}),
                 false);
}

void SqlController::InsertItem(int p_ID, const std::string& p_Type, const std::string& p_Value) {
    NonExcuteCMD(
        SqlCommand("INSERT INTO Item (ID, Type, Value) VALUES (?,?,?)", {Sql::Int(p_ID), Sql::Text(p_Type), Sql::Text(p_Value)}),
        false);
}

void SqlController::InsertIAP(const std::vector<IAPEntity>& p_IAPs) {
    std::vector<SqlCommand> commands;
    // The platform becomes part of the key, which keeps the two rows of a shared offer apart:
    // "coins" turns into "Android_coins" and "IOS_coins". The IsAndroid column receives the
    // platform's name as text, not a 0 or 1.
    auto add = [&](const IAPEntity& offer, const std::string& platform) {
        commands.emplace_back("INSERT INTO IAP (ID, RewardType, Value, IsAndroid) VALUES (?,?,?,?)",
                              std::vector<SqlValue>{Sql::Text(platform + "_" + offer.ID), Sql::Text(offer.RewardType),
                                                    Sql::Text(offer.Value), Sql::Text(platform)});
    };
    for (const IAPEntity& offer : p_IAPs) {
        // The match is exact. Any other OS text is used as the platform unchecked and gives one
        // row, so "IOS" yields just "IOS_coins".
        if (offer.OS == "BothAndroidIOS") {
            add(offer, "Android");
            add(offer, "IOS");
        } else {
            add(offer, offer.OS);
        }
    }
    NonExcuteCMD(commands, false);
}

// --- Template deletes ---

void SqlController::DeleteDataLevel() { DeleteAllData(Table_Level); }
void SqlController::DeleteSkins() { DeleteAllData(Table_Skin); }
void SqlController::DeleteDailyReward() { DeleteAllData(Table_Daily); }
void SqlController::DeleteGachaReward() { DeleteAllData(Table_Gacha); }
void SqlController::DeleteItems() { DeleteAllData(Table_Item); }
void SqlController::DeleteUserInfo() { DeleteAllData(Table_UserInfo); }
void SqlController::DeleteIAP() { DeleteAllData(Table_IAP); }

// --- Migration ---

void SqlController::MigrateMoney(const std::vector<MoneyEntity>& p_Moneys) {
    std::vector<SqlCommand> commands;
    // The migration updates and never inserts: a user row whose key is not in the template changes
    // nothing and raises no error, and a template row without a user counterpart keeps its own
    // values.
    for (const MoneyEntity& money : p_Moneys)
        commands.emplace_back("UPDATE Money SET Value = ? WHERE Type = ?",
                              std::vector<SqlValue>{Sql::Int(money.Value), Sql::Int(money.Type)});
    NonExcuteCMD(commands, false);
}

void SqlController::MigrateLevel(const std::vector<LevelEntity>& p_Levels) {
    std::vector<SqlCommand> commands;
    // Just the player's progress is carried over; UnlockMode and Rewards stay as the template has
    // them.
    for (const LevelEntity& level : p_Levels)
        commands.emplace_back("UPDATE Level SET Stars = ?, IsLock = ? WHERE ID = ?",
                              std::vector<SqlValue>{Sql::Int(level.Stars), Sql::Int(level.IsLock ? 1 : 0), Sql::Int(level.ID)});
    NonExcuteCMD(commands, false);
}

void SqlController::MigrateSkin(const std::vector<SkinEntity>& p_Skins) {
    std::vector<SqlCommand> commands;
    for (const SkinEntity& skin : p_Skins)
        commands.emplace_back("UPDATE Skin SET IsEquipped = ?, IsUnLock = ? WHERE ID = ?",
                              std::vector<SqlValue>{Sql::Int(skin.IsEquipped ? 1 : 0), Sql::Int(skin.IsUnLock ? 1 : 0),
                                                    Sql::Text(skin.ID)});
    NonExcuteCMD(commands, false);
}

void SqlController::MigrateDaily(const std::vector<RewardEntity>& p_Dailies) {
    std::vector<SqlCommand> commands;
    // The earned flag moves across, while the kind and value of each day's reward remain the
    // template's.
    for (const RewardEntity& day : p_Dailies)
        commands.emplace_back("UPDATE DailyReward SET IsEarned = ? WHERE Day = ?",
                              std::vector<SqlValue>{Sql::Int(day.IsEarned ? 1 : 0), Sql::Int(day.Day)});
    NonExcuteCMD(commands, false);
}

void SqlController::MigrateUserInfo(const UserInfoEntity& p_UserInfo) {
    // Has no WHERE because the table is seeded with one row. DBVersion is left out, so the
    // template keeps its own version.
    NonExcuteCMD(SqlCommand("UPDATE UserInfo SET LoginTimes = ?, Time = ?",
                            {Sql::Int(p_UserInfo.LoginTimes), Sql::Text(p_UserInfo.Time)}),
                 false);
}

// --- Play-time updates ---

void SqlController::UpdateMoney(int p_Type, int p_Value) {
    // p_Value is the new balance, not a difference. A type without a row changes nothing and
    // raises no error.
    NonExcuteCMD(SqlCommand("UPDATE Money SET Value = ? WHERE Type = ?", {Sql::Int(p_Value), Sql::Int(p_Type)}));
}

void SqlController::UpdateLevel(int p_ID, int p_Stars, bool p_IsHighest) {
    // Stars are overwritten even when the new count is lower, so a caller that wants to keep the
    // best result compares first.
    std::vector<SqlCommand> commands{SqlCommand("UPDATE Level SET Stars = ? WHERE ID = ?", {Sql::Int(p_Stars), Sql::Int(p_ID)})};
    // Finishing level 7 opens level 8. After the last level the update matches no row, which is
    // not an error. The ID is widened before adding 1 so that the largest int cannot overflow.
    if (p_IsHighest)
        commands.emplace_back("UPDATE Level SET IsLock = 0 WHERE ID = ?",
                              std::vector<SqlValue>{Sql::Int(static_cast<std::int64_t>(p_ID) + 1)});
    ExecuteAtomically(commands);
}

void SqlController::GainFragment(const std::string& p_ID, int amount) {
    // amount is the new total, not what is added: with 3 stored, passing 2 leaves 2, not 5.
    NonExcuteCMD(SqlCommand("UPDATE Skin SET FragmentAmount = ? WHERE ID = ?", {Sql::Int(amount), Sql::Text(p_ID)}));
}

void SqlController::BuySkin(const std::string& p_ID) {
    // Sets the flag only and takes no money. A caller that also calls UpdateMoney needs
    // BeginChange and CommitChange around both to keep them together.
    NonExcuteCMD(SqlCommand("UPDATE Skin SET IsUnLock = 1 WHERE ID = ?", {Sql::Text(p_ID)}));
}

void SqlController::EquipSkin(const std::string& p_ID, int type) {
    // Filtering by SkinType leaves the equipped skin of other types alone. p_ID must exist with
    // this type: otherwise the first statement matches nothing, and the second still takes off
    // every skin of the type.
    ExecuteAtomically({SqlCommand("UPDATE Skin SET IsEquipped = 1 WHERE ID = ? AND SkinType = ?", {Sql::Text(p_ID), Sql::Int(type)}),
                         SqlCommand("UPDATE Skin SET IsEquipped = 0 WHERE ID != ? AND SkinType = ?", {Sql::Text(p_ID), Sql::Int(type)})});
}

void SqlController::UpdateVibration(bool p_IsOn) {
    NonExcuteCMD(SqlCommand(p_IsOn ? "UPDATE GeneralSetting SET VibrationOnOff = 1"
                                   : "UPDATE GeneralSetting SET VibrationOnOff = 0"));
}

void SqlController::UpdateSoundVolume(float p_Volume) {
    // The volume is stored as passed, with no clamping here.
    NonExcuteCMD(SqlCommand("UPDATE GeneralSetting SET SoundVolume = ?", {Sql::Real(p_Volume)}));
}

void SqlController::UpdateMusicVolume(float p_Volume) {
    NonExcuteCMD(SqlCommand("UPDATE GeneralSetting SET MusicVolume = ?", {Sql::Real(p_Volume)}));
}

void SqlController::EarnDaily(int p_Day) {
    // The quoted '1' still reads back as true, since ReadRows fetches the column as an integer and
    // SQLite converts the text to 1.
    NonExcuteCMD(SqlCommand("UPDATE DailyReward SET IsEarned = '1' WHERE Day = ?", {Sql::Int(p_Day)}));
}

void SqlController::UpdateGachaCount(int count) {
    NonExcuteCMD(SqlCommand("UPDATE UserInfo SET GachaCount = ?", {Sql::Int(count)}));
}

SqlCommand SqlController::LoginTimesCommand(int p_Day, const std::string& p_Times) {
    // p_Day is the count that goes into LoginTimes, and p_Times is the text that goes into Time.
    // Both login updates share this command so that they write the same columns.
    return SqlCommand("UPDATE UserInfo SET LoginTimes = ?, Time = ?", {Sql::Int(p_Day), Sql::Text(p_Times)});
}

void SqlController::UpdateLoginTimes(int p_Day, const std::string& p_Times) { NonExcuteCMD(LoginTimesCommand(p_Day, p_Times)); }

void SqlController::UpdateLoginTimesInUnplacedCopy(const std::string& p_Path, int p_Day, const std::string& p_Times) {
    SQLite::Database db = OpenExisting(p_Path);
    // No one else has this file open, and a copy cut short is thrown away, never used: it needs no
    // journal and no flush of its own (it is flushed once, whole, before it takes its place).
    db.exec("PRAGMA journal_mode = OFF");
    db.exec("PRAGMA synchronous = OFF");
    const SqlCommand command = LoginTimesCommand(p_Day, p_Times);
    SQLite::Statement statement(db, command.text);
    Bind(statement, command.values);
    // exec returns the number of rows changed. The update has no WHERE, so anything but 1 means
    // that the player table is empty or holds several rows.
    if (statement.exec() != 1) throw SQLite::Exception("the copy has no player row to count the day in");
}

void SqlController::UpdateGameMode(int p_ID) {
    NonExcuteCMD(SqlCommand("UPDATE GameModes SET IsLocked = 0 WHERE ID = ?", {Sql::Int(p_ID)}));
}

// --- Queries ---

std::vector<MoneyEntity> SqlController::GetMoneyData() { return GetAllDataList<MoneyEntity>(Table_Money); }
// Sorted by ID, so the list follows level order. The queries without an order column return rows
// in whatever order SQLite yields them.
std::vector<LevelEntity> SqlController::GetLevelData() { return GetAllDataList<LevelEntity>(Table_Level, true, "ID", true); }
std::vector<SkinEntity> SqlController::GetSkinData() { return GetAllDataList<SkinEntity>(Table_Skin); }

std::optional<SkinEntity> SqlController::GetSkinWithName(const std::string& p_Name) {
    std::vector<SkinEntity> rows = GetDataWithKey<SkinEntity>(Table_Skin, "ID", p_Name);
    // A missing skin is an ordinary answer here, unlike GetDataFirst, which throws on an empty
    // table. Database errors still throw.
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

GeneralSettingEntity SqlController::GetSettingData() { return GetDataFirst<GeneralSettingEntity>(Table_GeneralSetting); }
std::vector<RewardEntity> SqlController::GetDailyData() { return GetAllDataList<RewardEntity>(Table_Daily, true, "Day", true); }
// Shares its record type with the daily rewards; members without a matching column in Gacha keep
// their defaults.
std::vector<RewardEntity> SqlController::GetGachaData() { return GetAllDataList<RewardEntity>(Table_Gacha); }
std::vector<ItemEntity> SqlController::GetItemsData() { return GetAllDataList<ItemEntity>(Table_Item); }
UserInfoEntity SqlController::GetUserInfo() { return GetDataFirst<UserInfoEntity>(Table_UserInfo); }
// Returns the offers of both platforms, with the prefixed IDs that InsertIAP wrote, such as
// "Android_coins"; picking the right platform is left to the caller.
std::vector<IAPEntity> SqlController::GetIAPData() { return GetAllDataList<IAPEntity>(Table_IAP); }
std::vector<GameModeEntity> SqlController::GetGameModes() { return GetAllDataList<GameModeEntity>(Table_GameModes); }
