#pragma once
// A clip's sound as a device plays it: 16-bit mono points at one rate, sounded alike on both
// sides, kept packed until mixed. A clip keeps one such copy from when it is made, at its own
// rate; a device at another rate gets a copy converted from it. It outlives the device it was
// made for.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/PackedPoints.h"

struct ClipSound {
    PackedPoints points;
    int frequency = 0;

    // Float points (-1..1, louder held at full scale) at `frequency`, as played at `toFrequency`;
    // null when they cannot be converted.
    static std::shared_ptr<ClipSound> FromFloats(const std::vector<float>& samples, int frequency, int toFrequency);
    // This sound as played at `toFrequency`; null when it cannot be converted.
    std::shared_ptr<ClipSound> At(int toFrequency) const;
};
