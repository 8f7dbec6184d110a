/*
 * Lights a default number of bubbles on a toy board once at start, then lets the board float up
 * and down.
 */
#include "gameplay/ToyBoard.h"

#include <cmath>

#include "core/GlobalVariable.h"
#include "engine/AmbientMotion.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "gameplay/GridManager.h"

void ToyBoard::Start() {
    m_BaseY = transform().localPosition.y;
    if (!m_GridManager) return;
    m_GridManager->total = GlobalVariable::g_DefaultTotal;
    m_GridManager->RandomBubble();
}

void ToyBoard::Update() {
    m_Time += Time::deltaTime();
    float sway = AmbientMotion::Of(World::Current()).Amount();
    // Measured from the stored base height, so the offsets never add up; a sway of 0 leaves the
    // board at rest.
    transform().localPosition.y = m_BaseY + sway * p_FloatHeight * std::sin(m_Time * p_FloatSpeed);
}
