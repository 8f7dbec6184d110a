#include "progression/LevelProgress.h"

#include "engine/Log.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "progression/LevelCatalogue.h"
// Last: the store's statement helpers declare a free function named Text.
#include "persistence/SaveData.h"

void LevelProgress::OnEnable() { StartRoutine(IE_WaitSql()); }

Routine LevelProgress::IE_WaitSql() {
    co_await WaitFrame{};
    co_await WaitUntil{[] { return SaveData::Exists(); }};
    UpdateProgress();
}

void LevelProgress::UpdateProgress() {
    try {
        levels = SaveData::Instance()->GetLevel();
    } catch (const std::exception& ex) {
        // The bar keeps what it showed; the home screen must still open on an unreadable save.
        Log::Error(std::string("Levels unreadable: ") + ex.what());
        return;
    }
    highestLv = LevelCatalogue::HighestUnlockedIndex(levels, highestLv);
    int count = static_cast<int>(levels.size());
    if (txt_Progress) txt_Progress->SetText(LevelCatalogue::ProgressText(highestLv, count));
    if (slide_Progress) slide_Progress->SetValueWithoutNotify(LevelCatalogue::ProgressValue(highestLv, count));
}
