#pragma once
// The plumbing between the store and SQLite: a statement text with its bound values, the
// description of a row record's columns, and the creation statements of the ten tables.
//
// Every value travels as a bound parameter. Saves can be edited by hand (a skin name with a
// quote in it, a pasted version text), and none of that may ever change what a statement does.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;

// One statement: its text with "?" placeholders and the values bound to them, in order.
struct SqlCommand {
    std::string text;
    std::vector<SqlValue> values;

    SqlCommand() = default;
    SqlCommand(std::string p_Text) : text(std::move(p_Text)) {}
    SqlCommand(const char* p_Text) : text(p_Text) {}
    SqlCommand(std::string p_Text, std::vector<SqlValue> p_Values)
        : text(std::move(p_Text)), values(std::move(p_Values)) {}
};

// Helpers so statements read naturally: Sql::Int(p_Type), Sql::Text(p_ID), Sql::Real(volume).
// They sit in their own namespace so they never hide the Text widget or other game names.
namespace Sql {
inline SqlValue Int(std::int64_t value) { return SqlValue{value}; }
inline SqlValue Real(double value) { return SqlValue{value}; }
inline SqlValue Text(std::string value) { return SqlValue{std::move(value)}; }
}  // namespace Sql

// One property of a row record and the column it is filled from. Columns are matched by their
// exact name (same letters, same case); a column without a property is skipped.
template <typename T> struct EntityColumn {
    const char* name;
    int T::*asInt = nullptr;
    bool T::*asBool = nullptr;
    std::string T::*asText = nullptr;
    float T::*asReal = nullptr;

    EntityColumn(const char* p_Name, int T::*p_Member) : name(p_Name), asInt(p_Member) {}
    EntityColumn(const char* p_Name, bool T::*p_Member) : name(p_Name), asBool(p_Member) {}
    EntityColumn(const char* p_Name, std::string T::*p_Member) : name(p_Name), asText(p_Member) {}
    EntityColumn(const char* p_Name, float T::*p_Member) : name(p_Name), asReal(p_Member) {}
};

namespace SqlStatements {
inline constexpr const char* CREATE_MONEY =
    "CREATE TABLE IF NOT EXISTS Money (Type INTEGER PRIMARY KEY, Value INTEGER DEFAULT 0)";
inline constexpr const char* CREATE_LEVEL =
    "CREATE TABLE IF NOT EXISTS Level (ID INTEGER PRIMARY KEY, Stars INTEGER, IsLock INTEGER, UnlockMode INTEGER , "
    "Rewards TEXT)";
inline constexpr const char* CREATE_SKIN =
    "CREATE TABLE IF NOT EXISTS Skin (ID TEXT PRIMARY KEY, Price_Type INTEGER, Price INTEGER, IsUnLock INTEGER, "
    "IsEquipped INTEGER, FragmentAmount INTEGER, FragmentNeed INTEGER, SkinType INTEGER)";
inline constexpr const char* CREATE_GENERAL_SETTING =
    "CREATE TABLE IF NOT EXISTS GeneralSetting (AboutUsLinkAndroid TEXT, AboutUsLinkIOS TEXT, PolicyLink TEXT, "
    "SoundVolume REAL, MusicVolume REAL, VibrationOnOff INTEGER)";
inline constexpr const char* CREATE_USER_INFO =
    "CREATE TABLE IF NOT EXISTS UserInfo (ID INTEGER PRIMARY KEY, LoginTimes INTEGER DEFAULT 0, Time TEXT, "
    "DBVersion TEXT, GachaCount INTEGER DEFAULT 0)";
inline constexpr const char* CREATE_DAILY_REWARD =
    "CREATE TABLE IF NOT EXISTS DailyReward (Day INTEGER, TypeReward TEXT, ValueReward TEXT, IsEarned INTEGER "
    "DEFAULT 0)";
inline constexpr const char* CREATE_GACHA = "CREATE TABLE IF NOT EXISTS Gacha (TypeReward TEXT, ValueReward TEXT)";
inline constexpr const char* CREATE_ITEM = "CREATE TABLE IF NOT EXISTS Item (ID INTEGER PRIMARY KEY, Type INTEGER, Value TEXT)";
inline constexpr const char* CREATE_IAP =
    "CREATE TABLE IF NOT EXISTS IAP (ID TEXT, RewardType TEXT, Value TEXT, IsAndroid INTEGER DEFAULT 0)";
inline constexpr const char* CREATE_GAME_MODES =
    "CREATE TABLE IF NOT EXISTS GameModes (ID INTEGER, IsLocked INTEGER DEFAULT 1)";

// Every table of the game with the statement that makes it: the schema a save must carry.
struct TableSchema {
    const char* name;
    const char* create;
};
inline constexpr TableSchema ALL_TABLES[] = {
    {"Money", CREATE_MONEY},         {"Level", CREATE_LEVEL},        {"Skin", CREATE_SKIN},
    {"GeneralSetting", CREATE_GENERAL_SETTING}, {"UserInfo", CREATE_USER_INFO},
    {"DailyReward", CREATE_DAILY_REWARD}, {"Gacha", CREATE_GACHA},   {"Item", CREATE_ITEM},
    {"IAP", CREATE_IAP},             {"GameModes", CREATE_GAME_MODES}};
}  // namespace SqlStatements
