#include "engine/WorldRenderer.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Painter.h"
#include "engine/ScrollView.h"
#include "engine/World.h"

#if __has_include("engine/CanvasGroup.h")
#include "engine/CanvasGroup.h"
#define QUILLO_HAS_CANVAS_GROUP 1
#endif

namespace {
constexpr float CANVAS_WIDTH = 1080;
constexpr float CANVAS_HEIGHT = 1920;

float UiAlpha(const GameObject* object) {
#ifdef QUILLO_HAS_CANVAS_GROUP
    return CanvasGroup::GroupAlpha(object);
#else
    (void)object;
    return 1;
#endif
}
}  // namespace

WorldRenderer::WorldRenderer(World& world) : m_World(world) {}

void WorldRenderer::Attach(Painter* painter) {
    m_Painter = painter;
    m_Invalid = true;
    if (m_Hooked) return;
    m_Hooked = true;
    m_World.AddPhaseHook(FramePhase::Draw, [this](float) { RenderIfChanged(); });
}

bool WorldRenderer::RenderIfChanged() {
    m_DrewLastFrame = false;
    if (!m_Painter) return false;
    m_Next.Begin(*m_Painter);
    Draw(m_Next);
    if (!m_Invalid && m_Next.SameAs(m_Drawn)) return false;
    m_Next.MeasureTexts();
    // On a painter that holds its picture only where the frame changed is drawn again, unless
    // that is most of it anyway.
    const Vector2 out = m_Painter->OutputSize();
    ChangedArea changed(static_cast<int>(out.x), static_cast<int>(out.y));
    if (!m_Invalid && m_Painter->HoldsItsPicture() && m_Next.ChangedFrom(m_Drawn, changed) &&
        changed.Pixels() * 4 < changed.OutputPixels() * 3)
        m_Next.ReplayWithin(*m_Painter, changed);
    else
        m_Next.Replay(*m_Painter);
    std::swap(m_Drawn, m_Next);
    m_Invalid = false;
    m_DrewLastFrame = true;
    return true;
}

DrawContext WorldRenderer::MakeContext(Vector2 out) {
    DrawContext ctx;
    ctx.canvasScale = std::min(out.x / CANVAS_WIDTH, out.y / CANVAS_HEIGHT);
    ctx.canvasOffset = {(out.x - CANVAS_WIDTH * ctx.canvasScale) / 2, (out.y - CANVAS_HEIGHT * ctx.canvasScale) / 2};
    if (Camera* camera = Camera::main()) {
        ctx.pixelsPerUnit = out.y / (2 * (camera->orthographicSize > 0 ? camera->orthographicSize : 1));
        ctx.worldToScreen = [camera, out](Vector3 p) { return camera->WorldToViewPoint(p, out).xy(); };
    }
    return ctx;
}

std::vector<Graphic*> WorldRenderer::DrawOrder(World& world) {
    std::vector<Graphic*> worldGraphics, uiGraphics;
    for (Graphic* g : world.FindAll<Graphic>(false)) {
        if (!g->isActiveAndEnabled()) continue;
        (g->gameObject()->transform.isRect ? uiGraphics : worldGraphics).push_back(g);
    }
    std::stable_sort(worldGraphics.begin(), worldGraphics.end(),
                     [](const Graphic* a, const Graphic* b) { return a->sortingOrder < b->sortingOrder; });
    worldGraphics.insert(worldGraphics.end(), uiGraphics.begin(), uiGraphics.end());
    return worldGraphics;
}

size_t WorldRenderer::FirstSeen(const std::vector<Graphic*>& order, const DrawContext& base, Vector2 out) {
    // The last UI graphic that hides the whole output: a full screen laid over the game.
    for (size_t i = order.size(); i-- > 0;) {
        Graphic* g = order[i];
        if (!g->gameObject()->transform.isRect || InsideClip(g->gameObject())) continue;
        DrawContext ctx = base;
        ctx.alpha = UiAlpha(g->gameObject());
        if (g->CoversOutput(ctx, out)) return i;
    }
    return 0;  // (a cover that is the very first graphic is drawn over a cleared output all the same)
}

bool WorldRenderer::InsideClip(const GameObject* object) {
    // Inside a scroll view its clip may cut the graphic short, and the clip is started and
    // ended by graphics of their own that must not be left out.
    for (const GameObject* o = object; o; o = o->parent())
        if (o->GetComponent<ScrollView>()) return true;
    return false;
}

void WorldRenderer::Render(Painter& painter) {
    Draw(painter);
    if (&painter == m_Painter) m_Invalid = true;  // drawn outside the frame step: the record no longer matches
}

void WorldRenderer::Draw(Painter& painter) {
    World* previous = World::CurrentOrNull();
    m_World.MakeCurrent();
    Vector2 out = painter.OutputSize();
    Camera* camera = Camera::main();
    DrawContext base = MakeContext(out);
    std::vector<Graphic*> order = DrawOrder(m_World);
    const size_t first = FirstSeen(order, base, out);
    // A screen laid over everything paints every pixel itself.
    if (first == 0) painter.Clear(camera ? camera->backgroundColor : Color{0, 0, 0, 1});
    for (size_t i = first; i < order.size(); ++i) {
        Graphic* g = order[i];
        DrawContext ctx = base;
        if (g->gameObject()->transform.isRect) {
            ctx.alpha = UiAlpha(g->gameObject());
            if (ctx.alpha <= 0) continue;
        } else if (!ctx.worldToScreen) {
            continue;  // no camera: the world is not seen
        }
        g->Draw(painter, ctx);
    }
    if (previous) previous->MakeCurrent();
}
