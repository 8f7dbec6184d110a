/*
 * Runs the bubble board of a game: it places bubbles on the equipped model, lights some of them,
 * judges touches and moves from stage to stage. A touch pops a lit bubble or raises an error; the
 * last pop and an error both lead into ResetStage, which settles the score, waits until the
 * bubbles are NORMAL again and lights the next stage. isErrorOn locks touches from an error until
 * the next lighting ends, while c_Finish keeps touches during a cleared stage's reset from
 * becoming errors. AssignMode sets the total and the timer callbacks that StartGame then relies
 * on.
 */
#include "gameplay/GridManager.h"

#include <algorithm>
#include <exception>

#include "core/GlobalVariable.h"
#include "engine/Analytics.h"
#include "engine/Camera.h"
#include "engine/FeedbackPlayer.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/PropertyId.h"
#include "engine/Text.h"
#include "engine/VisualEffect.h"
#include "gameplay/AudioManager.h"
#include "gameplay/BestScore.h"
#include "gameplay/BubbleController.h"
#include "gameplay/GameManager.h"
#include "gameplay/MemoryMode.h"
#include "gameplay/PopModelManager.h"
#include "gameplay/TimeCountdown.h"
#include "gameplay/UI_Ingame.h"
#include "gameplay/UnlessChallengeMode.h"
#include "persistence/SaveData.h"

namespace {
void PlayCue(AUDIO_NAME cue) {
    if (auto* audio = AudioManager::Instance()) audio->Play(cue);
}
}  // namespace

int GridManager::BaseColorId() {
    static const int id = PropertyId::Of("_Base_Color");
    return id;
}

bool GridManager::isPlaying() const { return timeCountdown && timeCountdown->countdown > 0; }

GameMode GridManager::CurrentMode() const { return BestScore::CurrentMode(); }

void GridManager::Start() { SetModelAndBubbles(); }

void GridManager::Update() {
    if (Input::touchCount() > 0) TouchStep();
}

// ---- model and bubble placement ----

void GridManager::SetModelAndBubbles() {
    // Bubbles parked for a smaller model rejoin at the end in their old order, so each regains its
    // index: with 8 positions, bubbles 8 and 9 were parked and become 8 and 9 again.
    if (!bubblesRemoved.empty()) {
        bubbleCollection.insert(bubbleCollection.end(), bubblesRemoved.begin(), bubblesRemoved.end());
        bubblesRemoved.clear();
    }
    if (m_ListModel.empty()) return;
    int skinIndex = GetCurrentSkin();
    if (skinIndex < 0 || skinIndex >= static_cast<int>(m_ListModel.size())) {
        // A skin list longer than the models on this board: show the first model rather than crash.
        Log::Error("No board model for skin entry " + std::to_string(skinIndex));
        skinIndex = 0;
    }
    curModel = m_ListModel[skinIndex];
    ShowModel(curModel);
    auto* model = curModel ? curModel->GetComponent<PopModelManager>() : nullptr;
    if (!model) return;
    bubbleTransform = model->bubbleTransform;

    // Pairs bubble i with position i and stops at the shorter list. Positions beyond the last
    // bubble stay empty; bubbles beyond the last position are parked by SetBubbleCount, which
    // needs bubbleTransform already set.
    for (size_t i = 0; i < bubbleCollection.size() && i < bubbleTransform.size(); ++i) {
        BubbleController* bubble = bubbleCollection[i];
        bubble->gameObject()->SetActive(true);
        bubble->transform().SetPosition(bubbleTransform[i]->position());
        if (bubble->meshRenderer && bubble->meshRenderer->material) {
            // The renderer gets its own copy, so tinting it leaves the shared looks alone.
            auto own = std::make_shared<Material>(*bubble->meshRenderer->material);
            own->SetColor(BaseColorId(), model->popNormalColor);
            bubble->meshRenderer->material = own;
        }
        // ResetBubble puts bubble->normal straight on the renderer, so these materials need the
        // model's colours as well as the copy above.
        if (bubble->full) bubble->full->SetColor(BaseColorId(), model->popActiveColor);
        if (bubble->normal) bubble->normal->SetColor(BaseColorId(), model->popNormalColor);
        if (bubble->transit) bubble->transit->SetColor(BaseColorId(), model->popNormalColor);
        if (bubble->border) model->SetEffect(bubble->border->GetComponent<VisualEffect>());
    }
    SetBubbleCount();
    curModel->transform.localPosition.z = model->popPositionZ;
}

