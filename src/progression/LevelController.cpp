/*
 * Keeps the level grid in step with the saved rows. Init builds the row and button objects once
 * and UpdateUI later refills the same buttons, both starting from a fresh read of the save with
 * the designer requirements merged by position. A button press comes back through LoadLevel, which
 * sets the global current level before asking for the play screen.
 */
#include "progression/LevelController.h"

#include "core/GlobalVariable.h"
#include "engine/AppPaths.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "progression/LevelCatalogue.h"
#include "progression/LevelUnitIdentify.h"
// Last: the store's statement helpers declare a free function named Text.
#include "persistence/SaveData.h"

void LevelController::Init() {
    GenerateLevel();
    UpdateTotalStar();
}


void LevelController::GenerateLevel() {
    levels = LevelCatalogue::ReadSavedLevels();
    LevelCatalogue::MergeRequirements(levels, initLevels);
    int perRow = std::max(1, column);
    GameObject* row = nullptr;
    for (size_t i = 0; i < levels.size(); ++i) {
        // With 5 columns and 12 levels a new row starts at i = 0, 5 and 10, so the last row holds
        // two buttons.
        if (i % perRow == 0) row = levelRowTemplate ? levelRowTemplate(parent) : parent;
        GameObject* unit = levelUnitTemplate ? levelUnitTemplate(row) : nullptr;
        LevelUnitIdentify* cell = unit ? unit->GetComponent<LevelUnitIdentify>() : nullptr;
        if (!cell) continue;
        const Level& lv = levels[i];
        cell->SetInfo(lv.ID, lv.Stars, lv.IsFocus, lv.IsClear);
        cell->evt_LoadLevel.Add([this](int id) { LoadLevel(id); });
        levelUnitIdentifies.push_back(cell);
    }
}

void LevelController::UpdateTotalStar() {
    // A negative total means not yet set: 10 levels then give 30, and later calls keep that
    // number. The rows must be read before this runs.
    if (totalStar < 0) totalStar = static_cast<int>(levels.size()) * 3;
    if (txt_StarAmount) txt_StarAmount->SetText(LevelCatalogue::StarCounterText(LevelCatalogue::SumStars(levels), totalStar));
}

Level LevelController::GetLevelRequire(int id) const { return LevelCatalogue::FindLevel(levels, id); }

int LevelController::GetLastLevel() const { return LevelCatalogue::LastLevel(levels); }

void LevelController::LoadLevel(int p_Level) {
    GlobalVariable::g_CurrentLevel = p_Level;
    if (m_ShowUI) m_ShowUI(UIID::GamePlay);
}

void LevelController::UpdateLv(int p_Level, int p_Stars) {
    SaveData::Instance()->SetLevel(p_Level, p_Stars);
    UpdateUI();
}

void LevelController::UpdateUI() {
    levels = LevelCatalogue::ReadSavedLevels();
    UpdateTotalStar();
    LevelCatalogue::MergeRequirements(levels, initLevels);
    // The grid was built once; a catalogue that grew since has no buttons for its new rows.
    for (size_t i = 0; i < levels.size() && i < levelUnitIdentifies.size(); ++i) {
        const Level& lv = levels[i];
        levelUnitIdentifies[i]->SetInfo(lv.ID, lv.Stars, lv.IsFocus, lv.IsClear);
    }
}

