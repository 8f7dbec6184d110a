#pragma once
// Draws its object's shape in the world with its material. The renderer reads the few properties
// the game sets:
//   "_Base_Color" colour  the body colour (the Graphic's color when the material has none)
//   "_Power"      float   0..1, the glow of a lit bubble
//   "_Popped"     float   0..1, the sunk-in look of a pressed bubble
//   "_Alpha"      float   0..1, multiplies the colour's alpha
// Sizes are world units, scaled by the object's world scale.
#include <memory>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Painter.h"

class Material;

enum class MeshShape { Dome, Circle, Polygon, Sprite };

class MeshRenderer : public Graphic {
public:
    std::shared_ptr<Material> material;
    MeshShape shape = MeshShape::Dome;
    float radius = 0.5f;                // Dome and Circle
    std::vector<Vector2> points;        // Polygon, in the object's local space
    SpritePtr sprite;                   // Sprite
    Vector2 spriteSize{1, 1};           // Sprite, world units

    // What the material asks for, with the renderer's own colour as the fallback body colour.
    Color BaseColor() const;
    float Power() const;
    float Popped() const;
    float Alpha() const;

    void Draw(Painter& painter, const DrawContext& context) override;
};
