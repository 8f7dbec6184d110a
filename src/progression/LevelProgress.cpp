#include "progression/LevelProgress.h"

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
    levels = SaveData::Instance()->GetLevel();
    highestLv = LevelCatalogue::HighestUnlockedIndex(levels, highestLv);
    int count = static_cast<int>(levels.size());
    if (txt_Progress) txt_Progress->SetText(LevelCatalogue::ProgressText(highestLv, count));
    if (slide_Progress) slide_Progress->SetValueWithoutNotify(LevelCatalogue::ProgressValue(highestLv, count));
}
