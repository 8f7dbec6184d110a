#pragma once
// The gentle motions a screen shows while the player is about (a toy floating, a lit ring
// breathing) and lets come to rest when nobody is: a few seconds without a touch, a key or a
// pointer move, they ease to stillness, so a waiting game draws nothing and its window sleeps;
// the next input eases them back. A motion multiplies its sway by Amount().
class World;

class AmbientMotion {
public:
    explicit AmbientMotion(World& world);
    AmbientMotion(const AmbientMotion&) = delete;
    AmbientMotion& operator=(const AmbientMotion&) = delete;

    static AmbientMotion& Of(World& world);
    // The share of its sway a motion shows now, eased: 1 while the player is about, 0 at rest.
    // Asking marks this frame as one with ambient motion on screen.
    float Amount();
    bool AtRest() const { return m_Level <= 0; }

    static constexpr float REST_AFTER = 5.0f;  // seconds without input before the motions settle
    static constexpr float SETTLE = 1.5f;      // seconds they take to come to rest
    static constexpr float WAKE = 0.8f;        // seconds they take to come back after input

private:
    void Advance(float realDelta);

    World& m_World;
    float m_Level = 1;  // linear; Amount() eases it
    long m_AskedInFrame = -1;
};
