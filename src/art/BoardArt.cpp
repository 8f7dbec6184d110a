/*
 * Turns board model JSON into BoardModelData and paints that data as a toy picture. Parse and Load
 * both end in FromDocument, which reports a malformed model by logging it and returning nullopt.
 * For drawing, Outline turns each shape into a polygon, FrameOf measures those polygons to fix the
 * picture's place and pixel size, and Paint fills them layer by layer on a Canvas before packing
 * the result into a Sprite. Kept puts the picture store in front of Paint, under a key computed
 * from the values Paint reads. BoardSilhouette::Draw holds on to one such picture and asks for
 * another only when the model or the resolution changes enough.
 */
#include "art/BoardArt.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>

#include "engine/GameObject.h"
#include "engine/JsonSchemaCheck.h"
#include "engine/LastGood.h"
#include "engine/Log.h"
#include "engine/PictureStore.h"
#include "engine/PixelBlend.h"

namespace BoardArt {
namespace {

// Accepts a hex string, with or without the leading #, or an array of three or four floats that
// are taken as they stand, without clamping. Anything else throws, and FromDocument turns the
// exception into a logged failure.
Color ReadColor(const nlohmann::json& j) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        if (s.size() != 6 && s.size() != 8) throw std::runtime_error("colour needs #RRGGBB or #RRGGBBAA");
        unsigned v = std::stoul(s, nullptr, 16);
        // With eight digits the lowest byte is alpha: #FF000080 splits into colour 0xFF0000 and
        // alpha 128/255, about 0.5.
        if (s.size() == 8) return Color::FromHex(v >> 8, (v & 0xff) / 255.f);
        return Color::FromHex(v);
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4))
        return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.f};
    throw std::runtime_error("bad colour");
}

Vector2 ReadVec(const nlohmann::json& j) {
    if (!j.is_array() || j.size() != 2) throw std::runtime_error("point needs [x, y]");
    return {j[0].get<float>(), j[1].get<float>()};
}

}  // namespace

const std::vector<SkinName>& ModelOrder() {
    static const std::vector<SkinName> order{SkinName::Rabit, SkinName::Frog, SkinName::Crab,
                                             SkinName::Astronaut, SkinName::Dino, SkinName::Duck};
    return order;
}

namespace {
// Keys read with at() are required and throw when missing, while those read with value() fall back
// to the given default. An exception anywhere in the try block drops the whole model, so a caller
// never sees a half-filled one.
std::optional<BoardModelData> FromDocument(const nlohmann::json& doc) {
    // Checked first because the keyed lookups below need an object.
    if (!doc.is_object()) {
        Log::Error("Board model is not a JSON object");
        return std::nullopt;
    }
    try {
        BoardModelData m;
        m.name = doc.at("name").get<std::string>();
        m.popPositionZ = doc.value("popPositionZ", 0.0f);
        m.bubbleRadius = doc.value("bubbleRadius", 0.46f);
        m.popNormalColor = ReadColor(doc.at("popNormalColor"));
        m.popActiveColor = ReadColor(doc.at("popActiveColor"));
        m.effectColor = ReadColor(doc.at("effectColor"));
        // Falls back to popNormalColor, so that field has to be read before this line.
        m.bodyColor = doc.contains("bodyColor") ? ReadColor(doc["bodyColor"]) : m.popNormalColor;
        m.ringSize = doc.value("ringSize", 1.0f);
        m.effectSize = doc.value("effectSize", 1.0f);
        for (const auto& s : doc.at("shapes")) {
            BoardShape shape;
            std::string kind = s.at("kind").get<std::string>();
            shape.color = ReadColor(s.at("color"));
            if (kind == "circle" || kind == "ellipse") {
                shape.kind = kind == "circle" ? BoardShape::Kind::Circle : BoardShape::Kind::Ellipse;
                shape.center = ReadVec(s.at("center"));
                shape.radius = ReadVec(s.at("radius"));
                shape.rotation = s.value("rotation", 0.0f);
            } else if (kind == "polygon") {
                shape.kind = BoardShape::Kind::Polygon;
                for (const auto& p : s.at("points")) shape.points.push_back(ReadVec(p));
                // Fewer than three points enclose no area, so such a shape fails the model here
                // instead of reaching the fill code.
                if (shape.points.size() < 3) throw std::runtime_error("a polygon needs three points");
            } else if (kind == "roundrect") {
                shape.kind = BoardShape::Kind::RoundRect;
                shape.center = ReadVec(s.at("center"));
                shape.size = ReadVec(s.at("size"));
                shape.corner = s.value("corner", 0.0f);
            } else {
                throw std::runtime_error("unknown shape kind " + kind);
            }
            m.shapes.push_back(std::move(shape));
        }
        for (const auto& b : doc.at("bubbles")) m.bubbles.push_back(ReadVec(b));
        if (m.bubbles.empty()) throw std::runtime_error("a model needs bubble positions");
        return m;
    } catch (const std::exception& ex) {
        Log::Error(std::string("Board model is malformed: ") + ex.what());
        return std::nullopt;
    }
}
}  // namespace

