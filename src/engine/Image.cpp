#include "engine/Image.h"

#include <algorithm>
#include <cmath>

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
        DrawShadow(painter, dest, radius, shadowOffset * unit, s);
    }
    if (sprite) {
        painter.DrawSprite(*sprite, dest, tint, -RectLayout::ComputeRotation(transform()));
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
