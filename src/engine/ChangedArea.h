#pragma once
// Where a frame may look different from the last one drawn: a few boxes that never overlap, so
// the frame is drawn again inside each of them once. Boxes that meet are joined; past MOST
// boxes, the two that join with the least area added are joined.
#include <cstddef>
#include <vector>

#include "engine/PixelBox.h"

class ChangedArea {
public:
    static constexpr size_t MOST = 4;

    ChangedArea(int width, int height) : m_Output{0, 0, width, height} {}

    // `box`, cut to the output, may have changed.
    void Add(PixelBox box);
    const std::vector<PixelBox>& Boxes() const { return m_Boxes; }
    bool Empty() const { return m_Boxes.empty(); }
    long long Pixels() const;
    long long OutputPixels() const { return m_Output.Pixels(); }

private:
    // Joins `box` with every box it meets, then keeps it.
    void Join(PixelBox box);

    PixelBox m_Output;
    std::vector<PixelBox> m_Boxes;
};
