/*
 * Turns a world object into painter calls. Draw takes the colour and effects from the material,
 * falling back to the renderer's own colour, then works out the screen centre and scale and picks
 * the painter call for the shape. Without a projection, or once fully transparent, it draws
 * nothing.
 */
#include "engine/MeshRenderer.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/PropertyId.h"

namespace {
int BaseColorId() {
    // Looked up once and kept, so drawing does not search for the name each frame.
    static const int id = PropertyId::Of("_Base_Color");
    return id;
}
int PowerId() {
    static const int id = PropertyId::Of("_Power");
    return id;
}
int PoppedId() {
    static const int id = PropertyId::Of("_Popped");
    return id;
}
int AlphaId() {
    static const int id = PropertyId::Of("_Alpha");
    return id;
}
Color Brighten(Color c, float amount) {
    // Moves each channel towards white and leaves alpha alone. At full power the amount is 0.35,
    // so a channel of 0.2 becomes 0.2 + 0.8 * 0.35 = 0.48.
    return {Lerp(c.r, 1, amount), Lerp(c.g, 1, amount), Lerp(c.b, 1, amount), c.a};
}
}  // namespace

Color MeshRenderer::BaseColor() const { return material ? material->GetColor(BaseColorId(), color) : color; }
float MeshRenderer::Power() const { return material ? Clamp01(material->GetFloat(PowerId(), 0)) : 0; }
float MeshRenderer::Popped() const { return material ? Clamp01(material->GetFloat(PoppedId(), 0)) : 0; }
// Falls back to 1, not 0 as the others do, so a material without the property stays visible.
float MeshRenderer::Alpha() const { return material ? Clamp01(material->GetFloat(AlphaId(), 1)) : 1; }

void MeshRenderer::Draw(Painter& painter, const DrawContext& context) {
    if (!context.worldToScreen) return;
    const Transform& t = transform();
    Color body = BaseColor();
    body.a *= Alpha() * context.alpha;
    if (body.a <= 0) return;
    Vector3 scale = t.lossyScale();
    // A round shape has one radius, so the larger axis decides: a scale of (-2, 1) at 50 pixels
    // per unit gives 100. The absolute values keep a mirrored object's size positive.
    float unit = context.pixelsPerUnit * std::max(std::fabs(scale.x), std::fabs(scale.y));
    Vector2 center = context.worldToScreen(t.position());

    switch (shape) {
    case MeshShape::Dome: {
        float popped = Popped();
        if (popped > 0)
            painter.DrawPressedDome(center, radius * unit, body, Power(), popped);
        else
            painter.DrawDome(center, radius * unit, body, Power());
        break;
    }
    case MeshShape::Circle:
        painter.FillCircle(center, radius * unit, Brighten(body, 0.35f * Power()));
        break;
    case MeshShape::Polygon: {
        if (points.size() < 3) return;
        std::vector<Vector2> screen;
        screen.reserve(points.size());
        // Each point goes through the full object transform, so rotation and uneven scale reach
        // the outline.
        for (Vector2 p : points) screen.push_back(context.worldToScreen(t.TransformPoint({p.x, p.y, 0})));
        painter.FillPolygon(screen, Brighten(body, 0.35f * Power()));
        break;
    }
    case MeshShape::Sprite: {
        if (!sprite) return;
        // Unlike the round shapes, a sprite scales each axis separately and can be stretched.
        float w = spriteSize.x * context.pixelsPerUnit * std::fabs(scale.x);
        float h = spriteSize.y * context.pixelsPerUnit * std::fabs(scale.y);
        painter.DrawSprite(*sprite, {center.x - w / 2, center.y - h / 2, w, h}, body, -t.worldRotationZ());
        break;
    }
    }
}
