#pragma once
// The Painter of the SDL backends: draws through an SDL_Renderer, on a window or on an offscreen
// surface. Given the ARGB surface a software renderer draws into, it writes the pixels itself
// (shapes by rows with each edge pixel's coverage, pictures copied row by row); otherwise shapes
// go to the renderer as triangle meshes with a one-pixel alpha fringe. Text, domes and sprites are
// kept in bounded caches of their own.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Painter.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Color;
struct SDL_Rect;
class PixelCanvas;
class WrittenRows;
class ShapeCache;
class FontLibrary;
class TextCache;
class DomeCache;
class SpriteCache;
struct ShapeMesh;
struct CoverageSpan;

class SdlPainter : public Painter {
public:
    // `pixels`, when given, is the ARGB8888 surface a software `renderer` draws into: shapes are
    // then written straight into its rows, skipping the renderer's per-call overhead.
    explicit SdlPainter(SDL_Renderer* renderer, SDL_Surface* pixels = nullptr);
    ~SdlPainter() override;
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    SDL_Renderer* renderer() const { return m_Renderer; }
    // Shapes go as triangle meshes (the GPU way) or by pixel rows (the software renderer's way,
    // chosen by default there). Tests switch it to check the GPU way on an offscreen surface.
    void SetDrawByRows(bool rows) { m_Software = rows; }
    bool DrawsByRows() const { return m_Software; }

    Vector2 OutputSize() const override;
    void Clear(Color color) override;
    void FillRect(Rect rect, Color color) override;
    void FillRoundedRect(Rect rect, float radius, Color color) override;
    void FillRoundedRectUnder(Rect rect, float radius, Color color, Rect covered) override;
    void StrokeRoundedRect(Rect rect, float radius, float thickness, Color color) override;
    void FillCircle(Vector2 center, float radius, Color color) override;
    void StrokeCircle(Vector2 center, float radius, float thickness, Color color) override;
    void FillPolygon(const std::vector<Vector2>& points, Color color) override;
    void FillTriangles(const std::vector<Vertex>& vertices, const Sprite* texture = nullptr) override;
    void DrawDome(Vector2 center, float radius, Color base, float light) override;
    void DrawPressedDome(Vector2 center, float radius, Color base, float light, float sunk) override;
    void DrawText(const std::string& utf8, Vector2 position, float pixelSize, Color color,
                  TextAlign align = TextAlign::Left, bool bold = true) override;
    void DrawScaledText(const std::string& utf8, Vector2 position, float pixelSize, float scale, Color color,
                        TextAlign align = TextAlign::Left, bool bold = true) override;
    Vector2 MeasureText(const std::string& utf8, float pixelSize, bool bold = true) override;
    void DrawSprite(const Sprite& sprite, Rect destination, Color tint = {}, float rotationDegrees = 0) override;
    // An opaque picture at its own size, unturned, written by the painter itself.
    bool ShadesAsCopied(const Sprite& sprite, Rect destination, float rotationDegrees) const override;
    void DrawShadedSprite(const Sprite& sprite, Rect destination, Color shade, float alpha,
                          float rotationDegrees = 0) override;
    void PushClip(Rect rect) override;
    void PopClip() override;
    // Painted by a painter of its own on a transparent surface; pixel-writing painters only.
    SpritePtr PaintPicture(const std::string& name, int width, int height,
                           const std::function<void(Painter&)>& paint) override;
    bool SnapsToWholePixels() const override { return m_Canvas != nullptr && m_Software; }
    bool HoldsItsPicture() const override { return m_Canvas != nullptr; }
    Rect TextBox(const std::string& utf8, Vector2 position, float pixelSize, float scale, TextAlign align,
                 bool bold) override;

    // The font file used for text (see FontLibrary::FindFontFile).
    static std::string FindFontFile(bool bold);
    bool HasFont() const;
    bool WritesPixels() const { return m_Canvas != nullptr; }
    // Into `rows`: the pixels of the surface that may have changed since the last call
    // (pixel-writing painters only; none otherwise), for a window that sends on only what
    // changed.
    void TakeWritten(WrittenRows& rows);

