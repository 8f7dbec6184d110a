#pragma once
// The Painter of the SDL backends: draws through an SDL_Renderer, on a window or on an offscreen
// surface. Shapes are triangle meshes with a one-pixel alpha fringe, so edges look smooth even on
// the software renderer; text is SDL_ttf with a bounded cache of rendered runs.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Painter.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;
struct SDL_Color;
typedef struct _TTF_Font TTF_Font;
struct PixelPicture;  // a picture's own pixels, for copies straight into the surface
struct SpriteUpload;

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
    void StrokeRoundedRect(Rect rect, float radius, float thickness, Color color) override;
    void FillCircle(Vector2 center, float radius, Color color) override;
    void StrokeCircle(Vector2 center, float radius, float thickness, Color color) override;
    void FillPolygon(const std::vector<Vector2>& points, Color color) override;
    void FillTriangles(const std::vector<Vertex>& vertices, const Sprite* texture = nullptr) override;
    void DrawDome(Vector2 center, float radius, Color base, float light) override;
    void DrawPressedDome(Vector2 center, float radius, Color base, float light, float sunk) override;
    void DrawText(const std::string& utf8, Vector2 position, float pixelSize, Color color,
                  TextAlign align = TextAlign::Left, bool bold = true) override;
    Vector2 MeasureText(const std::string& utf8, float pixelSize, bool bold = true) override;
    void DrawSprite(const Sprite& sprite, Rect destination, Color tint = {}, float rotationDegrees = 0) override;
    void PushClip(Rect rect) override;
    void PopClip() override;

    // The font file used for text: $QUILLO_FONT when it names a readable file (or a font pattern
    // that fontconfig knows), else DejaVu Sans (bold or book) from the game's data folder's fonts/
    // when packed there, else through fontconfig. Empty if none.
    static std::string FindFontFile(bool bold);
    bool HasFont() const;
    size_t CachedTextCount() const { return m_TextLru.size(); }
    static constexpr size_t TEXT_CACHE_LIMIT = 384;
    static constexpr size_t DOME_CACHE_LIMIT = 192;
    size_t CachedDomeCount() const { return m_DomeLru.size(); }
    // Shapes drawn by rows keep their measured coverage, so a shape drawn again in the same place
    // and size (the board, panels, shadows) is only painted, not measured again.
    static constexpr size_t SHAPE_CACHE_LIMIT = 256;
    static constexpr size_t SHAPE_CACHE_SPANS = 1 << 18;
    size_t CachedShapeCount() const { return m_ShapeLru.size(); }
    bool WritesPixels() const { return m_Pixels != nullptr; }

