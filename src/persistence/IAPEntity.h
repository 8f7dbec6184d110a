#pragma once
// One purchase offer. OS is the platform the offer is written for; no column carries it back
// (the table's platform column is IsAndroid), so a read offer has an empty OS.
#include <string>
#include <utility>
#include <vector>

#include "persistence/SqlStatements.h"

struct IAPEntity {
    std::string ID;
    std::string RewardType;
    std::string Value;
    std::string OS;

    IAPEntity() = default;
    IAPEntity(std::string p_ID, std::string p_RewardType, std::string p_Value, std::string p_OS)
        : ID(std::move(p_ID)), RewardType(std::move(p_RewardType)), Value(std::move(p_Value)), OS(std::move(p_OS)) {}

    static const std::vector<EntityColumn<IAPEntity>>& Columns() {
        static const std::vector<EntityColumn<IAPEntity>> columns{{"ID", &IAPEntity::ID},
                                                                  {"RewardType", &IAPEntity::RewardType},
                                                                  {"Value", &IAPEntity::Value},
                                                                  {"OS", &IAPEntity::OS}};
        return columns;
    }
};
