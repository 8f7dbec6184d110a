#include "engine/AmbientMotion.h"

#include <algorithm>
#include <limits>

#include "engine/World.h"

AmbientMotion::AmbientMotion(World& world) : m_World(world) {
    world.AddPhaseHook(FramePhase::Input, [this](float) { Advance(m_World.unscaledDeltaTime); });
    // A motion in sway moves every frame, sub-pixel steps included: it needs the display's pace
    // until it rests. One nobody asked about this frame is not on screen.
    world.AddWakeCheck([this] {
        bool swaying = m_Level > 0 && m_AskedInFrame == m_World.frameCount;
        return swaying ? 0.0f : std::numeric_limits<float>::infinity();
    });
}

AmbientMotion& AmbientMotion::Of(World& world) { return world.Service<AmbientMotion>(); }

void AmbientMotion::Advance(float realDelta) {
    if (m_World.SecondsSinceInput() < REST_AFTER) m_Level = std::min(1.0f, m_Level + realDelta / WAKE);
    else m_Level = std::max(0.0f, m_Level - realDelta / SETTLE);
}

float AmbientMotion::Amount() {
    m_AskedInFrame = m_World.frameCount;
    return m_Level * m_Level * (3 - 2 * m_Level);
}
