#pragma once
// The board: the bubbles laid out on the equipped model, the touch step that pops them, the
// choice of the bubbles lit in each stage, cleared stages and errors, the reset between stages,
// and the score with its per-mode best.
#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/Component.h"

class BubbleController;
class FeedbackPlayer;
class GameObject;
class MemoryMode;
class TimeCountdown;
struct Transform;

class GridManager : public Component {
public:
    std::vector<BubbleController*> bubbleCollection;  // index i stands on position i of the model
    TimeCountdown* timeCountdown = nullptr;
    float fadeDuration = 0.25f;
    int total = 5;                                    // bubbles lit in the current stage
    std::vector<GameObject*> m_ListModel;             // entry k is the model of skin entry k
    GameObject* curModel = nullptr;
    std::vector<Transform*> bubbleTransform;
    std::vector<BubbleController*> bubblesRemoved;    // parked: the model has no position for them
    int current = 0;                                  // bubbles popped in this stage
    int score = 0;
    bool isErrorOn = true;                            // touch lock
    MemoryMode* _MemoryMode = nullptr;
    FeedbackPlayer* fb_Error = nullptr;
    FeedbackPlayer* fb_Finish = nullptr;
    RoutineHandle c_Finish = NO_ROUTINE;              // the reset of a cleared stage, while it runs

    static int BaseColorId();  // shader property id of "_Base_Color", fetched once

    bool isPlaying() const;

    void Start() override;
    void Update() override;

    void SetModelAndBubbles();
    int GetCurrentSkin();
    void ShowModel(GameObject* model);
    void SetBubbleCount();

    void ResetBubble();
    void AssignMode(GameMode mode);
    void StartGame(GameMode mode);
    void RandomBubble();
    Routine C_MemoryBubble();
    void RandomMemoryBubble(int count);
    bool IsPopComplete();
    void ErrorOn();
    void Transit(bool isErrorTransit = false);
    Routine ResetStage(bool isClear, bool isReset = false, bool isError = false);
    void IncreaseScore();
    void ResetScore();
    void DropScore(int dropScore = 1);
    void SaveHighScore();
    int LoadHighScore();
    void Level_Setup();
    void ExitGame(GameMode) {}
    void SpawnBubbles(Transform*) {}

    bool IsMemorySequenceRunning() const { return IsRoutineRunning(m_MemorySequence); }

private:
    void TouchStep();
    void OnTouchBubble(BubbleController* bubble);
    void WrongTouch(BubbleController* bubble);
    void StartMemorySequence();
    void ClampTotalToBoard();
    int DrawFreeIndex();
    GameMode CurrentMode() const;

    std::vector<int> m_Chosen;                      // indices lit so far in this lighting
    RoutineHandle m_MemorySequence = NO_ROUTINE;    // the Memory sequence being lit
};
