// A changed frame is drawn again only inside the boxes of the calls that differ from the last
// one. That is right only if every call writes inside its box, and if the boxes gathered hold
// every call that differs.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ChangedArea.h"
#include "engine/FrameRecord.h"
#include "engine/Platform.h"
#include "engine/SdlPainter.h"

namespace {

// Side of the square output in pixels. Some shapes below are placed to cross its edges: the
// see-through rect starts at x -10 and ends at y 150 + 70 = 220.
constexpr int SIZE = 200;

// Copies the surface into one tight array, so pixel (x, y) sits at y * width + x whatever padding
// the surface keeps between rows. Being a copy, it still holds the old picture after the next
// draw.
std::vector<uint32_t> Pixels(HeadlessPlatform& platform) {
    SDL_Surface* s = platform.surface();
    std::vector<uint32_t> out;
    for (int y = 0; y < s->h; ++y) {
        // The pitch counts bytes, so the step to row y is made on a byte pointer before the row is
        // read as 32-bit pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        out.insert(out.end(), row, row + s->w);
    }
    return out;
}

// Builds a sprite of one colour except for its first row. Without that row a picture flipped top
// to bottom would look the same as one that is not. The height must be at least 1, since row 0 is
// written in any case.
Sprite Picture(int w, int h, unsigned rgba) {
    Sprite s;
    s.name = "picture";
    s.width = w;
    s.height = h;
    s.pixels.assign(static_cast<size_t>(w) * h, rgba);
    for (int x = 0; x < w; ++x) s.pixels[static_cast<size_t>(x)] = 0x20E040FFu;  // a top row of its own
    return s;
}

// The far edges are left out: a box {0, 95, 10, 100} holds y 99 but not y 100, so two boxes that
// share an edge share no pixel.
bool Inside(const PixelBox& box, int x, int y) { return x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1; }

}  // namespace

