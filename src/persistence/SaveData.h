#pragma once
// The save facade: the one place the game reads and changes saved progress. It turns the store's
// row records into the game's records and back (enumeration names, 0/1 flags, the reward text of a
// level, daily rows grouped by day) and applies the rules that belong to saving: a balance never
// goes below zero, saving the highest open level opens the next one, the volumes live in the stored
// preferences as well, and every accepted balance change is announced on evt_UpdateMoney.
//
// Nothing is cached except the last two balances read. Nothing is caught: store errors reach the
// caller.
//
// Every change of progress (money, spins, skins, the calendar, level stars) is written to the log
// twice: "Change: <what>: <fact>; <fact>" just before it commits and "Saved: <what>" once it has,
// so a crash drill can tell each write the game reported done from the one in flight. The authoring operations (insert, delete, Init*) write the template target of the store.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "core/Records.h"
#include "core/Singleton.h"
#include "engine/Event.h"
#include "persistence/GameModeEntity.h"
#include "persistence/GeneralSettingEntity.h"
#include "persistence/SqlController.h"

class SaveData : public AppSingleton<SaveData> {
public:
    // The game's facade uses the game's store; the designer tool gives one of its own, so it needs
    // no running world.
    explicit SaveData(SqlController* store = nullptr) : m_Store(store) {}

    Event<Money> evt_UpdateMoney;
    int _Gold = 0;
    int _Diamond = 0;
    static constexpr const char* SAVEKEY_SOUND_VOLUME = "Savekey_sound-volume";
    static constexpr const char* SAVEKEY_MUSIC_VOLUME = "Savekey_music-volume";

    // Reads a stored enumeration name leniently: the exact member name, else a decimal number,
    // else 0 (None). Hand-edited or older saves must never make a read fail.
    template <typename E> static E ReadEnum(std::string_view p_Text);

    // The reward text of a level: "Type:Value" entries joined with "|".
    static std::string EncodeRewards(const std::vector<ItemReward>& p_Rewards);
    static std::vector<ItemReward> DecodeRewards(const std::string& p_Text);

    // Writes that make one change (a purchase and its price, a claim and its rewards, a spin and its
    // prize): all of them reach the save or none does, also when the game dies in the middle. Any
    // error rolls the change back and reaches the caller. A change made inside another joins it.
    void AsOneChange(const std::string& p_What, const std::function<void()>& p_Writes);

    // --- Money ---
    Money GetMoney();
    // A negative amount is a payment, a positive one a credit. Refused (false, nothing stored, no
    // event) when the balance would drop below zero or grow past what a balance can hold.
    bool SetMoney(int p_ValueAdd, MoneyType p_MoneyType);
    void MigrateMoney();

    // --- Levels ---
    std::vector<Level> GetLevel();
    void SetLevel(int p_Level, int p_Stars);
    void InitLv(const std::vector<Level>& p_ListLevel, bool isManualDataConfig = false);
    void DeleteLevels();
    void MigrateLevel();

    // --- Skins and themes ---
    std::vector<Skin> GetSkin();
    // The name must have a row; a missing one throws std::out_of_range.
    Skin GetSkinByName(SkinName p_Name);
    void BuySkin(SkinName p_SkinName);
    void EquipSkin(SkinName p_SkinName, SkinType type = SkinType::Model);
    void GainSkinFragment(SkinName p_SkinName, int totalAmount);
    void InsertSkin(const Skin& p_InitSkin, bool isManualConfig);
    void InsertSkin(SkinName p_SkinName, MoneyType p_PriceType, int p_Price, int p_NeedFrag, SkinType p_SkinType);
    void UpdateSkin(SkinName p_SkinName, bool p_IsOwned, bool p_IsEquipped, MoneyType p_PriceType, int p_Price,
                    int fragment, int fragmentNeed, SkinType skinType);
    void DeleteSkins();
    void MigrateSkin();

    // --- Settings ---
    // The volumes live in the preferences: a change is read back at once and reaches the
    // preferences file within a tenth of a second (a slider drag writes every movement without
    // waiting on the disk); the settings row's copies follow on FlushSettings.
    GeneralSettingEntity GetSettingData();
    void SetMusicVolume(float p_Value);
    void SetSoundVolume(float p_Value);
    void SetVibrate(bool p_Value);
    // Everything set above on disk now: at the end of a drag, when the settings close, at exit.
    void FlushSettings();

    // --- Item catalogue ---
    std::vector<ItemReward> GetAllItems();
    void InitItem(int p_ID, const std::string& p_Type, const std::string& p_Value);
    void DeleteAllItems();

    // --- Daily calendar ---
    std::vector<RewardDay> GetAllItemRewardDay();
    void ClaimDailyReward(int p_Day);
    void InitRewardItems(int p_Day, const std::string& p_Type, const std::string& p_Value);
    void DeleteDailyRewards();
    void MigrateDaily();

    // --- Spin wheel ---
    std::vector<ItemReward> GetGachaData();
    int GetGachaCount();
    // The stored count grows by count (a negative count spends spins).
    void SetGachaCount(int count);
    void InitGachaItems(const std::string& p_Type, const std::string& p_Value);
    void DeleteGachaRewards();

    // --- User info ---
    UserInfo GetUserInfo();
    void UpdateLoginTime(int p_Day, const std::string& p_Time);
    void MigrateUserInfo();

    // --- Purchase offers ---
    std::vector<IAP> GetIAPData();
    void InsertIAP(const std::vector<IAP>& p_IAPs);
    void DeleteIAP();

    // --- Game modes ---
    std::vector<GameModeEntity> GetGameModes();
    void UnlockGameMode(int gameModeId);

    // --- Template check ---
    bool CheckBDExist();

private:
    SqlController* m_Store = nullptr;
    std::optional<float> m_MusicRowDue, m_SoundRowDue;  // volumes the settings row has not had yet
    std::optional<std::vector<std::string>> m_Facts;  // what the change under way has written
    // One write, made as a change of its own unless a change is under way; `fact` is what it wrote.
    void Write(const std::string& p_Fact, const std::function<void()>& p_Write);
    SqlController& Store();
    // The highest-numbered unlocked level of rows ordered by ID; 1 when none is unlocked.
    static int FocusLevel(const std::vector<LevelEntity>& p_Rows);
};

template <typename E> E SaveData::ReadEnum(std::string_view p_Text) {
    if (auto member = TryParse<E>(p_Text)) return *member;
    if (p_Text.empty() || p_Text.size() > 9) return static_cast<E>(0);
    int number = 0;
    for (char c : p_Text) {
        if (c < '0' || c > '9') return static_cast<E>(0);
        number = number * 10 + (c - '0');
    }
    return static_cast<E>(number);
}