    static constexpr size_t TEXT_CACHE_LIMIT = 384;
    static constexpr size_t TEXT_CACHE_BYTES = 2u << 20;
    static constexpr size_t DOME_CACHE_LIMIT = 192;
    static constexpr size_t DOME_CACHE_BYTES = 4u << 20;
    static constexpr size_t MEASURE_CACHE_LIMIT = 512;
    static constexpr size_t SHAPE_CACHE_LIMIT = 1024;
    // Rounded shapes are placed on a grid of this many steps per pixel.
    static constexpr float PLACE_STEPS = 32;
    size_t CachedTextCount() const;
    // Font sizes opened since this painter was made.
    int FontsOpened() const;
    size_t CachedTextBytes() const;
    size_t CachedDomeCount() const;
    size_t CachedDomeBytes() const;
    size_t CachedShapeCount() const;
    // What the painter keeps of this picture, in every form, in bytes.
    size_t CachedSpriteBytes(const Sprite& sprite) const;

private:
    void Submit(const ShapeMesh& mesh, SDL_Texture* texture = nullptr);
    void Submit(const std::vector<SDL_Vertex>& vertices, SDL_Texture* texture);
    // The rectangle [lo, hi] grown by `radius`, by rows: filled when halfThickness < 0, else its
    // outline of that half thickness.
    // `covered`, when given, is a box of pixels left alone (something opaque covers it later).
    void CoverageRows(Vector2 lo, Vector2 hi, float radius, float halfThickness, Color color,
                      const SDL_Rect* covered = nullptr);
    // Fill of a simple polygon by rows of pixels (even-odd) with each edge pixel's coverage.
    void FillRows(const std::vector<Vector2>& polygon, Color color);
    // Two triangles tiling an axis-aligned rectangle whose colour changes only top to bottom (a
    // backdrop), drawn as one row per pixel line; false when the triangles are anything else.
    bool GradientRectByRows(const std::vector<Vertex>& vertices);
    // The spans in `color`, moved by whole pixels.
    void DrawSpans(const std::vector<CoverageSpan>& spans, Color color, int shiftX = 0, int shiftY = 0,
                   const SDL_Rect* covered = nullptr);
    // Whether a box of output pixels lies wholly outside the clip (or the output): nothing of it
    // would show.
    bool OutsideClip(float x0, float y0, float x1, float y1) const;
    // Text set at pixelSize, shown `scale` times as large (1: as set).
    void DrawTextAtScale(const std::string& utf8, Vector2 position, float pixelSize, float scale, Color color,
                         TextAlign align, bool bold);
    // Each line of the text as it is shown: each(run, x, y, w, h), its run set at pixelSize and
    // its box (x, y before rounding) at `scale`.
    template <class Each>
    void EachTextLine(const std::string& utf8, Vector2 position, float pixelSize, float scale, TextAlign align,
                      bool bold, Each&& each);
    // A picture turned (and stretched) by the pixel writer itself; false when it has none.
    bool DrawTurnedPicture(const Sprite& sprite, float x, float y, float w, float h, float degrees, SDL_Color tint);
    bool DrawCachedDome(Vector2 center, float radius, Color base, float light, float sunk);
    // Straight-to-surface drawing: the pending renderer work goes first, so the order holds.
    void SyncPixels();
    void MarkRendererUsed(const SDL_Rect* box = nullptr);
    void ApplyClip();

    SDL_Renderer* m_Renderer;
    bool m_Software = false;  // draw by rows
    std::vector<Rect> m_Clips;
    std::unique_ptr<PixelCanvas> m_Canvas;
    bool m_RendererPending = false;
    std::vector<std::vector<SDL_Rect>> m_LevelRects;  // scratch of the renderer's way of spans
    std::vector<float> m_KeyScratch;

    std::unique_ptr<ShapeCache> m_Shapes;
    std::unique_ptr<FontLibrary> m_Fonts;
    std::unique_ptr<TextCache> m_Texts;
    std::unique_ptr<DomeCache> m_Domes;
    std::unique_ptr<SpriteCache> m_Sprites;
    // Texts measured, by text, whole pixel size and weight: laying out a label measures it on
    // every frame it is drawn, and shaping it again each time costs more than the rest of it.
    std::unordered_map<std::string, Vector2> m_Measured;
};