// Draws each call alone through a record and compares the pixels before and after. The check runs
// one way: a box larger than the drawing passes, a box that misses one changed pixel fails.
TEST(CallBoxes, HoldEveryPixelTheCallWrites) {
    HeadlessPlatform platform(SIZE, SIZE);
    // The cast is unchecked, so it relies on HeadlessPlatform handing out an SdlPainter.
    auto& painter = static_cast<SdlPainter&>(platform.painter());
    const Sprite opaque = Picture(30, 20, 0x3050D0FFu), clear = Picture(24, 16, 0xD0503080u),
                 large = Picture(160, 150, 0x804020FFu);
    const Color ink(1, 0.9f, 0.2f, 1);
    // Two triangles, three vertices each, that share the diagonal from (10.3, 20) to (150.6,
    // 90.5). The fractional edges matter: a box rounded inwards would lose the pixels the shape
    // only partly covers.
    const std::vector<Vertex> gradient = {{{10.3f, 20}, ink, {}},          {{150.6f, 20}, ink, {}},
                                          {{150.6f, 90.5f}, {0, 0, 1, 1}, {}}, {{10.3f, 20}, ink, {}},
                                          {{150.6f, 90.5f}, {0, 0, 1, 1}, {}}, {{10.3f, 90.5f}, {0, 0, 1, 1}, {}}};
    const std::vector<Vertex> slanted = {{{40, 30}, ink, {}}, {{170.5f, 60}, {1, 0, 0, 0.5f}, {}}, {{60, 150.2f}, ink, {}}};
    // Each draw takes a plain Painter, so the call can be handed to a FrameRecord. The lambdas
    // hold the sprites, vertices and colour by reference, so those must outlive the table.
    const struct {
        const char* what;
        std::function<void(Painter&)> draw;
    } calls[] = {
        {"a rect off whole pixels", [&](Painter& p) { p.FillRect({20.7f, 30.2f, 50.5f, 0.4f}, ink); }},
        {"a see-through rect", [&](Painter& p) { p.FillRect({-10, 150, 80, 70}, {0, 1, 0, 0.3f}); }},
        {"a rounded rect", [&](Painter& p) { p.FillRoundedRect({30.5f, 40.25f, 90, 50}, 18, ink); }},
        {"a rounded rect under a cover", [&](Painter& p) { p.FillRoundedRectUnder({30, 40, 90, 50}, 10, ink, {50, 50, 20, 20}); }},
        {"a thick outline", [&](Painter& p) { p.StrokeRoundedRect({40.5f, 60, 100, 80}, 12, 9, ink); }},
        {"a circle", [&](Painter& p) { p.FillCircle({100.4f, 90.6f}, 33.3f, ink); }},
        {"a ring", [&](Painter& p) { p.StrokeCircle({60, 140}, 40, 11, ink); }},
        {"a polygon", [&](Painter& p) { p.FillPolygon({{10.5f, 10}, {120, 25.5f}, {90, 110}, {30, 80}}, ink); }},
        {"a gradient", [&](Painter& p) { p.FillTriangles(gradient); }},
        {"a slanted triangle", [&](Painter& p) { p.FillTriangles(slanted); }},
        {"a dome", [&](Painter& p) { p.DrawDome({100.3f, 100.7f}, 40, {0.2f, 0.6f, 1, 1}, 0.3f); }},
        {"a large dome", [&](Painter& p) { p.DrawDome({100, 100}, 250, {0.2f, 0.6f, 1, 1}, 0.3f); }},
        {"a pressed dome", [&](Painter& p) { p.DrawPressedDome({60, 60}, 25.5f, {1, 0.3f, 0.3f, 0.8f}, 0.1f, 0.7f); }},
        {"text", [&](Painter& p) { p.DrawText("Score 1234", {20.4f, 30.6f}, 28, ink); }},
        {"centred lines", [&](Painter& p) { p.DrawText("Two\nlines long", {100, 20}, 30, ink, TextAlign::Center); }},
        {"text to the right", [&](Painter& p) { p.DrawText("Wg", {190, 120}, 40, ink, TextAlign::Right, false); }},
        {"scaled text", [&](Painter& p) { p.DrawScaledText("+25", {100, 60}, 30, 1.7f, ink, TextAlign::Center); }},
        {"an opaque picture", [&](Painter& p) { p.DrawSprite(opaque, {15.7f, 25.2f, 30, 20}); }},
        {"a picture stretched", [&](Painter& p) { p.DrawSprite(clear, {40.5f, 50.5f, 70.2f, 33.3f}); }},
        {"a picture shrunk", [&](Painter& p) { p.DrawSprite(opaque, {40, 50, 11.5f, 7.7f}, {1, 1, 1, 0.5f}); }},
        {"a picture flipped", [&](Painter& p) { p.DrawSprite(clear, {150, 160, -60, -40}); }},
        {"a picture turned", [&](Painter& p) { p.DrawSprite(opaque, {80.5f, 80.5f, 30, 20}, {}, 37); }},
        {"a large picture off its size", [&](Painter& p) { p.DrawSprite(large, {10.5f, 20.5f, 150.5f, 140.2f}); }},
        {"a large picture turned", [&](Painter& p) { p.DrawSprite(clear, {20, 30, 120, 80}, {}, 200); }},
        {"a clip", [&](Painter& p) {
             // The circle alone would reach from -10 to 130 both ways; the clip leaves 30.5 to
             // 90.5 across and 40.5 to 90.5 down.
             p.PushClip({30.5f, 40.5f, 60, 50});
             p.FillCircle({60, 60}, 70, ink);
             p.PopClip();
         }},
    };
    ASSERT_TRUE(painter.HasFont()) << "no font to set text with";
    for (const auto& call : calls) {
        // The clear goes straight to the painter and comes before the first copy, so it is neither
        // a call in the record nor a difference between the two copies.
        painter.Clear({0.1f, 0.1f, 0.1f, 1});
        const std::vector<uint32_t> before = Pixels(platform);
        FrameRecord record;
        record.Begin(painter);
        call.draw(record);
        // Texts are measured once the calls are in and before a box is asked for.
        record.MeasureTexts();
        record.Replay(painter);
        const std::vector<uint32_t> after = Pixels(platform);
        ASSERT_GT(record.Calls(), 0u) << call.what;
        // A clip's call is the one inside it.
        const PixelBox box = record.CallBox(record.Calls() > 1 ? 1 : 0);
        int written = 0, outside = 0;
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x) {
                if (before[static_cast<size_t>(y) * SIZE + x] == after[static_cast<size_t>(y) * SIZE + x]) continue;
                ++written;
                if (!Inside(box, x, y)) ++outside;
            }
        // A call that drew nothing would pass the next check with any box at all.
        EXPECT_GT(written, 0) << call.what << " drew nothing";
        EXPECT_EQ(outside, 0) << call.what << " wrote outside its box [" << box.x0 << ", " << box.x1 << ") x ["
                              << box.y0 << ", " << box.y1 << ")";
    }
}

