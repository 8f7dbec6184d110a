#include "gameplay/GameManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/GlobalVariable.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "gameplay/AudioManager.h"
#include "gameplay/BestScore.h"
#include "gameplay/GridManager.h"
#include "gameplay/UI_Ingame.h"
#include "engine/Log.h"
#include "progression/LevelController.h"

namespace {
const std::string KEY_CUR_LEVEL = ToString(SaveKey::CurLevel);
const std::string KEY_CUR_REWARD = ToString(SaveKey::CurReward);
}  // namespace

void GameManager::OnSingletonAwake() { StartRoutine(InitGame()); }

Routine GameManager::InitGame() {
    co_await WaitUntil{[this] { return m_GridManager != nullptr; }};
    m_GridManager->_MemoryMode = m_MemoryMode;
    Init();
}

void GameManager::Init() {
    if (m_LevelController) {
        m_LevelController->GenerateLevel();
        m_LevelController->UpdateTotalStar();
    }
    GlobalVariable::g_CurrentLevel = StoredCurrentLevel();
    // After a win the result screen has already stored the next level; replaying the won level
    // steps back to it. The request is used up by this start either way: left standing after a
    // replayed loss, it would send the player back a level when they later choose the next one.
    if (GlobalVariable::g_IsRestartGame) {
        GlobalVariable::g_IsRestartGame = false;
        if (s_LastGameState == GameState::Win) GlobalVariable::g_CurrentLevel -= 1;
    }
    int level = GlobalVariable::g_CurrentLevel;
    if (level > 10) {
        // Late levels replay the rules of an early one, keeping their own number and best score.
        level = Random::Range(1, 10);
        GlobalVariable::g_CurrentRandomLevel = level;
    }
    CurrentLevel = GetLevel(level);
    Mode = GlobalVariable::g_CurMode;
    CountdownStartGame();
    p_CurReward = Preferences::GetInt(KEY_CUR_REWARD, 0);
}

Level GameManager::GetLevel(int level) {
    if (!m_LevelController) return Level{};
    return m_LevelController->GetLevelRequire(level);
}

void GameManager::StartGame(GameMode mode) {
    Mode = mode;
    CountdownStartGame();
}

void GameManager::CountdownStartGame() {
    // One countdown at a time: a second one would start the same game twice.
    StopRoutine(c_Countdown);
    RoutineHandle handle = StartRoutine(C_CountdownStartGame());
    c_Countdown = IsRoutineRunning(handle) ? handle : NO_ROUTINE;
}

std::string GameManager::CountdownText(float value) {
    return fmt::format("{}", value);  // the shortest text that reads back as the same number
}

Routine GameManager::C_CountdownStartGame() {
    if (m_GridManager) m_GridManager->ResetBubble();
    float t = countdownStartGameTime;
    if (m_GridManager) m_GridManager->AssignMode(Mode);
    UI_Ingame* ui = UI_Ingame::Instance();

    co_await WaitSeconds{0.5f};
    if (ui && ui->countdownText) ui->countdownText->SetEnabled(true);
    if (ui) ui->CountDown(CountdownText(t));
    if (auto* audio = AudioManager::Instance()) audio->Play(AUDIO_NAME::COUNTDOWN);
    while (t >= 0) {
        if (ui) ui->CountDown(t < 1 ? "Start" : CountdownText(t));
        co_await WaitSeconds{1};
        t -= 1;
    }
    if (ui && ui->countdownText) ui->countdownText->SetEnabled(false);
    State = ::State::NORMAL;
    c_Countdown = NO_ROUTINE;
    if (m_GridManager) m_GridManager->StartGame(Mode);
}

void GameManager::OnExit() {
    StopRoutine(c_Countdown);
    if (auto* ui = UI_Ingame::Instance()) ui->ResetStarPos();
    if (m_GridManager) m_GridManager->SaveHighScore();
}

bool GameManager::ScreenAllowsPlay() {
    UIID ui = GlobalVariable::g_CurrentUI;
    return ui != UIID::Home && ui != UIID::Pause;
}

bool GameManager::IsCanPlay() const { return ScreenAllowsPlay() && State == ::State::NORMAL; }

