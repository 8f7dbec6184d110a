#include "art/BoardArt.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace BoardArt {
namespace {

Color ReadColor(const nlohmann::json& j) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        if (s.size() != 6 && s.size() != 8) throw std::runtime_error("colour needs #RRGGBB or #RRGGBBAA");
        unsigned v = std::stoul(s, nullptr, 16);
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

std::optional<BoardModelData> Parse(const std::string& jsonText) {
    auto doc = nlohmann::json::parse(jsonText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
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

std::optional<BoardModelData> Load(const std::string& filePath) {
    std::ifstream f(filePath);
    if (!f) {
        Log::Error("Board model not found: " + filePath);
        return std::nullopt;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return Parse(ss.str());
}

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
                float x = shape.radius.x * std::cos(a), y = shape.radius.y * std::sin(a);
                out.push_back({shape.center.x + x * c - y * s, shape.center.y + x * s + y * c});
            }
            return out;
        }
        case BoardShape::Kind::RoundRect: {
            float hw = shape.size.x / 2, hh = shape.size.y / 2;
            float r = std::min({shape.corner, hw, hh});
            int per = std::max(2, segments / 4);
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

Color Shade(Color c, float f) {  // f < 1 darker, > 1 lighter (towards white)
    if (f <= 1) return {c.r * f, c.g * f, c.b * f, c.a};
    float t = f - 1;
    return {Lerp(c.r, 1, t), Lerp(c.g, 1, t), Lerp(c.b, 1, t), c.a};
}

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

void BoardSilhouette::Draw(Painter& painter, const DrawContext& ctx) {
    if (!model || !ctx.worldToScreen) return;
    Transform& t = transform();
    float scale = t.lossyScale().x;
    auto toScreen = [&](Vector2 local) { return ctx.worldToScreen(t.TransformPoint({local.x, local.y, 0})); };
    auto drawPoly = [&](const std::vector<Vector2>& pts, Color c) {
        std::vector<Vector2> screen;
        screen.reserve(pts.size());
        for (auto p : pts) screen.push_back(toScreen(p));
        painter.FillPolygon(screen, c.WithAlpha(c.a * ctx.alpha));
    };
    // Outlines are cached per draw; models have a dozen shapes, so this stays cheap.
    std::vector<std::vector<Vector2>> outlines;
    outlines.reserve(model->shapes.size());
    for (const auto& s : model->shapes) outlines.push_back(BoardArt::Outline(s));
    // A soft shadow and a darker rim under the bodies give the silicone its thickness; the cups
    // are pressed into it as darker rings (the bubble's dome covers their middle). Every pass is a
    // full-size fill, so the toy keeps to three of them.
    for (const auto& o : outlines) drawPoly(Scaled(o, 1.0f, {0.1f, -0.2f}), Color(0.15f, 0.1f, 0.25f, 0.16f));
    for (size_t i = 0; i < outlines.size(); ++i) drawPoly(Scaled(outlines[i], 1.0f, {0, -0.07f}), Shade(model->shapes[i].color, 0.82f));
    for (size_t i = 0; i < outlines.size(); ++i) drawPoly(outlines[i], model->shapes[i].color);
    float px = ctx.pixelsPerUnit * scale;
    Color cup = Shade(model->bodyColor, 0.8f).WithAlpha(ctx.alpha);
    for (auto b : model->bubbles) painter.FillCircle(toScreen(b) + Vector2(0, 0.04f * px), model->bubbleRadius * 1.13f * px, cup);
}
