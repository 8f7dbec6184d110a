#pragma once
// A frame written down instead of drawn: every call a painter would get, with its values, in
// order. Two records of the same picture are equal byte for byte, so the frame loop can tell a
// frame that would look exactly like the last one and skip drawing it; a record that differs is
// played into the real painter. Measuring (text sizes, the output size) asks the real painter.
//
// Each call also notes the box of output pixels it may write (cut to its clip). Where two records
// differ only in calls that draw, pixels outside those calls' old and new boxes come out the same
// in both, so a painter that holds its picture needs to draw the new one only inside them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ChangedArea.h"
#include "engine/Painter.h"
#include "engine/PixelBox.h"

class FrameRecord : public Painter {
public:
    // `measurer` answers OutputSize and MeasureText; it is never drawn on while recording.
    void Begin(Painter& measurer);
    // Draws the recorded calls on `painter`, in order.
    void Replay(Painter& painter) const;
    // Draws the picture again inside each box of `area` alone, over a picture that is already
    // right outside it: every call that reaches the box, clipped to it (a clear as an opaque fill).
    void ReplayWithin(Painter& painter, const ChangedArea& area) const;
    bool SameAs(const FrameRecord& other) const { return m_Bytes == other.m_Bytes; }
    size_t Size() const { return m_Bytes.size(); }
    size_t Calls() const { return m_Calls.size(); }
    // The box call i may write, cut to its clip (texts once their boxes are measured).
    PixelBox CallBox(size_t i) const { return m_Calls[i].box; }
    // Asks the measurer for the boxes of the texts; due before the record is drawn or compared.
    // A text that `last` (measured already, when given) ends or starts with too keeps its box.
    void MeasureTexts(const FrameRecord* last = nullptr);
    // Into `area`, where this picture may differ from `last`'s; false when that cannot be told
    // (another output size, a clip begun or ended elsewhere): the picture is to be drawn whole.
    bool ChangedFrom(const FrameRecord& last, ChangedArea& area) const;

    Vector2 OutputSize() const override;
    void Clear(Color color) override;
    void FillRect(Rect rect, Color color) override;
    void FillRoundedRect(Rect rect, float radius, Color color) override;
    void FillRoundedRectUnder(Rect rect, float radius, Color color, Rect covered) override;
    void StrokeRoundedRect(Rect rect, float radius, float thickness, Color color) override;
    void FillCircle(Vector2 center, float radius, Color color) override;
    void StrokeCircle(Vector2 center, float radius, float thickness, Color color) override;
    void FillPolygon(const std::vector<Vector2>& points, Color color) override;
    void FillTriangles(const std::vector<Vertex>& vertices, const Sprite* texture = nullptr) override;
    void DrawDome(Vector2 center, float radius, Color base, float light) override;
    void DrawPressedDome(Vector2 center, float radius, Color base, float light, float sunk) override;
    void DrawText(const std::string& utf8, Vector2 position, float pixelSize, Color color,
                  TextAlign align = TextAlign::Left, bool bold = true) override;
    void DrawScaledText(const std::string& utf8, Vector2 position, float pixelSize, float scale, Color color,
                        TextAlign align = TextAlign::Left, bool bold = true) override;
    Vector2 MeasureText(const std::string& utf8, float pixelSize, bool bold = true) override;
    void DrawSprite(const Sprite& sprite, Rect destination, Color tint = {}, float rotationDegrees = 0) override;
    // As the measurer (the painter the record is played into) would.
    bool ShadesAsCopied(const Sprite& sprite, Rect destination, float rotationDegrees) const override;
    void DrawShadedSprite(const Sprite& sprite, Rect destination, Color shade, float alpha,
                          float rotationDegrees = 0) override;
    void PushClip(Rect rect) override;
    void PopClip() override;
    // Painted by the measurer (the real painter), which draws the picture later.
    SpritePtr PaintPicture(const std::string& name, int width, int height,
                           const std::function<void(Painter&)>& paint) override;

private:
    enum class Op : uint8_t {
        Clear, FillRect, FillRoundedRect, FillRoundedRectUnder, StrokeRoundedRect, FillCircle, StrokeCircle, FillPolygon,
        FillTriangles, DrawDome, DrawPressedDome, DrawText, DrawScaledText, DrawSprite, PushClip, PopClip, DrawShadedSprite
    };
    struct Call {
        size_t start;  // of its bytes
        PixelBox box;
        bool text;  // its box is the clip's until measured
    };
    class Reader;

    void Start(Op op);  // a call begins
    // The call just begun writes within `box` at most.
    void Reaches(PixelBox box);
    void Reaches(Rect rect, float grow = 0);
    bool SameCall(size_t i, const FrameRecord& other, size_t j) const;
    // How many calls this record and `last` share at the start, and then at the end.
    void SharedEnds(const FrameRecord& last, size_t& head, size_t& tail) const;
    Op OpOf(size_t i) const { return static_cast<Op>(m_Bytes[m_Calls[i].start]); }
    // Draws the call whose bytes start at the reader; a clear as an opaque fill when `clipped`.
    void PlayCall(Painter& painter, Reader& in, bool clipped) const;
    template <class T> void Put(const T& value);
    void PutText(const std::string& text);
    void PutSprite(const Sprite* sprite);

    // Where a snapping painter puts a dome's or a picture's corner: moves within a pixel are the
    // same picture, so they are written down alike.
    Vector2 SnappedDome(Vector2 center, float radius, float alpha) const;
    Rect SnappedSprite(const Sprite& sprite, Rect destination, float rotationDegrees) const;

    Painter* m_Measurer = nullptr;
    bool m_Snaps = false;
    std::vector<uint8_t> m_Bytes;
    std::vector<Call> m_Calls;
    std::vector<PixelBox> m_Clips;  // the clips begun and not ended, each cut to the one around it
    PixelBox m_Output;
};
