// The quillo program of the browser build: the same game as the desktop's, in the page's canvas.
// The page (web/) mounts the browser's lasting storage at /saves before this runs, packs the game's
// data at /data, and sizes the canvas; the browser's animation frames drive the loop.
#include <emscripten.h>

#include <string>

#include "app/AppOptions.h"
#include "engine/AppPaths.h"
#include "engine/BrowserPage.h"
#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/Preferences.h"
#include "engine/RectLayout.h"
#include "engine/Text.h"
#include "engine/UIEventSystem.h"
#include "engine/World.h"
#include "gameplay/Autoplayer.h"
#include "scenes/GameScenes.h"

namespace {
World* g_World = nullptr;
std::string g_Answer;  // the text handed to the page by the last call below

bool IsWithin(const GameObject* object, const GameObject* ancestor) {
    for (; object; object = object->parent())
        if (object == ancestor) return true;
    return false;
}

// Tells the page the name of the scene on screen after each frame in which it changed; the page
// shows the game once the first frame is drawn and its test waits for the home screen this way.
bool TellSceneChanges(long) {
    static std::string shown;
    std::string now = g_World->activeSceneName();
    if (now != shown) {
        shown = now;
        EM_ASM({ if (Module.onQuilloScene) Module.onQuilloScene(UTF8ToString($0)); }, shown.c_str());
    }
    return true;
}
}  // namespace

// For the page's test: the lit bubbles a player could touch now, as "[[x,y],...]" in canvas pixels.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quillo_lit_bubbles() {
    g_Answer = "[";
    if (g_World)
        for (Vector2 p : Autoplayer::ReachableLitPoints(*g_World))
            g_Answer += (g_Answer.size() > 1 ? ",[" : "[") + std::to_string(p.x) + "," + std::to_string(p.y) + "]";
    g_Answer += "]";
    return g_Answer.c_str();
}

// For the page's test: the stored preference `key` as a whole number ("" when there is none).
extern "C" EMSCRIPTEN_KEEPALIVE const char* quillo_stored_int(const char* key) {
    g_Answer = Preferences::HasKey(key) ? std::to_string(Preferences::GetInt(key, 0)) : std::string();
    return g_Answer.c_str();
}

// For the page's test: the middle of the button that reads `label` and takes a touch there now,
// as "[x,y]" in canvas pixels; "[]" when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quillo_button(const char* label) {
    g_Answer = "[]";
    const auto* ui = g_World ? g_World->ServiceIfAny<UIEventSystem>() : nullptr;
    if (!ui) return g_Answer.c_str();
    for (Selectable* widget : g_World->FindAll<Selectable>(false)) {
        const Text* text = widget->gameObject()->GetComponentInChildren<Text>();
        if (!widget->IsInteractable() || !text || text->GetText() != label) continue;
        Rect r = RectLayout::ComputeRect(widget->transform());
        Vector2 middle{r.x + r.w / 2, r.y + r.h / 2};
        const Graphic* top = ui->RaycastTop(middle);
        if (!top || !IsWithin(top->gameObject(), widget->gameObject())) continue;
        Vector2 p = CanvasScaler::CanvasToScreen(middle, g_World->screenSize);
        g_Answer = "[" + std::to_string(p.x) + "," + std::to_string(p.y) + "]";
        break;
    }
    return g_Answer.c_str();
}

int main() {
    AppPaths::SetPersistentDataPath("/saves");
    AppOptions options;
    g_World = new World();  // lives as long as the page: the loop runs after main has returned
    RegisterGameScenes(*g_World);
    ApplyPlayOptions(*g_World, options);

    WindowOptions window;
    window.width = 390;  // the page's style sizes the canvas; this is only its first size
    window.height = 693;
    window.highDpi = true;
    auto* platform = new SdlPlatform(window);
    if (!platform->IsOpen()) return 1;
    g_World->screenSize = platform->WindowSize();
    g_World->LoadScene(FirstSceneName(options));
    BrowserPage::RunFrameLoop(*g_World, *platform, TellSceneChanges);
}