int GridManager::GetCurrentSkin() {
    std::vector<Skin> skins;
    try {
        skins = SaveData::Instance()->GetSkin();
    } catch (const std::exception& e) {
        Log::Error(std::string("Could not read the skins: ") + e.what());
        return 0;
    }
    // The result counts entries of all skin types, as m_ListModel is indexed by skin entry: an
    // equipped model at entry 1 gives 1 even if entry 0 is no model. The first match wins, and 0
    // is the fallback.
    for (size_t i = 0; i < skins.size(); ++i)
        if (skins[i].SkinType == SkinType::Model && skins[i].IsEquipped) return static_cast<int>(i);
    return 0;
}

void GridManager::ShowModel(GameObject* model) {
    for (GameObject* each : m_ListModel)
        if (each && each != model) each->SetActive(false);
    if (model) model->SetActive(true);
}

// Parks the surplus in order. With 12 bubbles and 10 positions, index 10 is parked twice: first
// bubble 10, then bubble 11, which slid into its place.
void GridManager::SetBubbleCount() {
    size_t positions = bubbleTransform.size();
    for (size_t i = 0; i < bubbleCollection.size();) {
        if (i >= positions) {
            BubbleController* parked = bubbleCollection[i];
            parked->gameObject()->SetActive(false);
            bubblesRemoved.push_back(parked);
            bubbleCollection.erase(bubbleCollection.begin() + static_cast<long>(i));
            continue;  // the next bubble moved into this index
        }
        ++i;
    }
}

// ---- touches ----

void GridManager::TouchStep() {
    // Under the home or pause screen the board is only a picture.
    if (!GameManager::ScreenAllowsPlay()) return;
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch touch = Input::GetTouch(i);
        // Moved counts too, so sliding a finger onto a bubble touches it.
        if (touch.phase != TouchPhase::Began && touch.phase != TouchPhase::Moved) continue;
        Camera* camera = Camera::main();
        if (!camera) return;
        Ray ray = camera->ScreenPointToRay(Vector3(touch.position.x, touch.position.y, 0));
        RaycastHit hit;
        if (!Physics::Raycast(ray, hit)) continue;
        auto* bubble = hit.gameObject ? hit.gameObject->GetComponent<BubbleController>() : nullptr;
        // The lock is read for each finger, so once one touch raises an error, the remaining
        // touches of the same frame do nothing.
        if (!bubble || isErrorOn) continue;
        OnTouchBubble(bubble);
    }
}

void GridManager::OnTouchBubble(BubbleController* bubble) {
    switch (bubble->status) {
        case BubbleState::NORMAL:
            WrongTouch(bubble);
            break;
        case BubbleState::FULL: {
            bubble->Pop();
            PlayCue(AUDIO_NAME::POP);
            // Must rise before IsPopComplete compares it with total: with total 5, the fifth pop
            // makes it 5 and ends the stage.
            current += 1;
            // The pop that clears a Memory stage is never judged for order: all before it were right.
            if (IsPopComplete() || CurrentMode() != GameMode::Memory || !_MemoryMode) break;
            if (!_MemoryMode->CheckCorrect(bubble->memoryIndex, total)) WrongTouch(bubble);
            break;
        }
        // A finger still moving over the bubble it just popped touches it again, so this must not
        // count as a mistake.
        case BubbleState::TRANSIT:
        case BubbleState::POPPED:
            break;
    }
}

// ---- lighting ----

void GridManager::ClampTotalToBoard() {
    // Never ask for more bubbles than stand on the board, or the drawing could never finish;
    // and at least one, or the stage could never be cleared.
    int count = static_cast<int>(bubbleCollection.size());
    // An empty board is handled apart because std::clamp needs its lower bound not above the upper
    // one. With 9 bubbles, a total of 12 becomes 9 and 0 becomes 1.
    total = count == 0 ? 0 : std::clamp(total, 1, count);
}

// Draws until an index not yet in m_Chosen turns up, so at least one must be free. Both callers
// see to this by looping only while fewer than total are chosen, with total clamped to the board.
int GridManager::DrawFreeIndex() {
    int count = static_cast<int>(bubbleCollection.size());
    while (true) {
        int index = Random::Range(0, count);
        if (std::find(m_Chosen.begin(), m_Chosen.end(), index) == m_Chosen.end()) return index;
    }
}

