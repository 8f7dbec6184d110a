#pragma once
// One entry of the mode carousel: its GameModes row id and whether it is still locked.
#include <vector>

#include "persistence/SqlStatements.h"

struct GameModeEntity {
    int ID = 0;
    int IsLocked = 1;

    GameModeEntity() = default;
    GameModeEntity(int p_ID, int p_IsLocked) : ID(p_ID), IsLocked(p_IsLocked) {}

    static const std::vector<EntityColumn<GameModeEntity>>& Columns() {
        static const std::vector<EntityColumn<GameModeEntity>> columns{{"ID", &GameModeEntity::ID},
                                                                       {"IsLocked", &GameModeEntity::IsLocked}};
        return columns;
    }
};
