#pragma once
// A lively stand-in scene: a toy board of soft bubbles, a few lit with glowing rings, that pop
// under the finger and light up again, under a title and a button. It shows every kind of drawing
// the engine does (domes, circles, polygons, text, widgets) and the whole road of a touch.
#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Math.h"

class Scene;
class Material;
class MeshRenderer;
class VisualEffect;
class AudioSource;
class Text;

inline constexpr const char* SHOWCASE_SCENE = "Showcase";

void BuildShowcaseScene(Scene& scene);

class ShowcaseBoard : public Component {
public:
    struct Bubble {
        MeshRenderer* renderer = nullptr;
        VisualEffect* ring = nullptr;
        bool lit = false;
        bool popped = false;
    };

    // Set by the scene.
    std::vector<Bubble> bubbles;
    std::shared_ptr<Material> m_Normal;  // unlit look, shared by every idle bubble
    std::shared_ptr<Material> m_Lit;     // lit look, shared; it breathes
    AudioSource* m_Audio = nullptr;
    std::shared_ptr<AudioClip> m_PopClip;
    Text* txt_Score = nullptr;
    int p_LitCount = 5;
    float p_RelightDelay = 0.6f;

    int score = 0;

    void Start() override;
    void Update() override;

    void LightStage();
    void PopAt(int index);
    int LitRemaining() const;

private:
    Routine C_Breathe();
    Routine C_Press(int index);
    Routine C_NextStage();
    void ShowScore();
    bool m_Relighting = false;
};
