/*
 * Loads the designers' JSON files into the game's items, skins, levels, reward days and offers.
 * Except for levels, each reader follows one path: ReadJson checks the whole document, Array picks
 * out the list, and Entry runs a small reader per element, which turns text into enums through
 * Name. Bad data ends in a DesignerDataError, so a caller gets a complete result or none. The
 * readers share no state and can be called in any order.
 */
#include "authoring/DesignerData.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include "engine/Files.h"
#include "engine/JsonSchemaCheck.h"
#include "progression/LevelDesignData.h"

using nlohmann::json;

namespace DesignerData {
namespace {

// The file read and checked against its schema (schemas/<kind>.schema.json beside it) before
// anything is taken from it; every problem is one line of the error.
json ReadJson(const std::string& path, const char* kind) {
    if (!Files::Exists(path)) throw DesignerDataError("Designer data missing: " + path);
    std::vector<std::string> problems;
    auto doc = JsonSchemaCheck::ReadChecked(path, kind, problems);
    if (!doc) {
        std::string lines;
        // The line break goes before each problem but the first, so two problems give two lines
        // with no empty one at the end.
        for (const std::string& problem : problems) lines += (lines.empty() ? "" : "\n") + problem;
        throw DesignerDataError(lines);
    }
    return *doc;
}

// Returns a reference into `doc`, so the document must outlive the list; the readers keep it in a
// local for that reason. With `what` null, the document itself must be the list.
const json& Array(const json& doc, const std::string& path, const char* what = nullptr) {
    const json& list = what ? doc.at(what) : doc;
    if (!list.is_array()) throw DesignerDataError("Designer data " + path + ": expected a list" +
                                                  (what ? std::string(" in \"") + what + "\"" : std::string()));
    return list;
}

// The fallback stands in only for an absent key and is parsed like any other text, so it must
// itself be a name TryParse knows. The error is a plain runtime_error because the file and entry
// are not known here; Entry adds them.
template <typename E> E Name(const json& entry, const char* key, const std::string& fallback = "") {
    const std::string text = entry.contains(key) ? entry.at(key).get<std::string>() : fallback;
    auto value = TryParse<E>(text);
    if (!value) throw std::runtime_error(std::string("unknown ") + key + " \"" + text + "\"");
    return *value;
}

// Runs one entry's reader and names the file and entry when it fails.
template <typename F> void Entry(const std::string& path, size_t index, F&& read) {
    try {
        read();
    } catch (const DesignerDataError&) {
        // Already a finished message, so it passes on without the path and entry prefix.
        throw;
    } catch (const std::exception& ex) {
        // The index counts from zero: a fault in the third element is reported as entry 2.
        throw DesignerDataError("Designer data " + path + " entry " + std::to_string(index) + ": " + ex.what());
    }
}

ItemReward ReadReward(const json& entry, const char* typeKey = "type") {
    return ItemReward(Name<ItemType>(entry, typeKey), entry.at("value").get<std::string>());
}

}  // namespace

std::vector<Item> ReadItems(const std::string& path) {
    const json doc = ReadJson(path, "items");
    std::vector<Item> items;
    const json& list = Array(doc, path);
    for (size_t i = 0; i < list.size(); ++i)
        Entry(path, i, [&] {
            // Built locally and added last, so an entry that throws part-way never reaches the
            // list.
            Item item;
            item.Type = Name<ItemType>(list[i], "type");
            item.Skin_Name = Name<SkinName>(list[i], "skin", "None");
            items.push_back(item);
        });
    return items;
}

SkinLists ReadSkins(const std::string& path) {
    const json doc = ReadJson(path, "skins");
    SkinLists lists;
    // This read happens outside Entry, so it needs its own conversion: a value of the wrong type
    // would otherwise leave as the JSON library's exception.
    try {
        lists.manualConfig = doc.value("manualConfig", false);
    } catch (const std::exception& ex) {
        throw DesignerDataError("Designer data " + path + ": " + ex.what());
    }
    // Both skin lists share this reader. The skin's type comes from the list it stands in, not
    // from the entry.
    auto readList = [&](const char* key, SkinType type, std::vector<Skin>& out) {
        const json& list = Array(doc, path, key);
        for (size_t i = 0; i < list.size(); ++i)
            Entry(path, i, [&] {
                const json& e = list[i];
                Skin skin;
                skin.SkinName = Name<SkinName>(e, "name");
                skin.SkinType = type;
                skin.Price_Type = Name<MoneyType>(e, "priceType");
                skin.Price = e.at("price").get<int>();
                // These defaults cover absent keys only; a key holding the wrong type still
                // throws. An entry with just name, priceType and price needs 4 fragments, has
                // none, and is neither unlocked nor equipped.
                skin.NeedFragment = e.value("needFragment", 4);
                skin.IsUnLock = e.value("unlocked", false);
                skin.IsEquipped = e.value("equipped", false);
                skin.CurFragment = e.value("fragments", 0);
                out.push_back(skin);
            });
    };
    if (!doc.is_object()) throw DesignerDataError("Designer data " + path + ": expected an object");
    readList("models", SkinType::Model, lists.models);
    readList("themes", SkinType::Background, lists.themes);
    return lists;
}

// Parsing is left to LevelDesignData::Load; its empty result is turned into an exception here, so
// callers handle levels like the other files.
std::vector<Level> ReadLevels(const std::string& path) {
    if (!Files::Exists(path)) throw DesignerDataError("Designer data missing: " + path);
    auto levels = LevelDesignData::Load(path);
    if (!levels) throw DesignerDataError("Designer data " + path + " cannot be read (see the line above)");
    return *levels;
}

std::vector<RewardDay> ReadDaily(const std::string& path) {
    const json doc = ReadJson(path, "daily");
    std::vector<RewardDay> days;
    const json& list = Array(doc, path);
    for (size_t i = 0; i < list.size(); ++i)
        Entry(path, i, [&] {
            RewardDay day;
            day.Day = list[i].at("day").get<int>();
            // Compares with the days read so far, so the later entry is the one blamed: days 1, 2,
            // 2 fail at "/2/day". Days need not be in order or without gaps.
            for (const RewardDay& earlier : days)
                if (earlier.Day == day.Day)
                    throw DesignerDataError(std::filesystem::path(path).filename().string() + ": /" + std::to_string(i) +
                                            "/day: day " + std::to_string(day.Day) + " is already given");
            for (const json& r : list[i].at("rewards")) day.ItemRewards.push_back(ReadReward(r));
            days.push_back(day);
        });
    return days;
}

std::vector<RewardDay> ReadWheel(const std::string& path) {
    const json doc = ReadJson(path, "wheel");
    std::vector<RewardDay> groups;
    const json& list = Array(doc, path);
    for (size_t i = 0; i < list.size(); ++i)
        Entry(path, i, [&] {
            RewardDay group;
            // The number comes from the entry's place in the file, counted from 1, so reordering
            // the file renumbers the groups. Each group holds exactly one reward.
            group.Day = static_cast<int>(i) + 1;
            group.ItemRewards.push_back(ReadReward(list[i]));
            groups.push_back(group);
        });
    return groups;
}

std::vector<IAP> ReadOffers(const std::string& path) {
    const json doc = ReadJson(path, "offers");
    std::vector<IAP> offers;
    const json& list = Array(doc, path);
    for (size_t i = 0; i < list.size(); ++i)
        Entry(path, i, [&] {
            const json& e = list[i];
            IAP offer(e.at("id").get<std::string>(), Name<ItemType>(e, "rewardType"), e.at("value").get<std::string>(),
                      Name<IAP_OS>(e, "os", "None"));
            // Without the key, the offer keeps the SkinValue it was constructed with.
            if (e.contains("skinValue")) offer.SkinValue = Name<SkinName>(e, "skinValue");
            offers.push_back(offer);
        });
    return offers;
}

}  // namespace DesignerData
