/*
 * Writes scores, levels, countdown and stars into the display's widgets and animates the end
 * panel. The first two star markers move by relative shifts: ResetStarPos puts them at the place
 * saved on awake, UpdateStar shifts them along the bar by their thresholds, and GainStarUI turns a
 * marker gold. PanelFaceIn reads m_EndState, which must be set first, and starts EndItemAnimation,
 * where the items count up to the board's score. PanelFaceOut clears the score and starts the next
 * countdown.
 */
#include "gameplay/UI_Ingame.h"

#include <cmath>

#include "art/Icons.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/FeedbackPlayer.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/Tweens.h"
#include "gameplay/AudioManager.h"
#include "gameplay/BestScore.h"
#include "gameplay/GameManager.h"
#include "gameplay/GridManager.h"

namespace {

void PlayFeedback(FeedbackPlayer* fb) {
    if (fb) fb->Play();
}

void Show(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// The local position of a layout rect: its anchored position, with the depth kept beside it.
Vector3 RectPosition(const GameObject* o) {
    const Transform& t = o->transform;
    return t.isRect ? Vector3(t.anchoredPosition.x, t.anchoredPosition.y, t.localPosition.z) : t.localPosition;
}

void SetRectPosition(GameObject* o, Vector3 p) {
    Transform& t = o->transform;
    if (t.isRect) {
        t.anchoredPosition = {p.x, p.y};
        t.localPosition.z = p.z;
    } else {
        t.localPosition = p;
    }
}

void TweenRectPosition(GameObject* o, Vector3 to, float duration, EaseType ease) {
    Vector3 from = RectPosition(o);
    // The tween runs only a fraction from 0 to 1, and the setter maps it onto the path. The start
    // is read once above, so a caller must set the starting position before this call.
    Tweens::To([] { return 0.0f; }, [o, from, to](float u) { SetRectPosition(o, Lerp(from, to, u)); }, 1.0f, duration)
        ->SetEase(ease)
        .SetTarget(o);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

void NumberIncreasePerSecond::IncreaseNumber(int value) {
    // The first write shows 0 at once instead of leaving the old number up until the tween's first
    // update. The count takes one second whatever the value.
    currentNumber = 0;
    maxNumber = static_cast<float>(value);
    UpdateNumber();
    Tweens::To([this] { return currentNumber; }, [this](float v) { currentNumber = v; }, maxNumber, 1.0f)
        ->OnUpdate([this] { UpdateNumber(); })
        .SetLink(this);
}

void NumberIncreasePerSecond::UpdateNumber() {
    // Rounded down, so 41.9 still reads 41 and the full value appears only when the tween reaches
    // it.
    if (m_Value) m_Value->SetText(std::to_string(static_cast<long>(std::floor(currentNumber))));
}

// ---------------------------------------------------------------------------------------------

void UI_Ingame::OnSingletonAwake() {
    // The best score of the mode about to be played is on screen from the first frame.
    UpdateHighScore(BestScore::Load(BestScore::CurrentMode()));
    if (!lst_Stars.empty() && lst_Stars[0]) p_defaultStarPos = RectPosition(lst_Stars[0]);
}

void UI_Ingame::ActiveUI(bool level, bool score) {
    Show(obj_LevelUI, level);
    Show(obj_ScoreParent, score);
}

void UI_Ingame::SetComboLabel(const std::string& text) {
    if (lb_Score) lb_Score->SetText(text);
}

void UI_Ingame::IncreaseScore(int score, bool isDrop) {
    // A drop leaves the old number up while its feedback starts, and the new one follows after
    // wait_ChangeText (0.2 s by default). A rise is written at once.
    if (isDrop) {
        PlayFeedback(fb_ComboDrop);
        StartRoutine(C_SetScoreText(std::to_string(score)));
    } else {
        PlayFeedback(fb_ComboIncrease);
        if (m_Score) m_Score->SetText(std::to_string(score));
    }
}

// The text is taken by value because the routine outlives the call: a reference to the caller's
// temporary would dangle after the wait.
Routine UI_Ingame::C_SetScoreText(std::string score) {
    co_await wait_ChangeText;
    if (m_Score) m_Score->SetText(score);
}

Routine UI_Ingame::C_IncreaseScore() {
    if (!m_Score) co_return;
    Transform& t = m_Score->transform();
    Tweens::Scale(t, Vector3(2, 2, 2), 0.1f)->SetEase(EaseType::OutBounce);
    co_await WaitSeconds{0.5f};
    Tweens::Scale(t, Vector3(1, 1, 1), 0.4f)->SetEase(EaseType::OutBounce);
}

void UI_Ingame::UpdateHighScore(int heightScore) {
    if (m_HighScore) m_HighScore->SetText("Best: " + std::to_string(heightScore));
}

void UI_Ingame::CountDown(const std::string& text) {
    if (countdownText) countdownText->SetText(text);
    PlayFeedback(fb_Countdown);
}

// Both sides become floats first, since whole-number division would give 0 for 30 of 120 instead
// of 0.25. The result isn't capped: 150 of 100 gives 1.5.
float UI_Ingame::SliderFraction(int score, int target) {
    if (target <= 0) return 0.0f;
    return static_cast<float>(score) / static_cast<float>(target);
}

void UI_Ingame::UpdateLevelScore(int score, int target) {
    if (m_Score) m_Score->SetText(std::to_string(score));
    if (!m_LevelSlider) return;
    Tweens::SliderValue(*m_LevelSlider, SliderFraction(score, target), 0.5f);
}

void UI_Ingame::UpdateLevel(int level) {
    if (m_CurrentLevel) m_CurrentLevel->SetText(std::to_string(level));
    if (m_TargetLevel) m_TargetLevel->SetText(std::to_string(level + 1));
}

// A marker shows an empty socket until its star is won, then the gold star.
void UI_Ingame::SetStarEarned(GameObject* marker, bool earned) {
    if (auto* img = marker ? marker->GetComponent<Image>() : nullptr) img->SetSprite(Icons::Star(earned));
}

void UI_Ingame::UpdateStar(int index) {
    GameManager* game = GameManager::Instance();
    if (!game || index < 0 || index >= static_cast<int>(lst_Stars.size()) || !lst_Stars[index]) return;
    if (index <= 1) {
        int a = game->GetLevelRequireScore(index);
        int b = game->GetLevelRequireScore(2);
        // A level without a usable third threshold has no scale to place markers on.
        if (b <= 0) return;
        // Thresholds 50 and 200 on a bar 400 wide move the marker by 100. The shift adds to the
        // present position, so a second call without ResetStarPos would move it by 200 in all.
        Vector3 pos = RectPosition(lst_Stars[index]);
        pos.x += p_SliderWidth * static_cast<float>(a) / static_cast<float>(b);
        SetRectPosition(lst_Stars[index], pos);
        SetStarEarned(lst_Stars[index], false);
        lst_Stars[index]->SetActive(true);
    } else if (index == 2) {
        // The third threshold is the full scale, so this marker isn't shifted and keeps its
        // laid-out place.
        if (game->GetLevelRequireScore(2) <= 0) return;
        SetStarEarned(lst_Stars[2], false);
        lst_Stars[2]->SetActive(true);
    }
}

void UI_Ingame::GainStarUI(int index) {
    // Counts from 1, unlike UpdateStar: index 1 is the first marker, and 0 is ignored.
    int i = index - 1;
    if (i < 0 || i >= static_cast<int>(lst_Stars.size()) || !lst_Stars[i]) return;
    SetStarEarned(lst_Stars[i], true);
    PlayFeedback(lst_Stars[i]->GetComponentInChildren<FeedbackPlayer>(true));
}

void UI_Ingame::ResetStarPos() {
    // The last marker is left out because UpdateStar doesn't move it: with three markers, 0 and 1
    // go back and 2 is only hidden below.
    for (int i = 0; i + 1 < static_cast<int>(lst_Stars.size()); ++i) {
        if (!lst_Stars[i]) continue;
        SetRectPosition(lst_Stars[i], p_defaultStarPos);
        lst_Stars[i]->SetActive(false);
    }
    if (lst_Stars.size() > 2 && lst_Stars[2]) lst_Stars[2]->SetActive(false);
}

void UI_Ingame::DisableAllStars() {
    for (auto* star : lst_Stars) Show(star, false);
}

void UI_Ingame::PanelFaceIn() {
    if (m_EndCanvasGroup) m_EndCanvasGroup->gameObject()->SetActive(true);
    // Any state but Win, the default None included, gets the losing sound and no particles.
    bool won = m_EndState == GameState::Win;
    if (auto* audio = AudioManager::Instance()) audio->Play(won ? AUDIO_NAME::END : AUDIO_NAME::LOSE);
    if (m_EndCanvasGroup) {
        m_EndCanvasGroup->alpha = 0;
        Tweens::Fade(*m_EndCanvasGroup, 1.0f, 1.0f);
    }
    if (m_EndRectTransform) {
        SetRectPosition(m_EndRectTransform, {0, -1000, 0});
        TweenRectPosition(m_EndRectTransform, {0, 0, -1000}, 1.0f, EaseType::OutElastic);
    }
    if (won && m_EndParticle) m_EndParticle->Play();
    StartRoutine(EndItemAnimation());
}

Routine UI_Ingame::EndItemAnimation() {
    int score = m_GridManager ? m_GridManager->score : 0;
    for (GameObject* item : m_EndItems) {
        if (item) {
            item->transform.localScale = {0, 0, 0};
            Tweens::Scale(item->transform, Vector3(1, 1, 1), 1.0f)->SetEase(EaseType::OutBounce);
            if (auto* counter = item->GetComponent<NumberIncreasePerSecond>()) counter->IncreaseNumber(score);
        }
        // Items start a quarter second apart, so the third begins after 0.5 s. A null item still
        // takes its turn.
        co_await WaitSeconds{0.25f};
    }
    co_await WaitSeconds{1.0f};
}

void UI_Ingame::PanelFaceOut() {
    if (auto* audio = AudioManager::Instance()) audio->Play(AUDIO_NAME::DONE);
    if (m_EndCanvasGroup) {
        m_EndCanvasGroup->alpha = 1;
        Tweens::Fade(*m_EndCanvasGroup, 0.0f, 1.0f);
    }
    if (m_EndRectTransform) {
        SetRectPosition(m_EndRectTransform, {0, 0, 0});
        TweenRectPosition(m_EndRectTransform, {0, -1000, -1000}, 1.0f, EaseType::InOutQuint);
    }
    if (m_EndParticle) m_EndParticle->Stop();
    if (m_EndCanvasGroup) m_EndCanvasGroup->gameObject()->SetActive(false);
    if (m_Score) m_Score->SetText("");
    // The routine is started on the game controller, not on this display, and its handle is kept
    // there in c_Countdown.
    if (GameManager* game = GameManager::Instance()) game->c_Countdown = game->StartRoutine(game->C_CountdownStartGame());
}
