#pragma once
// A clip's sound as the open device plays it: 16-bit mono points at the device's rate, sounded
// alike on both sides. Made once per clip and device rate; it outlives the device it was made for.
#include <cstdint>
#include <vector>

struct ClipSound {
    std::vector<int16_t> points;
    int frequency = 0;
};
