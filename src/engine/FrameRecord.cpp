#include "engine/FrameRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/DomeCache.h"

namespace {
// Reads the values back in the order they were put.
class Reader {
public:
    Reader(const std::vector<uint8_t>& bytes, size_t end) : m_Bytes(bytes), m_End(end) {}
    bool More() const { return m_At < m_End; }
    void Skip(size_t to) { m_At = to; }
    template <class T> T Get() {
        static_assert(std::is_trivially_copyable_v<T>);
        T value;
        std::memcpy(&value, m_Bytes.data() + m_At, sizeof(T));
        m_At += sizeof(T);
        return value;
    }
    std::string Text() {
        auto n = Get<uint32_t>();
        std::string s(reinterpret_cast<const char*>(m_Bytes.data() + m_At), n);
        m_At += n;
        return s;
    }
    template <class T> std::vector<T> List() {
        auto n = Get<uint32_t>();
        std::vector<T> items(n);
        if (n) std::memcpy(items.data(), m_Bytes.data() + m_At, n * sizeof(T));
        m_At += n * sizeof(T);
        return items;
    }

private:
    const std::vector<uint8_t>& m_Bytes;
    size_t m_End;
    size_t m_At = 0;
};
}  // namespace

void FrameRecord::Begin(Painter& measurer) {
    m_Measurer = &measurer;
    m_Snaps = measurer.SnapsToWholePixels();
    m_Bytes.clear();
    m_OpenStarts.clear();
    m_ClipDepth = 0;
    Put(measurer.OutputSize());  // the same calls on another output size are another picture
}

void FrameRecord::Start(Op op) {
    if (m_ClipDepth == 0) m_OpenStarts.push_back(m_Bytes.size());
    if (op == Op::PushClip) ++m_ClipDepth;
    else if (op == Op::PopClip && m_ClipDepth > 0) --m_ClipDepth;
    Put(op);
}

size_t FrameRecord::SharedStart(const FrameRecord& other) const {
    const size_t n = std::min(m_Bytes.size(), other.m_Bytes.size());
    const size_t differ = static_cast<size_t>(
        std::mismatch(m_Bytes.begin(), m_Bytes.begin() + static_cast<std::ptrdiff_t>(n), other.m_Bytes.begin()).first -
        m_Bytes.begin());
    // The last call outside every clip that starts before the first differing byte; sharing no
    // more than the background fill counts as nothing.
    auto after = std::upper_bound(m_OpenStarts.begin(), m_OpenStarts.end(), differ);
    return after - m_OpenStarts.begin() < 3 ? 0 : *(after - 1);
}

bool FrameRecord::StartsWith(const std::vector<uint8_t>& prefix) const {
    return prefix.size() <= m_Bytes.size() && std::equal(prefix.begin(), prefix.end(), m_Bytes.begin());
}

std::vector<uint8_t> FrameRecord::Prefix(size_t bytes) const {
    return {m_Bytes.begin(), m_Bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes, m_Bytes.size()))};
}

template <class T> void FrameRecord::Put(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    m_Bytes.insert(m_Bytes.end(), p, p + sizeof(T));
}

void FrameRecord::PutText(const std::string& text) {
    Put(static_cast<uint32_t>(text.size()));
    m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
}

// A sprite by its address, with its size and pixel buffer, so a picture freed and another made in
// its place does not pass for the old one.
void FrameRecord::PutSprite(const Sprite* sprite) {
    Put(sprite);
    if (!sprite) return;
    Put(sprite->width);
    Put(sprite->height);
    Put(sprite->pixels.data());
}

Vector2 FrameRecord::OutputSize() const { return m_Measurer ? m_Measurer->OutputSize() : Vector2{}; }
Vector2 FrameRecord::MeasureText(const std::string& utf8, float pixelSize, bool bold) {
    return m_Measurer ? m_Measurer->MeasureText(utf8, pixelSize, bold) : Vector2{};
}

SpritePtr FrameRecord::PaintPicture(const std::string& name, int width, int height,
                                    const std::function<void(Painter&)>& paint) {
    return m_Measurer ? m_Measurer->PaintPicture(name, width, height, paint) : nullptr;
}

