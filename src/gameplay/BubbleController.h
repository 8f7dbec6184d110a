#pragma once
// One soft bubble of the board. The board decides every change of state; the bubble only plays
// its looks and effects, and returns to unlit when its error reset effect or its fade ends.
#include <memory>

#include "core/Enums.h"
#include "engine/Component.h"
#include "engine/Event.h"

class GameObject;
class Material;
class MeshRenderer;
class FeedbackPlayer;
class WrongTouchMark;

class BubbleController : public Component {
public:
    BubbleState status = BubbleState::NORMAL;
    std::shared_ptr<Material> full;     // lit look; the board sets its base colour
    std::shared_ptr<Material> normal;   // unlit look
    std::shared_ptr<Material> transit;  // fading look; "_Power" is animated by the fade
    std::shared_ptr<Material> popped;   // popped look (used by the effects, not by this code)
    MeshRenderer* meshRenderer = nullptr;
    GameObject* particle = nullptr;
    GameObject* border = nullptr;       // ring around a lit bubble
    GameObject* error = nullptr;        // error marker
    WrongTouchMark* wrongTouch = nullptr;  // the mark of a touch on this bubble that was a mistake
    float startAlpha = 1;
    float endAlpha = 0;
    GameObject* m_IdleParticle = nullptr;
    FeedbackPlayer* fb_Touch = nullptr;
    FeedbackPlayer* fb_Error = nullptr;
    FeedbackPlayer* fb_Error_Transit = nullptr;
    FeedbackPlayer* fb_Fill = nullptr;
    int memoryIndex = -1;  // place in the current Memory sequence, -1 when not part of one

    void Awake() override { Assign_Event(); }

    void Assign_Event();
    void TurnOn();
    void Pop();
    void ErrorOn();
    void ErrorTransit();
    void MarkWrongTouch();
    void Transit(float fadeDuration);
    Routine C_Transit(float fadeDuration);
    void OnReset();
    bool HasEffectPlaying() const;

    void OnPop_Play();
    void OnPop_Complete();
    void ErrorFeelback_Complete();
    void FillFeelback_Complete() {}
    void OnPop_Event() {}

private:
    bool m_EventsAssigned = false;
    ListenerHandle m_DeferredPop = 0;  // listener on fb_Fill's completion that plays the pop effect
    // What the fade routine keeps of its own.
    float m_FadeDuration = 0;
    float m_FadeElapsed = 0;
};
