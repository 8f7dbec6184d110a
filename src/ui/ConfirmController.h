#pragma once
// The confirmation dialog: a title, a question and either Yes/No or a single OK. The answer goes
// to the event handed in with the question (true for Yes and OK, false for No), then the dialog
// closes itself.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

class ButtonCustom;
class Text;

class ConfirmController : public Component {
public:
    class Text* txt_Title = nullptr;
    class Text* txt_Content = nullptr;
    ButtonCustom* btn_Yes = nullptr;
    ButtonCustom* btn_No = nullptr;
    ButtonCustom* btn_OK = nullptr;

    void SetPopupInfo(const std::string& p_Title, const std::string& p_Content, bool p_IsOK, Event<bool>* p_Evt);
    void ClosePopup();
    // The back key on the dialog: the answer that leaves things as they are (No, or OK).
    void Dismiss();

private:
    void ClearAnswers();
    void Answer(ButtonCustom* button, bool value, Event<bool>* p_Evt);
    struct Added {
        ButtonCustom* button;
        ListenerHandle handle;
    };
    std::vector<Added> m_Added;  // the listeners this dialog put on its buttons
};
