/*
 * Ties each enumeration to a compile-time table of member and name pairs, which three templates
 * search from the front. ToString goes from member to name, TryParse from text to member, and
 * FromInt from a stored number to member. The tables are the sole source for all three, so a
 * member left out of its table still compiles but is written as a number and cannot be read back.
 */
#pragma once
// Every enumeration of the game. Their member names are stored in the database, in preference
// keys and in analytics events, so each carries its name table: ToString / TryParse below.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// These numbers differ from the GameModeRow ids in Records.h: Level is 3 here and row 2 there,
// Challenge is 1 here and row 3. Never cast one to the other.
enum class GameMode { Freeplay = 0, Challenge = 1, Memory = 2, Level = 3 };
enum class State { NORMAL = 0, TRANSIT = 1, SPAWNING = 2, PAUSE = 3 };
enum class GameState { None = 0, Begin = 1, Running = 2, Win = 3, Lose = 4, Pause = 5 };
enum class BubbleState { NORMAL = 0, FULL = 1, TRANSIT = 2, POPPED = 3 };
enum class ItemType { None = 0, Gold = 1, Diamond = 2, Skin = 3 };
// Gold and Diamond keep the numbers they have in ItemType, and Skin's constructor reads the same 1
// and 2 from a stored price type.
enum class MoneyType { None = 0, Gold = 1, Diamond = 2 };
enum class SkinType { Model = 0, Background = 1 };
// The numbers jump from 6 to 101, so a value such as 7 belongs to no member and FromInt gives
// nothing for it. The spellings are data too: a skin reward's text is parsed by exact name, so
// renaming a member makes older text unreadable.
enum class SkinName {
    None = 0, Rabit = 1, Frog = 2, Crab = 3, Astronaut = 4, Dino = 5, Duck = 6,
    Background_1 = 101, Background_2 = 102, Background_3 = 103, Background_4 = 104
};
enum class SkinAction { None = 0, Select = 1, Buy = 2, Equip = 3 };
enum class ImageType { Small_32 = 0, Small_64 = 1, Medium_128 = 2, Large_256 = 3, Large_512 = 4 };
enum class IAP_OS { None = 0, Android = 1, IOS = 2, BothAndroidIOS = 3 };
enum class UIID {
    None = 0, Home = 1, Shop = 2, Level = 3, GamePlay = 4, PlayResult = 5, Daily = 6, Gacha = 7,
    Setting = 8, SettingInGameplay = 9, Pause = 10, Reward = 11, PopupConfirm = 12,
    UnlockReward = 13, UnlockMode = 14
};
// The trailing underscore of HighScore_ is part of the text ToString returns.
enum class SaveKey { None = 0, HighScore_ = 1, CurLevel = 2, CurReward = 3 };
enum class AUDIO_NAME {
    POP = 0, CLEAR = 1, FAILED = 2, END = 3, DONE = 4, COUNTDOWN = 5, FILL = 6, FILLDONE = 7,
    LOSE = 8, TING = 9, FINISH = 10
};

// Left undefined here, so using the templates below on an enumeration without a table fails to
// compile.
template <typename E> struct EnumTable;  // specialised below: static constexpr entries

// N must equal the number of rows. Too many rows do not compile, but too few leave blank pairs at
// the end, each holding the zero member and an empty name, and TryParse would then match empty
// text to that member. The rows arrive as variadic arguments because the preprocessor splits on
// commas inside braces.
#define QUILLO_ENUM_TABLE(E, N, ...)                                                    \
    template <> struct EnumTable<E> {                                                   \
        static constexpr std::array<std::pair<E, std::string_view>, N> entries{{__VA_ARGS__}}; \
    };

// A new member needs its row here as well as a higher count.
QUILLO_ENUM_TABLE(GameMode, 4, {GameMode::Freeplay, "Freeplay"}, {GameMode::Challenge, "Challenge"},
                  {GameMode::Memory, "Memory"}, {GameMode::Level, "Level"})
QUILLO_ENUM_TABLE(State, 4, {State::NORMAL, "NORMAL"}, {State::TRANSIT, "TRANSIT"},
                  {State::SPAWNING, "SPAWNING"}, {State::PAUSE, "PAUSE"})
QUILLO_ENUM_TABLE(GameState, 6, {GameState::None, "None"}, {GameState::Begin, "Begin"},
                  {GameState::Running, "Running"}, {GameState::Win, "Win"}, {GameState::Lose, "Lose"},
                  {GameState::Pause, "Pause"})
QUILLO_ENUM_TABLE(BubbleState, 4, {BubbleState::NORMAL, "NORMAL"}, {BubbleState::FULL, "FULL"},
                  {BubbleState::TRANSIT, "TRANSIT"}, {BubbleState::POPPED, "POPPED"})
QUILLO_ENUM_TABLE(ItemType, 4, {ItemType::None, "None"}, {ItemType::Gold, "Gold"},
                  {ItemType::Diamond, "Diamond"}, {ItemType::Skin, "Skin"})
QUILLO_ENUM_TABLE(MoneyType, 3, {MoneyType::None, "None"}, {MoneyType::Gold, "Gold"},
                  {MoneyType::Diamond, "Diamond"})
