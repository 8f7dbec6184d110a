#pragma once
// The one screen the boot can show: the player's save cannot be used (damaged, truncated, empty,
// missing tables) or no save could be made. It names the file and why, and offers one way on:
// start fresh (the damaged file is moved aside and kept) or try setting the save up again.
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

class Text;
class Button;

class DamagedDatabaseScreen : public Component {
public:
    enum class Problem { Damaged, ProvisioningFailed };

    GameObject* obj_Panel = nullptr;
    class Text* txt_Title = nullptr;
    class Text* txt_Message = nullptr;
    Button* btn_Action = nullptr;
    class Text* txt_Action = nullptr;

    // Raised when the player presses the action button.
    Event<> evt_Action;

    void Awake() override;
    void Show(Problem problem, const std::string& path, const std::string& reason);
    void Hide();
    bool IsShown() const;
    Problem problem() const { return m_Problem; }

    // Builds the panel with its widgets under parent (scene data of the boot scene).
    static DamagedDatabaseScreen* Create(GameObject* parent);

private:
    Problem m_Problem = Problem::Damaged;
    bool m_Bound = false;
};
