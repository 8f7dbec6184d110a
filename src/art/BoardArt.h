#pragma once
// Board models as designer data (assets/boards/<Name>.json): a silicone-toy silhouette made of
// soft shapes, the bubble cups in world units, and the colours and effect sizes of the model's
// bubbles. BoardSilhouette draws the toy under its bubbles.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/Graphic.h"
#include "engine/Math.h"

struct BoardShape {
    enum class Kind { Circle, Ellipse, Polygon, RoundRect };
    Kind kind = Kind::Circle;
    Vector2 center;
    Vector2 radius;           // circle and ellipse
    float rotation = 0;       // degrees, ellipse
    Vector2 size;             // round rect
    float corner = 0;         // round rect
    std::vector<Vector2> points;  // polygon
    Color color;
};

struct BoardModelData {
    std::string name;
    float popPositionZ = 0;
    float bubbleRadius = 0.46f;
    Color popNormalColor, popActiveColor, effectColor, bodyColor;
    float ringSize = 1, effectSize = 1;
    std::vector<BoardShape> shapes;   // back to front
    std::vector<Vector2> bubbles;     // cup centres, local to the model
};

namespace BoardArt {

// The six models in skin order.
const std::vector<SkinName>& ModelOrder();

std::optional<BoardModelData> Parse(const std::string& jsonText);
std::optional<BoardModelData> Load(const std::string& filePath);  // logs one error line on failure

// The outline of a shape in model units (ellipses and round rects become polygons).
std::vector<Vector2> Outline(const BoardShape& shape, int segments = 40);

}  // namespace BoardArt

// The toy body: each shape gets a soft shadow, its body and a glossy highlight, then every cup
// is pressed into it as a darker rim, so the bubbles sit in the silicone.
class BoardSilhouette : public Graphic {
public:
    std::shared_ptr<const BoardModelData> model;
    void Draw(Painter& painter, const DrawContext& context) override;
};
