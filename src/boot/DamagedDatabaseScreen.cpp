#include "boot/DamagedDatabaseScreen.h"

#include "engine/RectLayout.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

void DamagedDatabaseScreen::Awake() {
    if (btn_Action && !m_Bound) {
        btn_Action->onClick.Add([this] { evt_Action.Invoke(); });
        m_Bound = true;
    }
}

void DamagedDatabaseScreen::Show(Problem problem, const std::string& path, const std::string& reason) {
    m_Problem = problem;
    if (problem == Problem::Damaged) {
        if (txt_Title) txt_Title->SetText("Your save cannot be opened");
        if (txt_Message)
            txt_Message->SetText("The save file\n" + path + "\ncannot be used: " + reason +
                                 ".\n\nStarting fresh keeps that file aside, untouched,\nand begins a new save.");
        if (txt_Action) txt_Action->SetText("Start fresh");
    } else {
        if (txt_Title) txt_Title->SetText("Your save could not be set up");
        if (txt_Message)
            txt_Message->SetText("No save could be made at\n" + path + "\n" + reason +
                                 ".\n\nCheck that the game is installed completely\nand that the folder can be written.");
        if (txt_Action) txt_Action->SetText("Try again");
    }
    if (obj_Panel) obj_Panel->SetActive(true);
}

void DamagedDatabaseScreen::Hide() {
    if (obj_Panel) obj_Panel->SetActive(false);
}

bool DamagedDatabaseScreen::IsShown() const { return obj_Panel && obj_Panel->activeSelf(); }

namespace {
GameObject* MakeRect(GameObject* parent, const std::string& name, Vector2 center, Vector2 size) {
    return RectLayout::CreateChild(parent, name, center, size);
}
}  // namespace

DamagedDatabaseScreen* DamagedDatabaseScreen::Create(GameObject* parent) {
    GameObject* root = MakeRect(parent, "DamagedDatabaseScreen", {0, 0}, {1080, 1920});
    auto* screen = root->AddComponent<DamagedDatabaseScreen>();

    GameObject* panel = MakeRect(root, "Panel", {0, 0}, {1080, 1920});
    auto* dim = panel->AddComponent<Image>();
    dim->color = Color{0.1f, 0.08f, 0.18f, 0.92f};
    dim->cornerRadius = 0;

    GameObject* card = MakeRect(panel, "Card", {0, 40}, {980, 980});
    auto* cardImage = card->AddComponent<Image>();
    cardImage->color = Color{1, 0.97f, 0.93f, 1};
    cardImage->cornerRadius = 48;
    cardImage->shadow = true;

    auto* title = MakeRect(card, "Title", {0, 380}, {900, 90})->AddComponent<Text>();
    title->fontSize = 54;
    title->color = Color{0.55f, 0.16f, 0.22f, 1};

    auto* message = MakeRect(card, "Message", {0, 60}, {920, 460})->AddComponent<Text>();
    message->fontSize = 30;
    message->bold = false;
    message->richText = false;

    GameObject* buttonObject = MakeRect(card, "Action", {0, -360}, {520, 140});
    auto* button = buttonObject->AddComponent<Button>();
    auto* label = MakeRect(buttonObject, "Label", {0, 0}, {500, 120})->AddComponent<Text>();
    label->fontSize = 50;
    label->color = Color{1, 1, 1, 1};
    label->shadow = true;

    screen->obj_Panel = panel;
    screen->txt_Title = title;
    screen->txt_Message = message;
    screen->btn_Action = button;
    screen->txt_Action = label;
    panel->SetActive(false);
    return screen;
}
