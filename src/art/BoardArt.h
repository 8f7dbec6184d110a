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
// Reads the file and checks it against schemas/board.schema.json (in its folder or the one above);
// logs each problem and gives nullopt on failure.
std::optional<BoardModelData> Load(const std::string& filePath);
// As Load, for the running game: a model file that turned bad gives the last good one of this run.
std::optional<BoardModelData> LoadKeepingLastGood(const std::string& filePath);

// The outline of a shape in model units (ellipses and round rects become polygons).
std::vector<Vector2> Outline(const BoardShape& shape, int segments = 40);

}  // namespace BoardArt

// The toy body: each shape gets a soft shadow and a darker rim under it, then every cup is
// pressed into it as a darker ring, so the bubbles sit in the silicone. The toy never changes
// while it is shown, so it is painted once into a picture at the screen's resolution and that
// picture is drawn each frame.
class BoardSilhouette : public Graphic {
public:
    std::shared_ptr<const BoardModelData> model;
    void Draw(Painter& painter, const DrawContext& context) override;
    // A toy off the board lets its picture go (about a megabyte); it is painted again when shown.
    void OnDisable() override;
    bool HasPicture() const { return m_Picture != nullptr; }

    // The toy painted at `pixelsPerUnit`; `origin` receives the model point of its top-left
    // corner and `size` its extent in model units.
    static SpritePtr Paint(const BoardModelData& model, float pixelsPerUnit, Vector2& origin, Vector2& size);
    // The same picture, kept between runs (engine/PictureStore) for this model, as its file reads
    // now, at this resolution.
    static SpritePtr Kept(const BoardModelData& model, float pixelsPerUnit, Vector2& origin, Vector2& size);

private:
    SpritePtr m_Picture;
    const BoardModelData* m_PictureModel = nullptr;
    float m_PicturePixelsPerUnit = 0;
    Vector2 m_Origin, m_Size;
};
