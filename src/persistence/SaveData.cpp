/*
 * Translates between the store's rows and the game's records, and bundles writes of progress into
 * changes that commit or roll back whole. Such a write goes through Write or straight into
 * AsOneChange, which opens a store change, runs the callback, logs the collected facts and
 * commits. m_Facts holds a value only while a change is under way, and that is how a nested write
 * knows to join the outer one. Volumes take another path: they go to the preferences when set, and
 * FlushSettings copies the latest ones into the settings row.
 */
#include "persistence/SaveData.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "engine/AppPaths.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace {
// Empty pieces are kept: "a||b" gives "a", "" and "b", and an empty text gives one empty piece.
// The result therefore has at least one element, and DecodeRewards may count on parts[0].
std::vector<std::string> Split(const std::string& p_Text, char p_Separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = p_Text.find(p_Separator, start);
        parts.push_back(p_Text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        // Steps over the separator: in "x:50" the first piece ends at 1, so the next search starts
        // at 2 and takes "50".
        start = end + 1;
    }
}

// The row's ID is the skin's name as text. A name that is neither a member nor a number becomes
// the enumerator of value 0 instead of failing the read.
Skin SkinFromRow(const SkinEntity& p_Row) {
    return Skin(SaveData::ReadEnum<SkinName>(p_Row.ID), p_Row.SkinType, p_Row.IsUnLock, p_Row.IsEquipped,
                p_Row.Price_Type, p_Row.Price, p_Row.FragmentAmount, p_Row.FragmentNeed);
}
}  // namespace

// A store given to the constructor wins; otherwise the running instance is looked up on every call
// and not kept. With neither, this throws, so callers use the reference without a check.
SqlController& SaveData::Store() {
    if (m_Store) return *m_Store;
    SqlController* store = SqlController::Instance();
    if (!store) throw std::logic_error("the database store needs a running world");
    return *store;
}

// --- Changes ---

void SaveData::AsOneChange(const std::string& p_What, const std::function<void()>& p_Writes) {
    // A nested call only runs its writes: their facts join the outer list, the outer call commits
    // or abandons them, and the inner p_What is not logged.
    if (m_Facts) {
        p_Writes();
        return;
    }
    SqlController& store = Store();
    // Stays outside the try and ahead of m_Facts: if it throws, no change is marked as under way
    // and there is nothing to abandon.
    store.BeginChange();
    m_Facts.emplace();
    std::vector<std::string> facts;
    try {
        p_Writes();
        // The facts move to a local because they are still needed after the commit, to decide on
        // the "Saved" line, when m_Facts is already empty.
        facts = std::move(*m_Facts);
        m_Facts.reset();
        std::string line = "Change: " + p_What + ":";
        // The first fact follows a space and later ones "; ", so facts A and B of change X give
        // "Change: X: A; B". A change without facts still commits but logs neither line.
        for (size_t i = 0; i < facts.size(); ++i) line += (i ? "; " : " ") + facts[i];
        // Written before the commit: a game killed between the two lines may hold the change or not.
        if (!facts.empty()) Log::Info(line);
        store.CommitChange();
    } catch (...) {
        // Cleared before AbandonChange, so that even if the rollback throws, the next call opens a
        // change of its own instead of joining a dead one.
        m_Facts.reset();
        store.AbandonChange();
        throw;
    }
    if (!facts.empty()) Log::Info("Saved: " + p_What);
}

void SaveData::Write(const std::string& p_Fact, const std::function<void()>& p_Write) {
    // m_Facts is set whenever this callback runs, by this call or by the change around it. The
    // fact is added after the write, so a write that throws leaves none. A write standing alone
    // uses its fact as the name of the change too.
    AsOneChange(p_Fact, [&] {
        p_Write();
        m_Facts->push_back(p_Fact);
    });
}

// --- Reward text ---

std::string SaveData::EncodeRewards(const std::vector<ItemReward>& p_Rewards) {
    // Values are written unescaped, so they must not contain ":" or "|", the two characters
    // DecodeRewards splits on.
    std::string text;
    for (size_t i = 0; i < p_Rewards.size(); ++i) {
        if (i > 0) text += "|";
        text += ToString(p_Rewards[i].Type) + ":" + p_Rewards[i].Value;
    }
    return text;
}