TEST(ChangedArea, KeepsAFewBoxesThatNeverOverlapAndHoldEverythingAdded) {
    ChangedArea area(100, 100);
    std::vector<PixelBox> added;
    // Scatters small boxes that all lie within the output: the largest corner is 89 + 9 = 98
    // across and 89 + 6 = 95 down. For i = 3 the box is {21, 69, 27, 74}.
    for (int i = 0; i < 30; ++i) {
        const int x = (i * 37) % 90, y = (i * 53) % 90;
        added.push_back({x, y, x + 3 + i % 7, y + 2 + i % 5});
        area.Add(added.back());
    }
    area.Add({-20, 95, 10, 130});  // reaches past the output: cut to it
    // Only the part on the output has to be held: -20 is raised to 0 and 130 lowered to 100, which
    // leaves 50 pixels.
    added.push_back({0, 95, 10, 100});
    const auto& boxes = area.Boxes();
    EXPECT_LE(boxes.size(), ChangedArea::MOST);
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Cutting a box to the output must take nothing off it, so the pixel count stays the same.
        EXPECT_TRUE(boxes[i].Within({0, 0, 100, 100}).Pixels() == boxes[i].Pixels()) << "box " << i << " leaves the output";
        for (size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(boxes[i].Meets(boxes[j])) << i << " and " << j;
    }
    // Checked pixel by pixel, because one added box may end up spread over several kept ones. Kept
    // boxes may also cover pixels nobody added.
    for (const PixelBox& b : added)
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x) {
                bool held = false;
                for (const PixelBox& kept : boxes) held = held || Inside(kept, x, y);
                ASSERT_TRUE(held) << "pixel " << x << ", " << y << " was added and lost";
            }
    EXPECT_TRUE(ChangedArea(100, 100).Empty());
}

TEST(ChangedArea, HoldsTheCallsThatDifferAndNoneOfTheRest) {
    HeadlessPlatform platform(SIZE, SIZE);
    Painter& painter = platform.painter();
    const Color ink(1, 1, 1, 1);
    // A backdrop, three bubbles and a label; then variations on it.
    auto record = [&](FrameRecord& r, const std::function<void(Painter&)>& middle, float clipWidth = 150) {
        r.Begin(painter);
        r.Clear({0, 0, 0, 1});
        r.FillRect({0, 0, SIZE, 40}, {0.2f, 0.2f, 0.2f, 1});
        r.FillCircle({30, 100}, 10, ink);
        // The part that varies sits between calls that stay alike, so both the front and the back
        // of the list have something to leave out.
        middle(r);
        r.FillCircle({170, 100}, 10, ink);
        // The bar inside is as wide as the output, so the clip alone decides where it ends: x 160
        // by default, x 130 with a width of 120.
        r.PushClip({10, 150, clipWidth, 40});
        r.FillRect({0, 160, SIZE, 10}, ink);
        r.PopClip();
        r.MeasureTexts();
    };
    // Sets told to whether the difference could be worked out. Where it is false, the tests do not
    // look at the area.
    auto areaOf = [&](const FrameRecord& now, const FrameRecord& last, bool& told) {
        ChangedArea area(SIZE, SIZE);
        told = now.ChangedFrom(last, area);
        return area;
    };
    auto holds = [](const ChangedArea& area, int x, int y) {
        for (const PixelBox& b : area.Boxes())
            if (Inside(b, x, y)) return true;
        return false;
    };
    FrameRecord last, moved, added, clipped;
    record(last, [&](Painter& p) { p.FillCircle({100, 100}, 10, ink); });
    bool told = false;

    // The bubble goes from y 90-110 to y 120-140. Both places must be drawn again, the old one to
    // remove it and the new one to show it.
    record(moved, [&](Painter& p) { p.FillCircle({100, 130}, 10, ink); });
    ChangedArea area = areaOf(moved, last, told);
    ASSERT_TRUE(told);
    EXPECT_TRUE(holds(area, 100, 100)) << "where the bubble was";
    EXPECT_TRUE(holds(area, 100, 138)) << "where it went";
    EXPECT_FALSE(holds(area, 30, 100) || holds(area, 170, 100) || holds(area, 100, 20) || holds(area, 100, 165))
        << "the calls alike in both";

    // One call more in the middle: the calls alike before and after it are still left out.
    record(added, [&](Painter& p) {
        p.FillCircle({100, 100}, 10, ink);
        p.DrawText("new", {90, 60}, 20, ink);
    });
    area = areaOf(added, last, told);
    ASSERT_TRUE(told);
    EXPECT_TRUE(holds(area, 95, 65));
    // The extra text moves the right bubble and the bar one place on in the list. Comparing calls
    // by place alone would report them as changed.
    EXPECT_FALSE(holds(area, 30, 100) || holds(area, 170, 100) || holds(area, 100, 165));

    // A clip of another size changes what the same calls inside it write: that cannot be told.
    record(clipped, [&](Painter& p) { p.FillCircle({100, 100}, 10, ink); }, 120);
    areaOf(clipped, last, told);
    EXPECT_FALSE(told);
    // Nor on another output size.
    HeadlessPlatform other(SIZE, SIZE + 1);
    // One more row of output is enough for the comparison to be refused, though the bubble itself
    // is the same.
    FrameRecord taller;
    taller.Begin(other.painter());
    taller.FillCircle({100, 100}, 10, ink);
    areaOf(taller, last, told);
    EXPECT_FALSE(told);
}
