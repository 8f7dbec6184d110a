#include "services/SceneTransititonManager.h"

#include <exception>

#include "core/GlobalVariable.h"
#include "engine/AppPaths.h"
#include "engine/FeedbackPlayer.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "persistence/SaveData.h"

SceneTransititonManager::BackgroundImage::BackgroundImage(Image* img) : image(img) {
    if (img && img->gameObject()) life = img->gameObject()->LifeToken();
}

Image* SceneTransititonManager::BackgroundImage::Get() const {
    if (!image || life.expired()) return nullptr;
    GameObject* owner = image->gameObject();
    return owner && !owner->IsDestroyed() ? image : nullptr;
}

void SceneTransititonManager::Start() { ApplyBackground(); }

void SceneTransititonManager::FadeInSceneTransitionPanel(std::function<void()> OnFadeInDone) {
    // One shot: if the fade-in is played again for some other reason, this scene change must not
    // run a second time.
    auto pending = std::make_shared<std::function<void()>>(std::move(OnFadeInDone));
    auto runOnce = [pending] {
        auto callback = std::move(*pending);
        *pending = nullptr;
        if (callback) callback();
    };
    if (!m_FadeInEffect) {
        // No fade to wait for: go on at once instead of leaving the player stuck on this scene.
        runOnce();
        return;
    }
    // The listener goes on before Play, so a fade that ends at once still calls it.
    m_FadeInEffect->onComplete.RemoveAll();
    m_FadeInEffect->onComplete.Add(runOnce);
    m_FadeInEffect->Play();
}

void SceneTransititonManager::FadeOutSceneTransitionPanel() {
    if (m_FadeOutEffect) m_FadeOutEffect->Play();
}

int SceneTransititonManager::GetCurrentBackground() {
    std::vector<Skin> rows;
    // Before the user database exists (the very first boot) nothing is equipped yet.
    const bool saved = Files::Exists(AppPaths::Combine(AppPaths::PersistentDataPath(), GlobalVariable::g_DB_User));
    if (!m_SkinSource && !saved) return BACKGROUND_POS;
    try {
        rows = m_SkinSource ? m_SkinSource() : SaveData::Instance()->GetSkin();
    } catch (const std::exception& e) {
        Log::Error(std::string("Background theme could not be read: ") + e.what());
        return BACKGROUND_POS;
    }
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].SkinType == SkinType::Background && rows[i].IsEquipped) return static_cast<int>(i);
    return BACKGROUND_POS;
}

SpritePtr SceneTransititonManager::ThemeSprite(int index) {
    if (index < 0 || index >= static_cast<int>(m_ListBackgroundSprites.size())) return nullptr;
    SpritePtr& theme = m_ListBackgroundSprites[static_cast<size_t>(index)];
    if (!theme && m_PaintTheme) {
        // Only the theme on show is kept painted (a whole screen of pixels each): the one painted
        // before lives on only in the images still showing it, until they are dressed anew.
        if (m_PaintedTheme >= 0 && m_PaintedTheme != index &&
            m_PaintedTheme < static_cast<int>(m_ListBackgroundSprites.size()))
            m_ListBackgroundSprites[static_cast<size_t>(m_PaintedTheme)].reset();
        theme = m_PaintTheme(index);
        m_PaintedTheme = index;
    }
    return theme;
}

void SceneTransititonManager::ApplyBackground() {
    const int index = GetCurrentBackground() - BACKGROUND_POS;
    const bool inRange = index >= 0 && index < static_cast<int>(m_ListBackgroundSprites.size());
    // A theme still to be painted is made after the images let go of the one they show (nothing is
    // drawn in between), so two whole screens of pixels are never held at once.
    if (inRange && !m_ListBackgroundSprites[static_cast<size_t>(index)] && m_PaintTheme) {
        for (const BackgroundImage& shown : m_BackgroundsInScene)
            if (Image* image = shown.Get()) image->SetSprite(nullptr);
        curSpriteBG.reset();
    }
    for (size_t i = 0; i < m_BackgroundsInScene.size();) {
        Image* image = m_BackgroundsInScene[i].Get();
        if (!image) {
            m_BackgroundsInScene.erase(m_BackgroundsInScene.begin() + static_cast<long>(i));
            continue;
        }
        if (inRange) {
            image->SetSprite(ThemeSprite(index));
            curSpriteBG = image->sprite;
        }
        ++i;
    }
}