std::vector<ItemReward> SaveData::DecodeRewards(const std::string& p_Text) {
    std::vector<ItemReward> rewards;
    for (const std::string& piece : Split(p_Text, '|')) {
        std::vector<std::string> parts = Split(piece, ':');
        // Drops a piece without ":". That includes the single empty piece of an empty text, so a
        // level without rewards decodes to an empty list. Parts after the second are ignored.
        if (parts.size() < 2) continue;
        rewards.emplace_back(ReadEnum<ItemType>(parts[0]), parts[1]);
    }
    return rewards;
}

// --- Money ---

Money SaveData::GetMoney() {
    // A currency without a row keeps the last balance read, which is 0 at the start.
    for (const MoneyEntity& row : Store().GetMoneyData()) {
        if (row.Type == 1) _Gold = row.Value;
        else if (row.Type == 2) _Diamond = row.Value;
    }
    return Money(_Gold, _Diamond);
}

bool SaveData::SetMoney(int p_ValueAdd, MoneyType p_MoneyType) {
    // Refreshes both balances first, so the sum starts from the stored value and not from an older
    // read.
    GetMoney();
    // For any other money type nothing is stored, yet the event is still raised and the result is
    // true.
    if (p_MoneyType == MoneyType::Gold || p_MoneyType == MoneyType::Diamond) {
        // The sum is made in long long so that it cannot overflow before the range test:
        // 2147483647 + 1 becomes 2147483648 and is refused, as is 100 - 150 = -50.
        const long long balance = p_MoneyType == MoneyType::Gold ? _Gold : _Diamond;
        const long long updated = balance + p_ValueAdd;
        // A huge credit must not wrap round into a negative (or nonsense) balance.
        if (updated < 0 || updated > std::numeric_limits<int>::max()) return false;
        // to_string brings its own minus, so only the plus is added here: paying 30 from 100 ends
        // in "-30 = 70", a credit of 30 in "+30 = 130".
        const std::string fact = ToString(p_MoneyType) + " " + (p_ValueAdd < 0 ? "" : "+") + std::to_string(p_ValueAdd) +
                                 " = " + std::to_string(updated);
        Write(fact, [&] { Store().UpdateMoney(static_cast<int>(p_MoneyType), static_cast<int>(updated)); });
    }
    // Reads the balances again, so listeners get what the store now holds.
    evt_UpdateMoney.Invoke(GetMoney());
    return true;
}

void SaveData::MigrateMoney() { Store().MigrateMoney(Store().GetMoneyData()); }

// --- Levels ---

int SaveData::FocusLevel(const std::vector<LevelEntity>& p_Rows) {
    int focus = 1;
    // Each unlocked row overrides the one before, and a locked row does not stop the search: with
    // 1 open, 2 locked and 3 open the result is 3. Rows out of ID order would give the last open
    // one, not the highest.
    for (const LevelEntity& row : p_Rows)
        if (!row.IsLock) focus = row.ID;
    return focus;
}

std::vector<Level> SaveData::GetLevel() {
    const std::vector<LevelEntity> rows = Store().GetLevelData();
    const int focus = FocusLevel(rows);
    std::vector<Level> levels;
    levels.reserve(rows.size());
    for (const LevelEntity& row : rows) {
        Level level;
        level.ID = row.ID;
        level.Stars = row.Stars;
        // Every unlocked level counts as clear, the focused one included: with 1 and 2 open both
        // are clear and only 2 has the focus. When none is open, level 1 has the focus without
        // being clear.
        level.IsClear = !row.IsLock;
        level.IsFocus = row.ID == focus;
        level.UnlockMode = row.UnlockMode;
        level.RewardItems = DecodeRewards(row.Rewards);
        levels.push_back(std::move(level));
    }
    return levels;
}

