/*
 * Packs a white picture into coverage bytes and unpacks it by multiplication; nothing is lost,
 * because FromWhite refuses a picture with any other color.
 */
#include "engine/AlphaPicture.h"

#include <utility>

namespace {
constexpr uint32_t EVERY_BYTE = 0x01010101u;
}  // namespace

std::unique_ptr<AlphaPicture> AlphaPicture::FromWhite(const PixelPicture& picture) {
    auto out = std::make_unique<AlphaPicture>();
    out->width = picture.width;
    out->height = picture.height;
    out->alpha.resize(picture.argb.size());
    for (size_t i = 0; i < picture.argb.size(); ++i) {
        const uint32_t pixel = picture.argb[i], a = pixel >> 24;
        // Half coverage must read 0x80808080; 0x80800000 is colored and ends the conversion. A
        // fully transparent pixel, 0, passes.
        if (pixel != a * EVERY_BYTE) return nullptr;
        out->alpha[i] = static_cast<uint8_t>(a);
    }
    out->rows = picture.rows;
    return out;
}

// Nothing is checked here: y must be a row of the picture, and from and to must lie within 0 and
// width.
void AlphaPicture::Expand(int y, int from, int to, uint32_t* out) const {
    const uint8_t* row = alpha.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int x = from; x < to; ++x) out[x] = row[x] * EVERY_BYTE;
}

std::vector<uint32_t> AlphaPicture::ExpandedPixels() const {
    std::vector<uint32_t> argb(alpha.size());
    for (size_t i = 0; i < alpha.size(); ++i) argb[i] = alpha[i] * EVERY_BYTE;
    return argb;
}

PixelPicture AlphaPicture::Expanded() const { return PixelPicture(ExpandedPixels(), width, height); }