private:
    struct Outline {
        std::vector<Vector2> points;
        std::vector<Vector2> normals;  // outward, unit length
    };
    struct TextRun {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::shared_ptr<PixelPicture> picture;  // when writing pixels
    };
    struct FontSlot {
        int key;
        TTF_Font* font;
    };
    // A run of pixels of one coverage level (1..SPAN_LEVELS) on one row of the output.
    struct Span {
        int y, x, length, level;
    };
    static constexpr int SPAN_LEVELS = 64;
    struct FloatsHash {
        size_t operator()(const std::vector<float>& key) const;
    };
    using ShapeEntry = std::pair<std::vector<float>, std::vector<Span>>;

    void Submit(const std::vector<SDL_Vertex>& vertices, const std::vector<int>* indices = nullptr,
                SDL_Texture* texture = nullptr);
    void FillOutline(const Outline& outline, Vector2 center, Color color);
    void StrokeOutline(const Outline& outline, float thickness, Color color);
    static Outline CircleOutline(Vector2 center, float radius);
    static Outline RoundedRectOutline(Rect rect, float radius);
    void DomeMesh(Vector2 center, float radius, Color base, float light, float sunk);
    bool DomeFromCache(Vector2 center, float radius, Color base, float light, float sunk);
    // Fill of a simple polygon by rows of pixels (even-odd) with each edge pixel's coverage: the
    // software renderer's path, which is far faster on rows than on triangles and smooth besides.
    void FillRows(const std::vector<Vector2>& polygon, Color color);
    void MeasurePolygon(const std::vector<Vector2>& polygon, std::vector<Span>& spans) const;
    // The software renderer snaps triangle corners to whole pixels, so its circles and rounded
    // rectangles are drawn by rows with each edge pixel's exact coverage instead: the rectangle
    // [lo, hi] grown by `radius`; filled when halfThickness < 0, else its outline of that
    // half thickness.
    bool GradientRectByRows(const std::vector<Vertex>& vertices);
    void CoverageRows(Vector2 lo, Vector2 hi, float radius, float halfThickness, Color color);
    void MeasureCoverage(Vector2 lo, Vector2 hi, float radius, float halfThickness, std::vector<Span>& spans) const;
    // The spans of a shape under `key`, measured by `measure` when not cached.
    template <class Measure>
    const std::vector<Span>& CachedSpans(std::vector<float>& key, Measure&& measure);
    void DrawSpans(const std::vector<Span>& spans, Color color);
    // Straight-to-surface drawing: the pending renderer work goes first, so the order holds.
    void SyncPixels();
    void PixelSpan(int y, int x0, int x1, SDL_Color color);
    void MarkRendererUsed() { m_RendererPending = true; }
    // A copy of `picture` at whole pixel (x, y), tinted by `mod` like the renderer's copies.
    void PixelBlit(const PixelPicture& picture, int x, int y, SDL_Color mod);
    const PixelPicture* Resized(const Sprite& sprite, SpriteUpload& upload, int w, int h);
    void DropShadow(Vector2 center, float radius, float alpha);

    TTF_Font* Font(float pixelSize, bool bold);
    const TextRun* Run(const std::string& line, float pixelSize, bool bold);
    SDL_Texture* SpriteTexture(const Sprite& sprite);
    SDL_Texture* UploadPixels(const unsigned int* rgba, int width, int height);  // 0xRRGGBBAA pixels
    void ApplyClip();

    SDL_Renderer* m_Renderer;
    bool m_Software = false;  // draw by rows
    std::shared_ptr<int> m_Alive;  // sprite uploads outlive painters safely through this token
    std::vector<Rect> m_Clips;
    SDL_Surface* m_Pixels = nullptr;
    bool m_RendererPending = false;
    int m_ClipBox[4] = {0, 0, 0, 0};  // x0, y0, x1, y1 of the direct writes, in pixels
    std::vector<std::vector<SDL_Rect>> m_LevelRects;  // scratch of the renderer's way of spans
    std::vector<float> m_KeyScratch;

    std::list<ShapeEntry> m_ShapeLru;  // most recent first
    std::unordered_map<std::vector<float>, std::list<ShapeEntry>::iterator, FloatsHash> m_ShapeIndex;
    size_t m_ShapeSpans = 0;

    std::string m_FontFile[2];  // regular, bold
    bool m_FontSearched[2] = {false, false};
    bool m_FontWarned = false;
    std::list<FontSlot> m_Fonts;  // most recent first, bounded

    struct DomeImage {
        SDL_Texture* texture = nullptr;
        int size = 0;          // square, pixels
        float centre = 0;      // the dome's centre inside it
        std::shared_ptr<PixelPicture> picture;  // when writing pixels
    };
    std::list<std::pair<uint64_t, DomeImage>> m_DomeLru;  // most recent first
    std::unordered_map<uint64_t, std::list<std::pair<uint64_t, DomeImage>>::iterator> m_DomeIndex;

    std::list<std::pair<std::string, TextRun>> m_TextLru;  // most recent first
    std::unordered_map<std::string, std::list<std::pair<std::string, TextRun>>::iterator> m_TextIndex;
};
