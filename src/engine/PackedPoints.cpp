/*
 * Writes points as a stream of bits in 64-bit words and reads them back. The constructor folds
 * each point's distance from its prediction to an unsigned number and stores it as leading ones, a
 * zero and some low bits, after picking the cheapest width for the run. Reader::Read takes the
 * same fields in the same order through Bits and Ones, so a change to the layout must be made on
 * both sides.
 */
#include "engine/PackedPoints.h"

#include <algorithm>
#include <bit>

namespace {
constexpr size_t kRun = 64;       // points sharing one width of remainder
constexpr int kWidthBits = 5;     // a run's width, 0..kRawBits
// The furthest a point can fall is 32767 + 2 * 32768 + 32767 = 131070, which folds to 262140, just
// under 2^18.
constexpr int kRawBits = 18;      // any distance from the line fits, folded to be positive
constexpr uint32_t kEscape = 20;  // this many leading ones: the distance follows whole

// Distances folded so the small ones are small whatever their sign: 0, -1, 1, -2, 2...
uint32_t Fold(int32_t distance) { return (static_cast<uint32_t>(distance) << 1) ^ static_cast<uint32_t>(distance >> 31); }
int32_t Unfold(uint32_t folded) { return static_cast<int32_t>(folded >> 1) ^ -static_cast<int32_t>(folded & 1); }

// The size of one point's code, which must agree with what the constructor writes. At width 3, 13
// (binary 1101) takes a single one, the zero and the low bits 101: 1 + 1 + 3 = 5 bits.
size_t CodeBits(uint32_t folded, int width) {
    const uint32_t ones = folded >> width;
    return ones >= kEscape ? kEscape + kRawBits : ones + 1 + static_cast<size_t>(width);
}
}  // namespace

void PackedPoints::Put(uint32_t value, int count) {
    for (int done = 0; done < count;) {
        const size_t bit = m_Bits % 64;
        if (bit == 0) m_Words.push_back(0);
        const int room = std::min(count - done, 64 - static_cast<int>(bit));
        // The mask drops the bits of `value` above `count`, so a caller may pass a whole number to
        // store its low bits. A value that crosses a word leaves its low part in the earlier one.
        const uint64_t part = (static_cast<uint64_t>(value) >> done) & ((uint64_t{1} << room) - 1);
        m_Words.back() |= part << bit;
        m_Bits += static_cast<size_t>(room);
        done += room;
    }
}

PackedPoints::PackedPoints(const std::vector<int16_t>& points) : m_Count(points.size()) {
    std::vector<uint32_t> folded(points.size());
    int32_t last = 0, beforeLast = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        // Points 10, 20, 31 give distances 10, 0, 1; the points before the first count as zero.
        folded[i] = Fold(points[i] - (2 * last - beforeLast));
        beforeLast = last;
        last = points[i];
    }
    for (size_t start = 0; start < folded.size(); start += kRun) {
        const size_t end = std::min(folded.size(), start + kRun);
        int width = 0;
        size_t fewest = SIZE_MAX;
        for (int w = 0; w <= kRawBits; ++w) {
            size_t bits = 0;
            for (size_t i = start; i < end; ++i) bits += CodeBits(folded[i], w);
            if (bits < fewest) fewest = bits, width = w;
        }
        Put(static_cast<uint32_t>(width), kWidthBits);
        for (size_t i = start; i < end; ++i) {
            const uint32_t ones = folded[i] >> width;
            if (ones >= kEscape) {
                Put((1u << kEscape) - 1, static_cast<int>(kEscape));
                Put(folded[i], kRawBits);
                continue;
            }
            Put((1u << ones) - 1, static_cast<int>(ones) + 1);  // the ones, then a zero
            Put(folded[i], width);                               // the low bits
        }
    }
    m_Words.shrink_to_fit();
}

std::vector<int16_t> PackedPoints::Unpacked() const {
    std::vector<int16_t> points(m_Count);
    Reader reader(*this);
    reader.Read(points.data(), points.size());
    return points;
}

uint32_t PackedPoints::Reader::Bits(int count) {
    if (count == 0) return 0;
    const size_t word = m_Bit / 64;
    const int bit = static_cast<int>(m_Bit % 64);
    uint64_t value = m_Packed->m_Words[word] >> bit;
    if (bit + count > 64) value |= m_Packed->m_Words[word + 1] << (64 - bit);
    m_Bit += static_cast<size_t>(count);
    return static_cast<uint32_t>(value & ((uint64_t{1} << count) - 1));
}

uint32_t PackedPoints::Reader::Ones() {
    uint32_t ones = 0;
    for (;;) {
        const int bit = static_cast<int>(m_Bit % 64);
        const int run = std::countr_one(m_Packed->m_Words[m_Bit / 64] >> bit);  // stops at the word's end
        const int taken = std::min(run, static_cast<int>(kEscape - ones));
        ones += static_cast<uint32_t>(taken);
        m_Bit += static_cast<size_t>(taken);
        if (ones >= kEscape) return ones;  // no zero after an escape
        // Ones that reach the word's end may go on in the next word, so only a shorter run has met
        // its zero.
        if (run < 64 - bit) {
            ++m_Bit;  // the zero that ends them
            return ones;
        }
    }
}

size_t PackedPoints::Reader::Read(int16_t* out, size_t count) {
    size_t written = 0;
    while (written < count && m_Index < m_Packed->m_Count) {
        // The index, width and last two points outlive the call, so a read may stop inside a run
        // and the next one goes on from there.
        if (m_Index % kRun == 0) m_Width = static_cast<int>(Bits(kWidthBits));
        const uint32_t ones = Ones();
        const uint32_t folded = ones >= kEscape ? Bits(kRawBits) : (ones << m_Width) | Bits(m_Width);
        const int32_t point = Unfold(folded) + 2 * m_Last - m_BeforeLast;
        m_BeforeLast = m_Last;
        m_Last = point;
        out[written++] = static_cast<int16_t>(point);
        ++m_Index;
    }
    return written;
}
