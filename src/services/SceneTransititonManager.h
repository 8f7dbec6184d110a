#pragma once
// Owns the screen-covering fades of a scene change and keeps every registered background image
// dressed in the equipped theme. Lives for the whole run, with the fade players on its own object
// (or under it), so they survive the scene changes they cover.
#include <functional>
#include <memory>
#include <vector>

#include "core/Records.h"
#include "core/Singleton.h"
#include "engine/Image.h"

class FeedbackPlayer;

class SceneTransititonManager : public AppSingleton<SceneTransititonManager> {
public:
    // A background image held without owning it: its scene may unload it at any time, and the
    // next ApplyBackground drops it from the list.
    struct BackgroundImage {
        BackgroundImage(Image* image);  // implicit: scene code appends plain Image pointers
        Image* Get() const;             // nothing once the image is destroyed
        Image* image = nullptr;
        std::weak_ptr<const void> life;
    };

    FeedbackPlayer* m_FadeInEffect = nullptr;   // covers the screen
    FeedbackPlayer* m_FadeOutEffect = nullptr;  // uncovers the screen
    std::vector<BackgroundImage> m_BackgroundsInScene;
    // One per theme, in the order of the theme rows. An empty entry is painted by m_PaintTheme
    // when it is shown, so only the themes a player sees are ever painted, and painting one lets
    // the one painted before go.
    std::vector<SpritePtr> m_ListBackgroundSprites;
    std::function<SpritePtr(int)> m_PaintTheme;
    SpritePtr curSpriteBG;
    static constexpr int BACKGROUND_POS = 6;  // the six model rows come before the theme rows

    // Where the skin rows come from; empty means the save facade (tests put a list here).
    std::function<std::vector<Skin>()> m_SkinSource;

    // Plays the fade-in; the callback, now its only completion listener, runs once when it ends.
    void FadeInSceneTransitionPanel(std::function<void()> OnFadeInDone);
    void FadeOutSceneTransitionPanel();
    void ApplyBackground();
    // The picture of theme `index` (0-based), painted now if it has not been yet; null if none.
    SpritePtr ThemeSprite(int index);
    // Row position of the equipped theme among all skin rows, BACKGROUND_POS when none is equipped.
    int GetCurrentBackground();

    void Start() override;

private:
    int m_PaintedTheme = -1;  // the entry m_PaintTheme filled last
};