void FrameRecord::Clear(Color color) {
    Start(Op::Clear);
    Put(color);
}
void FrameRecord::FillRect(Rect rect, Color color) {
    Start(Op::FillRect);
    Put(rect);
    Put(color);
}
void FrameRecord::FillRoundedRect(Rect rect, float radius, Color color) {
    Start(Op::FillRoundedRect);
    Put(rect);
    Put(radius);
    Put(color);
}
void FrameRecord::FillRoundedRectUnder(Rect rect, float radius, Color color, Rect covered) {
    Start(Op::FillRoundedRectUnder);
    Put(rect);
    Put(radius);
    Put(color);
    Put(covered);
}
void FrameRecord::StrokeRoundedRect(Rect rect, float radius, float thickness, Color color) {
    Start(Op::StrokeRoundedRect);
    Put(rect);
    Put(radius);
    Put(thickness);
    Put(color);
}
void FrameRecord::FillCircle(Vector2 center, float radius, Color color) {
    Start(Op::FillCircle);
    Put(center);
    Put(radius);
    Put(color);
}
void FrameRecord::StrokeCircle(Vector2 center, float radius, float thickness, Color color) {
    Start(Op::StrokeCircle);
    Put(center);
    Put(radius);
    Put(thickness);
    Put(color);
}
void FrameRecord::FillPolygon(const std::vector<Vector2>& points, Color color) {
    Start(Op::FillPolygon);
    Put(static_cast<uint32_t>(points.size()));
    for (Vector2 p : points) Put(p);
    Put(color);
}
void FrameRecord::FillTriangles(const std::vector<Vertex>& vertices, const Sprite* texture) {
    Start(Op::FillTriangles);
    Put(static_cast<uint32_t>(vertices.size()));
    for (const Vertex& v : vertices) Put(v);
    PutSprite(texture);
}
// The painter puts a cached dome's picture at round(centre - half size): any centre in the same
// pixel gives the same corner, so the centre is written as the one that lands exactly there.
Vector2 FrameRecord::SnappedDome(Vector2 center, float radius, float alpha) const {
    if (!m_Snaps || alpha <= 0 || !DomeCache::Cached(radius)) return center;
    const float half = static_cast<float>(DomeCache::HalfSize(radius));
    return {std::round(center.x - half) + half, std::round(center.y - half) + half};
}

// A picture copied unturned at no more than its size lands at its corner cut toward zero.
Rect FrameRecord::SnappedSprite(const Sprite& sprite, Rect d, float rotationDegrees) const {
    constexpr float NOISE = 0.01f;
    if (!m_Snaps || rotationDegrees != 0 || d.w < 1 || d.h < 1 || d.w >= sprite.width + NOISE ||
        d.h >= sprite.height + NOISE)
        return d;
    // The painter's size too: the native one when off it by rounding noise alone, else whole pixels.
    if (std::fabs(d.w - static_cast<float>(sprite.width)) < NOISE && std::fabs(d.h - static_cast<float>(sprite.height)) < NOISE)
        d.w = static_cast<float>(sprite.width), d.h = static_cast<float>(sprite.height);
    d.x = static_cast<float>(static_cast<int>(d.x));
    d.y = static_cast<float>(static_cast<int>(d.y));
    d.w = static_cast<float>(static_cast<int>(d.w));
    d.h = static_cast<float>(static_cast<int>(d.h));
    return d;
}

void FrameRecord::DrawDome(Vector2 center, float radius, Color base, float light) {
    Start(Op::DrawDome);
    Put(SnappedDome(center, radius, base.a));
    Put(radius);
    Put(base);
    Put(light);
}
void FrameRecord::DrawPressedDome(Vector2 center, float radius, Color base, float light, float sunk) {
    Start(Op::DrawPressedDome);
    Put(SnappedDome(center, radius, base.a));
    Put(radius);
    Put(base);
    Put(light);
    Put(sunk);
}
void FrameRecord::DrawText(const std::string& utf8, Vector2 position, float pixelSize, Color color, TextAlign align,
                           bool bold) {
    Start(Op::DrawText);
    PutText(utf8);
    Put(position);
    Put(pixelSize);
    Put(color);
    Put(align);
    Put(bold);
}
void FrameRecord::DrawScaledText(const std::string& utf8, Vector2 position, float pixelSize, float scale, Color color,
                                 TextAlign align, bool bold) {
    Start(Op::DrawScaledText);
    PutText(utf8);
    Put(position);
    Put(pixelSize);
    Put(scale);
    Put(color);
    Put(align);
    Put(bold);
}
void FrameRecord::DrawSprite(const Sprite& sprite, Rect destination, Color tint, float rotationDegrees) {
    Start(Op::DrawSprite);
    PutSprite(&sprite);
    Put(SnappedSprite(sprite, destination, rotationDegrees));
    Put(tint);
    Put(rotationDegrees);
}
bool FrameRecord::ShadesAsCopied(const Sprite& sprite, Rect destination, float rotationDegrees) const {
    return m_Measurer && m_Measurer->ShadesAsCopied(sprite, destination, rotationDegrees);
}
void FrameRecord::DrawShadedSprite(const Sprite& sprite, Rect destination, Color shade, float alpha, float rotationDegrees) {
    Start(Op::DrawShadedSprite);
    PutSprite(&sprite);
    Put(SnappedSprite(sprite, destination, rotationDegrees));
    Put(shade);
    Put(alpha);
    Put(rotationDegrees);
}
void FrameRecord::PushClip(Rect rect) {
    Start(Op::PushClip);
    Put(rect);
}
void FrameRecord::PopClip() { Start(Op::PopClip); }

