#include "engine/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/RectLayout.h"
#include "engine/RichText.h"

namespace {

struct Piece {
    std::string text;
    float pixelSize;
    Color color;
    Vector2 measured;
};

struct Line {
    std::vector<Piece> pieces;
    float width = 0;
    float height = 0;
};

void AddPiece(Painter& painter, const std::string& part, float px, float stretch, Color c, Line& line, bool bold) {
    if (part.empty()) return;
    Vector2 m = painter.MeasureText(part, px, bold) * stretch;
    line.pieces.push_back({part, px, c, m});
    line.width += m.x;
    line.height = std::max(line.height, m.y);
}

// Words go on the line while they fit in `width`; the next one starts a new line. A word wider
// than the whole width keeps a line of its own.
void AddWrapped(Painter& painter, const std::string& part, float px, float stretch, Color c, float width,
                std::vector<Line>& lines, bool bold) {
    std::string onLine;
    size_t start = 0;
    while (start <= part.size()) {
        size_t space = part.find(' ', start);
        std::string word = part.substr(start, space == std::string::npos ? std::string::npos : space - start);
        std::string longer = onLine.empty() ? word : onLine + " " + word;
        const float before = lines.back().width;
        const bool lineHasText = !onLine.empty() || !lines.back().pieces.empty();
        if (lineHasText && before + painter.MeasureText(longer, px, bold).x * stretch > width) {
            AddPiece(painter, onLine, px, stretch, c, lines.back(), bold);
            lines.emplace_back();
            onLine = word;
        } else {
            onLine = longer;
        }
        if (space == std::string::npos) break;
        start = space + 1;
    }
    AddPiece(painter, onLine, px, stretch, c, lines.back(), bold);
}

}  // namespace

void Text::Draw(Painter& painter, const DrawContext& context) {
    if (text.empty()) return;
    Rect rect = context.CanvasToScreen(RectLayout::ComputeRect(transform()));
    Vector2 scale = RectLayout::ComputeScale(transform());
    // The smaller of the two scales, as pictures do: text on a card that turns edge-on shrinks
    // with it instead of spilling over its sides.
    float sizeFactor = context.canvasScale * std::min(std::fabs(scale.x), std::fabs(scale.y));
    if (sizeFactor <= 0) return;
    float alpha = context.alpha;

    // Text whose size is animated (a pulse, a pop-in, a card turning: its scale differs from the
    // last frame's) is set at the nearest quarter step of its scale at or above it and shrunk to
    // the size of the moment, so a tween makes a few text runs instead of a new one every frame.
    // Text at rest, or at a whole step, is set at its own size.
    const float relative = sizeFactor / context.canvasScale;
    const bool resized = m_DrawnScale != 0 && relative != m_DrawnScale;
    m_DrawnScale = relative;
    const float steps = relative * 4;
    float stretch = 1;
    if (resized && std::fabs(steps - std::round(steps)) > 1e-3f) {
        const float setFactor = context.canvasScale * std::max(1.0f, std::ceil(steps)) / 4;
        stretch = sizeFactor / setFactor;
        sizeFactor = setFactor;
    }
    auto draw = [&painter, stretch](const std::string& part, Vector2 at, float px, Color c, bool heavy) {
        if (stretch == 1) painter.DrawText(part, at, px, c, TextAlign::Left, heavy);
        else painter.DrawScaledText(part, at, px, stretch, c, TextAlign::Left, heavy);
    };

    std::vector<RichRun> runs = richText ? RichText::Parse(text) : std::vector<RichRun>{RichRun{text, {}, {}}};

    // Split the runs into lines at newlines and measure each piece.
    std::vector<Line> lines(1);
    float basePixels = fontSize * sizeFactor * stretch;
    for (const RichRun& run : runs) {
        float px = run.size.value_or(fontSize) * sizeFactor;
        // A tagged colour keeps the widget's own alpha, so fading the text fades all of it.
        Color c = run.color ? run.color->WithAlpha(run.color->a * color.a) : color;
        size_t start = 0;
        while (true) {
            size_t nl = run.text.find('\n', start);
            std::string part = run.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            if (wrap) AddWrapped(painter, part, px, stretch, c, rect.w, lines, bold);
            else AddPiece(painter, part, px, stretch, c, lines.back(), bold);
            if (nl == std::string::npos) break;
            lines.emplace_back();
            start = nl + 1;
        }
    }
    float total = 0;
    for (Line& line : lines) {
        if (line.height <= 0) line.height = basePixels * 1.2f;  // an empty line keeps its space
        total += line.height;
    }

    float y = rect.y + (rect.h - total) * 0.5f;
    float outline = outlineWidth * sizeFactor * stretch;
    Vector2 shadowPx{shadowOffset.x * sizeFactor * stretch, shadowOffset.y * sizeFactor * stretch};
    for (const Line& line : lines) {
        float x = rect.x;
        if (alignment == TextAlign::Center) x = rect.x + (rect.w - line.width) * 0.5f;
        if (alignment == TextAlign::Right) x = rect.x + rect.w - line.width;
        for (const Piece& p : line.pieces) {
            // Mixed sizes on one line sit on a common bottom.
            Vector2 at{x, y + line.height - p.measured.y};
            Color c = p.color;
            c.a *= alpha;
            if (shadow) {
                Color s = shadowColor;
                s.a *= c.a;
                draw(p.text, {at.x + shadowPx.x, at.y + shadowPx.y}, p.pixelSize, s, bold);
            }
            if (outline > 0) {
                Color o = outlineColor;
                o.a *= c.a;
                for (int k = 0; k < 8; ++k) {
                    float ang = k * 3.14159265f / 4;
                    draw(p.text, {at.x + std::cos(ang) * outline, at.y + std::sin(ang) * outline}, p.pixelSize, o, bold);
                }
            }
            draw(p.text, at, p.pixelSize, c, bold);
            x += p.measured.x;
        }
        y += line.height;
    }
}
