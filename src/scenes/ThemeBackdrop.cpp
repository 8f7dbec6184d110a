#include "scenes/ThemeBackdrop.h"

#include <cmath>

#include "art/BackdropArt.h"
#include "scenes/SceneArt.h"
#include "services/SceneTransititonManager.h"

void ThemeBackdrop::Awake() {
    // Only a manager set up by the boot scene has the theme pictures; one made on demand (a test
    // world, a tool) would only try to read a save that may not be there.
    if (!followTheme || !SceneTransititonManager::Exists()) return;
    SceneTransititonManager* transitions = SceneTransititonManager::Instance();
    if (transitions->m_ListBackgroundSprites.empty()) return;
    transitions->m_BackgroundsInScene.push_back(this);
    transitions->ApplyBackground();
}

void ThemeBackdrop::Draw(Painter& painter, const DrawContext&) {
    Vector2 size = painter.OutputSize();
    if (!sprite) {
        Backdrop::DrawBands(painter, colors);
        return;
    }
    const int w = static_cast<int>(std::lround(size.x)), h = static_cast<int>(std::lround(size.y));
    if (sprite->width == w && sprite->height == h) {  // painted at the output's size: no copy to fit
        m_Fitted.reset();
        painter.DrawSprite(*sprite, {0, 0, static_cast<float>(w), static_cast<float>(h)}, color);
        return;
    }
    if (!m_Fitted || m_FittedFrom != sprite.get() || m_Fitted->width != w || m_Fitted->height != h) {
        m_Fitted = BackdropArt::Cover(*sprite, w, h);
        m_FittedFrom = sprite.get();
    }
    painter.DrawSprite(*m_Fitted, {0, 0, static_cast<float>(w), static_cast<float>(h)}, color);
}
