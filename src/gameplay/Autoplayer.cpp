#include "gameplay/Autoplayer.h"

#include <vector>

#include "core/Enums.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/RectLayout.h"
#include "engine/Time.h"
#include "engine/UIEventSystem.h"
#include "engine/World.h"
#include "gameplay/BubbleController.h"
#include "gameplay/GameManager.h"
#include "gameplay/GridManager.h"
#include "gameplay/MemoryMode.h"
#include "gameplay/ToyBoard.h"
#include "progression/GamePlayController.h"
#include "progression/PlayResultManager.h"
#include "progression/UI_UnlockMode.h"
#include "progression/UI_UnlockReward.h"

namespace {
void AttachToBoards(World& world) {
    for (GridManager* board : world.FindAll<GridManager>(true)) {
        // The toy on the home screen is on show, not for playing.
        if (board->GetComponent<Autoplayer>() || board->GetComponent<ToyBoard>()) continue;
        board->gameObject()->AddComponent<Autoplayer>()->m_GridManager = board;
    }
}
}  // namespace

void Autoplayer::PlayEveryBoard(World& world) {
    AttachToBoards(world);
    world.sceneLoaded.Add([&world](Scene*) { AttachToBoards(world); });
}

void Autoplayer::Update() {
    // The finger is lifted one frame after the press, where it went down.
    if (m_Finger.Lift()) return;
    // A finished game (a Level game whose time ran out) lies under the screens that follow it.
    // The board may still be finishing a stage then, so the play flow says whether it is over.
    auto* game = GameManager::Instance();
    if (GameIsOver(game)) {
        if (m_Finger.PressAfterReading(PickFlowButton, p_ReadDelay)) ++buttonsPressed;
        return;
    }
    // Nor does a player touch a board under the pause screen.
    if (!m_GridManager || m_GridManager->isErrorOn || !GameManager::ScreenAllowsPlay()) {
        m_Wait = -1;
        return;
    }
    BubbleController* target = PickTarget();
    if (!target) {
        m_Wait = -1;
        return;
    }
    if (m_Wait < 0) {
        m_Wait = Random::Range(p_MinDelay, p_MaxDelay);
        return;
    }
    m_Wait -= Time::deltaTime();
    if (m_Wait > 0) return;
    m_Wait = -1;
    if (Random::Value() < p_MistakeChance) {
        if (BubbleController* slip = PickUnlit()) {
            ++mistakesMade;
            target = slip;
        }
    }
    if (Covered(target)) return;  // try again after another pause: a panel may move away
    Press(target);
}

BubbleController* Autoplayer::PickTarget() const {
    auto* game = GameManager::Instance();
    bool memory = game && game->Mode == GameMode::Memory && m_GridManager->_MemoryMode;
    std::vector<BubbleController*> lit;
    for (BubbleController* bubble : m_GridManager->bubbleCollection) {
        if (bubble->status != BubbleState::FULL) continue;
        if (memory) {
            if (bubble->memoryIndex == m_GridManager->_MemoryMode->curIndex) return bubble;
            continue;
        }
        lit.push_back(bubble);
    }
    if (lit.empty()) return nullptr;
    return lit[static_cast<size_t>(Random::Range(0, static_cast<int>(lit.size())))];
}

BubbleController* Autoplayer::PickUnlit() const {
    std::vector<BubbleController*> unlit;
    for (BubbleController* bubble : m_GridManager->bubbleCollection)
        if (bubble->status == BubbleState::NORMAL) unlit.push_back(bubble);
    if (unlit.empty()) return nullptr;
    return unlit[static_cast<size_t>(Random::Range(0, static_cast<int>(unlit.size())))];
}

Vector2 Autoplayer::ScreenPoint(BubbleController* bubble) {
    Camera* camera = Camera::main();
    Vector3 screen = camera->WorldToScreenPoint(bubble->transform().position());
    return Vector2(screen.x, screen.y);
}

std::vector<Vector2> Autoplayer::ReachableLitPoints(World& world) {
    std::vector<Vector2> points;
    if (!Camera::main()) return points;
    for (GridManager* board : world.FindAll<GridManager>(false))
        for (BubbleController* bubble : board->bubbleCollection)
            if (bubble->status == BubbleState::FULL && !Covered(bubble)) points.push_back(ScreenPoint(bubble));
    return points;
}

bool Autoplayer::Covered(BubbleController* bubble) {
    // A player only touches the bubbles they can see: one under a panel or a button of the display
    // is out of reach, and a touch there would press whatever covers it.
    if (!Camera::main()) return false;
    const auto* ui = World::Current().ServiceIfAny<UIEventSystem>();
    return ui && ui->RaycastTop(ui->ScreenToCanvas(ScreenPoint(bubble))) != nullptr;
}

void Autoplayer::Press(BubbleController* bubble) {
    if (!Camera::main()) return;
    m_Finger.TouchAt(ScreenPoint(bubble));
    ++touchesMade;
}

bool Autoplayer::GameIsOver(const GameManager* game) {
    if (game && game->State == ::State::PAUSE) return true;
    auto* flow = World::Current().FindFirst<GamePlayController>();
    return flow && (flow->gameState == GameState::Win || flow->gameState == GameState::Lose);
}

Button* Autoplayer::PickFlowButton() {
    World& world = World::Current();
    std::vector<Button*> choices;
    if (auto* mode = world.FindFirst<UI_UnlockMode>(false)) choices.push_back(mode->m_ButtonClose);
    if (auto* fragment = world.FindFirst<UI_UnlockReward>(false)) choices.push_back(fragment->btn_Claim);
    if (auto* result = world.FindFirst<PlayResultManager>(false)) {
        choices.push_back(result->btn_Claim);
        // Home when an errand waits there; else next after a win, the same level again after a loss.
        const auto* errands = world.ServiceIfAny<HomeErrands>();
        if (errands && errands->waiting && errands->waiting()) choices.push_back(result->btn_Home);
        choices.push_back(result->btn_Next && result->btn_Next->interactable ? result->btn_Next : result->btn_Reset);
    }
    for (Button* button : choices)
        if (AutoFinger::Reachable(button)) return button;
    return nullptr;
}
