#pragma once
// The rasteriser's target: an ARGB8888 surface written row by row, inside a clip box. It keeps the
// rows written since it was last asked, so a window sends on only what changed.
#include <SDL.h>

#include <vector>

#include "engine/PixelPicture.h"
#include "engine/ShapeCoverage.h"
#include "engine/WrittenRows.h"

struct AlphaPicture;
struct ShadeTable;

class PixelCanvas {
public:
    // Only a plain, unlocked ARGB8888 surface qualifies.
    static bool Takes(const SDL_Surface* surface);
    explicit PixelCanvas(SDL_Surface* surface);

    int width() const { return m_Surface->w; }
    int height() const { return m_Surface->h; }
    void SetClip(int x0, int y0, int x1, int y1);
    void ClearClip();

    void Clear(SDL_Color rgb);
    // Pixels [x0, x1) of row y in `c`, blended like the renderer's own fills.
    void FillSpan(int y, int x0, int x1, SDL_Color c);
    // Each span in the colour of its coverage level (levels[1..LEVELS]), moved by whole pixels.
    // The spans are in row order, top down, as ShapeCoverage measures them. Pixels inside
    // `skipped`, when given, are left as they are.
    void FillSpans(const std::vector<CoverageSpan>& spans, const SDL_Color* levels, int shiftX = 0, int shiftY = 0,
                   const SDL_Rect* skipped = nullptr);
    // A copy of `picture` at whole pixel (x, y), tinted by `mod` like the renderer's copies.
    void Blit(const PixelPicture& picture, int x, int y, SDL_Color mod);
    // The same copy of a picture kept as coverage alone (white where it shows).
    void Blit(const AlphaPicture& picture, int x, int y, SDL_Color mod);
    // The same copy of a w x h picture every pixel of which is opaque, straight from its RGBA
    // words (0xRRGGBBAA): a whole screen of backdrop needs no premultiplied second copy. With a
    // `shade`, each pixel is shaded by it as it is copied (a dimmed backdrop needs no shaded copy).
    void BlitOpaqueRgba(const uint32_t* rgba, int w, int h, int x, int y, SDL_Color mod,
                        const ShadeTable* shade = nullptr);
    // `picture` stretched to width x height around (centerX, centerY) and turned clockwise by
    // `degrees`, each pixel sampled from the four nearest (premultiplied, transparent beyond the
    // picture's edge) and tinted by `mod` like Blit.
    void BlitTurned(const PixelPicture& picture, float centerX, float centerY, float width, float height,
                    float degrees, SDL_Color mod);
    // Marks a box written by someone else (the renderer drawing into the same surface).
    void MarkWritten(int x0, int y0, int x1, int y1);

    // Into `rows`: where the picture may differ from what it was at the last call (empty:
    // nothing changed); then a fresh start.
    void TakeWritten(WrittenRows& rows);

private:
    // Blit's copy, row by row: rowPixels(sy, from, to) gives picture row sy, premultiplied, valid
    // over [from, to).
    template <class RowPixels>
    void BlitRows(const std::vector<PixelPicture::Row>& rows, int width, int height, int x, int y, SDL_Color mod,
                  RowPixels&& rowPixels);
    // The pixels [x0, x1) of row y whose sample (u, v), stepping by (du, dv) per pixel in 16.16
    // picture pixels, falls within a pixel of the picture.
    void TurnedRow(const PixelPicture& picture, int y, int x0, int x1, int32_t u, int32_t v, int32_t du, int32_t dv,
                   const unsigned* tint);
    void Grow(int x0, int y0, int x1, int y1);
    // FillSpan without noting what it wrote: [x0, x1) is left as the part written (x1 <= x0: none).
    void PaintSpan(int y, int& x0, int& x1, SDL_Color c);
    // Pixels [x0, x1) of row y (inside the picture, x0 < x1) as written.
    void NoteRow(int y, int x0, int x1) { m_Written.AddRow(y, x0, x1); }
    uint32_t* Row(int y) const {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(m_Surface->pixels) + y * m_Surface->pitch);
    }

    SDL_Surface* m_Surface;
    int m_Clip[4] = {0, 0, 0, 0};     // x0, y0, x1, y1
    WrittenRows m_Written;
    std::vector<uint32_t> m_RowScratch;  // a row of an opaque picture, premultiplied, for a tinted copy
    std::vector<uint32_t> m_AlphaRow;    // a row of an alpha picture, premultiplied
};
