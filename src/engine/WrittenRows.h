#pragma once
// The pixels of a picture written in a while, row by row: each row keeps the span from its first
// to its last pixel written. A window compares and sends on only these rows' spans, not the box
// around everything written (a timer at the top and a bubble further down leave the rows between
// alone).
#include <SDL.h>

#include <vector>

class WrittenRows {
public:
    WrittenRows() = default;
    WrittenRows(int width, int height);

    int width() const { return m_Width; }
    int height() const { return static_cast<int>(m_Left.size()); }
    // The box [x0, x1) x [y0, y1), cut to the picture, counts as written.
    void Add(int x0, int y0, int x1, int y1);
    void Add(const WrittenRows& other);
    // Pixels [x0, x1) of row y, already inside the picture (the rasteriser's spans, one at a time).
    void AddRow(int y, int x0, int x1) {
        int& l = m_Left[static_cast<size_t>(y)];
        int& r = m_Right[static_cast<size_t>(y)];
        if (r <= l) {
            l = x0, r = x1;
        } else {
            l = x0 < l ? x0 : l;
            r = x1 > r ? x1 : r;
        }
        if (m_Bottom <= m_Top) {
            m_Top = y, m_Bottom = y + 1;
        } else {
            m_Top = y < m_Top ? y : m_Top;
            m_Bottom = y >= m_Bottom ? y + 1 : m_Bottom;
        }
    }
    void Reset();

    bool Empty() const { return m_Bottom <= m_Top; }
    // The rows [Top, Bottom) hold every written pixel; row y's span is [Left(y), Right(y)),
    // empty when Right <= Left.
    int Top() const { return m_Top; }
    int Bottom() const { return m_Bottom; }
    int Left(int y) const { return m_Left[static_cast<size_t>(y)]; }
    int Right(int y) const { return m_Right[static_cast<size_t>(y)]; }
    // The box around every written pixel (empty: w = h = 0), and the number of pixels in the spans.
    SDL_Rect Box() const;
    long long Pixels() const;

private:
    int m_Width = 0;
    std::vector<int> m_Left, m_Right;
    int m_Top = 0, m_Bottom = 0;
};
