#include "economy/MoneyController.h"

#include "economy/NumberAnimation.h"
#include "engine/Files.h"
#include "engine/Text.h"
#include "persistence/SaveData.h"
#include "persistence/UserDatabase.h"

void MoneyController::Start() {
    m_Listener = SaveData::Instance()->evt_UpdateMoney.Add([this](Money money) { UpdateMoney(money); });
    // The resting size is taken before the first display: with the save already there, that
    // display starts at once and must pulse from the right size.
    if (txt_Gold) defaultFontSize = txt_Gold->fontSize;
    StartRoutine(ShowStoredMoney());
}

void MoneyController::OnDestroy() {
    if (m_Listener && SaveData::Exists()) SaveData::Instance()->evt_UpdateMoney.Remove(m_Listener);
    m_Listener = 0;
}

Routine MoneyController::ShowStoredMoney() {
    co_await WaitUntil{[] { return SqlController::Exists(); }};
    co_await WaitUntil{[] { return Files::Exists(UserDatabase::UserPath()); }};
    UpdateMoney(SaveData::Instance()->GetMoney());
}

void MoneyController::UpdateMoney(Money p_Money) {
    if (p_Money.Gold == 0 && txt_Gold) txt_Gold->SetText("0");
    if (p_Money.Diamond == 0 && txt_Diamond) txt_Diamond->SetText("0");
    NumberAnimation* animation = NumberAnimation::Instance();
    animation->AnimNumber(oldMoney.Gold, p_Money.Gold, txt_Gold, defaultFontSize);
    animation->AnimNumber(oldMoney.Diamond, p_Money.Diamond, txt_Diamond, defaultFontSize);
    oldMoney = p_Money;
}
