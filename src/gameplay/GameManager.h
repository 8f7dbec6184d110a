#pragma once
// The game controller of a scene: initializes the game, runs the start countdown, keeps the
// mode, the board state and the level being played, counts Level-mode stars, decides a Level
// game's win or loss when its timer ends, and keeps the order of the fragment reward skins.
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/PlaySession.h"
#include "core/Records.h"
#include "core/Singleton.h"
#include "engine/Event.h"

class GridManager;
class MemoryMode;
class UnlessChallengeMode;
class LevelMode;
class LevelController;

class GameManager : public SceneSingleton<GameManager>, public PlaySession {
public:
    GridManager* m_GridManager = nullptr;
    MemoryMode* m_MemoryMode = nullptr;
    UnlessChallengeMode* m_UnlessChallengeMode = nullptr;
    LevelMode* m_LevelMode = nullptr;
    LevelController* m_LevelController = nullptr;
    float countdownStartGameTime = 1;
    ::State State = ::State::NORMAL;
    GameMode Mode = GameMode::Freeplay;
    Level CurrentLevel;
    int curStar = 0;  // index of the next star to gain; stays 2 after the third
    bool IsGainAllStar = false;
    RoutineHandle c_Countdown = NO_ROUTINE;
    std::vector<SkinName> lst_Reward;
    int p_CurReward = 0;

    // Raised when a Level game's timer has run out, with Win or Lose and the stars reached.
    // The end-of-game flow listens here.
    Event<GameState, int> evt_LevelEnded;
    // The outcome of the last Level game of this run; a replay after a win reads it when the
    // reloaded game scene initializes.
    static inline GameState s_LastGameState = GameState::Begin;
    static inline int s_LastTotalStars = 0;

    Routine InitGame();
    void Init();
    // Asks the level catalogue; a catalogue of its own can stand in (tools, tests).
    virtual Level GetLevel(int level);
    void StartGame(GameMode mode);
    void CountdownStartGame() override;
    Routine C_CountdownStartGame();
    void OnExit() override;
    bool IsCanPlay() const;
    // The board is played only while neither the home screen nor the pause screen is current.
    static bool ScreenAllowsPlay();
    void OnEndgame();
    int GetLevelRequireScore(int starIndex = -1);
    bool CheckGainStar();
    void GainStar();
    SkinName GetReward() override;
    void UpdateReward(int curFrag, int maxFrag) override;
    int GetScore() const override;
    int GetHighScore() const override;
    void LoadNextLevel(int level) override;
    void ResetLevel();
    // "CurLevel" from the preferences, read as the last unlocked level when it lies outside the
    // saved levels (and the one after the last).
    int StoredCurrentLevel() const;
    void UpdateCurrentLevel(int level, bool isUpdateGlobal = false) override;
    void UpdateHighScore();

    // The start countdown's way of writing a number: the shortest decimal form (3.0 -> "3").
    static std::string CountdownText(float value);

protected:
    void OnSingletonAwake() override;
};
