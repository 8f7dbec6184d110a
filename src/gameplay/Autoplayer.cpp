#include "gameplay/Autoplayer.h"

#include <vector>

#include "core/Enums.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "gameplay/BubbleController.h"
#include "gameplay/GameManager.h"
#include "gameplay/GridManager.h"
#include "gameplay/MemoryMode.h"

namespace {
void AttachToBoards(World& world) {
    for (GridManager* board : world.FindObjectsOfType<GridManager>(true)) {
        if (board->GetComponent<Autoplayer>()) continue;
        board->gameObject()->AddComponent<Autoplayer>()->m_GridManager = board;
    }
}
}  // namespace

void Autoplayer::PlayEveryBoard(World& world) {
    AttachToBoards(world);
    world.sceneLoaded.Add([&world](Scene*) { AttachToBoards(world); });
}

void Autoplayer::Update() {
    if (m_FingerDown) {
        // Lift the finger one frame after the press, where it went down.
        World::Current().InjectTouches({Touch{p_FingerId, TouchPhase::Ended, m_FingerAt}});
        m_FingerDown = false;
        return;
    }
    if (!m_GridManager || m_GridManager->isErrorOn) {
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

void Autoplayer::Press(BubbleController* bubble) {
    Camera* camera = Camera::main();
    if (!camera) return;
    Vector3 screen = camera->WorldToScreenPoint(bubble->transform().position());
    m_FingerAt = Vector2(screen.x, screen.y);
    World::Current().InjectTouches({Touch{p_FingerId, TouchPhase::Began, m_FingerAt}});
    m_FingerDown = true;
    ++touchesMade;
}
