#include "boot/DamagedDatabaseScreen.h"

#include "engine/RectLayout.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/ButtonCustom.h"

void DamagedDatabaseScreen::Awake() {
    if (btn_Action && !m_Bound) {
        btn_Action->onClick.Add([this] { evt_Action.Invoke(); });
        if (btn_Unsaved) btn_Unsaved->onClick.Add([this] { evt_PlayWithoutSaving.Invoke(); });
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
    } else if (problem == Problem::CannotWrite) {
        if (txt_Title) txt_Title->SetText("Your progress cannot be saved");
        if (txt_Message)
            txt_Message->SetText("Your save reads fine, but " + reason + ".\n" + path +
                                 "\n\nFix that and press Try again, or play now\nwithout saving: nothing of this game is kept,\nand your save stays exactly as it is.");
        if (txt_Action) txt_Action->SetText("Try again");
    } else {
        if (txt_Title) txt_Title->SetText("Your save could not be set up");
        if (txt_Message)
            txt_Message->SetText("No save could be made at\n" + path + "\n" + reason +
                                 ".\n\nCheck that the game is installed completely\nand that the folder can be written.");
        if (txt_Action) txt_Action->SetText("Try again");
    }
    // Playing on a copy only makes sense when the file is sound or was never made.
    if (btn_Unsaved) btn_Unsaved->gameObject()->SetActive(problem != Problem::Damaged);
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

    auto makeButton = [&](const std::string& name, Vector2 center, Vector2 size, int fontSize, Color face) {
        GameObject* object = MakeRect(card, name, center, size);
        auto* button = object->AddComponent<ButtonCustom>();
        button->color = face;
        auto* label = MakeRect(object, "Label", {0, 0}, {size.x - 20, size.y - 20})->AddComponent<Text>();
        label->fontSize = fontSize;
        label->color = Color{1, 1, 1, 1};
        label->shadow = true;
        return std::pair{button, label};
    };
    auto [button, label] = makeButton("Action", {0, -250}, {520, 130}, 50, Color::FromHex(0xFFB23E));
    auto [unsaved, unsavedLabel] = makeButton("PlayWithoutSaving", {0, -385}, {520, 96}, 36, Color::FromHex(0x9C8FB8));
    unsavedLabel->SetText("Play without saving");

    screen->obj_Panel = panel;
    screen->txt_Title = title;
    screen->txt_Message = message;
    screen->btn_Action = button;
    screen->txt_Action = label;
    screen->btn_Unsaved = unsaved;
    screen->txt_Unsaved = unsavedLabel;
    panel->SetActive(false);
    return screen;
}
