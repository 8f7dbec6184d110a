#pragma once
// A frame written down instead of drawn: every call a painter would get, with its values, in
// order. Two records of the same picture are equal byte for byte, so the frame loop can tell a
// frame that would look exactly like the last one and skip drawing it; a record that differs is
// played into the real painter. Measuring (text sizes, the output size) asks the real painter.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Painter.h"

class FrameRecord : public Painter {
public:
    // `measurer` answers OutputSize and MeasureText; it is never drawn on while recording.
    void Begin(Painter& measurer);
    // Draws the recorded calls on `painter`, in order: all of them, or those whose bytes start in
    // [from, to) (offsets of call starts, as SharedStart gives).
    void Replay(Painter& painter, size_t from = 0, size_t to = SIZE_MAX) const;
    bool SameAs(const FrameRecord& other) const { return m_Bytes == other.m_Bytes; }
    size_t Size() const { return m_Bytes.size(); }
    // Where the calls shared with `other` end: the start of the first call that differs, or that
    // sits inside a clip holding one that differs (0: none shared). Every call before it is the
    // same in both, so their pictures are the same up to there.
    size_t SharedStart(const FrameRecord& other) const;
    bool StartsWith(const std::vector<uint8_t>& prefix) const;
    std::vector<uint8_t> Prefix(size_t bytes) const;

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
    void Start(Op op);  // a call begins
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
    std::vector<size_t> m_OpenStarts;  // where the calls outside every clip begin, in order
    int m_ClipDepth = 0;
};