// Works on text alone and skips the schema check that Load makes; FromDocument's own checks still
// apply.
std::optional<BoardModelData> Parse(const std::string& jsonText) {
    // The false argument turns parse exceptions off: broken JSON comes back as a discarded value,
    // which is tested next.
    auto doc = nlohmann::json::parse(jsonText, nullptr, false);
    if (doc.is_discarded()) {
        Log::Error("Board model is not a JSON object");
        return std::nullopt;
    }
    return FromDocument(doc);
}

std::optional<BoardModelData> Load(const std::string& filePath) {
    std::vector<std::string> problems;
    auto doc = JsonSchemaCheck::ReadCheckedShared(filePath, "board", problems);
    // Runs before the document is tested, so the problems reach the log even when loading goes on
    // to fail.
    for (const std::string& problem : problems) Log::Error(problem);
    if (!doc) return std::nullopt;
    return FromDocument(*doc);
}

std::optional<BoardModelData> LoadKeepingLastGood(const std::string& filePath) {
    // Static, so the remembered models last across calls for the rest of the run. Load itself
    // still runs on every call, which is how an edited file is noticed.
    static LastGood<BoardModelData> kept;
    return kept.Keep(filePath, Load(filePath));
}

// Points run counter-clockwise with y up for the curved kinds; a polygon keeps the order it was
// given. The last point does not repeat the first, so users of the outline must close it
// themselves. A round rect yields 4 * (per + 1) points rather than exactly `segments`: 48 segments
// give per = 12 and 52 points.
std::vector<Vector2> Outline(const BoardShape& shape, int segments) {
    std::vector<Vector2> out;
    constexpr float kPi = std::numbers::pi_v<float>;
    switch (shape.kind) {
        case BoardShape::Kind::Polygon: return shape.points;
        case BoardShape::Kind::Circle:
        case BoardShape::Kind::Ellipse: {
            float rot = shape.rotation * kPi / 180.f;
            float c = std::cos(rot), s = std::sin(rot);
            for (int i = 0; i < segments; ++i) {
                float a = 2 * kPi * i / segments;
                // The point is placed on the unrotated ellipse first and then turned by rot around
                // the centre. Rotating after the radii are applied is what tilts the long axis.
                float x = shape.radius.x * std::cos(a), y = shape.radius.y * std::sin(a);
                out.push_back({shape.center.x + x * c - y * s, shape.center.y + x * s + y * c});
            }
            return out;
        }
        case BoardShape::Kind::RoundRect: {
            float hw = shape.size.x / 2, hh = shape.size.y / 2;
            // The corner cannot exceed half of either side, or the arc centres would cross over. A
            // 2 x 1 rect with corner 0.8 gets r = 0.5, which makes its short ends half circles.
            float r = std::min({shape.corner, hw, hh});
            int per = std::max(2, segments / 4);
            // Arc centres, starting at the top right and going counter-clockwise. The order must
            // match the angle below, where corner k sweeps from k to k + 1 quarter turns.
            const Vector2 corners[4] = {{hw - r, hh - r}, {-(hw - r), hh - r}, {-(hw - r), -(hh - r)}, {hw - r, -(hh - r)}};
            for (int k = 0; k < 4; ++k)
                for (int i = 0; i <= per; ++i) {
                    float a = kPi / 2 * (k + static_cast<float>(i) / per);
                    out.push_back({shape.center.x + corners[k].x + r * std::cos(a),
                                   shape.center.y + corners[k].y + r * std::sin(a)});
                }
            return out;
        }
    }
    return out;
}

}  // namespace BoardArt