QUILLO_ENUM_TABLE(SkinType, 2, {SkinType::Model, "Model"}, {SkinType::Background, "Background"})
QUILLO_ENUM_TABLE(SkinName, 11, {SkinName::None, "None"}, {SkinName::Rabit, "Rabit"},
                  {SkinName::Frog, "Frog"}, {SkinName::Crab, "Crab"}, {SkinName::Astronaut, "Astronaut"},
                  {SkinName::Dino, "Dino"}, {SkinName::Duck, "Duck"},
                  {SkinName::Background_1, "Background_1"}, {SkinName::Background_2, "Background_2"},
                  {SkinName::Background_3, "Background_3"}, {SkinName::Background_4, "Background_4"})
QUILLO_ENUM_TABLE(SkinAction, 4, {SkinAction::None, "None"}, {SkinAction::Select, "Select"},
                  {SkinAction::Buy, "Buy"}, {SkinAction::Equip, "Equip"})
QUILLO_ENUM_TABLE(ImageType, 5, {ImageType::Small_32, "Small_32"}, {ImageType::Small_64, "Small_64"},
                  {ImageType::Medium_128, "Medium_128"}, {ImageType::Large_256, "Large_256"},
                  {ImageType::Large_512, "Large_512"})
QUILLO_ENUM_TABLE(IAP_OS, 4, {IAP_OS::None, "None"}, {IAP_OS::Android, "Android"}, {IAP_OS::IOS, "IOS"},
                  {IAP_OS::BothAndroidIOS, "BothAndroidIOS"})
QUILLO_ENUM_TABLE(UIID, 15, {UIID::None, "None"}, {UIID::Home, "Home"}, {UIID::Shop, "Shop"},
                  {UIID::Level, "Level"}, {UIID::GamePlay, "GamePlay"}, {UIID::PlayResult, "PlayResult"},
                  {UIID::Daily, "Daily"}, {UIID::Gacha, "Gacha"}, {UIID::Setting, "Setting"},
                  {UIID::SettingInGameplay, "SettingInGameplay"}, {UIID::Pause, "Pause"},
                  {UIID::Reward, "Reward"}, {UIID::PopupConfirm, "PopupConfirm"},
                  {UIID::UnlockReward, "UnlockReward"}, {UIID::UnlockMode, "UnlockMode"})
QUILLO_ENUM_TABLE(SaveKey, 4, {SaveKey::None, "None"}, {SaveKey::HighScore_, "HighScore_"},
                  {SaveKey::CurLevel, "CurLevel"}, {SaveKey::CurReward, "CurReward"})
QUILLO_ENUM_TABLE(AUDIO_NAME, 11, {AUDIO_NAME::POP, "POP"}, {AUDIO_NAME::CLEAR, "CLEAR"},
                  {AUDIO_NAME::FAILED, "FAILED"}, {AUDIO_NAME::END, "END"}, {AUDIO_NAME::DONE, "DONE"},
                  {AUDIO_NAME::COUNTDOWN, "COUNTDOWN"}, {AUDIO_NAME::FILL, "FILL"},
                  {AUDIO_NAME::FILLDONE, "FILLDONE"}, {AUDIO_NAME::LOSE, "LOSE"}, {AUDIO_NAME::TING, "TING"},
                  {AUDIO_NAME::FINISH, "FINISH"})
#undef QUILLO_ENUM_TABLE

// The member's name; a value outside the enumeration gives its number as text.
template <typename E> std::string ToString(E value) {
    // A number cast to an enumeration need not be a member: SkinName 7 finds no row and comes out
    // as "7".
    for (const auto& [member, name] : EnumTable<E>::entries)
        if (member == value) return std::string(name);
    return std::to_string(static_cast<int>(value));
}

// Exact member name, or the member's number written in decimal; anything else is absent.
template <typename E> std::optional<E> TryParse(std::string_view text) {
    // Names are tried first and case counts, so "gold" is not Gold and falls through to the number
    // check, which refuses it.
    for (const auto& [member, name] : EnumTable<E>::entries)
        if (name == text) return member;
    // Must come before text[0] is read below.
    if (text.empty()) return std::nullopt;
    int number = 0;
    size_t i = (text[0] == '-') ? 1 : 0;
    // A lone minus sign has no digits and would otherwise be read as 0.
    if (i == text.size()) return std::nullopt;
    for (; i < text.size(); ++i) {
        // The limit is tested before the multiplication, so the largest value reached is 100000000
        // * 10 + 9 = 1000000009, which fits a 32-bit int. With 100000001 already read, one more
        // digit is refused.
        if (text[i] < '0' || text[i] > '9' || number > 100000000) return std::nullopt;
        number = number * 10 + (text[i] - '0');
    }
    if (text[0] == '-') number = -number;
    // The number must belong to a member: for SkinName "101" gives Background_1, while "50" is
    // absent. Leading zeros are accepted, so "007" reads as 7, and "-0" gives the zero member.
    for (const auto& [member, name] : EnumTable<E>::entries)
        if (static_cast<int>(member) == number) return member;
    return std::nullopt;
}

// The name for a stored number, or absent when no member has it.
template <typename E> std::optional<E> FromInt(int number) {
    // Use this rather than a cast for numbers from storage, since a cast would let a value without
    // a member through.
    for (const auto& [member, name] : EnumTable<E>::entries)
        if (static_cast<int>(member) == number) return member;
    return std::nullopt;
}
