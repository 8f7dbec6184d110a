#pragma once
// 16-bit sound points packed without loss, for sounds that wait in memory until they are played.
// Each point is kept as how far it falls from the straight line through the two before it, in as
// few bits as its run of 64 needs (a smooth made sound takes about half its 16 bits a point). The
// points come back exactly, in order, through a Reader: the mixer unpacks them as it mixes.
#include <cstddef>
#include <cstdint>
#include <vector>

class PackedPoints {
public:
    PackedPoints() = default;
    explicit PackedPoints(const std::vector<int16_t>& points);

    size_t size() const { return m_Count; }
    bool empty() const { return m_Count == 0; }
    // Bytes the packed points take.
    size_t Bytes() const { return m_Words.size() * sizeof(uint64_t); }
    // All the points, unpacked.
    std::vector<int16_t> Unpacked() const;

    // Reads the points from the first on; Restart goes back to the first.
    class Reader {
    public:
        explicit Reader(const PackedPoints& packed) : m_Packed(&packed) {}
        // Writes the next points, at most `count`; fewer only at the end.
        size_t Read(int16_t* out, size_t count);
        bool AtEnd() const { return m_Index >= m_Packed->m_Count; }
        void Restart() { *this = Reader(*m_Packed); }

    private:
        uint32_t Bits(int count);
        uint32_t Ones();  // the leading ones of a point's code, at most the escape's
        const PackedPoints* m_Packed;
        size_t m_Index = 0;
        size_t m_Bit = 0;
        int32_t m_Last = 0, m_BeforeLast = 0;
        int m_Width = 0;  // the bits the current run's remainders take
    };

private:
    void Put(uint32_t value, int count);

    std::vector<uint64_t> m_Words;
    size_t m_Bits = 0;
    size_t m_Count = 0;
};