void GameManager::OnEndgame() {
    State = ::State::PAUSE;
    GameState outcome = GameState::Lose;
    int stars = 0;
    if (curStar >= 1) {
        if (IsGainAllStar) curStar += 1;
        outcome = GameState::Win;
        stars = curStar;
    }
    s_LastGameState = outcome;
    s_LastTotalStars = stars;
    evt_LevelEnded.Invoke(outcome, stars);
}

int GameManager::GetLevelRequireScore(int starIndex) {
    const auto& thresholds = CurrentLevel.LevelRequire.StarBubbleRequire;
    if (starIndex >= 1) {
        if (!CurrentLevel.HasRequire) CurrentLevel = GetLevel(GlobalVariable::g_CurrentRandomLevel);
        return CurrentLevel.LevelRequire.StarBubbleRequire[starIndex == 1 ? 1 : 2];
    }
    curStar = std::min(curStar, 2);
    return thresholds[static_cast<size_t>(std::max(curStar, 0))];
}

bool GameManager::CheckGainStar() {
    if (!m_GridManager) return false;
    if (m_GridManager->score >= GetLevelRequireScore() && !IsGainAllStar) {
        GainStar();
        return true;
    }
    return false;
}

void GameManager::GainStar() {
    curStar += 1;
    auto* ui = UI_Ingame::Instance();
    if (ui) ui->GainStarUI(curStar);
    if (curStar < 3) {
        if (ui) ui->UpdateStar(curStar);
    } else {
        IsGainAllStar = true;
    }
    curStar = std::min(curStar, 2);
}

SkinName GameManager::GetReward() {
    p_CurReward = Preferences::GetInt(KEY_CUR_REWARD, 0);
    // A stored position outside the list (every reward done, or a damaged value) offers nothing.
    if (p_CurReward < 0 || p_CurReward >= static_cast<int>(lst_Reward.size())) return SkinName::None;
    return lst_Reward[static_cast<size_t>(p_CurReward)];
}

void GameManager::UpdateReward(int curFrag, int maxFrag) {
    if (curFrag < maxFrag) return;
    p_CurReward = std::min(p_CurReward + 1, static_cast<int>(lst_Reward.size()));
    Preferences::SetInt(KEY_CUR_REWARD, p_CurReward);
}

int GameManager::GetScore() const { return m_GridManager ? m_GridManager->score : 0; }

int GameManager::GetHighScore() const { return m_GridManager ? m_GridManager->LoadHighScore() : 0; }

void GameManager::LoadNextLevel(int level) {
    curStar = 0;
    IsGainAllStar = false;
    UpdateHighScore();
    UpdateCurrentLevel(level, false);
    CountdownStartGame();
}

void GameManager::ResetLevel() {
    curStar = 0;
    IsGainAllStar = false;
    UpdateHighScore();
}

int GameManager::StoredCurrentLevel() const {
    const int stored = Preferences::GetInt(KEY_CUR_LEVEL, 1);
    // A hand-edited or stale value (0, -3, 100000) must not become a level of its own. The one
    // right after the last saved level is real: winning the last level stores it.
    if (!m_LevelController || m_LevelController->levels.empty()) return stored;
    const int count = static_cast<int>(m_LevelController->levels.size());
    if (stored >= 1 && stored <= count + 1) return stored;
    // Once the last saved level is won the levels go on past the rows (drawn from the early
    // ones), so every later number is one a player can have reached.
    if (stored >= 1 && m_LevelController->levels.back().Stars > 0) return stored;
    const int last = m_LevelController->GetLastLevel();
    Log::Error("Stored current level " + std::to_string(stored) + " is outside 1.." + std::to_string(count + 1) +
               "; playing level " + std::to_string(last));
    return last;
}

void GameManager::UpdateCurrentLevel(int level, bool isUpdateGlobal) {
    Preferences::SetInt(KEY_CUR_LEVEL, level);
    CurrentLevel = GetLevel(level);
    if (isUpdateGlobal) GlobalVariable::g_CurrentLevel = level;
}

void GameManager::UpdateHighScore() {
    if (auto* ui = UI_Ingame::Instance()) ui->UpdateHighScore(BestScore::Load(Mode));
}
