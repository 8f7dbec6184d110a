#include "engine/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectLayout.h"
#include "engine/ShadeTable.h"
#include "engine/UIEventSystem.h"
#include "engine/World.h"

void Image::SetNativeSize() {
    if (!sprite) return;
    transform().sizeDelta = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
}

void Image::OnEnable() {
    if (World* world = World::CurrentOrNull(); world && raycastTarget) UIEventSystem::Ensure(*world);
}

void Image::DrawShadow(Painter& painter, Rect r, float radius, float offset, Color color, const Rect* covered) {
    constexpr int kLayers = 4;
    for (int i = kLayers; i >= 1; --i) {
        float grow = offset * 0.35f * i;
        Rect s{r.x - grow * 0.5f, r.y + offset - grow * 0.25f, r.w + grow, r.h + grow * 0.75f};
        Color c = color;
        c.a = color.a / kLayers;
        if (covered) painter.FillRoundedRectUnder(s, radius + grow * 0.5f, c, *covered);
        else painter.FillRoundedRect(s, radius + grow * 0.5f, c);
    }
}

void Image::DrawShadowRim(Painter& painter, Rect r, float radius, float offset, Color color) {
    // The panel covers every pixel of the band across it between its corners (or of the band
    // down it, whichever is larger) that lies a pixel in from its edges: the shadow under that
    // band never shows, so a painter may leave it out.
    const bool across = (r.w - 2) * (r.h - 2 * radius - 2) >= (r.w - 2 * radius - 2) * (r.h - 2);
    const float insetX = across ? 1 : radius + 1, insetY = across ? radius + 1 : 1;
    const Rect covered{r.x + insetX, r.y + insetY, r.w - 2 * insetX, r.h - 2 * insetY};
    DrawShadow(painter, r, radius, offset, color, &covered);
}

namespace {
// A picture multiplied by an opaque tint, for a painter that cannot shade it as it copies it (a
// painter writing its own pixels shades an opaque picture at its own size as it copies it, and no
// copy is made). The images showing it hold it, so it lives only while a shaded picture is on
// screen; screens that show one shaded backdrop over another share it.
struct ShadedEntry {
    std::weak_ptr<const Sprite> from;
    Color tint;
    std::weak_ptr<const Sprite> copy;
};

std::vector<ShadedEntry>& ShownCopies() {
    static std::vector<ShadedEntry> s_Shown;
    std::erase_if(s_Shown, [](const ShadedEntry& e) { return e.from.expired() || e.copy.expired(); });
    return s_Shown;
}

SpritePtr TintedCopy(const SpritePtr& source, Color tint) {
    std::vector<ShadedEntry>& shown = ShownCopies();
    for (const ShadedEntry& e : shown)
        if (e.tint == tint && e.from.lock() == source)
            if (SpritePtr copy = e.copy.lock()) return copy;
    auto copy = std::make_shared<Sprite>();
    copy->name = source->name + " shaded";
    copy->width = source->width;
    copy->height = source->height;
    copy->pixels.resize(source->pixels.size());
    const ShadeTable shade(tint);
    std::transform(source->pixels.begin(), source->pixels.end(), copy->pixels.begin(),
                   [&shade](unsigned px) { return shade.Rgba(px); });
    shown.push_back(ShadedEntry{source, tint, copy});
    return copy;
}
}  // namespace

size_t Image::ShadedCopiesHeld() { return ShownCopies().size(); }

void Image::OnDisable() { m_Shaded.reset(); }

bool Image::CoversOutput(const DrawContext& context, Vector2 out) const {
    if (fillAmount < 1 || color.a * context.alpha < 1 || outlineWidth > 0) return false;
    if (RectLayout::ComputeRotation(transform()) != 0) return false;
    Rect r = context.CanvasToScreen(RectLayout::ComputeRect(transform()));
    float grow = 0;  // a panel's rounded corners must lie outside the output
    if (sprite) {
        if (preserveAspect || !sprite->IsOpaque()) return false;
    } else {
        Vector2 scale = RectLayout::ComputeScale(transform());
        grow = cornerRadius * context.canvasScale * std::min(std::fabs(scale.x), std::fabs(scale.y));
    }
    return r.x <= -grow && r.y <= -grow && r.x + r.w >= out.x + grow && r.y + r.h >= out.y + grow;
}

void Image::Draw(Painter& painter, const DrawContext& context) {
    float fill = Clamp01(fillAmount);
    if (fill <= 0) return;
    Rect rect = context.CanvasToScreen(RectLayout::ComputeRect(transform()));
    if (rect.w <= 0 || rect.h <= 0) return;
    Vector2 scale = RectLayout::ComputeScale(transform());
    float unit = context.canvasScale * std::min(std::fabs(scale.x), std::fabs(scale.y));
    Color tint = color;
    tint.a *= context.alpha;
    if (tint.a <= 0) return;

    Rect dest = rect;
    if (sprite && preserveAspect && sprite->width > 0 && sprite->height > 0) {
        float aspect = static_cast<float>(sprite->width) / sprite->height;
        if (rect.w / rect.h > aspect) {
            dest.w = rect.h * aspect;
            dest.x = rect.x + (rect.w - dest.w) * 0.5f;
        } else {
            dest.h = rect.w / aspect;
            dest.y = rect.y + (rect.h - dest.h) * 0.5f;
        }
    }
    float radius = std::min(cornerRadius * unit, std::min(dest.w, dest.h) * 0.5f);

    bool clipped = fill < 1;
    if (clipped) painter.PushClip({dest.x, dest.y - dest.h, dest.w * fill, dest.h * 3});
    if (shadow) {
        Color s = shadowColor;
        s.a *= tint.a;
        // An opaque panel hides the middle of its own shadow (not while it fades with its group:
        // the shadow shows through it then).
        if (!sprite && tint.a >= 1)
            DrawShadowRim(painter, dest, radius, shadowOffset * unit, s);
        else
            DrawShadow(painter, dest, radius, shadowOffset * unit, s);
    }
    if (sprite) {
        const bool shaded = color.a >= 1 && (color.r < 1 || color.g < 1 || color.b < 1) && !sprite->pixels.empty();
        const float turn = -RectLayout::ComputeRotation(transform());
        if (shaded && painter.ShadesAsCopied(*sprite, dest, turn)) {
            m_Shaded.reset();
            painter.DrawShadedSprite(*sprite, dest, color, tint.a, turn);
        } else if (shaded) {
            m_Shaded = TintedCopy(sprite, color);
            painter.DrawSprite(*m_Shaded, dest, Color(1, 1, 1, tint.a), turn);
        } else {
            m_Shaded.reset();
            painter.DrawSprite(*sprite, dest, tint, turn);
        }
    } else {
        if (outlineWidth > 0) {
            float o = outlineWidth * unit;
            Color oc = outlineColor;
            oc.a *= context.alpha;
            painter.FillRoundedRect({dest.x - o, dest.y - o, dest.w + 2 * o, dest.h + 2 * o}, radius + o, oc);
        }
        painter.FillRoundedRect(dest, radius, tint);
    }
    if (clipped) painter.PopClip();
}