void SaveData::SetLevel(int p_Level, int p_Stars) {
    const std::vector<LevelEntity> rows = Store().GetLevelData();
    // Past the saved levels the game plays on with drawn rules; such a level has no row to keep
    // its stars, so nothing is written (or reported as saved).
    if (std::none_of(rows.begin(), rows.end(), [&](const LevelEntity& row) { return row.ID == p_Level; })) return;
    Write("level " + std::to_string(p_Level) + " stars " + std::to_string(p_Stars), [&] {
        // Found before UpdateLevel, since that write can open a further level. With 1 to 5 open,
        // saving 5 passes true and replaying 3 passes false.
        const int highest = FocusLevel(Store().GetLevelData());
        Store().UpdateLevel(p_Level, p_Stars, p_Level == highest);
    });
}

void SaveData::InitLv(const std::vector<Level>& p_ListLevel, bool isManualDataConfig) {
    // The old rows go first, so the list replaces the saved levels instead of adding to them.
    Store().DeleteDataLevel();
    std::vector<LevelEntity> entities;
    entities.reserve(p_ListLevel.size());
    // IsClear is negated back into the lock flag, the reverse of GetLevel. IsFocus is not stored,
    // because GetLevel works it out from the locks.
    for (const Level& level : p_ListLevel)
        entities.emplace_back(level.ID, level.Stars, !level.IsClear, EncodeRewards(level.RewardItems), level.UnlockMode);
    Store().InsertLevel(entities, isManualDataConfig);
}

void SaveData::DeleteLevels() { Store().DeleteDataLevel(); }
void SaveData::MigrateLevel() { Store().MigrateLevel(Store().GetLevelData()); }

// --- Skins and themes ---

std::vector<Skin> SaveData::GetSkin() {
    std::vector<Skin> skins;
    for (const SkinEntity& row : Store().GetSkinData()) skins.push_back(SkinFromRow(row));
    return skins;
}

Skin SaveData::GetSkinByName(SkinName p_Name) {
    std::optional<SkinEntity> row = Store().GetSkinWithName(ToString(p_Name));
    if (!row) throw std::out_of_range("no skin row named " + ToString(p_Name));
    return SkinFromRow(*row);
}

void SaveData::BuySkin(SkinName p_SkinName) {
    Write("skin " + ToString(p_SkinName) + " unlocked", [&] { Store().BuySkin(ToString(p_SkinName)); });
}

void SaveData::EquipSkin(SkinName p_SkinName, SkinType type) {
    Write("skin " + ToString(p_SkinName) + " equipped",
          [&] { Store().EquipSkin(ToString(p_SkinName), static_cast<int>(type)); });
}

void SaveData::GainSkinFragment(SkinName p_SkinName, int totalAmount) {
    Store().GainFragment(ToString(p_SkinName), totalAmount);
}

void SaveData::InsertSkin(const Skin& p_InitSkin, bool isManualConfig) {
    // Without manual configuration only the name, price, needed fragments and type are used; the
    // skin's unlocked and equipped flags and its current fragments are dropped. The manual path
    // stores them as given.
    if (!isManualConfig) {
        InsertSkin(p_InitSkin.SkinName, p_InitSkin.Price_Type, p_InitSkin.Price, p_InitSkin.NeedFragment,
                   p_InitSkin.SkinType);
        return;
    }
    Store().InsertSkin(ToString(p_InitSkin.SkinName), static_cast<int>(p_InitSkin.Price_Type), p_InitSkin.Price,
                       p_InitSkin.IsUnLock ? 1 : 0, p_InitSkin.IsEquipped ? 1 : 0, p_InitSkin.CurFragment,
                       p_InitSkin.NeedFragment, static_cast<int>(p_InitSkin.SkinType));
}

void SaveData::InsertSkin(SkinName p_SkinName, MoneyType p_PriceType, int p_Price, int p_NeedFrag,
                          SkinType p_SkinType) {
    // The three zeros stand for not unlocked, not equipped and no fragments yet.
    Store().InsertSkin(ToString(p_SkinName), static_cast<int>(p_PriceType), p_Price, 0, 0, 0, p_NeedFrag,
                       static_cast<int>(p_SkinType));
}