void GridManager::RandomBubble() {
    auto* game = GameManager::Instance();
    if (game) game->State = State::SPAWNING;
    ClampTotalToBoard();
    m_Chosen.clear();
    while (static_cast<int>(m_Chosen.size()) < total) {
        int index = DrawFreeIndex();
        m_Chosen.push_back(index);
        bubbleCollection[index]->TurnOn();
    }
    m_Chosen.clear();
    isErrorOn = false;
    if (game) game->State = State::NORMAL;
}

// Lights the bubbles one at a time, with a pause before each, the first included. Touches locked
// by an error or by ResetBubble stay locked until the whole sequence is lit.
Routine GridManager::C_MemoryBubble() {
    if (auto* game = GameManager::Instance()) game->State = State::SPAWNING;
    ClampTotalToBoard();
    m_Chosen.clear();
    WaitSeconds delay = _MemoryMode ? _MemoryMode->p_WaitBubble : WaitSeconds{0.5f};
    while (static_cast<int>(m_Chosen.size()) < total) {
        int index = DrawFreeIndex();
        m_Chosen.push_back(index);
        co_await delay;
        BubbleController* bubble = bubbleCollection[index];
        // The order counts from 0: the third bubble drawn finds three entries in m_Chosen and gets
        // 2. It is set before TurnOn, so a lit bubble already has its place in the sequence.
        bubble->memoryIndex = static_cast<int>(m_Chosen.size()) - 1;
        bubble->TurnOn();
    }
    m_Chosen.clear();
    isErrorOn = false;
    if (auto* game = GameManager::Instance()) game->State = State::NORMAL;
    m_MemorySequence = NO_ROUTINE;
}

void GridManager::StartMemorySequence() {
    RoutineHandle handle = StartRoutine(C_MemoryBubble());
    // With no bubbles to light, the routine ends inside StartRoutine and has already cleared the
    // field; the check keeps its finished handle from being stored.
    m_MemorySequence = IsRoutineRunning(handle) ? handle : NO_ROUTINE;
}

void GridManager::RandomMemoryBubble(int count) {
    total = count;
    StartMemorySequence();
}

// ---- stage end ----

bool GridManager::IsPopComplete() {
    // Besides answering, a true result has started the reset, which sets current to 0 at once, so
    // this is meant to be called once per pop.
    if (current < total) return false;
    if (fb_Finish) fb_Finish->Play();
    RoutineHandle handle = StartRoutine(ResetStage(true));
    // A reset with nothing to wait for may already be over; only a running one suppresses errors.
    c_Finish = IsRoutineRunning(handle) ? handle : NO_ROUTINE;
    return true;
}

// The error, and the mark on the bubble that caused it, so the player sees at once which
// touch was the mistake. A touch while a cleared stage is being reset is no error at all.
void GridManager::WrongTouch(BubbleController* bubble) {
    ErrorOn();
    if (isErrorOn) bubble->MarkWrongTouch();
}

void GridManager::ErrorOn() {
    if (c_Finish != NO_ROUTINE) return;  // a cleared stage is being reset
    // A Memory sequence still lighting ends here, so the error reset does not wait on bubbles
    // that would light after it.
    if (m_MemorySequence != NO_ROUTINE) {
        StopRoutine(m_MemorySequence);
        m_Chosen.clear();
    }
    isErrorOn = true;
    if (fb_Error) fb_Error->Play();
    for (BubbleController* bubble : bubbleCollection)
        if (bubble->status == BubbleState::FULL) bubble->ErrorOn();
    // An error costs one point in Level, while the other modes start again from zero. With score
    // 5, Level offers 5 as the best and goes on at 4. This order works because the routine runs up
    // to its first wait before StartRoutine returns.
    if (CurrentMode() == GameMode::Level) {
        StartRoutine(ResetStage(false, false, true));  // stores the best before the drop
        DropScore(1);
    } else {
        StartRoutine(ResetStage(false, true, true));
    }
}

