#pragma once
// The small value records shared by every part of the game. They are copied on assignment;
// lists are owned by the record that holds them.
#include <array>
#include <string>
#include <vector>

#include "core/Enums.h"

struct LevelInfos {
    float TimeCountdown = 0.0f;               // 0: the timer's default of 11 s
    std::array<int, 3> StarBubbleRequire{};   // scores for stars 1, 2 and 3
    LevelInfos() = default;
    LevelInfos(float time, std::array<int, 3> stars) : TimeCountdown(time), StarBubbleRequire(stars) {}
};

struct ItemReward {
    ItemType Type = ItemType::None;
    std::string Value;                    // an amount for Gold and Diamond, a skin name for Skin
    SkinName SkinValue = SkinName::None;  // the value read as a skin name, for Skin only
    ItemReward() = default;
    ItemReward(ItemType type, std::string value) : Type(type), Value(std::move(value)) {
        if (Type == ItemType::Skin) SkinValue = TryParse<SkinName>(Value).value_or(SkinName::None);
    }
    bool operator==(const ItemReward&) const = default;
};

struct Level {
    int ID = 0;
    int Stars = 0;
    bool IsClear = false;   // unlocked (not: won)
    bool IsFocus = false;   // the highest-numbered unlocked level
    int UnlockMode = 0;     // GameModes row id opened by winning it, 0 for none
    std::vector<ItemReward> RewardItems;
    LevelInfos LevelRequire;       // never stored
    bool HasRequire = false;       // whether LevelRequire came from the catalogue
};

struct Skin {
    ::SkinName SkinName = ::SkinName::None;
    ::SkinType SkinType = ::SkinType::Model;
    bool IsUnLock = false;
    bool IsEquipped = false;
    MoneyType Price_Type = MoneyType::None;
    int Price = 0;
    int CurFragment = 0;
    int NeedFragment = 0;
    Skin() = default;
    // Built from stored integers: price type 1 Gold, 2 Diamond, else None; skin type 1 Background, else Model.
    Skin(::SkinName name, int skinType, bool isUnlock, bool isEquipped, int priceType, int price, int curFragment,
         int needFragment)
        : SkinName(name), SkinType(skinType == 1 ? ::SkinType::Background : ::SkinType::Model), IsUnLock(isUnlock),
          IsEquipped(isEquipped),
          Price_Type(priceType == 1 ? MoneyType::Gold : priceType == 2 ? MoneyType::Diamond : MoneyType::None),
          Price(price), CurFragment(curFragment), NeedFragment(needFragment) {}
};

struct Money {
    int Gold = 0;
    int Diamond = 0;
    Money() = default;
    Money(int gold, int diamond) : Gold(gold), Diamond(diamond) {}
    bool operator==(const Money&) const = default;
};

struct UserInfo {
    int LoginTimes = 1;
    std::string Time;
    std::string DBVersion;
    int GachaCount = 0;
};

struct RewardDay {
    int Day = 0;
    std::vector<ItemReward> ItemRewards;
    bool IsEarned = false;
};

struct IAP {
    std::string ID;
    ItemType RewardType = ItemType::None;
    std::string Value;
    SkinName SkinValue = SkinName::None;
    IAP_OS OS = IAP_OS::None;
    IAP() = default;
    IAP(std::string id, ItemType type, std::string value, IAP_OS os)
        : ID(std::move(id)), RewardType(type), Value(std::move(value)), OS(os) {
        if (RewardType == ItemType::Skin) SkinValue = TryParse<SkinName>(Value).value_or(SkinName::None);
    }
};

// GameModes row ids: the unit of mode locking in the database (not the GameMode values).
namespace GameModeRow {
constexpr int Freeplay = 1;
constexpr int Level = 2;
constexpr int Challenge = 3;
constexpr int Memory = 4;
}  // namespace GameModeRow
