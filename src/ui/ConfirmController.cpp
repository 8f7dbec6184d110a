/*
 * Reuses one dialog for yes/no questions and plain OK notices: each setup swaps the texts, the
 * visible buttons and the listeners that send the answer and close the popup.
 */
#include "ui/ConfirmController.h"

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "ui/ButtonCustom.h"

// Leaves the popup's own object as it is, shown or hidden. p_Evt is kept as a plain pointer, so it
// must outlive these listeners; null means the buttons just close.
void ConfirmController::SetPopupInfo(const std::string& p_Title, const std::string& p_Content, bool p_IsOK,
                                     Event<bool>* p_Evt) {
    if (txt_Title) txt_Title->SetText(p_Title);
    if (txt_Content) txt_Content->SetText(p_Content);
    // Without this, a reused button would also answer the previous question's event.
    ClearAnswers();
    auto show = [](ButtonCustom* b, bool on) {
        if (b) b->gameObject()->SetActive(on);
    };
    show(btn_Yes, !p_IsOK);
    show(btn_No, !p_IsOK);
    show(btn_OK, p_IsOK);
    if (p_IsOK) {
        Answer(btn_OK, true, p_Evt);
    } else {
        Answer(btn_Yes, true, p_Evt);
        Answer(btn_No, false, p_Evt);
    }
}

void ConfirmController::Answer(ButtonCustom* button, bool value, Event<bool>* p_Evt) {
    if (!button) return;
    ListenerHandle handle = button->onClick.Add([this, value, p_Evt] {
        if (p_Evt) p_Evt->Invoke(value);
        ClosePopup();
    });
    m_Added.push_back({button, handle});
}

void ConfirmController::ClearAnswers() {
    // Removes by handle, so click listeners added elsewhere stay.
    for (const Added& a : m_Added) a.button->onClick.Remove(a.handle);
    m_Added.clear();
}

void ConfirmController::ClosePopup() { gameObject()->SetActive(false); }

void ConfirmController::Dismiss() {
    // Dismissing a question answers No (false); a notice shows only OK, so it answers true.
    ButtonCustom* button = btn_No && btn_No->gameObject()->activeSelf() ? btn_No : btn_OK;
    if (button && button->gameObject()->activeSelf())
        button->OnPointerClick();
    else
        ClosePopup();
}