// Starts the bubbles on their way back to NORMAL, which ResetStage waits for. After an error some
// may still be lit, so FULL ones go too; after a clear it is enough to fade the popped ones. All
// lose their place in the Memory order.
void GridManager::Transit(bool isErrorTransit) {
    for (BubbleController* bubble : bubbleCollection) {
        bubble->memoryIndex = -1;
        if (isErrorTransit) {
            if (bubble->status == BubbleState::FULL || bubble->status == BubbleState::POPPED) bubble->ErrorTransit();
        } else if (bubble->status == BubbleState::POPPED) {
            bubble->Transit(fadeDuration);
        }
    }
}

Routine GridManager::ResetStage(bool isClear, bool isReset, bool isError) {
    current = 0;
    // The score is settled before the first wait, so the best, the display and the next stage's
    // length or time all build on the new value.
    if (isReset) ResetScore();
    if (isClear) IncreaseScore();
    GameMode mode = CurrentMode();
    if (mode == GameMode::Challenge) {
        // Running out of time raises an error in Challenge, so the clock stands still between its
        // stages. In Level it keeps running through the reset.
        if (timeCountdown) timeCountdown->Pause();
    } else {
        if (mode == GameMode::Level) SaveHighScore();
        if (!isClear) PlayCue(AUDIO_NAME::FAILED);
    }

    // Effects play out first, so that Transit does not change bubbles in the middle of one.
    co_await WaitUntil{[this] {
        return std::none_of(bubbleCollection.begin(), bubbleCollection.end(),
                            [](BubbleController* b) { return b->HasEffectPlaying(); });
    }};
    Transit(isError);
    if (auto* game = GameManager::Instance()) game->State = State::TRANSIT;

    // The next lighting may draw any index, so no bubble may still be fading when it starts.
    co_await WaitUntil{[this] {
        return std::all_of(bubbleCollection.begin(), bubbleCollection.end(),
                           [](BubbleController* b) { return b->status == BubbleState::NORMAL; });
    }};
    if (mode == GameMode::Memory) {
        if (_MemoryMode) {
            // The score is already updated here, so the length fits the coming stage; after an
            // error it is the length for score 0.
            total = _MemoryMode->GetDifficult(score);
            _MemoryMode->curIndex = 0;
        }
        StartMemorySequence();
    } else {
        if (mode == GameMode::Challenge && timeCountdown) {
            timeCountdown->Resume();
            auto* game = GameManager::Instance();
            auto* rules = game ? game->m_UnlessChallengeMode : nullptr;
            // Without rules this passes 0, which the timer replaces with its countdownTime.
            timeCountdown->StartCountdown(rules ? rules->GetTimeRequiped(score) : 0);
        }
        RandomBubble();
    }
    // After a clear, a wrong touch counts as an error again from here on, even while a new Memory
    // sequence is still lighting.
    c_Finish = NO_ROUTINE;
}

// ---- score ----

void GridManager::IncreaseScore() {
    score += 1;
    PlayCue(AUDIO_NAME::CLEAR);
    auto* ui = UI_Ingame::Instance();
    auto* game = GameManager::Instance();
    if (CurrentMode() == GameMode::Level) {
        if (game) game->CheckGainStar();
        if (ui && game) ui->UpdateLevelScore(score, game->GetLevelRequireScore(2));
    } else if (ui) {
        ui->IncreaseScore(score, false);
    }
}

void GridManager::ResetScore() {
    // Has to come before the zeroing, or the score just reached could not become the best.
    SaveHighScore();
    score = 0;
    if (auto* ui = UI_Ingame::Instance()) ui->IncreaseScore(0, true);
}

void GridManager::DropScore(int dropScore) {
    score = std::max(0, score - dropScore);
    auto* ui = UI_Ingame::Instance();
    auto* game = GameManager::Instance();
    if (ui && game) ui->UpdateLevelScore(score, game->GetLevelRequireScore(2));
}

void GridManager::SaveHighScore() {
    const GameMode mode = CurrentMode();
    // The display and the analytics event follow only for a new best.
    if (!BestScore::SaveIfBetter(mode, score)) return;
    if (auto* ui = UI_Ingame::Instance()) ui->UpdateHighScore(score);
    Analytics::LogEvent("High_score", {{"Game_mode", ToString(mode)}, {"Score", static_cast<std::int64_t>(score)}});
}

int GridManager::LoadHighScore() { return BestScore::Load(CurrentMode()); }

