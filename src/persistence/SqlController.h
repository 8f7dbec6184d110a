#pragma once
// The database store: the only place that talks to SQLite. It owns the schema and its seed rows,
// every statement of the game, the choice of file for each operation, and turns result rows into
// row records. It knows nothing of game rules (SaveData does).
//
// Every call opens its own connection and closes it before returning; nothing is cached, so a file
// replaced on disk (first start, migration, authoring) is simply seen by the next call. The one
// exception is a change under way (BeginChange to CommitChange): its calls on the user database
// share one connection and one transaction.
// Nothing is caught here: SQLite errors reach the caller as SQLite::Exception.
//
// Two files: the user database in the persistent-data folder (read and written during play) and the
// template in the install-data folder (written only by authoring and by migration). The template
// target can be redirected to another file, so the designer tool can build into a temporary file
// and the start-up migration can work on a copy instead of the shipped file.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "persistence/GameModeEntity.h"
#include "persistence/GeneralSettingEntity.h"
#include "persistence/IAPEntity.h"
#include "persistence/ItemEntity.h"
#include "persistence/LevelEntity.h"
#include "persistence/MoneyEntity.h"
#include "persistence/RewardEntity.h"
#include "persistence/SkinEntity.h"
#include "persistence/SqlStatements.h"
#include "persistence/UserInfoEntity.h"

class SqlController : public AppSingleton<SqlController> {
public:
    static constexpr const char* Table_Money = "Money";
    static constexpr const char* Table_Skin = "Skin";
    static constexpr const char* Table_GeneralSetting = "GeneralSetting";
    static constexpr const char* Table_Level = "Level";
    static constexpr const char* Table_Daily = "DailyReward";
    static constexpr const char* Table_Gacha = "Gacha";
    static constexpr const char* Table_Item = "Item";
    static constexpr const char* Table_UserInfo = "UserInfo";
    static constexpr const char* Table_IAP = "IAP";
    static constexpr const char* Table_GameModes = "GameModes";

    Event<> evt_CheckDone;

    // --- Primitives ---
    void NonExcuteCMD(const SqlCommand& p_CMD, bool p_IsUser = true);
    // One connection for the whole list, statements in order, each committing on its own: a failing
    // statement ends the call and leaves the ones before it applied.
    void NonExcuteCMD(const std::vector<SqlCommand>& p_CMD, bool p_IsUser = true);
    // Statements that make one change together (equip one skin and take the others off, record a
    // level and open the next): one connection and one transaction, so a game killed in the middle
    // leaves all of them or none. Any failure rolls them all back and reaches the caller.
    void ExecuteAtomically(const std::vector<SqlCommand>& p_CMD, bool p_IsUser = true);
    std::string SetDBPath(bool p_IsUser) const;
    // Several calls made as one change of the user database: from BeginChange until CommitChange
    // every call on it (reads too, so they see what the change wrote) goes through one connection
    // inside one transaction, and a game killed in the middle keeps all of it or none.
    // AbandonChange rolls it back. Changes do not nest; the caller groups them.
    void BeginChange();
    void CommitChange();
    void AbandonChange();
    bool InChange() const { return m_Change != nullptr; }
    void DeleteAllData(const std::string& p_TableName);

    template <typename T>
    std::vector<T> GetAllDataList(const std::string& p_TableName, bool p_IsOrder = false,
                                  const std::string& p_OrderColumn = "", bool p_ASC = true);
    // The first row; an empty table is an error.
    template <typename T> T GetDataFirst(const std::string& p_TableName);
    template <typename T>
    std::vector<T> GetDataWithKey(const std::string& p_TableName, const std::string& p_Column,
                                  const std::string& p_Value);

    static std::string BoolValueToDB(bool p_Value) { return p_Value ? "1" : "0"; }
    // Waits, testing once per frame, until the user database file exists; then raises p_Evt once.
    Routine IE_RunCmdWithCheck(Event<>& p_Evt);

    // Makes a new template: the file (created when missing), its ten tables and its seed rows.
    // An empty name means the template target; any other name is the path of the file to build.
    void CreateDB(const std::string& name = "");
    void CreateDataBase();

