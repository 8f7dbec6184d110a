// The back key (Esc) on the home screen closes the popup on top the way its own close control
// does, and leaves the shop as its back button does: the settings and the shop fade out before
// home shows, the other popups close at once.
#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>

#include "HomeEconomyFixture.h"
#include "engine/CanvasGroup.h"

namespace {

class HomePopupBackKey : public HomeEconomy {};

TEST_F(HomePopupBackKey, EscClosesEachHomePopupAsItsCloseControlDoes) {
    ASSERT_TRUE(BootHome());
    const struct {
        UIID id;
        bool fadesFirst;  // still shown, fading, a few frames after the key
    } cases[] = {{UIID::Daily, false}, {UIID::Gacha, false}, {UIID::Setting, true}, {UIID::Level, false},
                 {UIID::Shop, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.id));
        Open(c.id);
        Run(0.6f);
        ASSERT_TRUE(Shown(c.id));
        world->FeedKey(SDLK_ESCAPE);
        Run(3 * FRAME);
        EXPECT_EQ(Shown(c.id), c.fadesFirst);
        Run(1.0f);
        EXPECT_FALSE(Shown(c.id));
        EXPECT_TRUE(Shown(UIID::Home));
        EXPECT_EQ(DialogText(), "<no dialog>") << "no question whether to quit";
        EXPECT_FALSE(world->quitRequested);
    }
}

}  // namespace
