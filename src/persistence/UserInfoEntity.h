#pragma once
// The one UserInfo row: login day number, last login date text, the version the file belongs to
// and the spins owned on the wheel.
#include <string>
#include <utility>
#include <vector>

#include "persistence/SqlStatements.h"

struct UserInfoEntity {
    int ID = 0;
    int LoginTimes = 0;
    std::string Time;
    std::string DBVersion;
    int GachaCount = 0;

    UserInfoEntity() = default;
    UserInfoEntity(int p_ID, int p_LoginTimes, std::string p_Time, std::string p_DBVersion, int p_GachaCount)
        : ID(p_ID), LoginTimes(p_LoginTimes), Time(std::move(p_Time)), DBVersion(std::move(p_DBVersion)),
          GachaCount(p_GachaCount) {}

    static const std::vector<EntityColumn<UserInfoEntity>>& Columns() {
        static const std::vector<EntityColumn<UserInfoEntity>> columns{
            {"ID", &UserInfoEntity::ID},
            {"LoginTimes", &UserInfoEntity::LoginTimes},
            {"Time", &UserInfoEntity::Time},
            {"DBVersion", &UserInfoEntity::DBVersion},
            {"GachaCount", &UserInfoEntity::GachaCount}};
        return columns;
    }
};