    // Where template-target operations write. Empty (the default) means the install-data folder.
    void SetTemplateTarget(const std::string& p_Path) { m_TemplateTarget = p_Path; }
    const std::string& TemplateTarget() const { return m_TemplateTarget; }

    // --- Schema ---
    void CreatMoneyTable();
    void CreatLevelTable();
    void CreatSkinTable();
    void CreatGeneralSettingTable();
    void CreatUserInfoTable();
    void CreateDailyRewardTable();
    void CreateGachaTable();
    void CreateItemTable();
    void CreateIAPTable();
    void CreateGameModesTable();

    // --- Template inserts (seed rows and authoring) ---
    void InsertSetting();
    void InsertMoney(int p_Type, int p_Value);
    void InsertGameModes(int p_ID, int p_IsLocked);
    void InsertUserInfo(int p_ID, int p_Times, const std::string& p_DBVersion, int p_GachaCount);
    void InsertLevel(const std::vector<LevelEntity>& p_Levels, bool isManualConfig = false);
    void InsertSkin(const std::string& p_ID, int p_PriceType, int p_Price, int isUnlock = 0, int isEquip = 0,
                    int p_Fragment = 0, int p_FragmentNeed = 4, int p_SkinType = 0);
    void InsertDailyReward(int p_Day, const std::string& p_Type, const std::string& p_Value);
    void InsertGachaReward(const std::string& p_Type, const std::string& p_Value);
    void InsertItem(int p_ID, const std::string& p_Type, const std::string& p_Value);
    void InsertIAP(const std::vector<IAPEntity>& p_IAPs);

    // --- Template deletes ---
    void DeleteDataLevel();
    void DeleteSkins();
    void DeleteDailyReward();
    void DeleteGachaReward();
    void DeleteItems();
    void DeleteUserInfo();
    void DeleteIAP();

    // --- Migration: user rows written into the template rows with the same key ---
    void MigrateMoney(const std::vector<MoneyEntity>& p_Moneys);
    void MigrateLevel(const std::vector<LevelEntity>& p_Levels);
    void MigrateSkin(const std::vector<SkinEntity>& p_Skins);
    void MigrateDaily(const std::vector<RewardEntity>& p_Dailies);
    void MigrateUserInfo(const UserInfoEntity& p_UserInfo);

    // --- Play-time updates of the user database ---
    void UpdateMoney(int p_Type, int p_Value);
    void UpdateLevel(int p_ID, int p_Stars, bool p_IsHighest = false);
    void GainFragment(const std::string& p_ID, int amount);
    void BuySkin(const std::string& p_ID);
    void EquipSkin(const std::string& p_ID, int type);
    void UpdateVibration(bool p_IsOn);
    void UpdateSoundVolume(float p_Volume);
    void UpdateMusicVolume(float p_Volume);
    void EarnDaily(int p_Day);
    void UpdateGachaCount(int count);
    void UpdateLoginTimes(int p_Day, const std::string& p_Times);
    // The same, written into a fresh copy of the template that is not yet the player's file.
    // Touches nothing of the store's own, so it may run on any thread.
    static void UpdateLoginTimesInUnplacedCopy(const std::string& p_Path, int p_Day, const std::string& p_Times);
    void UpdateGameMode(int p_ID);

