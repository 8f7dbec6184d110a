/*
 * Records painter calls as raw bytes, each with the box of pixels it may touch, to compare with
 * another frame and play on a real painter. Begin comes first; a drawing method then opens a call
 * with Start, narrows its box with Reaches and writes its arguments with Put. MeasureTexts narrows
 * the text boxes once the frame is complete. ChangedFrom gathers the boxes of calls that differ,
 * and ReplayWithin paints just those, while Replay plays everything. The drawing methods, PlayCall
 * and MeasureTexts share one byte layout, so a change to a call's fields must be made in all that
 * handle it.
 */
#include "engine/FrameRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/DomeCache.h"

namespace {
// Pixels more on each side of a call's box than its shape: smoothed edges and whole-pixel rounding.
constexpr int MARGIN = 2;

// The box around everything in `items` (their points given by `at`).
template <class Items, class At> Rect Around(const Items& items, At at) {
    // front() below needs at least one item; an empty list gives a zero rect.
    if (items.empty()) return {};
    float x0 = at(items.front()).x, y0 = at(items.front()).y, x1 = x0, y1 = y0;
    for (const auto& item : items) {
        const Vector2 p = at(item);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// How far a dome's picture reaches from its centre: its shadow falls a little beyond the rim.
float DomeReach(float radius) { return 1.25f * std::fabs(radius) + 3; }

// A picture's box, flipped or not; turned, anywhere its corners can swing.
Rect SpriteReach(Rect d, float rotationDegrees) {
    // A negative size means flipped: x 50 with width -10 becomes x 40 with width 10. The corner
    // has to move before the sign is turned.
    if (d.w < 0) d.x += d.w, d.w = -d.w;
    if (d.h < 0) d.y += d.h, d.h = -d.h;
    if (rotationDegrees == 0) return d;
    // Half the diagonal is the farthest a corner gets from the centre at any angle, plus 1 to
    // spare. A 30 by 40 picture has a diagonal of 50, so it reaches 26 and its box is 52 on each
    // side.
    const float reach = std::sqrt(d.w * d.w + d.h * d.h) / 2 + 1;
    return {d.x + d.w / 2 - reach, d.y + d.h / 2 - reach, 2 * reach, 2 * reach};
}
}  // namespace

// Reads the values back in the order they were put.
class FrameRecord::Reader {
public:
    // Holds a reference to the record's bytes, so the record must not be added to or go away while
    // a reader is in use.
    Reader(const std::vector<uint8_t>& bytes, size_t end) : m_Bytes(bytes), m_End(end) {}
    bool More() const { return m_At < m_End; }
    void Skip(size_t to) { m_At = to; }
    // The bytes carry no type marks apart from the op that opens a call, so the types asked for
    // must be those that were put, in the same order. memcpy is used because values are packed end
    // to end and may lie unaligned for T.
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
        // The items were put one by one with no gaps, so a single copy takes them all. An empty
        // list copies nothing.
        if (n) std::memcpy(items.data(), m_Bytes.data() + m_At, n * sizeof(T));
        m_At += n * sizeof(T);
        return items;
    }

private:
    const std::vector<uint8_t>& m_Bytes;
    size_t m_End;
    size_t m_At = 0;
};

// Starts a new frame and drops the calls of the one before. The measurer is kept by pointer and
// asked again for sizes, text boxes and pictures, so it must live as long as the record is used
// for these.
void FrameRecord::Begin(Painter& measurer) {
    m_Measurer = &measurer;
    m_Snaps = measurer.SnapsToWholePixels();
    m_Bytes.clear();
    m_Calls.clear();
    m_Clips.clear();
    const Vector2 size = measurer.OutputSize();
    m_Output = {0, 0, static_cast<int>(size.x), static_cast<int>(size.y)};
    Put(size);  // the same calls on another output size are another picture
}

// Opens a call, which runs from here to the start of the next one. Its box starts as the clip in
// force, or the whole output without one, so a call that does not narrow it keeps all the clip
// allows. The entry is pushed before the op is put, because `start` must point at the op for
// SameCall and the readers.
void FrameRecord::Start(Op op) {
    m_Calls.push_back({m_Bytes.size(), m_Clips.empty() ? m_Output : m_Clips.back(), false});
    Put(op);
}

// Works on the last call opened, so Start must have run. Cutting to the box already there keeps
// the call inside its clip.
void FrameRecord::Reaches(PixelBox box) { m_Calls.back().box = box.Within(m_Calls.back().box); }

void FrameRecord::Reaches(Rect r, float grow) {
    Reaches(PixelBox::Reaching(r.x - grow, r.y - grow, r.x + r.w + grow, r.y + r.h + grow, MARGIN));
}

// Replaces the whole-clip boxes of text calls with measured ones. Text in the calls shared with
// `last` at either end takes its box from there, which saves measuring it again; `last` should
// therefore have been through this itself, or its wide boxes are carried over.
void FrameRecord::MeasureTexts(const FrameRecord* last) {
    if (!m_Measurer) return;
    size_t head = 0, tail = 0;
    // Boxes are cut to the output, so those of a frame with another output size cannot be reused.
    // Then head and tail stay 0 and each text is measured.
    const bool alike = last && m_Output.x1 == last->m_Output.x1 && m_Output.y1 == last->m_Output.y1;
    if (alike) SharedEnds(*last, head, tail);
    const size_t n = m_Calls.size();
    // The calls at the end sit in the same clips only if none begins or ends in between.
    for (size_t i = head; i < n - tail && tail > 0; ++i)
        if (OpOf(i) == Op::PushClip || OpOf(i) == Op::PopClip) tail = 0;
    // The same test on the other frame: a clip there alone would also put its last calls under
    // another clip than ours, though their bytes are alike.
    for (size_t j = head; last && j < last->m_Calls.size() - tail && tail > 0; ++j)
        if (last->OpOf(j) == Op::PushClip || last->OpOf(j) == Op::PopClip) tail = 0;
    for (size_t i = 0; i < n; ++i) {
        Call& call = m_Calls[i];
        if (!call.text) continue;
        // Cleared once the box is settled, so running this again does not measure the text twice.
        call.text = false;
        if (alike && i < head) {
            call.box = last->m_Calls[i].box;
            continue;
        }
        if (alike && i >= n - tail) {
            // Paired from the end, since the frames may differ in length: with 10 calls here and 8
            // there, call 9 takes the box of call 7.
            call.box = last->m_Calls[last->m_Calls.size() - (n - i)].box;
            continue;
        }
        Reader in(m_Bytes, m_Bytes.size());
        in.Skip(call.start);
        // The fields are read in the order DrawText and DrawScaledText put them. Only the scaled
        // call has a scale, between size and color, and the color is read just to step over it.
        const bool scaled = in.Get<Op>() == Op::DrawScaledText;
        const std::string text = in.Text();
        const auto position = in.Get<Vector2>();
        const auto size = in.Get<float>();
        const float scale = scaled ? in.Get<float>() : 1;
        in.Get<Color>();
        const auto align = in.Get<TextAlign>();
        const Rect box = m_Measurer->TextBox(text, position, size, scale, align, in.Get<bool>());
        // Until now the call's box was its clip, so this cuts the measured box to what the clip
        // lets through.
        call.box = PixelBox::Reaching(box.x, box.y, box.x + box.w, box.y + box.h, MARGIN).Within(call.box);
    }
}

// Compares two calls byte for byte, op included. The lengths are compared first because std::equal
// reads as many bytes from the other record as there are in this one. Floats compare by their
// bits, so 0 and -0 count as different, which costs a repaint but misses nothing.
bool FrameRecord::SameCall(size_t i, const FrameRecord& other, size_t j) const {
    const size_t from = m_Calls[i].start, to = i + 1 < m_Calls.size() ? m_Calls[i + 1].start : m_Bytes.size();
    const size_t otherFrom = other.m_Calls[j].start,
                 otherTo = j + 1 < other.m_Calls.size() ? other.m_Calls[j + 1].start : other.m_Bytes.size();
    return to - from == otherTo - otherFrom && std::equal(m_Bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                                          m_Bytes.begin() + static_cast<std::ptrdiff_t>(to),
                                                          other.m_Bytes.begin() + static_cast<std::ptrdiff_t>(otherFrom));
}

// A pixel outside every call that differs is written by the same calls, in the same order, under
// the same clips, in both pictures: the calls the two share at the start and at the end, and those
// in between that are alike, call for call. A clip that differs changes what the same calls inside
// it write, so then nothing can be told.
void FrameRecord::SharedEnds(const FrameRecord& last, size_t& head, size_t& tail) const {
    const size_t n = m_Calls.size(), m = last.m_Calls.size();
    // Counts the calls alike from the start, clips included, so what follows the head begins under
    // the same clips in both frames.
    head = 0;
    while (head < n && head < m && SameCall(head, last, head)) ++head;
    // Stops where the head ends, so no call is counted twice. For A A against A A A the head is 2
    // and the tail 0, leaving one call in the longer frame as the difference.
    tail = 0;
    while (tail < n - head && tail < m - head && SameCall(n - 1 - tail, last, m - 1 - tail)) ++tail;
}

// Adds to `area` the boxes that may differ from `last`. False means the change cannot be held to
// boxes; those returns all come before the first Add, so `area` is then as it was given. Two equal
// frames return true and add nothing.
bool FrameRecord::ChangedFrom(const FrameRecord& last, ChangedArea& area) const {
    if (m_Output.x1 != last.m_Output.x1 || m_Output.y1 != last.m_Output.y1) return false;
    const size_t n = m_Calls.size(), m = last.m_Calls.size();
    size_t head = 0, tail = 0;
    SharedEnds(last, head, tail);
    auto clip = [](Op op) { return op == Op::PushClip || op == Op::PopClip; };
    for (size_t i = head; i < n - tail; ++i)
        if (clip(OpOf(i))) return false;
    for (size_t j = head; j < m - tail; ++j)
        if (clip(last.OpOf(j))) return false;
    if (n == m) {  // call for call: each pair is compared once, and only a pair that differs counts
        for (size_t i = head; i < n - tail; ++i)
            if (!SameCall(i, last, i)) {
                // A shape that moved must be painted where it is now and painted away where it
                // was, so both boxes count.
                area.Add(m_Calls[i].box);
                area.Add(last.m_Calls[i].box);
            }
        return true;
    }
    // With calls added or gone there is no pairing in the middle, so all of it counts on both
    // sides. For 10 calls against 8 with head 4 and tail 3, these are calls 4 to 6 here and call 4
    // there.
    for (size_t i = head; i < n - tail; ++i) area.Add(m_Calls[i].box);
    for (size_t j = head; j < m - tail; ++j) area.Add(last.m_Calls[j].box);
    return true;
}

// Appends the value's bytes as they lie in memory. They hold only within this process, since
// sprites are put as pointers.
template <class T> void FrameRecord::Put(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    m_Bytes.insert(m_Bytes.end(), p, p + sizeof(T));
}

void FrameRecord::PutText(const std::string& text) {
    // The length goes first, as Reader::Text needs it to know where the text ends; the text may
    // hold zero bytes.
    Put(static_cast<uint32_t>(text.size()));
    m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
}

// A sprite by its address, with its size and pixel buffer, so a picture freed and another made in
// its place does not pass for the old one.
void FrameRecord::PutSprite(const Sprite* sprite) {
    // PlayCall draws through this pointer, so the sprite must still be alive when the record is
    // replayed. For null nothing more is written, and the reader makes the same test before it
    // steps over the other three fields.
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

// Not recorded: the measurer gets the request at once, because the caller is given the finished
// sprite to draw with. Before the first Begin the result is null.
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
    Reaches(rect);
    Put(rect);
    Put(color);
}
void FrameRecord::FillRoundedRect(Rect rect, float radius, Color color) {
    Start(Op::FillRoundedRect);
    Reaches(rect);
    Put(rect);
    Put(radius);
    Put(color);
}
void FrameRecord::FillRoundedRectUnder(Rect rect, float radius, Color color, Rect covered) {
    Start(Op::FillRoundedRectUnder);
    Reaches(rect);
    Put(rect);
    Put(radius);
    Put(color);
    Put(covered);
}
void FrameRecord::StrokeRoundedRect(Rect rect, float radius, float thickness, Color color) {
    Start(Op::StrokeRoundedRect);
    // Half the thickness is added on each side, for a stroke that runs along the middle of the
    // edge: 6 thick reaches 3 further out.
    Reaches(rect, thickness / 2);
    Put(rect);
    Put(radius);
    Put(thickness);
    Put(color);
}
void FrameRecord::FillCircle(Vector2 center, float radius, Color color) {
    Start(Op::FillCircle);
    // The centre goes in as a rect of no size and the radius as its growth: centre (100, 50) with
    // radius 10 covers 90 to 110 across and 40 to 60 down, before MARGIN.
    Reaches(Rect{center.x, center.y, 0, 0}, radius);
    Put(center);
    Put(radius);
    Put(color);
}
void FrameRecord::StrokeCircle(Vector2 center, float radius, float thickness, Color color) {
    Start(Op::StrokeCircle);
    Reaches(Rect{center.x, center.y, 0, 0}, radius + thickness / 2);
    Put(center);
    Put(radius);
    Put(thickness);
    Put(color);
}
void FrameRecord::FillPolygon(const std::vector<Vector2>& points, Color color) {
    Start(Op::FillPolygon);
    Reaches(Around(points, [](Vector2 p) { return p; }));
    // The count and the packed points after it are the form Reader::List expects.
    Put(static_cast<uint32_t>(points.size()));
    for (Vector2 p : points) Put(p);
    Put(color);
}
void FrameRecord::FillTriangles(const std::vector<Vertex>& vertices, const Sprite* texture) {
    Start(Op::FillTriangles);
    Reaches(Around(vertices, [](const Vertex& v) { return v.position; }));
    Put(static_cast<uint32_t>(vertices.size()));
    for (const Vertex& v : vertices) Put(v);
    PutSprite(texture);
}
// The painter puts a cached dome's picture at round(centre - half size): any centre in the same
// pixel gives the same corner, so the centre is written as the one that lands exactly there.
Vector2 FrameRecord::SnappedDome(Vector2 center, float radius, float alpha) const {
    // The centre stays exact if the painter does not round, the dome is fully transparent, or its
    // radius is not one the cache holds.
    if (!m_Snaps || alpha <= 0 || !DomeCache::Cached(radius)) return center;
    const float half = static_cast<float>(DomeCache::HalfSize(radius));
    // With a half size of 20, centres at 99.6 and 100.3 have corners at 79.6 and 80.3; both round
    // to 80, so both are written as 100.
    return {std::round(center.x - half) + half, std::round(center.y - half) + half};
}

// A picture copied unturned at no more than its size lands at its corner cut toward zero.
Rect FrameRecord::SnappedSprite(const Sprite& sprite, Rect d, float rotationDegrees) const {
    constexpr float NOISE = 0.01f;
    // Turned, flipped, enlarged or less than a pixel wide or high, the rect is written exactly as
    // given. NOISE lets a size a hair above the sprite's own still count as native.
    if (!m_Snaps || rotationDegrees != 0 || d.w < 1 || d.h < 1 || d.w >= sprite.width + NOISE ||
        d.h >= sprite.height + NOISE)
        return d;
    // The painter's size too: the native one when off it by rounding noise alone, else whole pixels.
    if (std::fabs(d.w - static_cast<float>(sprite.width)) < NOISE && std::fabs(d.h - static_cast<float>(sprite.height)) < NOISE)
        d.w = static_cast<float>(sprite.width), d.h = static_cast<float>(sprite.height);
    // The cast cuts toward zero, unlike the rounding of domes: 12.9 becomes 12 and -0.5 becomes 0.
    // A width of 40.7 becomes 40, while 63.995 for a 64 pixel sprite was set to 64 above, if the
    // height is native too, and so is not cut to 63.
    d.x = static_cast<float>(static_cast<int>(d.x));
    d.y = static_cast<float>(static_cast<int>(d.y));
    d.w = static_cast<float>(static_cast<int>(d.w));
    d.h = static_cast<float>(static_cast<int>(d.h));
    return d;
}

void FrameRecord::DrawDome(Vector2 center, float radius, Color base, float light) {
    Start(Op::DrawDome);
    Reaches(Rect{center.x, center.y, 0, 0}, DomeReach(radius));
    // A dome that drifts within one pixel writes the same bytes, so ChangedFrom sees no change.
    // The box is taken from the exact centre; snapping moves it by at most half a pixel each way,
    // which MARGIN covers.
    Put(SnappedDome(center, radius, base.a));
    Put(radius);
    Put(base);
    Put(light);
}
void FrameRecord::DrawPressedDome(Vector2 center, float radius, Color base, float light, float sunk) {
    Start(Op::DrawPressedDome);
    Reaches(Rect{center.x, center.y, 0, 0}, DomeReach(radius));
    Put(SnappedDome(center, radius, base.a));
    Put(radius);
    Put(base);
    Put(light);
    Put(sunk);
}
void FrameRecord::DrawText(const std::string& utf8, Vector2 position, float pixelSize, Color color, TextAlign align,
                           bool bold) {
    Start(Op::DrawText);
    // Marks the box as still to be measured. Until MeasureTexts runs it is the whole clip, which
    // is wider than needed but leaves no changed text out.
    m_Calls.back().text = true;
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
    m_Calls.back().text = true;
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
    Reaches(SpriteReach(destination, rotationDegrees));
    PutSprite(&sprite);
    // The box comes from the exact rect and the bytes from the snapped one, so a sprite sliding by
    // less than a pixel may compare as unchanged.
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
    Reaches(rect);
    // Start and Reaches have already cut this box to the clip outside it, so nested clips narrow
    // one another and the calls that follow start from their common part.
    m_Clips.push_back(m_Calls.back().box);
    Put(rect);
}
void FrameRecord::PopClip() {
    Start(Op::PopClip);
    // Popped after Start, so this call's own box is the clip it closes. A pop with no clip open is
    // still recorded but leaves the stack empty.
    if (!m_Clips.empty()) m_Clips.pop_back();
}

// Plays the whole frame in the order it was recorded. A record that never saw Begin holds no bytes
// and draws nothing.
void FrameRecord::Replay(Painter& p) const {
    Reader in(m_Bytes, m_Bytes.size());
    if (!in.More()) return;
    // It stands before the first call and has no op, so it must be stepped over or PlayCall would
    // take it for one.
    in.Get<Vector2>();  // the output size
    while (in.More()) PlayCall(p, in, false);
}

// Plays the list once for each box, under a clip of that box, so calls that reach past it leave
// the other pixels alone.
void FrameRecord::ReplayWithin(Painter& p, const ChangedArea& area) const {
    for (const PixelBox& box : area.Boxes()) {
        p.PushClip(box.AsRect());
        for (size_t i = 0; i < m_Calls.size(); ++i) {
            const Op op = OpOf(i);
            // Clip calls are played even when their box lies elsewhere: skipping one would
            // unbalance the painter's clips and put later calls under the wrong one.
            if (op != Op::PushClip && op != Op::PopClip && !m_Calls[i].box.Meets(box)) continue;
            Reader in(m_Bytes, m_Bytes.size());
            // Skipped calls leave their bytes unread, so each call played is found by its own
            // start.
            in.Skip(m_Calls[i].start);
            PlayCall(p, in, true);
        }
        p.PopClip();
    }
}

// Reads one call and passes it on, leaving the reader at the next. All fields but the last go into
// locals first, because C++ does not fix the order in which arguments are evaluated; two reads in
// one argument list could swap their values.
void FrameRecord::PlayCall(Painter& p, Reader& in, bool clipped) const {
    auto sprite = [&in]() -> const Sprite* {
        auto* s = in.Get<const Sprite*>();
        if (s) {
            // Size and pixel address serve only the comparison of frames, and are read here to
            // move past them.
            in.Get<int>();
            in.Get<int>();
            in.Get<const unsigned int*>();
        }
        return s;
    };
    {
        switch (in.Get<Op>()) {
        case Op::Clear: {
            // A clear fills the whole output whatever the clip: inside one, an opaque fill does it.
            const auto c = in.Get<Color>();
            if (clipped) p.FillRect(m_Output.AsRect(), Color{c.r, c.g, c.b, 1});
            else p.Clear(c);
            break;
        }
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
            // A null sprite is passed on here, as triangles may have no texture; the sprite calls
            // below draw nothing without one.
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
            // Tested only after all fields are read, so that the reader ends at the next call even
            // when nothing is drawn.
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
