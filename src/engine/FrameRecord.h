#pragma once
// A frame written down instead of drawn: every call a painter would get, with its values, in
// order. Two records of the same picture are equal byte for byte, so the frame loop can tell a
// frame that would look exactly like the last one and skip drawing it; a record that differs is
// played into the real painter. Measuring (text sizes, the output size) asks the real painter.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Painter.h"

class FrameRecord : public Painter {
public:
    // `measurer` answers OutputSize and MeasureText; it is never drawn on while recording.
    void Begin(Painter& measurer);
    // Draws the recorded calls on `painter`, in order.
    void Replay(Painter& painter) const;
    bool SameAs(const FrameRecord& other) const { return m_Bytes == other.m_Bytes; }
    size_t Size() const { return m_Bytes.size(); }

    Vector2 OutputSize() const override;
    void Clear(Color color) override;
    void FillRect(Rect rect, Color color) override;
    void FillRoundedRect(Rect rect, float radius, Color color) override;
    void StrokeRoundedRect(Rect rect, float radius, float thickness, Color color) override;
    void FillCircle(Vector2 center, float radius, Color color) override;
    void StrokeCircle(Vector2 center, float radius, float thickness, Color color) override;
    void FillPolygon(const std::vector<Vector2>& points, Color color) override;
    void FillTriangles(const std::vector<Vertex>& vertices, const Sprite* texture = nullptr) override;
    void DrawDome(Vector2 center, float radius, Color base, float light) override;
    void DrawPressedDome(Vector2 center, float radius, Color base, float light, float sunk) override;
    void DrawText(const std::string& utf8, Vector2 position, float pixelSize, Color color,
                  TextAlign align = TextAlign::Left, bool bold = true) override;
    Vector2 MeasureText(const std::string& utf8, float pixelSize, bool bold = true) override;
    void DrawSprite(const Sprite& sprite, Rect destination, Color tint = {}, float rotationDegrees = 0) override;
    void PushClip(Rect rect) override;
    void PopClip() override;

private:
    enum class Op : uint8_t {
        Clear, FillRect, FillRoundedRect, StrokeRoundedRect, FillCircle, StrokeCircle, FillPolygon,
        FillTriangles, DrawDome, DrawPressedDome, DrawText, DrawSprite, PushClip, PopClip
    };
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
};
