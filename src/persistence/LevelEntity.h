#pragma once
// One row of the Level table: a level's saved stars, its lock and its rewards as reward text.
#include <string>
#include <utility>
#include <vector>

#include "persistence/SqlStatements.h"

struct LevelEntity {
    int ID = 0;
    int Stars = 0;
    bool IsLock = true;
    std::string Rewards;
    int UnlockMode = 0;

    LevelEntity() = default;
    LevelEntity(int p_ID, int p_Stars, bool p_IsLock, std::string p_Rewards, int p_UnlockMode)
        : ID(p_ID), Stars(p_Stars), IsLock(p_IsLock), Rewards(std::move(p_Rewards)), UnlockMode(p_UnlockMode) {}

    static const std::vector<EntityColumn<LevelEntity>>& Columns() {
        static const std::vector<EntityColumn<LevelEntity>> columns{
            {"ID", &LevelEntity::ID},           {"Stars", &LevelEntity::Stars},
            {"IsLock", &LevelEntity::IsLock},   {"Rewards", &LevelEntity::Rewards},
            {"UnlockMode", &LevelEntity::UnlockMode}};
        return columns;
    }
};
