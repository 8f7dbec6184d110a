/*
 * Ends a Level game and moves on to the next one. Win and Lose record the outcome in gameState and
 * totalStars before calling OnClick_EndGame, which reads both. A win is looked up among the rows
 * OnEnable read and goes through EndWon, or through OpenResultWithoutRow when none matches; both
 * hand the outcome to playResultManager.
 */
#include "progression/GamePlayController.h"

#include <algorithm>

#include "core/GlobalVariable.h"
#include "core/PlaySession.h"
#include "engine/Analytics.h"
#include "engine/Image.h"
#include "progression/LevelCatalogue.h"
#include "progression/LevelController.h"
#include "progression/PlayResultManager.h"
#include "services/SceneTransititonManager.h"
// Last: the store's statement helpers declare a free function named Text.
#include "persistence/SaveData.h"

void GamePlayController::OnEnable() {
    levels = LevelCatalogue::ReadSavedLevels();
    unlockMode = 0;
}

void GamePlayController::Start() {
    if (auto* transitions = SceneTransititonManager::Instance(); transitions && transitions->curSpriteBG) {
        if (background) background->SetSprite(transitions->curSpriteBG);
        if (backgroundResult) backgroundResult->SetSprite(transitions->curSpriteBG);
    }
    if (playResultManager) {
        playResultManager->evt_Continue.Add([this] { Continue(); });
        playResultManager->evt_NextLevel.Add([this] { NextLevel(); });
    }
}

void GamePlayController::Win(int star) {
    gameState = GameState::Win;
    totalStars = star;
    OnClick_EndGame();
}

void GamePlayController::Lose() {
    gameState = GameState::Lose;
    totalStars = 0;
    OnClick_EndGame();
}

// Level 10 still uses its own row. At level 14 with a drawn level of 6 the key is 6, while the log
// event, UpdateLv and the result screen keep the number 14.
int GamePlayController::RowKey() {
    return GlobalVariable::g_CurrentLevel > 10 ? GlobalVariable::g_CurrentRandomLevel : GlobalVariable::g_CurrentLevel;
}

void GamePlayController::OnClick_EndGame() {
    const int key = RowKey();
    Analytics::LogEvent("Level_Completed", {{"Level", GlobalVariable::g_CurrentLevel}});
    if (gameState == GameState::Win) {
        auto row = std::find_if(levels.begin(), levels.end(), [key](const Level& l) { return l.ID == key; });
        if (row != levels.end()) EndWon(*row);
        else OpenResultWithoutRow();
    } else if (playResultManager) {
        // Reached for every state other than Win, not just Lose; no row is looked up, so no
        // rewards are passed.
        playResultManager->SetInfo(GlobalVariable::g_CurrentLevel, totalStars, std::nullopt);
        playResultManager->ShowUI(UIID::PlayResult);
        playResultManager->OpenResult(false);
    }
    if (playResultManager && m_Game) playResultManager->UpdateScore(m_Game->GetScore(), m_Game->GetHighScore());
    // The branches above read the stars for the result screen, so this reset has to come last.
    totalStars = 0;
}

void GamePlayController::EndWon(const Level& row) {
    // A weaker replay does not lower the stored stars: with 3 in the row and 1 just earned,
    // UpdateLv gets 3, while SetInfo below gets the 1.
    int best = std::max(row.Stars, totalStars);
    if (auto* save = SaveData::Instance()) save->UnlockGameMode(row.UnlockMode);
    unlockMode = row.UnlockMode;
    if (levelController) levelController->UpdateLv(GlobalVariable::g_CurrentLevel, best);
    if (!playResultManager) return;
    playResultManager->GainSkinFragment();
    playResultManager->SetInfo(GlobalVariable::g_CurrentLevel, totalStars, row.RewardItems);
}

// A won level the catalogue does not hold has nothing to save and nothing to hand out, but the
// player still gets the result screen rather than a board that has stopped.
void GamePlayController::OpenResultWithoutRow() {
    if (!playResultManager) return;
    playResultManager->SetInfo(GlobalVariable::g_CurrentLevel, totalStars, std::nullopt);
    playResultManager->ShowUI(UIID::PlayResult);
    playResultManager->OpenResult(true);
}

void GamePlayController::NextLevel() {
    // Raised before the two calls, since both must receive the new number.
    GlobalVariable::g_CurrentLevel += 1;
    if (levelController) levelController->LoadLevel(GlobalVariable::g_CurrentLevel);
    if (m_Game) m_Game->LoadNextLevel(GlobalVariable::g_CurrentLevel);
}

void GamePlayController::Continue() {}
