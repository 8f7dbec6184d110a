#pragma once
// The end of a Level game: logs it, keeps the level's best stars, opens the next level and the
// mode the level unlocks, starts the fragment reward and fills the result screen. One per game
// scene.
#include <vector>

#include "core/Enums.h"
#include "core/Records.h"
#include "core/Singleton.h"

class Image;
class LevelController;
class PlayResultManager;
class PlaySession;

class GamePlayController : public SceneSingleton<GamePlayController> {
public:
    LevelController* levelController = nullptr;
    PlayResultManager* playResultManager = nullptr;
    Image* background = nullptr;
    Image* backgroundResult = nullptr;
    std::vector<Level> levels;  // the stored rows, read on every activation
    int totalStars = 2;         // the stars of the game being ended
    int unlockMode = 0;         // GameModes row id opened by the level just won, 0 for none
    GameState gameState = GameState::Begin;
    PlaySession* m_Game = nullptr;  // the game controller of this scene

    void Win(int star);
    void Lose();
    void OnClick_EndGame();
    void NextLevel();
    void Continue();

    void OnEnable() override;
    void Start() override;

private:
    // The row whose rules the level just played used: beyond level 10 the drawn early level's.
    static int RowKey();
    void EndWon(const Level& row);
    void OpenResultWithoutRow();
};
