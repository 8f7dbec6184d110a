/*
 * Fills the result screen after a game, credits the rewards and leads on to the next scene.
 * SetInfo shows a win and keeps the reward list that OnClick_Claim later credits, so it has to run
 * before a claim. The three exits share the m_Leaving flag through Leave, which lets just the
 * first press through; nothing here clears it again. Unset widgets are skipped, so a scene may
 * wire only some of them.
 */
#include "progression/PlayResultManager.h"

#include <charconv>
#include <exception>
#include <stdexcept>
#include <string>

#include "core/GlobalVariable.h"
#include "core/PlaySession.h"
#include "engine/Button.h"
#include "engine/FeedbackPlayer.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "progression/GamePlayController.h"
#include "progression/ItemsResources.h"
#include "progression/RewardItemIdentify.h"
#include "progression/UI_UnlockReward.h"
#include "services/ZorvelSceneManager.h"
// Last: the store's statement helpers declare a free function named Text.
#include "persistence/SaveData.h"

namespace {

void Show(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// The amount of a money reward. Anything but plain decimal digits (with an optional sign) is a
// broken reward row, reported to the caller rather than read as some other number.
int ParseAmount(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no spaces and accepts a minus but no plus; "50x" stops before the end and a
    // number too large for int sets ec, so both are refused.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) throw std::invalid_argument("Reward amount is not a number: " + text);
    return value;
}

MoneyType MoneyTypeOf(ItemType type) {
    // The two enums are matched by name, not by number, so their orders may differ; a type with no
    // namesake becomes None.
    return TryParse<MoneyType>(ToString(type)).value_or(MoneyType::None);
}

// A skin reward naming a skin the save does not hold is shown but not credited.
bool HasSkinRow(SaveData& save, SkinName name) {
    try {
        // A record named None and an out_of_range from the lookup both count as not held.
        return save.GetSkinByName(name).SkinName != SkinName::None;
    } catch (const std::out_of_range&) {
        return false;
    }
}

}  // namespace

void PlayResultManager::Awake() {
    if (btn_Next) btn_Next->onClick.Add([this] { OnClick_NextLevel(); });
    if (btn_Home) btn_Home->onClick.Add([this] { OnClick_BackToMain(); });
    if (btn_Reset) btn_Reset->onClick.Add([this] { OnClick_Reset(); });
}

void PlayResultManager::OnEnable() {
    if (m_ResultFeel) {
        m_ResultFeel->Prepare();
        m_ResultFeel->Play();
    }
    if (m_UIIngame) m_UIIngame();
}

void PlayResultManager::ShowUI(UIID id) {
    if (m_ShowUI) m_ShowUI(id);
}

void PlayResultManager::OpenResult(bool isWin) {
    Show(obj_Win, isWin);
    Show(obj_Lose, !isWin);
    // A lost level cannot be skipped: Next responds only on the win face.
    if (btn_Next) btn_Next->interactable = isWin;
}

void PlayResultManager::SetInfo(int p_Level, int p_Star, std::optional<std::vector<ItemReward>> p_ItemRewards) {
    OpenResult(true);
    m_Level = p_Level;
    // Moved from here, so the parameter is spent; the lines below must read the member.
    listItemReward = std::move(p_ItemRewards);
    if (txt_Level) txt_Level->SetText("LEVEL " + std::to_string(p_Level));
    for (size_t k = 0; k < stars.size(); ++k) Show(stars[k], static_cast<int>(k) < p_Star);
    ClearItems();
    // The claim control is offered once per result, and only when there is something to claim.
    if (btn_Claim) btn_Claim->gameObject()->SetActive(listItemReward && !listItemReward->empty());
    Show(obj_Claimed, false);
    // No list at all ends here, without advancing the level; an empty list goes on and can still
    // advance it.
    if (!listItemReward) return;
    for (const ItemReward& reward : *listItemReward) SetOneItem(reward);
    auto* flow = GamePlayController::Instance();
    // After level 7 the game is told 8, and only while the flow is in its Win state.
    if (flow && flow->gameState == GameState::Win && m_Game) m_Game->UpdateCurrentLevel(p_Level + 1, false);
}

void PlayResultManager::ClearItems() {
    if (!itemReward_Parent) return;
    for (const auto& child : itemReward_Parent->children()) GameObject::Destroy(child.get());
}

void PlayResultManager::SetOneItem(const ItemReward& p_RewardItem) {
    auto* items = ItemsResources::Instance();
    if (!items || !items->pre_RewardItem || !itemReward_Parent) return;
    GameObject* entry = items->pre_RewardItem(itemReward_Parent);
    auto* identify = entry ? entry->GetComponent<RewardItemIdentify>() : nullptr;
    if (!identify) return;
    // A skin is named by SkinValue; other types show their Value text, such as an amount.
    if (p_RewardItem.Type == ItemType::Skin) {
        std::string name = ToString(p_RewardItem.SkinValue);
        identify->SetInfo(items->GetSkinSprite(name, ImageType::Medium_128), name, false, true);
    } else {
        identify->SetInfo(items->GetSprite(p_RewardItem.Type, ImageType::Medium_128), p_RewardItem.Value, false, true);
    }
}

void PlayResultManager::UpdateScore(int score, int highScore) {
    if (txt_HighScore) txt_HighScore->SetText("Best: " + std::to_string(highScore));
    if (txt_Score) txt_Score->SetText(std::to_string(score));
}

void PlayResultManager::GainSkinFragment() {
    SkinName skin = m_Game ? m_Game->GetReward() : SkinName::None;
    auto* items = ItemsResources::Instance();
    SpritePtr picture = items ? items->GetSkinSprite(ToString(skin), ImageType::Medium_128) : nullptr;
    // Without a skin to give, the normal result screen opens instead of the unlock popup.
    if (skin == SkinName::None) {
        ShowUI(UIID::PlayResult);
        return;
    }
    ShowUI(UIID::UnlockReward);
    if (m_UnlockReward) m_UnlockReward->SetInfo(picture, skin);
}

void PlayResultManager::OnClick_Claim() {
    if (!listItemReward) return;
    SaveData& save = *SaveData::Instance();
    // The rewards are saved as one change, even if the game dies in the middle. A broken amount
    // stops the claim there: the rewards before it are kept, and the error reaches the caller.
    std::exception_ptr broken;
    // The error is carried out in broken rather than thrown through AsOneChange, so the block ends
    // normally. With 50 Gold, a bad amount and a skin, the gold is credited and the skin is not
    // reached.
    save.AsOneChange("claim of level " + std::to_string(m_Level), [&] {
        for (const ItemReward& reward : *listItemReward) {
            if (reward.Type == ItemType::Skin) {
                if (HasSkinRow(save, reward.SkinValue)) save.BuySkin(reward.SkinValue);
                continue;
            }
            try {
                save.SetMoney(ParseAmount(reward.Value), MoneyTypeOf(reward.Type));
            } catch (const std::invalid_argument&) {
                broken = std::current_exception();
                return;
            }
        }
    });
    // Raised only after the change has ended.
    if (broken) std::rethrow_exception(broken);
}

bool PlayResultManager::Leave() {
    if (m_Leaving) return false;
    m_Leaving = true;
    return true;
}

void PlayResultManager::OnClick_NextLevel() {
    if (!Leave()) return;
    // The finished game is left first, then the listeners are told, and the scene load is asked
    // for last.
    if (m_Game) m_Game->OnExit();
    evt_NextLevel.Invoke();
    ZorvelSceneManager::LoadScene(GlobalVariable::g_Game_Scene);
}

void PlayResultManager::OnClick_BackToMain() {
    if (!Leave()) return;
    if (m_Game) m_Game->OnExit();
    ZorvelSceneManager::LoadScene(GlobalVariable::g_Scene_Home);
}

void PlayResultManager::OnClick_Reset() {
    if (!Leave()) return;
    // Set before the game is restarted and the scene loaded, so that both can see it.
    GlobalVariable::g_IsRestartGame = true;
    ShowUI(UIID::GamePlay);
    if (m_Game) {
        m_Game->OnExit();
        m_Game->CountdownStartGame();
    }
    ZorvelSceneManager::LoadScene(GlobalVariable::g_Game_Scene);
}

void PlayResultManager::OnClick_Continue() { evt_Continue.Invoke(); }

void PlayResultManager::OnClick_WatchAds() {}
