// The game scene's dressing: board models and the in-game display.
#include <gtest/gtest.h>

#include <cmath>

#include "art/BoardArt.h"
#include "engine/Log.h"

namespace {

bool InsidePolygon(Vector2 p, const std::vector<Vector2>& poly) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            in = !in;
    return in;
}

std::string BoardPath(SkinName name) { return std::string(QUILLO_SOURCE_ASSETS) + "/boards/" + std::string(ToString(name)) + ".json"; }

}  // namespace

TEST(BoardModels, SixToysWhoseCupsSitOnTheBodyWithoutOverlapping) {
    bool someModelHasFewerThanTheBoard = false;
    for (SkinName skin : BoardArt::ModelOrder()) {
        SCOPED_TRACE(std::string(ToString(skin)));
        auto model = BoardArt::Load(BoardPath(skin));
        ASSERT_TRUE(model);
        EXPECT_EQ(model->name, ToString(skin));
        EXPECT_LE(model->bubbles.size(), 30u);
        EXPECT_GE(model->bubbles.size(), 20u);
        if (model->bubbles.size() < 30) someModelHasFewerThanTheBoard = true;
        std::vector<std::vector<Vector2>> outlines;
        for (const auto& s : model->shapes) outlines.push_back(BoardArt::Outline(s));
        for (size_t i = 0; i < model->bubbles.size(); ++i) {
            Vector2 b = model->bubbles[i];
            // The whole cup stays in the portrait view (9.5 units either side of the centre, 16:9).
            EXPECT_LE(std::fabs(b.x) + model->bubbleRadius, 5.3f) << "bubble " << i;
            // A cup floating off the toy would look broken: its centre and four rim points lie on some shape.
            for (Vector2 d : {Vector2{0, 0}, Vector2{1, 0}, Vector2{-1, 0}, Vector2{0, 1}, Vector2{0, -1}}) {
                Vector2 p = b + d * (model->bubbleRadius * 0.9f);
                bool covered = false;
                for (const auto& o : outlines) covered = covered || InsidePolygon(p, o);
                EXPECT_TRUE(covered) << "bubble " << i << " rim " << d.x << "," << d.y;
            }
            for (size_t j = i + 1; j < model->bubbles.size(); ++j)
                EXPECT_GE((b - model->bubbles[j]).Length(), 2 * model->bubbleRadius) << i << " and " << j;
        }
    }
    EXPECT_TRUE(someModelHasFewerThanTheBoard);
}

TEST(BoardModels, MalformedModelIsRefusedWithAnError) {
    const char* bad[] = {
        R"({"name": "X", "popNormalColor": "#FFF", "popActiveColor": "#FFFFFF", "effectColor": "#FFFFFF", "shapes": [], "bubbles": [[0,0]]})",
        R"({"name": "X", "popNormalColor": "#FFFFFF", "popActiveColor": "#FFFFFF", "effectColor": "#FFFFFF", "shapes": [{"kind": "star", "color": "#FFFFFF"}], "bubbles": [[0,0]]})",
        R"({"name": "X", "popNormalColor": "#FFFFFF", "popActiveColor": "#FFFFFF", "effectColor": "#FFFFFF", "shapes": [], "bubbles": []})",
    };
    for (const char* text : bad) {
        Log::StartCapture();
        EXPECT_FALSE(BoardArt::Parse(text)) << text;
        EXPECT_TRUE(Log::HasError());
        Log::StopCapture();
    }
}
