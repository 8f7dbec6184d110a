#pragma once
// The spin wheel: one equal segment per row of the wheel table, a stored count of spins, a spin
// that pays one spin, turns the wheel and stops at a random whole-degree angle, and the prize of
// the segment under the pointer credited through the reward popup. It also carries the designer's
// segment groups; the designer tool's step that writes them into the template is
// RewardAuthoring::InitDBForGachaReward.
#include <functional>
#include <vector>

#include "core/Records.h"
#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Math.h"

class Button;
class Text;
struct Transform;

class GachaRewardController : public Component {
public:
    // A segment template builds one copy of itself under the given parent and returns it.
    using Template = std::function<GameObject*(GameObject* parent)>;

    // Designer data: groups of segments; the day numbers are not used. Segment order on the wheel
    // is every item of every group, in order.
    std::vector<RewardDay> listReward;
    Transform* wheel = nullptr;
    Button* spinButton = nullptr;
    Button* dailySpin = nullptr;
    Text* countTxt = nullptr;
    Template gachaItem;  // its copy carries a GachaItem
    Button* closeButton = nullptr;
    Vector2 m_SpinAccelerationRandom{1440, 2160};  // range of the spin's starting angle, degrees
    float m_Duration = 1;
    std::function<float(float)> m_SpinEase;        // none: the wheel eases out of its spin
    Transform* m_Effect = nullptr;                 // the glow that turns for ever
    float m_EffectDuration = 1;
    ImageType m_SkinIconSize = ImageType::Large_256;
    ImageType m_ItemIconSize = ImageType::Medium_128;
    std::vector<ItemReward> rewardItem;
    ItemReward reward;
    bool isSpinning = false;
    float spinAcceleration = 100;
    float segmentAngle = 0;
    int count = 0;

    void Start() override;
    void OnEnable() override;

    void SetData();
    void SetCountText();
    void Spin();
    void CountSpin();
    void GetReward(float resultAcceleration);
    void GetDailySpin();

    // The segment under the pointer when the wheel rests at `angle` degrees: the one whose centre
    // is nearest, segment 0 also covering the angles just below 360.
    static int SegmentAt(float angle, float segmentAngle, int segments);

private:
    bool m_Started = false;
};
