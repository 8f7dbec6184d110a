/*
 * Holds one skin's price, ownership and fragment counts in memory, and tells the store's row
 * reader which member each result column fills. ReadRows in SqlController default-constructs a
 * record and then writes through the member pointers listed by Columns(), so a member whose column
 * is absent from the result keeps the default given here.
 */
#pragma once
// One row of the Skin table: a board model or background theme, keyed by its skin name.
#include <string>
#include <utility>
#include <vector>

#include "persistence/SqlStatements.h"

struct SkinEntity {
    std::string ID = "0";
    int Price_Type = 0;
    int Price = 0;
    bool IsUnLock = false;
    bool IsEquipped = false;
    int FragmentAmount = 0;
    int FragmentNeed = 0;
    int SkinType = 0;

    SkinEntity() = default;
    SkinEntity(std::string p_ID, int p_PriceType, int p_Price, bool p_IsUnlock, bool p_IsEquipped,
               int p_FragmentAmount, int p_FragmentNeed, int p_SkinType)
        : ID(std::move(p_ID)), Price_Type(p_PriceType), Price(p_Price), IsUnLock(p_IsUnlock),
          IsEquipped(p_IsEquipped), FragmentAmount(p_FragmentAmount), FragmentNeed(p_FragmentNeed),
          SkinType(p_SkinType) {}

    static const std::vector<EntityColumn<SkinEntity>>& Columns() {
        // ReadRows compares these names with strcmp, so spelling and case must equal the table's
        // columns. A mismatch raises no error: the member just keeps its default.
        static const std::vector<EntityColumn<SkinEntity>> columns{
            {"ID", &SkinEntity::ID},
            {"Price_Type", &SkinEntity::Price_Type},
            {"Price", &SkinEntity::Price},
            {"IsUnLock", &SkinEntity::IsUnLock},
            {"IsEquipped", &SkinEntity::IsEquipped},
            {"FragmentAmount", &SkinEntity::FragmentAmount},
            {"FragmentNeed", &SkinEntity::FragmentNeed},
            {"SkinType", &SkinEntity::SkinType}};
        return columns;
    }
};
