/*
 * Builds the boot's problem panel, fills it to suit the kind of problem, and passes button presses
 * on as events. Create wires up the widgets and leaves the panel hidden; Show sets the texts and
 * then reveals it. The screen takes no action of its own on a press: whoever listens to the two
 * events decides what happens and calls Hide.
 */
#include "boot/DamagedDatabaseScreen.h"

#include "engine/RectLayout.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/ButtonCustom.h"

void DamagedDatabaseScreen::Awake() {
    // Awake does nothing until the action button is assigned, and leaves m_Bound false so a later
    // call can still bind. Once bound, a repeat call must not add the listeners again, or one
    // press would raise the event twice.
    if (btn_Action && !m_Bound) {
        btn_Action->onClick.Add([this] { evt_Action.Invoke(); });
        if (btn_Unsaved) btn_Unsaved->onClick.Add([this] { evt_PlayWithoutSaving.Invoke(); });
        m_Bound = true;
    }
}

void DamagedDatabaseScreen::Show(Problem problem, const std::string& path, const std::string& reason) {
    m_Problem = problem;
    // What happened and what each choice does, in a player's words; the file and the technical
    // cause in small print under it, for support.
    if (problem == Problem::Damaged) {
        SetTexts("Your saved progress\ncould not be read",
                 "The save file is damaged, so the game cannot\ngo on from it.\n\nStart fresh begins a new save. The old file\nis kept aside, untouched, in case it can be\nrescued.",
                 path + "\n" + reason, "Start fresh");
    } else if (problem == Problem::CannotWrite) {
        // The reason is set into the middle of a sentence here, so it must be a lower-case phrase
        // without a full stop: "the disk is full" gives "Your save reads fine, but the disk is
        // full." The other two cases print it on its own line under the path.
        SetTexts("Your progress cannot be saved",
                 "Your save reads fine, but " + reason + ".\n\nFix that and press Try again, or play now\nwithout saving: nothing of this game is kept,\nand your save stays exactly as it is.",
                 path, "Try again");
    } else {
        SetTexts("Your save could not be set up",
                 "The game could not make a save to keep\nyour progress.\n\nCheck that the game is installed completely\nand that its folder can be written, then\npress Try again.",
                 path + "\n" + reason, "Try again");
    }
    // Playing on a copy only makes sense when the file is sound or was never made.
    if (btn_Unsaved) btn_Unsaved->gameObject()->SetActive(problem != Problem::Damaged);
    // Revealed last, once the texts and the second button match the new problem.
    if (obj_Panel) obj_Panel->SetActive(true);
}

void DamagedDatabaseScreen::SetTexts(const std::string& title, const std::string& message, const std::string& detail,
                                     const std::string& action) {
    // Each widget is optional, so a screen with only some of them assigned still shows what it
    // can.
    if (txt_Title) txt_Title->SetText(title);
    if (txt_Message) txt_Message->SetText(message);
    if (txt_Detail) txt_Detail->SetText(detail);
    if (txt_Action) txt_Action->SetText(action);
}

void DamagedDatabaseScreen::Hide() {
    // Only the panel is switched off; the component and its event listeners stay for the next
    // Show.
    if (obj_Panel) obj_Panel->SetActive(false);
}

bool DamagedDatabaseScreen::IsShown() const { return obj_Panel && obj_Panel->activeSelf(); }

namespace {
GameObject* MakeRect(GameObject* parent, const std::string& name, Vector2 center, Vector2 size) {
    return RectLayout::CreateChild(parent, name, center, size);
}
}  // namespace

// The component sits on the root and the visible parts on a child panel, so hiding the panel
// leaves the component's own object active.
DamagedDatabaseScreen* DamagedDatabaseScreen::Create(GameObject* parent) {
    GameObject* root = MakeRect(parent, "DamagedDatabaseScreen", {0, 0}, {1080, 1920});
    auto* screen = root->AddComponent<DamagedDatabaseScreen>();

    GameObject* panel = MakeRect(root, "Panel", {0, 0}, {1080, 1920});
    auto* dim = panel->AddComponent<Image>();
    dim->color = Color{0.1f, 0.08f, 0.18f, 0.92f};
    dim->cornerRadius = 0;

    // Positions below are centres relative to the card, with y growing upwards. The card is 980
    // high and so reaches down to -490; the lowest button, centred at -385 and 96 high, ends at
    // -433 and stays inside.
    GameObject* card = MakeRect(panel, "Card", {0, 40}, {980, 980});
    auto* cardImage = card->AddComponent<Image>();
    cardImage->color = Color{1, 0.97f, 0.93f, 1};
    cardImage->cornerRadius = 48;
    cardImage->shadow = true;

    auto* title = MakeRect(card, "Title", {0, 370}, {900, 140})->AddComponent<Text>();
    title->fontSize = 50;
    title->color = Color{0.55f, 0.16f, 0.22f, 1};

    auto* message = MakeRect(card, "Message", {0, 130}, {920, 320})->AddComponent<Text>();
    message->fontSize = 30;
    message->bold = false;
    // The message can contain an exception's text and the detail a file path, so markup is off in
    // both and characters such as angle brackets appear as written.
    message->richText = false;

    auto* detail = MakeRect(card, "Detail", {0, -70}, {920, 100})->AddComponent<Text>();
    detail->fontSize = 24;
    detail->bold = false;
    detail->richText = false;
    detail->color = Color{0.45f, 0.42f, 0.5f, 1};

    auto makeButton = [&](const std::string& name, Vector2 center, Vector2 size, int fontSize, Color face) {
        GameObject* object = MakeRect(card, name, center, size);
        auto* button = object->AddComponent<ButtonCustom>();
        button->color = face;
        // The label is inset by 10 on each side: a 520 by 130 button gets a 500 by 110 label.
        auto* label = MakeRect(object, "Label", {0, 0}, {size.x - 20, size.y - 20})->AddComponent<Text>();
        label->fontSize = fontSize;
        label->color = Color{1, 1, 1, 1};
        label->shadow = true;
        return std::pair{button, label};
    };
    auto [button, label] = makeButton("Action", {0, -255}, {520, 130}, 50, Color::FromHex(0xFFB23E));
    auto [unsaved, unsavedLabel] = makeButton("PlayWithoutSaving", {0, -385}, {520, 96}, 36, Color::FromHex(0x9C8FB8));
    // Set once here because SetTexts changes only the action button's label.
    unsavedLabel->SetText("Play without saving");

    screen->obj_Panel = panel;
    screen->txt_Title = title;
    screen->txt_Message = message;
    screen->txt_Detail = detail;
    screen->btn_Action = button;
    screen->txt_Action = label;
    screen->btn_Unsaved = unsaved;
    screen->txt_Unsaved = unsavedLabel;
    // Starts hidden, so an ordinary boot never displays it.
    panel->SetActive(false);
    return screen;
}
