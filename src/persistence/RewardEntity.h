#pragma once
// One reward row of the daily calendar or of the wheel (the wheel has no Day or IsEarned column).
#include <string>
#include <utility>
#include <vector>

#include "persistence/SqlStatements.h"

struct RewardEntity {
    int Day = 0;
    std::string TypeReward;
    std::string ValueReward;
    bool IsEarned = false;

    RewardEntity() = default;
    RewardEntity(int p_Day, std::string p_TypeReward, std::string p_ValueReward, bool p_IsEarned)
        : Day(p_Day), TypeReward(std::move(p_TypeReward)), ValueReward(std::move(p_ValueReward)),
          IsEarned(p_IsEarned) {}

    static const std::vector<EntityColumn<RewardEntity>>& Columns() {
        static const std::vector<EntityColumn<RewardEntity>> columns{
            {"Day", &RewardEntity::Day},
            {"TypeReward", &RewardEntity::TypeReward},
            {"ValueReward", &RewardEntity::ValueReward},
            {"IsEarned", &RewardEntity::IsEarned}};
        return columns;
    }
};