namespace {

// Above 1 the excess is the blend towards white: f = 1.2 moves a channel of 0.5 a fifth of the way
// to 1, giving 0.6. Alpha is left alone.
Color Shade(Color c, float f) {  // f < 1 darker, > 1 lighter (towards white)
    if (f <= 1) return {c.r * f, c.g * f, c.b * f, c.a};
    float t = f - 1;
    return {Lerp(c.r, 1, t), Lerp(c.g, 1, t), Lerp(c.b, 1, t), c.a};
}

// Scales around the average of the points, which need not be the centre of the area, and then
// shifts. With k = 1 the result is just the outline moved by the offset.
std::vector<Vector2> Scaled(const std::vector<Vector2>& pts, float k, Vector2 offset) {
    Vector2 mid;
    for (auto p : pts) mid = mid + p;
    mid = mid * (1.0f / static_cast<float>(pts.size()));
    std::vector<Vector2> out;
    out.reserve(pts.size());
    for (auto p : pts) out.push_back(mid + (p - mid) * k + offset);
    return out;
}

}  // namespace

namespace {

// A straight-alpha RGBA canvas in model units: polygons are filled row by row with exact
// horizontal coverage and four sub-rows per pixel, so edges come out smooth.
struct Canvas {
    int w = 0, h = 0;
    float ppu = 1;
    Vector2 origin;  // model point of pixel (0, 0)'s top-left corner; y grows downwards in pixels
    // Row by row from the top; it must hold w * h entries before Fill is called.
    std::vector<Color> px;

    // Scan-line fill with the even-odd rule. Each sub-row finds where it crosses the polygon's
    // edges, sorts the crossings and adds the spans between pairs to `cover`; the finished row is
    // then blended over what the canvas already holds, so later calls paint on top.
    void Fill(const std::vector<Vector2>& poly, Color c) {
        constexpr int kSub = 4;
        std::vector<float> cover(static_cast<size_t>(w));
        std::vector<float> xs;
        float minY = 1e9f, maxY = -1e9f;
        for (auto p : poly) minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        // Pixel rows grow downwards while model y grows upwards, so the highest point gives the
        // first row. Both ends are clamped to the canvas, and a polygon wholly above or below it
        // leaves the loop empty.
        int rowTop = std::max(0, static_cast<int>(std::floor((origin.y - maxY) * ppu)));
        int rowBottom = std::min(h - 1, static_cast<int>(std::ceil((origin.y - minY) * ppu)));
        for (int row = rowTop; row <= rowBottom; ++row) {
            std::fill(cover.begin(), cover.end(), 0.0f);
            bool any = false;
            for (int sub = 0; sub < kSub; ++sub) {
                // Samples the middle of each sub-row, at 0.125, 0.375, 0.625 and 0.875 of the
                // pixel's height.
                float y = origin.y - (row + (sub + 0.5f) / kSub) / ppu;
                xs.clear();
                // j trails i by one and starts at the last point, so the closing edge is included.
                for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
                    Vector2 a = poly[j], b = poly[i];
                    // Strict on one end only: a vertex lying exactly on the sample line is not
                    // counted twice, and the crossings come out even in number. Horizontal edges
                    // fail the test, so b.y - a.y is never zero in the division.
                    if ((a.y > y) != (b.y > y)) xs.push_back(((a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y)) - origin.x) * ppu);
                }
                std::sort(xs.begin(), xs.end());
                for (size_t k = 0; k + 1 < xs.size(); k += 2) {
                    float x0 = std::clamp(xs[k], 0.0f, static_cast<float>(w)), x1 = std::clamp(xs[k + 1], 0.0f, static_cast<float>(w));
                    if (x1 <= x0) continue;
                    any = true;
                    // x1 may equal w, one past the last pixel, hence the cap on i1; the last pixel
                    // then gets its full share below.
                    int i0 = static_cast<int>(x0), i1 = std::min(w - 1, static_cast<int>(x1));
                    if (i0 == i1) {
                        cover[i0] += (x1 - x0) / kSub;
                        continue;
                    }
                    // End pixels get the part of their width that is covered, those between a full
                    // quarter. A span from 2.25 to 5.5 adds 0.75/4 to pixel 2, 1/4 to pixels 3 and
                    // 4, and 0.5/4 to pixel 5.
                    cover[i0] += (i0 + 1 - x0) / kSub;
                    for (int i = i0 + 1; i < i1; ++i) cover[i] += 1.0f / kSub;
                    cover[i1] += (x1 - i1) / kSub;
                }
            }
            if (!any) continue;
            for (int x = 0; x < w; ++x) {
                float a = std::min(cover[x], 1.0f) * c.a;
                // Skipping empty pixels also keeps outA above zero for the divisions below.
                if (a <= 0) continue;
                Color& d = px[static_cast<size_t>(row) * w + x];
                float outA = a + d.a * (1 - a);
                // Colours are stored without alpha multiplied in, so each side is weighted by its
                // alpha and the sum divided by outA. Paint at 0.5 over a pixel at 0.5 gives outA
                // 0.75, with two thirds of the new colour and one third of the old.
                d = {(c.r * a + d.r * d.a * (1 - a)) / outA, (c.g * a + d.g * d.a * (1 - a)) / outA,
                     (c.b * a + d.b * d.a * (1 - a)) / outA, outA};
            }
        }
    }
};