    // --- Queries (user database) ---
    std::vector<MoneyEntity> GetMoneyData();
    std::vector<LevelEntity> GetLevelData();
    std::vector<SkinEntity> GetSkinData();
    std::optional<SkinEntity> GetSkinWithName(const std::string& p_Name);
    GeneralSettingEntity GetSettingData();
    std::vector<RewardEntity> GetDailyData();
    std::vector<RewardEntity> GetGachaData();
    std::vector<ItemEntity> GetItemsData();
    UserInfoEntity GetUserInfo();
    std::vector<IAPEntity> GetIAPData();
    std::vector<GameModeEntity> GetGameModes();

private:
    // Table and column names cannot be bound, so the generic queries accept only known tables and
    // plain identifiers.
    static const std::string& CheckedTable(const std::string& p_TableName);
    static const std::string& CheckedColumn(const std::string& p_Column);
    static SQLite::Database OpenExisting(const std::string& p_Path);
    // Runs `work` on the connection of the change under way (user database only), else on a
    // connection of its own.
    void WithDatabase(bool p_IsUser, const std::function<void(SQLite::Database&)>& p_Work);
    static void Bind(SQLite::Statement& p_Statement, const std::vector<SqlValue>& p_Values);
    static SqlCommand LoginTimesCommand(int p_Day, const std::string& p_Times);
    void RunQuery(const SqlCommand& p_Query, const std::function<void(SQLite::Statement&)>& p_EachRow);

    // A stored integer read whole; one outside an int's range (a hand-edited save) leaves the
    // field at its default, with an error line, instead of being cut to 32 bits.
    static void ReadInt(const SQLite::Column& p_Value, const char* p_Column, int& p_Field);
    template <typename T> static std::vector<T> ReadRows(SQLite::Statement& p_Query, bool p_FirstOnly);

    std::string m_TemplateTarget;
    std::unique_ptr<SQLite::Database> m_Change;  // the connection of the change under way
};

template <typename T> std::vector<T> SqlController::ReadRows(SQLite::Statement& p_Query, bool p_FirstOnly) {
    // Which property each result column fills, worked out once per query.
    const auto& properties = T::Columns();
    const int count = p_Query.getColumnCount();
    std::vector<const EntityColumn<T>*> filled(count, nullptr);
    for (int i = 0; i < count; ++i) {
        const char* column = p_Query.getColumnName(i);
        for (const auto& property : properties)
            if (std::strcmp(property.name, column) == 0) filled[i] = &property;
    }
    std::vector<T> rows;
    while (p_Query.executeStep()) {
        T record;
        for (int i = 0; i < count; ++i) {
            if (!filled[i]) continue;
            SQLite::Column value = p_Query.getColumn(i);
            const EntityColumn<T>& property = *filled[i];
            if (property.asInt) ReadInt(value, property.name, record.*property.asInt);
            else if (property.asBool) record.*property.asBool = value.getInt64() == 1;
            else if (property.asReal) record.*property.asReal = static_cast<float>(value.getDouble());
            else if (property.asText) record.*property.asText = value.isNull() ? std::string() : value.getString();
        }
        rows.push_back(std::move(record));
        if (p_FirstOnly) break;
    }
    return rows;
}

template <typename T>
std::vector<T> SqlController::GetAllDataList(const std::string& p_TableName, bool p_IsOrder,
                                             const std::string& p_OrderColumn, bool p_ASC) {
    std::string text = "SELECT * FROM " + CheckedTable(p_TableName);
    if (p_IsOrder) text += " ORDER BY " + CheckedColumn(p_OrderColumn) + (p_ASC ? " ASC" : " DESC");
    std::vector<T> rows;
    RunQuery(SqlCommand(text), [&](SQLite::Statement& q) { rows = ReadRows<T>(q, false); });
    return rows;
}

template <typename T> T SqlController::GetDataFirst(const std::string& p_TableName) {
    std::vector<T> rows;
    RunQuery(SqlCommand("SELECT * FROM " + CheckedTable(p_TableName)),
             [&](SQLite::Statement& q) { rows = ReadRows<T>(q, true); });
    if (rows.empty()) throw SQLite::Exception("table " + p_TableName + " has no rows");
    return rows.front();
}

template <typename T>
std::vector<T> SqlController::GetDataWithKey(const std::string& p_TableName, const std::string& p_Column,
                                             const std::string& p_Value) {
    std::vector<T> rows;
    RunQuery(SqlCommand("SELECT * FROM " + CheckedTable(p_TableName) + " WHERE " + CheckedColumn(p_Column) + " = ?",
                        {Sql::Text(p_Value)}),
             [&](SQLite::Statement& q) { rows = ReadRows<T>(q, false); });
    return rows;
}
