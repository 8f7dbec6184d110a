#pragma once
// A named-parameter effect on an object. The one the game uses is the ring around a lit bubble:
//   "CircleColor" vector (RGBA)  the ring's colour
//   "Color"       vector (RGBA)  the soft glow around the ring
//   "CircleSize"  float          ring radius, world units
//   "EffectSize"  float          how far the glow reaches beyond the ring, world units
// The ring breathes slowly so a lit bubble reads as alive (while the player is about).
#include <map>
#include <string>

#include "engine/Graphic.h"

class VisualEffect : public Graphic {
public:
    VisualEffect();

    void SetVector4(const std::string& name, Vector4 value) { m_Vectors[name] = value; }
    Vector4 GetVector4(const std::string& name, Vector4 fallback = {}) const;
    bool HasVector4(const std::string& name) const { return m_Vectors.count(name) > 0; }
    void SetFloat(const std::string& name, float value) { m_Floats[name] = value; }
    float GetFloat(const std::string& name, float fallback = 0) const;
    bool HasFloat(const std::string& name) const { return m_Floats.count(name) > 0; }

    float pulseSpeed = 0.9f;   // breaths per second
    float pulseDepth = 0.25f;  // 0 = steady

    void Draw(Painter& painter, const DrawContext& context) override;

    // The soft glow is a picture made once per ring size and colour and then only copied: a
    // board shows many lit rings at once, and every effect shares the pictures made.
    static SpritePtr GlowPicture(float ringPx, float reachPx, Color glow);
    static size_t GlowPicturesKept();
    static size_t GlowPicturesPainted();  // since the process started

private:

    std::map<std::string, Vector4> m_Vectors;
    std::map<std::string, float> m_Floats;
};
