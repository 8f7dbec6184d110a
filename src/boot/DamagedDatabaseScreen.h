#pragma once
// The one screen the boot can show: the player's save cannot be used (damaged, truncated, empty,
// missing tables), it cannot be written (a full disk, a read-only folder), or no save could be
// made. It says what is wrong in a player's words and offers the ways on: start fresh (only for a
// damaged file, which is moved aside and kept), try again, or play without saving.
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

class Text;
class Button;

class DamagedDatabaseScreen : public Component {
public:
    enum class Problem { Damaged, ProvisioningFailed, CannotWrite };

    GameObject* obj_Panel = nullptr;
    class Text* txt_Title = nullptr;
    class Text* txt_Message = nullptr;
    class Text* txt_Detail = nullptr;  // the file and the technical cause, in small print
    Button* btn_Action = nullptr;
    class Text* txt_Action = nullptr;
    Button* btn_Unsaved = nullptr;  // "Play without saving", shown when the file is sound but cannot be written
    class Text* txt_Unsaved = nullptr;

    // Raised when the player presses the action button, and the play-without-saving button.
    Event<> evt_Action;
    Event<> evt_PlayWithoutSaving;

    void Awake() override;
    void Show(Problem problem, const std::string& path, const std::string& reason);
    void Hide();
    bool IsShown() const;
    Problem problem() const { return m_Problem; }

    // Builds the panel with its widgets under parent (scene data of the boot scene).
    static DamagedDatabaseScreen* Create(GameObject* parent);

private:
    void SetTexts(const std::string& title, const std::string& message, const std::string& detail,
                  const std::string& action);

    Problem m_Problem = Problem::Damaged;
    bool m_Bound = false;
};
