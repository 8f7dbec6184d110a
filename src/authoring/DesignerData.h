#pragma once
// Readers of the designer lists in assets/ (JSON) for the designer tool:
//   items.json   [{"type": "Gold"}, {"type": "Skin", "skin": "Frog"}, ...]          the item catalogue
//   skins.json   {"manualConfig": true, "models": [...], "themes": [...]}, each entry
//                {"name": "Frog", "priceType": "Gold", "price": 500, "needFragment": 4,
//                 "unlocked": false, "equipped": false, "fragments": 0}
//   levels.json  read by LevelDesignData
//   daily.json   [{"day": 1, "rewards": [{"type": "Gold", "value": "100"}]}, ...]
//   wheel.json   [{"type": "Gold", "value": "50"}, ...]                              one entry a segment
//   offers.json  [{"id": "gold_pack", "rewardType": "Gold", "value": "1000", "os": "BothAndroidIOS"}]
//                (a skin offer's skin is its value; "skinValue" may name it separately)
// Names of enumerations are the member names. A list that cannot be read throws DesignerDataError
// naming the file and the entry.
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Records.h"
#include "progression/ItemsResources.h"

class DesignerDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace DesignerData {

struct SkinLists {
    bool manualConfig = false;
    std::vector<Skin> models;
    std::vector<Skin> themes;
};

std::vector<Item> ReadItems(const std::string& path);
SkinLists ReadSkins(const std::string& path);
std::vector<Level> ReadLevels(const std::string& path);
std::vector<RewardDay> ReadDaily(const std::string& path);
// One group per segment, so a failed check names the segment's position.
std::vector<RewardDay> ReadWheel(const std::string& path);
std::vector<IAP> ReadOffers(const std::string& path);

}  // namespace DesignerData