std::vector<Vector2> Circle(Vector2 c, float r) {
    BoardShape s;
    s.kind = BoardShape::Kind::Circle;
    s.center = c;
    s.radius = {r, r};
    return BoardArt::Outline(s, 32);
}

}  // namespace

namespace {

struct ToyFrame {
    std::vector<std::vector<Vector2>> outlines;
    Vector2 origin, size;  // model units, the size rounded out to whole pixels
    int width = 1, height = 1;
};

// Both Kept and Paint take their frame from here, so the origin and size a caller receives agree
// with the pixels.
ToyFrame FrameOf(const BoardModelData& model, float pixelsPerUnit) {
    ToyFrame frame;
    for (const auto& s : model.shapes) frame.outlines.push_back(BoardArt::Outline(s, 48));
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& o : frame.outlines)
        for (auto p : o) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    // Paint moves the shadow 0.1 to the right and 0.2 down, and the rim 0.07 down. Larger offsets
    // there need a larger margin here, or the picture's edge cuts them off.
    const float margin = 0.3f;  // room for the shadow
    frame.origin = {minX - margin, maxY + margin};
    const Vector2 extent = {maxX - minX + 2 * margin, maxY - minY + 2 * margin};
    frame.width = std::max(1, static_cast<int>(std::ceil(extent.x * pixelsPerUnit)));
    frame.height = std::max(1, static_cast<int>(std::ceil(extent.y * pixelsPerUnit)));
    // Derived from the whole pixel counts, not from the extent, so drawing does not stretch the
    // picture: an extent of 2.505 at 100 pixels per unit becomes 251 pixels and a size of 2.51.
    frame.size = {frame.width / pixelsPerUnit, frame.height / pixelsPerUnit};
    return frame;
}

// Everything the toy's picture is painted from, in one number, so a model file edited between two
// runs of one build is painted afresh rather than shown as it was.
class Fingerprint {
public:
    template <typename T>
    void Add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) m_Sum = (m_Sum ^ b) * 1099511628211ull;
    }
    void Add(Vector2 v) { Add(v.x), Add(v.y); }
    void Add(const Color& c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
    uint64_t Sum() const { return m_Sum; }

private:
    uint64_t m_Sum = 14695981039346656037ull;
};

// The sum must cover each model value that Paint turns into pixels. When Paint starts to use
// another field, add it here too, or a picture kept from before the change would still match. The
// pop and effect colours are left out because Paint does not read them.
std::string KeptToyKey(const BoardModelData& model, float pixelsPerUnit, const ToyFrame& frame) {
    Fingerprint print;
    print.Add(pixelsPerUnit);
    for (const BoardShape& s : model.shapes) {
        print.Add(static_cast<int>(s.kind));
        print.Add(s.center), print.Add(s.radius), print.Add(s.rotation), print.Add(s.size), print.Add(s.corner);
        // The count goes in ahead of the points so that lists of different lengths stay distinct
        // from the values that follow.
        print.Add(s.points.size());
        for (Vector2 p : s.points) print.Add(p);
        print.Add(s.color);
    }
    print.Add(model.bodyColor), print.Add(model.bubbleRadius), print.Add(model.bubbles.size());
    for (Vector2 b : model.bubbles) print.Add(b);
    // Characters other than letters and digits become underscores in the key: "Mr. Frog" turns
    // into "Mr__Frog".
    std::string name = model.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    // Sixteen hex digits and the terminating zero.
    char sum[17];
    std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(print.Sum()));
    return "toy_" + name + "-" + std::to_string(frame.width) + "x" + std::to_string(frame.height) + "-" + sum;
}

}  // namespace

SpritePtr BoardSilhouette::Kept(const BoardModelData& model, float pixelsPerUnit, Vector2& origin, Vector2& size) {
    const ToyFrame frame = FrameOf(model, pixelsPerUnit);
    // Set from the frame rather than by the callback, so they are right whether or not the store
    // needs to paint. The callback's own copies are dropped.
    origin = frame.origin;
    size = frame.size;
    return PictureStore::Kept(KeptToyKey(model, pixelsPerUnit, frame), frame.width, frame.height, [&] {
        Vector2 paintedOrigin, paintedSize;
        return Paint(model, pixelsPerUnit, paintedOrigin, paintedSize);
    });
}

