#include "engine/Image.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectLayout.h"
#include "engine/UIEventSystem.h"
#include "engine/World.h"

void Image::SetNativeSize() {
    if (!sprite) return;
    transform().sizeDelta = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
}

void Image::OnEnable() {
    if (World* world = World::CurrentOrNull(); world && raycastTarget) UIEventSystem::Ensure(*world);
}

void Image::DrawShadow(Painter& painter, Rect r, float radius, float offset, Color color) {
    constexpr int kLayers = 4;
    for (int i = kLayers; i >= 1; --i) {
        float grow = offset * 0.35f * i;
        Rect s{r.x - grow * 0.5f, r.y + offset - grow * 0.25f, r.w + grow, r.h + grow * 0.75f};
        Color c = color;
        c.a = color.a / kLayers;
        painter.FillRoundedRect(s, radius + grow * 0.5f, c);
    }
}

void Image::DrawShadowRim(Painter& painter, Rect r, float radius, float offset, Color color) {
    // Inside the panel less its corner radius on every side the panel hides the shadow fully.
    Rect inner{r.x + radius, r.y + radius, r.w - 2 * radius, r.h - 2 * radius};
    if (inner.w <= 0 || inner.h <= 0) {
        DrawShadow(painter, r, radius, offset, color);
        return;
    }
    const float far = 1e5f;
    const Rect bands[] = {{-far, -far, 2 * far, inner.y + far},
                          {-far, inner.y + inner.h, 2 * far, far},
                          {-far, inner.y, inner.x + far, inner.h},
                          {inner.x + inner.w, inner.y, far, inner.h}};
    for (const Rect& band : bands) {
        painter.PushClip(band);
        DrawShadow(painter, r, radius, offset, color);
        painter.PopClip();
    }
}

namespace {
// A picture multiplied by an opaque tint, made once and kept for the last few pictures and tints
// asked for: a tinted copy is blended pixel by pixel on every draw, a plain one is copied. Screens
// that show one shaded backdrop over another share it. A copy whose picture is gone is let go,
// and the copies together stay within a byte budget (two backdrops' worth).
SpritePtr TintedCopy(const SpritePtr& source, Color tint) {
    struct Entry {
        std::weak_ptr<const Sprite> from;
        Color tint;
        SpritePtr copy;
    };
    constexpr size_t KEEP = 8;
    constexpr size_t KEEP_BYTES = 2 * 540 * 960 * sizeof(unsigned);
    static std::vector<Entry> s_Kept;
    std::erase_if(s_Kept, [](const Entry& e) { return e.from.expired(); });
    for (size_t i = 0; i < s_Kept.size(); ++i)
        if (s_Kept[i].tint == tint && s_Kept[i].from.lock() == source) {
            std::rotate(s_Kept.begin(), s_Kept.begin() + static_cast<long>(i), s_Kept.begin() + static_cast<long>(i) + 1);
            return s_Kept.front().copy;
        }
    auto copy = std::make_shared<Sprite>();
    copy->name = source->name + " shaded";
    copy->width = source->width;
    copy->height = source->height;
    copy->pixels.resize(source->pixels.size());
    auto scale = [](unsigned v, float f) { return static_cast<unsigned>(std::lround(static_cast<float>(v) * f)); };
    for (size_t i = 0; i < source->pixels.size(); ++i) {
        unsigned px = source->pixels[i];
        copy->pixels[i] = (scale(px >> 24, tint.r) << 24) | (scale((px >> 16) & 0xFFu, tint.g) << 16) |
                          (scale((px >> 8) & 0xFFu, tint.b) << 8) | (px & 0xFFu);
    }
    s_Kept.insert(s_Kept.begin(), Entry{source, tint, copy});
    size_t bytes = 0, kept = 0;
    while (kept < s_Kept.size() && kept < KEEP && (kept == 0 || bytes + s_Kept[kept].copy->pixels.size() * sizeof(unsigned) <= KEEP_BYTES))
        bytes += s_Kept[kept++].copy->pixels.size() * sizeof(unsigned);
    s_Kept.erase(s_Kept.begin() + static_cast<long>(kept), s_Kept.end());
    return copy;
}
}  // namespace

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
        if (shaded) {
            painter.DrawSprite(*TintedCopy(sprite, color), dest, Color(1, 1, 1, tint.a), -RectLayout::ComputeRotation(transform()));
        } else {
            painter.DrawSprite(*sprite, dest, tint, -RectLayout::ComputeRotation(transform()));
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
