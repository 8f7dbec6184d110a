#pragma once
// One row of the Money table: a currency and its balance.
#include <vector>

#include "persistence/SqlStatements.h"

struct MoneyEntity {
    int Type = 0;
    int Value = 0;

    MoneyEntity() = default;
    MoneyEntity(int p_Type, int p_Value) : Type(p_Type), Value(p_Value) {}

    static const std::vector<EntityColumn<MoneyEntity>>& Columns() {
        static const std::vector<EntityColumn<MoneyEntity>> columns{{"Type", &MoneyEntity::Type},
                                                                    {"Value", &MoneyEntity::Value}};
        return columns;
    }
};
