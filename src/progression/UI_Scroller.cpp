/*
 * Runs a carousel on a card with two faces. Swipes and arrows both go through OnSwipe, which moves
 * curIndex, puts the next card on the hidden face and plays the feedbacks; swiping and the play
 * button are off until the swipe feedback completes. curIndex picks the card, the marker and the
 * save row tested for a lock, while CurMode, written by a card as it is enabled, is the mode that
 * play starts.
 */
#include "progression/UI_Scroller.h"

#include "core/GlobalVariable.h"
#include "engine/Analytics.h"
#include "engine/Button.h"
#include "engine/Card.h"
#include "engine/FeedbackPlayer.h"
#include "engine/FeedbackSteps.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SwipeDetector.h"
#include "engine/Text.h"
#include "progression/UI_ScrollerItem.h"
#include "services/ZorvelSceneManager.h"
// Last: the store's statement helpers declare a free function named Text.
#include "persistence/SaveData.h"

// Null for an index outside the list or a place without a card, so curIndex can be passed
// unchecked, even with an empty list.
GameObject* UI_Scroller::CardObject(int index) const {
    if (index < 0 || index >= static_cast<int>(lst_Items.size())) return nullptr;
    UI_ScrollerItem* item = lst_Items[static_cast<size_t>(index)].Item;
    return item ? item->gameObject() : nullptr;
}

Transform* UI_Scroller::Marker(int index) const {
    if (index < 0 || index >= static_cast<int>(lst_Items.size())) return nullptr;
    return lst_Items[static_cast<size_t>(index)].Node;
}

void UI_Scroller::Awake() {
    if (btn_Play) btn_Play->onClick.Add([this] { OnStartGame(); });
    // A card reports its mode through parent and does nothing while parent is null.
    for (SwipeItem& entry : lst_Items)
        if (entry.Item) entry.Item->parent = this;
    if (m_TwoSidedUI) m_TwoSidedUI->front = CardObject(curIndex);
    if (m_NodeFeelback) {
        auto steps = m_NodeFeelback->Steps<SizeChangeStep>();
        // Steps are told apart by position: the first works on the marker being left, the second
        // on the marker being entered.
        if (steps.size() >= 2) {
            downNode = steps[0];
            upNode = steps[1];
        }
    }
    if (downNode) {
        downNode->SetTarget(Marker(0));
        downNode->PrepareTargets();
    }
    if (m_SwipeFeelback) m_SwipeFeelback->onComplete.Add([this] { OnSwipeComplete(); });
    if (m_SwipeListener) m_SwipeListener->onSwipe.Add([this](const std::string& swipe) { OnSwipe(swipe); });
    if (btn_Left) btn_Left->onClick.Add([this] { OnSwipeLeft_OnClick(); });
    if (btn_Right) btn_Right->onClick.Add([this] { OnSwipeRight_OnClick(); });
    if (m_WarningFeelback)
        m_WarningFeelback->onComplete.Add([this] {
            if (m_Warning) m_Warning->SetActive(false);
        });
}

void UI_Scroller::OnEnable() {
    canSwipe = true;
    ReadLocks();
}

void UI_Scroller::ReadLocks() {
    try {
        gameModes = SaveData::Instance()->GetGameModes();
    } catch (const std::exception& ex) {
        // The home screen must open on an unreadable save; the locks keep what they showed.
        Log::Error(std::string("Game modes unreadable: ") + ex.what());
        return;
    }
    // Locks are only ever switched on here: a card's starting look decides the rest.
    for (size_t i = 0; i < gameModes.size() && i < lst_Items.size(); ++i) {
        UI_ScrollerItem* item = lst_Items[i].Item;
        // Rows are matched to cards by position here but by ID in CurrentModeIsLocked; the two
        // agree as long as row i holds ID i + 1.
        if (gameModes[i].IsLocked == 1 && item && item->m_Lock) item->m_Lock->SetActive(true);
    }
}

// The left arrow asks for the previous card, as a finger moving right does, hence the crossed
// names.
void UI_Scroller::OnSwipeLeft_OnClick() { OnSwipe("RIGHT"); }

void UI_Scroller::OnSwipeRight_OnClick() { OnSwipe("LEFT"); }

void UI_Scroller::OnSwipe(const std::string& swipe) {
    if (!canSwipe) return;
    int step = 0;
    if (swipe == "RIGHT")
        step = -1;
    else if (swipe == "LEFT")
        step = 1;
    else
        return;
    if (downNode) {
        // This step needs the marker being left, so it must be set before UpdateItemChoose moves
        // curIndex.
        downNode->SetTarget(Marker(curIndex));
        downNode->PrepareTargets();
    }
    canSwipe = false;
    SetPlayReacts(false);
    UpdateItemChoose(step);
    // PreSwap reads the new curIndex, and the feedbacks start only once their targets and the
    // hidden face are set.
    PreSwap();
    if (m_SwipeFeelback) m_SwipeFeelback->Play();
    if (m_NodeFeelback) m_NodeFeelback->Play();
}

void UI_Scroller::UpdateItemChoose(int value) {
    int count = static_cast<int>(lst_Items.size());
    curIndex += value;
    // With four cards, 3 + 1 gives 4 and wraps to 0, and 0 - 1 gives -1 and wraps to 3. Any
    // overshoot lands on the end card, which is exact for steps of one.
    if (value > 0 && curIndex >= count) curIndex = 0;
    if (value < 0 && curIndex < 0) curIndex = count - 1;
}

void UI_Scroller::PreSwap() {
    if (upNode) {
        upNode->SetTarget(Marker(curIndex));
        upNode->PrepareTargets();
    }
    GameObject* next = CardObject(curIndex);
    if (!m_TwoSidedUI || !next) return;
    if (m_TwoSidedUI->IsFrontShown()) {
        // The back is seen through a mirrored card: mirror it once more so it reads right.
        m_TwoSidedUI->back = next;
        next->transform.localScale = {-1, 1, 1};
    } else {
        m_TwoSidedUI->front = next;
        // The same card may have been mirrored as the back on an earlier turn, so its plain scale
        // is set again.
        next->transform.localScale = {1, 1, 1};
    }
}

void UI_Scroller::OnSwipeComplete() {
    canSwipe = true;
    SetPlayReacts(true);
}

void UI_Scroller::SetPlayReacts(bool reacts) {
    if (btn_Play) btn_Play->raycastTarget = reacts;
}

bool UI_Scroller::CurrentModeIsLocked() {
    for (const GameModeEntity& row : gameModes) {
        // Row IDs count from 1 and curIndex from 0: the card at index 2 is tested against the row
        // with ID 3. With no rows loaded the result is false.
        if (row.ID != curIndex + 1 || row.IsLocked != 1) continue;
        if (m_WarningText) {
            if (row.ID == 3) m_WarningText->SetText("Unlock upon completing level 5 !");
            if (row.ID == 4) m_WarningText->SetText("Unlock upon completing level 8 !");
        }
        return true;
    }
    return false;
}

void UI_Scroller::OnStartGame() {
    if (CurrentModeIsLocked()) {
        evt_PlayCue.Invoke(AUDIO_NAME::FAILED);
        if (m_Warning) m_Warning->SetActive(true);
        if (m_WarningFeelback) m_WarningFeelback->Play();
        return;
    }
    // Set before the load, so that the scene being opened finds the mode on show here.
    GlobalVariable::g_CurMode = CurMode;
    Analytics::LogEvent("Play_game_mode", {{"Game_mode", ToString(CurMode)}});
    ZorvelSceneManager::LoadScene(GlobalVariable::g_Game_Scene);
}