SpritePtr BoardSilhouette::Paint(const BoardModelData& model, float pixelsPerUnit, Vector2& origin, Vector2& size) {
    const ToyFrame frame = FrameOf(model, pixelsPerUnit);
    const auto& outlines = frame.outlines;
    origin = frame.origin;
    size = frame.size;
    Canvas canvas;
    canvas.ppu = pixelsPerUnit;
    canvas.origin = origin;
    canvas.w = frame.width;
    canvas.h = frame.height;
    canvas.px.assign(static_cast<size_t>(canvas.w) * canvas.h, Color(0, 0, 0, 0));

    // Each pass covers the whole set of shapes before the next begins: shadows, rims, faces, then
    // cups. Painting shape by shape instead would lay one shape's shadow and rim over its
    // neighbour's face. Where two shadows overlap they add up, from 0.16 to about 0.29 alpha.
    for (const auto& o : outlines) canvas.Fill(Scaled(o, 1.0f, {0.1f, -0.2f}), Color(0.15f, 0.1f, 0.25f, 0.16f));
    for (size_t i = 0; i < outlines.size(); ++i) canvas.Fill(Scaled(outlines[i], 1.0f, {0, -0.07f}), Shade(model.shapes[i].color, 0.82f));
    for (size_t i = 0; i < outlines.size(); ++i) canvas.Fill(outlines[i], model.shapes[i].color);
    Color cup = Shade(model.bodyColor, 0.8f);
    // The ring is wider than the bubble and sits slightly lower, so it shows around the bubble and
    // more so beneath it: radius 0.46 gives a ring of about 0.52.
    for (auto b : model.bubbles) canvas.Fill(Circle(b + Vector2(0, -0.04f), model.bubbleRadius * 1.13f), cup);

    auto sprite = std::make_shared<Sprite>();
    sprite->name = "toy_" + model.name;
    sprite->width = canvas.w;
    sprite->height = canvas.h;
    sprite->pixels.resize(canvas.px.size());
    auto byte = [](float v) { return static_cast<unsigned>(PixelBlend::ToByte(v)); };
    for (size_t i = 0; i < canvas.px.size(); ++i) {
        const Color& c = canvas.px[i];
        // Packed with red in the highest byte and alpha in the lowest. The lambda returns unsigned
        // so that shifting red by 24 cannot run into a sign bit.
        sprite->pixels[i] = (byte(c.r) << 24) | (byte(c.g) << 16) | (byte(c.b) << 8) | byte(c.a);
    }
    return sprite;
}

void BoardSilhouette::OnDisable() {
    m_Picture.reset();
    m_PictureModel = nullptr;
}

void BoardSilhouette::Draw(Painter& painter, const DrawContext& ctx) {
    if (!model || !ctx.worldToScreen) return;
    Transform& t = transform();
    // Only the x scale decides the resolution; a change of the y scale alone stretches the picture
    // without a repaint.
    float scale = t.lossyScale().x;
    float ppu = ctx.pixelsPerUnit * scale;
    // Repaint only for another model or a resolution that differs by more than a fifth (a
    // resized window); the small squash of a board punch just scales the picture.
    if (!m_Picture || m_PictureModel != model.get() || ppu > m_PicturePixelsPerUnit * 1.2f ||
        ppu < m_PicturePixelsPerUnit / 1.2f) {
        // A picture painted at 100 pixels per unit serves from about 83 up to 120. Kept also
        // refreshes m_Origin and m_Size, which the placement below relies on.
        m_Picture = Kept(*model, ppu, m_Origin, m_Size);
        // Kept only for comparing identity; the shared `model` is what owns the data.
        m_PictureModel = model.get();
        m_PicturePixelsPerUnit = ppu;
    }
    // Two opposite corners go through the transform, so the toy's position and scale end up in the
    // rectangle. The bottom edge is the origin minus the height because model y points up.
    Vector2 topLeft = ctx.worldToScreen(t.TransformPoint({m_Origin.x, m_Origin.y, 0}));
    Vector2 bottomRight = ctx.worldToScreen(t.TransformPoint({m_Origin.x + m_Size.x, m_Origin.y - m_Size.y, 0}));
    painter.DrawSprite(*m_Picture, {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y},
                       Color(1, 1, 1, ctx.alpha));
}