void SaveData::UpdateSkin(SkinName p_SkinName, bool p_IsOwned, bool p_IsEquipped, MoneyType p_PriceType, int p_Price,
                          int fragment, int fragmentNeed, SkinType skinType) {
    // A skin that already has a row is left untouched whatever values are passed, so the player's
    // ownership and fragments survive; only a missing skin is added.
    if (Store().GetSkinWithName(ToString(p_SkinName))) return;
    Store().InsertSkin(ToString(p_SkinName), static_cast<int>(p_PriceType), p_Price, p_IsOwned ? 1 : 0,
                       p_IsEquipped ? 1 : 0, fragment, fragmentNeed, static_cast<int>(skinType));
}

void SaveData::DeleteSkins() { Store().DeleteSkins(); }
void SaveData::MigrateSkin() { Store().MigrateSkin(Store().GetSkinData()); }

// --- Settings ---

GeneralSettingEntity SaveData::GetSettingData() {
    GeneralSettingEntity setting = Store().GetSettingData();
    // The volumes the player set live in the preferences; the row's copies are only a record.
    setting.MusicVolume = Preferences::GetFloat(SAVEKEY_MUSIC_VOLUME, 0.2f);
    // The row's volumes are no fallback: with nothing stored, music reads 0.2 and sound 0.5.
    setting.SoundVolume = Preferences::GetFloat(SAVEKEY_SOUND_VOLUME, 0.5f);
    return setting;
}

void SaveData::SetMusicVolume(float p_Value) {
    Preferences::SetFloatSoon(SAVEKEY_MUSIC_VOLUME, p_Value);
    // Only the latest value is held, so a drag of many movements costs one row update at the next
    // FlushSettings.
    m_MusicRowDue = p_Value;
}

void SaveData::SetSoundVolume(float p_Value) {
    Preferences::SetFloatSoon(SAVEKEY_SOUND_VOLUME, p_Value);
    m_SoundRowDue = p_Value;
}

void SaveData::FlushSettings() {
    // Comes first and outside the try, because GetSettingData reads the volumes from the
    // preferences: trouble with the row must not keep them off the disk.
    Preferences::Flush();
    try {
        if (m_MusicRowDue) Store().UpdateMusicVolume(*m_MusicRowDue);
        if (m_SoundRowDue) Store().UpdateSoundVolume(*m_SoundRowDue);
    } catch (const std::exception& e) {
        Log::Error(std::string("The volumes could not be copied into the settings row: ") + e.what());
    }
    // Cleared after a failure too, so a later flush does not retry an old value; the next volume
    // change makes the row due again.
    m_MusicRowDue.reset();
    m_SoundRowDue.reset();
}

void SaveData::SetVibrate(bool p_Value) { Store().UpdateVibration(p_Value); }

// --- Item catalogue ---

std::vector<ItemReward> SaveData::GetAllItems() {
    std::vector<ItemReward> items;
    for (const ItemEntity& row : Store().GetItemsData()) items.emplace_back(ReadEnum<ItemType>(row.Type), row.Value);
    return items;
}

void SaveData::InitItem(int p_ID, const std::string& p_Type, const std::string& p_Value) {
    if (CheckBDExist()) Store().InsertItem(p_ID, p_Type, p_Value);
}

void SaveData::DeleteAllItems() { Store().DeleteItems(); }

// --- Daily calendar ---

std::vector<RewardDay> SaveData::GetAllItemRewardDay() {
    std::vector<RewardDay> days;
    for (const RewardEntity& row : Store().GetDailyData()) {
        ItemReward item(ReadEnum<ItemType>(row.TypeReward), row.ValueReward);
        // Searches all the days so far, so rows of one day need not be adjacent: rows for days 1,
        // 2, 1 give two days, the first with two items. Days keep the order of their first row,
        // and IsEarned comes from that row alone.
        auto existing = std::find_if(days.begin(), days.end(), [&](const RewardDay& d) { return d.Day == row.Day; });
        if (existing != days.end()) {
            existing->ItemRewards.push_back(std::move(item));
        } else {
            RewardDay day;
            day.Day = row.Day;
            day.ItemRewards.push_back(std::move(item));
            day.IsEarned = row.IsEarned;
            days.push_back(std::move(day));
        }
    }
    return days;
}

void SaveData::ClaimDailyReward(int p_Day) {
    // Joins the caller's AsOneChange when there is one, so the claim commits together with the
    // rewards given beside it.
    Write("day " + std::to_string(p_Day) + " claimed", [&] { Store().EarnDaily(p_Day); });
}

