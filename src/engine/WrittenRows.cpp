/*
 * Keeps one half-open span per row and the range of rows touched since the last Reset. Reset, Box
 * and Pixels walk only that range, so their cost follows the height written, not the picture's.
 */
#include "engine/WrittenRows.h"

#include <algorithm>

WrittenRows::WrittenRows(int width, int height)
    : m_Width(std::max(width, 0)), m_Left(static_cast<size_t>(std::max(height, 0)), 0),
      m_Right(static_cast<size_t>(std::max(height, 0)), 0) {}

void WrittenRows::Add(int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, m_Width);
    y1 = std::min(y1, height());
    if (x1 <= x0 || y1 <= y0) return;
    for (int y = y0; y < y1; ++y) {
        int& l = m_Left[static_cast<size_t>(y)];
        int& r = m_Right[static_cast<size_t>(y)];
        // An empty span is replaced, since its zeros would otherwise pull the left edge to 0. A
        // filled one grows over any gap: [2, 5) plus [10, 12) becomes [2, 12), which Pixels()
        // counts as 10.
        if (r <= l) {
            l = x0, r = x1;
        } else {
            l = std::min(l, x0);
            r = std::max(r, x1);
        }
    }
    if (Empty()) {
        m_Top = y0, m_Bottom = y1;
    } else {
        m_Top = std::min(m_Top, y0);
        m_Bottom = std::max(m_Bottom, y1);
    }
}

void WrittenRows::Add(const WrittenRows& other) {
    for (int y = other.Top(); y < other.Bottom(); ++y)
        if (other.Right(y) > other.Left(y)) Add(other.Left(y), y, other.Right(y), y + 1);
}

void WrittenRows::Reset() {
    // Rows outside the range are already empty, so this clears the whole picture.
    for (int y = m_Top; y < m_Bottom; ++y) m_Left[static_cast<size_t>(y)] = m_Right[static_cast<size_t>(y)] = 0;
    m_Top = m_Bottom = 0;
}

SDL_Rect WrittenRows::Box() const {
    if (Empty()) return {0, 0, 0, 0};
    int x0 = m_Width, x1 = 0;
    for (int y = m_Top; y < m_Bottom; ++y) {
        if (Right(y) <= Left(y)) continue;
        x0 = std::min(x0, Left(y));
        x1 = std::max(x1, Right(y));
    }
    return {x0, m_Top, x1 - x0, m_Bottom - m_Top};
}

long long WrittenRows::Pixels() const {
    long long n = 0;
    for (int y = m_Top; y < m_Bottom; ++y) n += std::max(Right(y) - Left(y), 0);
    return n;
}
