#pragma once
// One wallet strip: the gold and diamond balances, counted from what the strip showed last to
// every new balance the save announces. It never changes money itself.
#include "core/Records.h"
#include "engine/Component.h"
#include "engine/Event.h"

class Text;

class MoneyController : public Component {
public:
    Text* txt_Gold = nullptr;
    Text* txt_Diamond = nullptr;
    Money oldMoney{0, 0};
    float defaultFontSize = 0;

    void Start() override;
    void OnDestroy() override;

    // Listener of the save's money-changed event.
    void UpdateMoney(Money p_Money);

private:
    // Waits for the store and the player's database file, then shows the stored balances
    // (counting up from zero the first time).
    Routine ShowStoredMoney();
    ListenerHandle m_Listener = 0;
};
