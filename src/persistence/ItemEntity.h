#pragma once
// One row of the item catalogue. Type holds the item type's name as text.
#include <string>
#include <utility>
#include <vector>

#include "persistence/SqlStatements.h"

struct ItemEntity {
    int ID = 0;
    std::string Type;
    std::string Value;

    ItemEntity() = default;
    ItemEntity(int p_ID, std::string p_Type, std::string p_Value)
        : ID(p_ID), Type(std::move(p_Type)), Value(std::move(p_Value)) {}

    static const std::vector<EntityColumn<ItemEntity>>& Columns() {
        static const std::vector<EntityColumn<ItemEntity>> columns{
            {"ID", &ItemEntity::ID}, {"Type", &ItemEntity::Type}, {"Value", &ItemEntity::Value}};
        return columns;
    }
};
