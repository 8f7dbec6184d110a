#pragma once
// The drawing surface: a window's renderer or an offscreen one. Coordinates are output pixels,
// origin top-left, y down. Implemented by the SDL backend.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/ShadeTable.h"

struct Vertex {
    Vector2 position;
    Color color;
    Vector2 uv;
};

enum class TextAlign { Left, Center, Right };

// A picture: a texture made by the painter, or pixels made in code and uploaded on first draw.
struct Sprite {
    std::string name;
    int width = 0, height = 0;            // native size in pixels
    std::vector<unsigned int> pixels;     // RGBA8888 (0xRRGGBBAA), row by row
    mutable std::shared_ptr<void> texture;  // the painter's cached upload

    // True when every pixel is fully opaque (looked at once, on the first question); a picture
    // known only as a texture is never taken as opaque.
    bool IsOpaque() const {
        if (opaque < 0) {
            bool all = !pixels.empty();
            for (unsigned int px : pixels)
                if ((px & 0xFFu) != 0xFFu) {
                    all = false;
                    break;
                }
            opaque = all ? 1 : 0;
        }
        return opaque == 1;
    }
    mutable signed char opaque = -1;  // IsOpaque's answer once known; -1 before
};
using SpritePtr = std::shared_ptr<const Sprite>;

class Painter {
public:
    virtual ~Painter() = default;
    virtual Vector2 OutputSize() const = 0;
    virtual void Clear(Color color) = 0;
    virtual void FillRect(Rect rect, Color color) = 0;
    virtual void FillRoundedRect(Rect rect, float radius, Color color) = 0;
    // The same fill under something opaque that is drawn over `covered` (whole pixels) before
    // the picture is shown: a painter may leave those pixels alone. The rest is exactly the fill.
    virtual void FillRoundedRectUnder(Rect rect, float radius, Color color, Rect covered) {
        (void)covered;
        FillRoundedRect(rect, radius, color);
    }
    virtual void StrokeRoundedRect(Rect rect, float radius, float thickness, Color color) = 0;
    virtual void FillCircle(Vector2 center, float radius, Color color) = 0;
    virtual void StrokeCircle(Vector2 center, float radius, float thickness, Color color) = 0;
    virtual void FillPolygon(const std::vector<Vector2>& points, Color color) = 0;  // convex or simple
    virtual void FillTriangles(const std::vector<Vertex>& vertices, const Sprite* texture = nullptr) = 0;
    // A soft shaded dome (a bubble): base colour, light from the top-left; light 0..1 brightens it.
    virtual void DrawDome(Vector2 center, float radius, Color base, float light) = 0;
    // The same dome pressed in (a popped bubble): sunk 0..1 darkens the centre and flattens the
    // highlight. Painters without a pressed look draw the plain dome.
    virtual void DrawPressedDome(Vector2 center, float radius, Color base, float light, float sunk) {
        (void)sunk;
        DrawDome(center, radius, base, light);
    }
    // Plain text (no tags) with its top-left, or top-centre / top-right for the other alignments.
    virtual void DrawText(const std::string& utf8, Vector2 position, float pixelSize, Color color,
                          TextAlign align = TextAlign::Left, bool bold = true) = 0;
    // Text set at `pixelSize` and shown `scale` times that size, its box (and its lines) scaled
    // alike: text whose size is animated is drawn from a few set sizes instead of a new one every
    // frame. A painter that cannot scale a run sets the text at pixelSize * scale.
    virtual void DrawScaledText(const std::string& utf8, Vector2 position, float pixelSize, float scale, Color color,
                                TextAlign align = TextAlign::Left, bool bold = true) {
        DrawText(utf8, position, pixelSize * scale, color, align, bold);
    }
    virtual Vector2 MeasureText(const std::string& utf8, float pixelSize, bool bold = true) = 0;
    virtual void DrawSprite(const Sprite& sprite, Rect destination, Color tint = {}, float rotationDegrees = 0) = 0;
    // True for a painter that draws this picture shaded (DrawShadedSprite) as it copies it, from
    // its own pixels: the caller need keep no shaded copy of it.
    virtual bool ShadesAsCopied(const Sprite& sprite, Rect destination, float rotationDegrees) const {
        (void)sprite, (void)destination, (void)rotationDegrees;
        return false;
    }
    // `sprite` with its colours multiplied by the opaque `shade` (as ShadeTable rounds them), drawn
    // at `alpha` as DrawSprite draws a picture. Here, from a shaded copy made for the call.
    virtual void DrawShadedSprite(const Sprite& sprite, Rect destination, Color shade, float alpha,
                                  float rotationDegrees = 0) {
        Sprite copy;
        copy.name = sprite.name;
        copy.width = sprite.width;
        copy.height = sprite.height;
        const ShadeTable table(shade);
        copy.pixels.reserve(sprite.pixels.size());
        for (unsigned int px : sprite.pixels) copy.pixels.push_back(table.Rgba(px));
        DrawSprite(copy, destination, Color(1, 1, 1, alpha), rotationDegrees);
    }
    virtual void PushClip(Rect rect) = 0;
    virtual void PopClip() = 0;
    // A picture painted once, to be drawn (and turned) again and again as a sprite: `paint` draws
    // on a transparent width x height surface, (0, 0) its top-left. Null from a painter that
    // cannot, or where drawing the shapes themselves is as cheap.
    virtual SpritePtr PaintPicture(const std::string& name, int width, int height,
                                   const std::function<void(Painter&)>& paint) {
        (void)name, (void)width, (void)height, (void)paint;
        return nullptr;
    }
    // True for a painter that places unturned pictures and domes on whole pixels (corners of
    // pictures cut toward zero, domes' corners rounded): a move by less than a pixel that lands
    // on the same pixels then draws the same picture.
    virtual bool SnapsToWholePixels() const { return false; }
    // True for a painter whose picture stays as drawn from one frame to the next: a frame that
    // changed in a few places may be drawn again only there.
    virtual bool HoldsItsPicture() const { return false; }
    // The box of output pixels text drawn so may write (DrawScaledText's values; DrawText's with
    // a scale of 1). Here from MeasureText with room to spare; a painter that sets its own text
    // knows it exactly.
    virtual Rect TextBox(const std::string& utf8, Vector2 position, float pixelSize, float scale, TextAlign align,
                         bool bold) {
        const Vector2 size = MeasureText(utf8, pixelSize, bold) * scale;
        const float spare = pixelSize * scale / 2 + 2;
        float x = position.x;
        if (align == TextAlign::Center) x -= size.x / 2;
        if (align == TextAlign::Right) x -= size.x;
        return {x - spare, position.y - spare, size.x + 2 * spare, size.y + 2 * spare};
    }
};