// ---- game set-up ----

void GridManager::ResetBubble() {
    StopAllRoutines();
    // Stopped routines do not reach the lines that clear their own handles, so it is done here. A
    // c_Finish left set would make ErrorOn return early and ignore mistakes.
    c_Finish = NO_ROUTINE;
    m_MemorySequence = NO_ROUTINE;
    m_Chosen.clear();
    // Locked until the next stage is lit: a touch during the start countdown must not start a
    // stage of its own.
    isErrorOn = true;
    for (BubbleController* bubble : bubbleCollection) {
        // The bubble's own routines stop first, so none of them can change the status after it is
        // set below.
        bubble->StopAllRoutines();
        if (bubble->meshRenderer) bubble->meshRenderer->material = bubble->normal;
        bubble->status = BubbleState::NORMAL;
        if (bubble->border) bubble->border->SetActive(false);
        bubble->OnReset();
    }
}

void GridManager::AssignMode(GameMode mode) {
    current = 0;
    score = 0;
    total = GlobalVariable::g_DefaultTotal;
    if (timeCountdown) {
        timeCountdown->ForceStop();
        // AssignComplete adds a callback rather than replacing one, so the previous mode's must go
        // first, or its time-out would still fire.
        timeCountdown->ClearCompleteEvent();
    }
    auto* ui = UI_Ingame::Instance();
    auto* game = GameManager::Instance();
    if (ui) {
        ui->ActiveUI(false, true);
        if (ui->lb_Score) ui->lb_Score->SetText("COMBO");
        ui->IncreaseScore(0, false);
    }
    if (game) {
        game->curStar = 0;
        game->IsGainAllStar = false;
        game->UpdateHighScore();
    }
    if (timeCountdown) timeCountdown->UpdateFormat(mode);

    switch (mode) {
        case GameMode::Freeplay:
            if (timeCountdown) timeCountdown->ActiveCountDown(false);
            if (ui) ui->ActiveUI(false, false);
            break;
        case GameMode::Challenge:
            if (timeCountdown) {
                timeCountdown->ActiveCountDown(true);
                // Running out of time counts as a mistake here: the score returns to zero and a
                // new stage follows. In Level it ends the game instead.
                timeCountdown->AssignComplete([this] { ErrorOn(); });
            }
            break;
        case GameMode::Memory:
            if (timeCountdown) timeCountdown->ActiveCountDown(false);
            if (_MemoryMode) total = _MemoryMode->GetDifficult(score);
            if (ui && ui->lb_Score) ui->lb_Score->SetText("LEVEL");
            break;
        case GameMode::Level:
            if (timeCountdown) {
                timeCountdown->ActiveCountDown(true);
                timeCountdown->AssignComplete([] {
                    if (auto* controller = GameManager::Instance()) controller->OnEndgame();
                });
                // Through the start countdown the timer already reads the time the level starts with.
                if (game) timeCountdown->ShowStartTime(game->CurrentLevel.LevelRequire.TimeCountdown);
            }
            Level_Setup();
            break;
    }
}

void GridManager::Level_Setup() {
    auto* ui = UI_Ingame::Instance();
    auto* game = GameManager::Instance();
    if (!ui || !game) return;
    ui->ActiveUI(true, true);
    ui->UpdateLevelScore(0, game->GetLevelRequireScore(2));
    ui->UpdateLevel(GlobalVariable::g_CurrentLevel);
    ui->UpdateStar(0);
}

void GridManager::StartGame(GameMode mode) {
    // Freeplay and Memory leave this at 0, which StartCountdown turns into countdownTime;
    // AssignMode has switched their timer object off.
    float from = 0;
    auto* game = GameManager::Instance();
    switch (mode) {
        case GameMode::Freeplay:
            RandomBubble();
            break;
        case GameMode::Challenge:
            RandomBubble();
            if (game && game->m_UnlessChallengeMode) from = game->m_UnlessChallengeMode->GetTimeRequiped(score);
            break;
        case GameMode::Memory:
            // Uses the total that AssignMode took from the difficulty curve for score 0.
            StartMemorySequence();
            break;
        case GameMode::Level:
            RandomBubble();
            if (game) from = game->CurrentLevel.LevelRequire.TimeCountdown;
            break;
    }
    if (timeCountdown) timeCountdown->StartCountdown(from);
}
