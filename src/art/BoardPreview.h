#pragma once
// A board model shown as a small turning toy: the silicone body is a slab with some thickness,
// swaying left and right so its side shows, with its bubbles sitting on the front face. Drawn
// from the model's outlines every frame (no picture to resize as it turns).
#include <memory>
#include <vector>

#include "art/BoardArt.h"
#include "engine/Graphic.h"

class BoardPreview : public Graphic {
public:
    std::shared_ptr<const BoardModelData> sharedMesh;  // the model worn; none draws nothing
    std::vector<Color> sharedMaterials;                // [0], when given, tints the body
    float swayDegrees = 30;     // how far it turns to each side
    float swaySeconds = 5;      // one full sway, left and back
    float thickness = 0.7f;     // model units, front face to back face
    float yawOverride = -1000;  // a fixed turn in degrees (pictures, tests); below -360 sways

    float CurrentYaw() const;
    void Draw(Painter& painter, const DrawContext& context) override;

private:
    void Prepare();
    const BoardModelData* m_Prepared = nullptr;
    std::vector<std::vector<Vector2>> m_Outlines;  // model units, one per shape
    Vector2 m_Center, m_Extent;                    // of the model's outlines
    std::vector<Vector2> m_Scratch;
};