void FrameRecord::Replay(Painter& p, size_t from, size_t to) const {
    Reader in(m_Bytes, std::min(to, m_Bytes.size()));
    if (!in.More()) return;
    if (from == 0) in.Get<Vector2>();  // the output size
    else in.Skip(from);
    auto sprite = [&in]() -> const Sprite* {
        auto* s = in.Get<const Sprite*>();
        if (s) {
            in.Get<int>();
            in.Get<int>();
            in.Get<const unsigned int*>();
        }
        return s;
    };
    while (in.More()) {
        switch (in.Get<Op>()) {
        case Op::Clear: p.Clear(in.Get<Color>()); break;
        case Op::FillRect: {
            auto rect = in.Get<Rect>();
            p.FillRect(rect, in.Get<Color>());
            break;
        }
        case Op::FillRoundedRect: {
            auto rect = in.Get<Rect>();
            auto radius = in.Get<float>();
            p.FillRoundedRect(rect, radius, in.Get<Color>());
            break;
        }
        case Op::FillRoundedRectUnder: {
            auto rect = in.Get<Rect>();
            auto radius = in.Get<float>();
            auto color = in.Get<Color>();
            p.FillRoundedRectUnder(rect, radius, color, in.Get<Rect>());
            break;
        }
        case Op::StrokeRoundedRect: {
            auto rect = in.Get<Rect>();
            auto radius = in.Get<float>();
            auto thickness = in.Get<float>();
            p.StrokeRoundedRect(rect, radius, thickness, in.Get<Color>());
            break;
        }
        case Op::FillCircle: {
            auto center = in.Get<Vector2>();
            auto radius = in.Get<float>();
            p.FillCircle(center, radius, in.Get<Color>());
            break;
        }
        case Op::StrokeCircle: {
            auto center = in.Get<Vector2>();
            auto radius = in.Get<float>();
            auto thickness = in.Get<float>();
            p.StrokeCircle(center, radius, thickness, in.Get<Color>());
            break;
        }
        case Op::FillPolygon: {
            auto points = in.List<Vector2>();
            p.FillPolygon(points, in.Get<Color>());
            break;
        }
        case Op::FillTriangles: {
            auto vertices = in.List<Vertex>();
            p.FillTriangles(vertices, sprite());
            break;
        }
        case Op::DrawDome: {
            auto center = in.Get<Vector2>();
            auto radius = in.Get<float>();
            auto base = in.Get<Color>();
            p.DrawDome(center, radius, base, in.Get<float>());
            break;
        }
        case Op::DrawPressedDome: {
            auto center = in.Get<Vector2>();
            auto radius = in.Get<float>();
            auto base = in.Get<Color>();
            auto light = in.Get<float>();
            p.DrawPressedDome(center, radius, base, light, in.Get<float>());
            break;
        }
        case Op::DrawText: {
            auto text = in.Text();
            auto position = in.Get<Vector2>();
            auto size = in.Get<float>();
            auto color = in.Get<Color>();
            auto align = in.Get<TextAlign>();
            p.DrawText(text, position, size, color, align, in.Get<bool>());
            break;
        }
        case Op::DrawScaledText: {
            auto text = in.Text();
            auto position = in.Get<Vector2>();
            auto size = in.Get<float>();
            auto scale = in.Get<float>();
            auto color = in.Get<Color>();
            auto align = in.Get<TextAlign>();
            p.DrawScaledText(text, position, size, scale, color, align, in.Get<bool>());
            break;
        }
        case Op::DrawSprite: {
            const Sprite* s = sprite();
            auto destination = in.Get<Rect>();
            auto tint = in.Get<Color>();
            auto rotation = in.Get<float>();
            if (s) p.DrawSprite(*s, destination, tint, rotation);
            break;
        }
        case Op::DrawShadedSprite: {
            const Sprite* s = sprite();
            auto destination = in.Get<Rect>();
            auto shade = in.Get<Color>();
            auto alpha = in.Get<float>();
            auto rotation = in.Get<float>();
            if (s) p.DrawShadedSprite(*s, destination, shade, alpha, rotation);
            break;
        }
        case Op::PushClip: p.PushClip(in.Get<Rect>()); break;
        case Op::PopClip: p.PopClip(); break;
        }
    }
}