void SaveData::InitRewardItems(int p_Day, const std::string& p_Type, const std::string& p_Value) {
    if (CheckBDExist()) Store().InsertDailyReward(p_Day, p_Type, p_Value);
}

void SaveData::DeleteDailyRewards() { Store().DeleteDailyReward(); }
void SaveData::MigrateDaily() { Store().MigrateDaily(Store().GetDailyData()); }

// --- Spin wheel ---

std::vector<ItemReward> SaveData::GetGachaData() {
    std::vector<ItemReward> segments;
    for (const RewardEntity& row : Store().GetGachaData())
        segments.emplace_back(ReadEnum<ItemType>(row.TypeReward), row.ValueReward);
    return segments;
}

int SaveData::GetGachaCount() { return Store().GetUserInfo().GachaCount; }

void SaveData::SetGachaCount(int count) {
    // Uses AsOneChange and not Write because the fact holds the new total, known only once the
    // count is read inside the change. With 3 spins stored, a count of -1 logs "spins -1 = 2".
    AsOneChange("spins " + std::to_string(count), [&] {
        const int updated = GetGachaCount() + count;
        Store().UpdateGachaCount(updated);
        m_Facts->push_back("spins " + std::string(count < 0 ? "" : "+") + std::to_string(count) + " = " +
                           std::to_string(updated));
    });
}

void SaveData::InitGachaItems(const std::string& p_Type, const std::string& p_Value) {
    if (CheckBDExist()) Store().InsertGachaReward(p_Type, p_Value);
}

void SaveData::DeleteGachaRewards() { Store().DeleteGachaReward(); }

// --- User info ---

UserInfo SaveData::GetUserInfo() {
    const UserInfoEntity row = Store().GetUserInfo();
    UserInfo info;
    info.LoginTimes = row.LoginTimes;
    info.Time = row.Time;
    info.DBVersion = row.DBVersion;
    info.GachaCount = row.GachaCount;
    return info;
}

void SaveData::UpdateLoginTime(int p_Day, const std::string& p_Time) { Store().UpdateLoginTimes(p_Day, p_Time); }
void SaveData::MigrateUserInfo() { Store().MigrateUserInfo(Store().GetUserInfo()); }

// --- Purchase offers ---

std::vector<IAP> SaveData::GetIAPData() {
    std::vector<IAP> offers;
    // Text that matches no member, such as the OS of a row read without that column, becomes the
    // enumerator of value 0.
    for (const IAPEntity& row : Store().GetIAPData())
        offers.emplace_back(row.ID, ReadEnum<ItemType>(row.RewardType), row.Value, ReadEnum<IAP_OS>(row.OS));
    return offers;
}

void SaveData::InsertIAP(const std::vector<IAP>& p_IAPs) {
    std::vector<IAPEntity> entities;
    entities.reserve(p_IAPs.size());
    for (const IAP& offer : p_IAPs) {
        // The row has one value field, so a skin offer stores its skin's name there. GetIAPData
        // hands that name back as the offer's value text.
        const std::string value = offer.RewardType == ItemType::Skin ? ToString(offer.SkinValue) : offer.Value;
        entities.emplace_back(offer.ID, ToString(offer.RewardType), value, ToString(offer.OS));
    }
    Store().InsertIAP(entities);
}

void SaveData::DeleteIAP() { Store().DeleteIAP(); }

// --- Game modes ---

std::vector<GameModeEntity> SaveData::GetGameModes() { return Store().GetGameModes(); }
void SaveData::UnlockGameMode(int gameModeId) { Store().UpdateGameMode(gameModeId); }

// --- Template check ---

bool SaveData::CheckBDExist() {
    // InitItem, InitRewardItems and InitGachaItems ask this first, so without the file they log an
    // error and insert nothing.
    const std::string path = Store().SetDBPath(false);
    if (std::filesystem::exists(path)) return true;
    const std::string folder = std::filesystem::path(path).parent_path().string();
    Log::Error("DB file in " + folder + " does not exist. Please create DB first!");
    return false;
}
