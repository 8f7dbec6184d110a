/*
 * Builds the settings panel: two volume sliders, a vibration switch and four link buttons, each
 * stored in a field of a SettingController. BuildControls puts the controller on a host and the
 * rows on a card, so it can serve a card other than the one made here. Build calls it on a
 * ScreenKit popup, then makes the popup's close button the exit and adds the fade-out player. The
 * panel it returns is still inactive.
 */
#include "scenes/SettingScreen.h"

#include "art/Icons.h"
#include "art/Palette.h"
#include "engine/CanvasGroup.h"
#include "engine/FeedbackPlayer.h"
#include "engine/FeedbackSteps.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectLayout.h"
#include "engine/Text.h"
#include "scenes/ScreenKit.h"
#include "ui/ButtonCustom.h"
#include "ui/SettingController.h"
#include "ui/SliderCustom.h"
#include "ui/ToggleCustom.h"
#include "ui/UIIdentify.h"

namespace SettingScreen {
namespace {

// Both x positions count from the card's centre. A badge 132 wide around -320 ends at -254, and a
// slider 560 wide around 70 starts at -210, which leaves 44 between them.
constexpr float kIconX = -320;
constexpr float kControlX = 70;
constexpr float kFadeOutSeconds = 0.22f;

// A round coloured badge with a white glyph: what each row is about.
Image* RowBadge(GameObject* card, const std::string& name, float y, Color color, SpritePtr glyph) {
    auto* badge = RectLayout::CreateChild(card, name + "Badge", {kIconX, y}, {132, 132})->AddComponent<Image>();
    badge->color = color;
    // Half of the badge's 132, which makes it a circle; change the two together.
    badge->cornerRadius = 66;
    badge->shadow = true;
    badge->shadowOffset = 6;
    auto* icon = RectLayout::CreateChild(badge->gameObject(), "Icon", {0, 2}, {84, 84})->AddComponent<Image>();
    icon->sprite = std::move(glyph);
    // The glyph's image is returned, not the badge's, because VolumeRow hands it to the slider.
    return icon;
}

Text* RowLabel(GameObject* card, const std::string& name, const std::string& text, Vector2 center, float width) {
    Text* label = ScreenKit::Caption(card, name + "Label", text, center, {width, 70}, 50, Palette::Ink);
    label->alignment = TextAlign::Left;
    return label;
}

SliderCustom* VolumeRow(GameObject* card, const std::string& name, const std::string& text, float y, Color color,
                        SpritePtr normal, SpritePtr muted) {
    // The normal sprite is copied here because the slider takes it by move further down.
    Image* icon = RowBadge(card, name, y, color, normal);
    // Label and slider share centre and width, so the left-aligned text starts above the slider's
    // left end.
    RowLabel(card, name, text, {kControlX, y + 42}, 560);
    auto* slider = RectLayout::CreateChild(card, name + "Slider", {kControlX, y - 28}, {560, 64})->AddComponent<SliderCustom>();
    slider->color = color;
    slider->trackColor = Palette::Ink.WithAlpha(0.12f);
    slider->knobColor = Palette::White;
    slider->isChangeSprite = true;
    slider->img_Change = icon;
    slider->spr_Normal = std::move(normal);
    slider->spr_Min = std::move(muted);
    return slider;
}

ToggleCustom* SwitchRow(GameObject* card, const std::string& name, const std::string& text, float y, Color color,
                        SpritePtr glyph) {
    RowBadge(card, name, y, color, std::move(glyph));
    // Centre -20 and width 380 start this label at -210, in line with the volume rows, and end it
    // at 170, just short of the toggle's left edge at 185.
    RowLabel(card, name, text, {kControlX - 90, y}, 380);
    auto* toggle = RectLayout::CreateChild(card, name + "Toggle", {kControlX + 200, y}, {170, 90})->AddComponent<ToggleCustom>();
    toggle->onColor = Palette::Mint;
    toggle->offColor = Palette::Ink.WithAlpha(0.2f);
    return toggle;
}

ButtonCustom* LinkButton(GameObject* card, const std::string& name, const std::string& caption, Vector2 at, Color color,
                         SpritePtr icon) {
    ButtonCustom* button = ScreenKit::TextButton(card, name, caption, at, {400, 128}, color, UIID::None, std::move(icon));
    // TextButton would pick 51.2 for a height of 128. The lookup depends on the child name
    // "Caption" that TextButton gives; under another name the text would keep the larger size.
    if (GameObject* text = button->gameObject()->FindChild("Caption")) text->GetComponent<Text>()->fontSize = 40;
    return button;
}

// Fades the card out and shrinks it a little; the screen is whole again for its next showing.
FeedbackPlayer* FadeOut(GameObject* panel, GameObject* card) {
    // The group sits on the panel, so the shade fades along with the card, while the shrink below
    // touches the card alone.
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* player = panel->CreateChild("m_SettingFadeOut")->AddComponent<FeedbackPlayer>();
    auto* fade = player->AddStep<FadeStep>();
    fade->BindAlpha(group);
    fade->to = 0;
    fade->duration = kFadeOutSeconds;
    auto* shrink = player->AddStep<ScaleToStep>();
    shrink->SetTarget(&card->transform);
    shrink->to = {0.92f, 0.92f, 1};
    shrink->duration = kFadeOutSeconds;
    auto* restore = player->AddStep<CallbackStep>();
    // The delay equals the length of the fade and the shrink. A shorter one would bring the card
    // back while it is still fading.
    restore->delay = kFadeOutSeconds;
    // Without this reset the next showing would start at alpha 0 and scale 0.92. The captured
    // pointers belong to the same panel tree as the player.
    restore->action = [group, card] {
        group->alpha = 1;
        card->transform.localScale = Vector3::One();
    };
    return player;
}

}  // namespace

// Rows are placed from the card's centre and do not adapt to its size. The links reach 410 to
// either side and down to -444, so a card narrower than 820 or lower than 888 would let them stick
// out. The exit button and the fade-out are not set here; Build adds them afterwards.
SettingController* BuildControls(GameObject* host, GameObject* card) {
    auto* settings = host->AddComponent<SettingController>();
    settings->slide_Music = VolumeRow(card, "Music", "Music", 340, Palette::Sky, Icons::Music(false), Icons::Music(true));
    settings->slide_Sound = VolumeRow(card, "Sound", "Sound", 150, Palette::Lilac, Icons::Speaker(false), Icons::Speaker(true));
    settings->tog_Vibration = SwitchRow(card, "Vibration", "Vibration", -30, Palette::Coral, Icons::Vibrate());
    settings->btn_Policy = LinkButton(card, "Policy", "Privacy", {-210, -230}, Palette::Mint, Icons::Shield());
    settings->btn_AboutUs = LinkButton(card, "AboutUs", "About", {210, -230}, Palette::Sky, Icons::Info());
    settings->btn_Rateus = LinkButton(card, "Rateus", "Rate us", {-210, -380}, Palette::GoldDeep, Icons::Star(true));
    settings->btn_MoreGame = LinkButton(card, "MoreGame", "More games", {210, -380}, Palette::Lilac, Icons::Games());
    return settings;
}

GameObject* Build(GameObject* canvas) {
    ScreenKit::PopupStyle style;
    style.cardSize = {940, 1100};
    style.ribbon = Palette::Lilac;
    ScreenKit::Popup popup = ScreenKit::BuildPopup(canvas, UIID::Setting, "Setting", "SETTINGS", style);
    SettingController* settings = BuildControls(popup.panel, popup.card);
    // The close button is the exit: it fades the screen out before home shows.
    popup.identify->btnClose = nullptr;
    // One button now serves both the UIIdentify and the controller. It exists because the style
    // above leaves closeButton at its default of true.
    popup.identify->btnExit = popup.close;
    settings->btn_Exit = popup.close;
    settings->m_SettingFadeOut = FadeOut(popup.panel, popup.card);
    return popup.panel;
}

}  // namespace SettingScreen
