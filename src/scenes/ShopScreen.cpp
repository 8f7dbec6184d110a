/*
 * Builds the whole shop panel in code and hands back its controller with every widget wired in.
 * Build works from top to bottom: backdrop, back button, wallet, preview toy, then three sections
 * that each have a header and a horizontal list. The lists are still empty when it returns, since
 * the controller is given the cell functions ModelCell, ThemeCell and OfferCell rather than
 * finished cells. Each of those takes the next free place through NextCell, which counts the
 * content's children, so a list's content must hold nothing but cells. The two skin cells share
 * SkinCell and then adjust its result.
 */
#include "scenes/ShopScreen.h"

#include <memory>
#include <string>

#include "art/BoardArt.h"
#include "art/BoardPreview.h"
#include "art/Icons.h"
#include "art/Palette.h"
#include "core/Enums.h"
#include "economy/ChangeSkin.h"
#include "economy/IAPIdentify.h"
#include "economy/ShopController.h"
#include "economy/SkinIdentify.h"
#include "economy/UI_SkinManager.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/FeedbackPlayer.h"
#include "engine/FeedbackSteps.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectLayout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "scenes/GameScene.h"
#include "scenes/ScreenKit.h"
#include "scenes/WalletStrip.h"
#include "services/SceneTransititonManager.h"
#include "ui/ButtonCustom.h"
#include "ui/UIIdentify.h"

namespace ShopScreen {
namespace {

constexpr float LIST_PADDING = 36;
constexpr float FADE_SECONDS = 0.22f;

struct CellSize {
    float width, height, gap;
};
constexpr CellSize MODEL_CELL{290, 350, 26};
constexpr CellSize THEME_CELL{250, 300, 26};
constexpr CellSize OFFER_CELL{240, 260, 24};

// A new cell at the next place of a horizontal list; the content grows to hold it.
GameObject* NextCell(GameObject* content, const char* name, CellSize size) {
    // The child count is the index, so it must be read before the new cell is added. For model
    // cells (290 wide, gap 26) the first centre is 36 + 145 = 181 and the second is 36 + 316 + 145
    // = 497.
    const int index = static_cast<int>(content->children().size());
    const float x = LIST_PADDING + index * (size.width + size.gap) + size.width / 2;
    GameObject* cell = RectLayout::CreateChild(content, name + std::to_string(index + 1), {x, 0}, {size.width, size.height},
                                               {0, 0.5f});
    // The content ends one padding past the last cell: 362 wide after one model cell, 678 after
    // two. Taking the larger value means the width can grow but never shrink here, so removing
    // cells leaves it as it was.
    content->transform.sizeDelta.x = std::max(content->transform.sizeDelta.x, x + size.width / 2 + LIST_PADDING);
    return cell;
}

Image* Panel(GameObject* parent, const char* name, Vector2 center, Vector2 size, Color color, float radius) {
    auto* image = RectLayout::CreateChild(parent, name, center, size)->AddComponent<Image>();
    image->color = color;
    image->cornerRadius = radius;
    return image;
}

Text* Label(GameObject* parent, const char* name, const std::string& text, Vector2 center, Vector2 size, float fontSize,
            Color color) {
    return ScreenKit::Caption(parent, name, text, center, size, fontSize, color);
}

// A pill with a caption that covers the price when the skin is owned or in use.
GameObject* StatusPill(GameObject* cell, const char* name, const char* caption, Vector2 center, Vector2 size, Color color) {
    // A corner radius of half the height gives fully round ends. The pill's object is returned,
    // not its image, so that the caption is shown and hidden along with it.
    Image* pill = Panel(cell, name, center, size, color, size.y / 2);
    Label(pill->gameObject(), "Caption", caption, {0, 2}, {size.x - 20, size.y - 8}, size.y * 0.5f, Palette::White)->shadow = true;
    return pill->gameObject();
}

// The parts every shop cell shares: the card (its select button), the selection frame, the
// price button with its money icon, the owned and in-use pills, the lock and the equipped mark,
// and the shimmer of an owned skin.
SkinIdentify* SkinCell(GameObject* cell, CellSize size, float priceY, Vector2 pictureCenter) {
    // The button sits on the cell itself, so the whole card selects the skin, while buying has a
    // smaller button of its own further down.
    auto* card = cell->AddComponent<Button>();
    card->color = Palette::Cream;
    card->cornerRadius = 44;
    card->lipHeight = 12;

    auto* skin = cell->AddComponent<SkinIdentify>();
    skin->btn_Select = card;
    skin->selectedScale = {1.07f, 1.07f, 1};

    // The fill is fully transparent and just the outline shows. The frame reaches 8 past the card
    // on each side, and its radius of 52 is the card's 44 plus the same 8, which keeps the two
    // corners parallel.
    Image* frame = Panel(cell, "Selected", {0, 0}, {size.width + 16, size.height + 16}, Palette::Gold.WithAlpha(0), 52);
    frame->outlineWidth = 9;
    frame->outlineColor = Palette::Gold;
    skin->img_Select = frame;
    frame->gameObject()->SetActive(false);

    // A faint drop picture under the real one gives the toy some weight on the card.
    skin->img_UnselectSkinImg = Panel(cell, "PictureShadow", {pictureCenter.x + 6, pictureCenter.y - 10}, {size.width - 60, size.width - 80},
                                      Color{0.24f, 0.18f, 0.36f, 0.16f}, 0);
    skin->img_UnselectSkinImg->preserveAspect = true;
    skin->img_SkinImg = Panel(cell, "Picture", pictureCenter, {size.width - 60, size.width - 80}, Palette::White, 28);
    skin->img_SkinImg->preserveAspect = true;

    // The price button and both status pills use this one size and priceY, so a pill hides the
    // button exactly. Change them together.
    const Vector2 pill{size.width - 56, 78};
    GameObject* buy = RectLayout::CreateChild(cell, "Buy", {0, priceY}, pill);
    auto* buyButton = buy->AddComponent<ButtonCustom>();
    buyButton->color = Palette::GoldDeep;
    buyButton->cornerRadius = pill.y / 2;
    buyButton->lipHeight = 8;
    skin->btn_Buy = buyButton;
    // The icon and the price meet without overlapping at any pill width. In a model cell the pill
    // is 234 wide: the icon is centred at -77 and ends at -46, and the 144 wide price, centred at
    // 26, starts at -46.
    skin->img_Money = Panel(buy, "Money", {-pill.x / 2 + 40, 2}, {62, 62}, Palette::White, 0);
    skin->img_Money->preserveAspect = true;
    skin->m_MoneyIconSize = ImageType::Medium_128;  // the money pictures come at 128 and 256
    skin->txt_Price = Label(buy, "Price", "0", {26, 3}, {pill.x - 90, pill.y - 10}, 42, Palette::White);
    skin->txt_Price->shadow = true;

    skin->obj_StatusOwner = StatusPill(cell, "Owned", "OWNED", {0, priceY}, pill, Palette::Mint);
    skin->obj_StatusUsed = StatusPill(cell, "InUse", "IN USE", {0, priceY}, pill, Palette::Sky);

    // The lock takes the top left corner and the equipped mark the top right, so the two never
    // cover each other. Each radius is half the side, which makes both of them circles.
    Image* lock = Panel(cell, "Locked", {-size.width / 2 + 42, size.height / 2 - 42}, {64, 64}, Palette::Ink.WithAlpha(0.8f), 32);
    Panel(lock->gameObject(), "Icon", {0, 2}, {40, 40}, Palette::White, 0)->sprite = Icons::Lock();
    skin->obj_UnOwned = lock->gameObject();

    Image* mark = Panel(cell, "Equipped", {size.width / 2 - 40, size.height / 2 - 40}, {70, 70}, Palette::Mint, 35);
    mark->outlineWidth = 5;
    mark->outlineColor = Palette::White;
    Label(mark->gameObject(), "Tick", "\u2713", {0, 2}, {60, 60}, 44, Palette::White);
    skin->img_EquipedImg = mark;

    // The shimmer: a soft glint over the card and a little bounce of the picture.
    Image* glint = Panel(cell, "Glint", {0, 0}, {size.width, size.height}, Palette::White.WithAlpha(0), 44);
    auto* shimmer = cell->AddComponent<FeedbackPlayer>();
    auto* flash = shimmer->AddStep<ColorFlashStep>();
    // The flash step has no knowledge of images: it reads and writes the colour through these two
    // functions. They hold a plain pointer to the glint, which works because the glint and the
    // player belong to the same cell.
    flash->value = {[glint] { return glint->color; }, [glint](Color c) { glint->color = c; }};
    flash->SetOwner(glint->gameObject());
    flash->flash = Palette::White.WithAlpha(0.32f);
    flash->duration = 0.5f;
    auto* bounce = shimmer->AddStep<ScalePunchStep>();
    // Just the picture is punched, not the cell, so the bounce does not disturb the scale of a
    // selected card.
    bounce->SetTarget(&skin->img_SkinImg->transform());
    bounce->amount = {0.08f, 0.08f, 0};
    bounce->duration = 0.5f;
    skin->m_SkinFeelBack = shimmer;
    return skin;
}

Text* SkinName(GameObject* cell, float y, float width, float fontSize) {
    return Label(cell, "Name", "", {0, y}, {width, 56}, fontSize, Palette::Ink);
}

}  // namespace

GameObject* ModelCell(GameObject* content) {
    GameObject* cell = NextCell(content, "Model", MODEL_CELL);
    SkinIdentify* skin = SkinCell(cell, MODEL_CELL, -128, {0, 52});
    skin->txt_Name = SkinName(cell, -62, MODEL_CELL.width - 30, 40);
    return cell;
}

GameObject* ThemeCell(GameObject* content) {
    GameObject* cell = NextCell(content, "Theme", THEME_CELL);
    SkinIdentify* skin = SkinCell(cell, THEME_CELL, -106, {0, 48});
    // SkinCell would make this picture box 190 by 220, reaching from y -62 to 158 and so past the
    // card's top edge at 150. At 150 high it stays between -27 and 123.
    skin->img_SkinImg->transform().sizeDelta = {190, 150};
    skin->img_UnselectSkinImg->gameObject()->SetActive(false);  // a theme picture is its own backdrop
    skin->txt_Name = SkinName(cell, -52, THEME_CELL.width - 24, 27);
    return cell;
}

GameObject* OfferCell(GameObject* content) {
    GameObject* cell = NextCell(content, "Offer", OFFER_CELL);
    // Unlike a skin cell, an offer's card is a plain image and not a button, so the Buy button
    // below is the one wired to the offer.
    Image* card = Panel(cell, "Card", {0, 0}, {OFFER_CELL.width, OFFER_CELL.height}, Palette::Cream, 44);
    card->shadow = true;
    auto* offer = cell->AddComponent<IAPIdentify>();
    offer->img_Content = Panel(cell, "Reward", {0, 52}, {124, 124}, Palette::White, 0);
    offer->img_Content->preserveAspect = true;
    offer->txt_ValueReceived = Label(cell, "Amount", "", {0, -26}, {OFFER_CELL.width - 30, 56}, 44, Palette::Ink);
    GameObject* buy = RectLayout::CreateChild(cell, "Buy", {0, -90}, {OFFER_CELL.width - 56, 70});
    auto* buyButton = buy->AddComponent<ButtonCustom>();
    buyButton->color = Palette::Mint;
    buyButton->cornerRadius = 35;
    buyButton->lipHeight = 8;
    offer->btn_Buy = buyButton;
    offer->txt_RealMoney = Label(buy, "Price", "", {0, 3}, {OFFER_CELL.width - 80, 60}, 40, Palette::White);
    offer->txt_RealMoney->shadow = true;
    return cell;
}

namespace {

// A horizontal scrolling list across the screen; returns its content.
GameObject* HorizontalList(GameObject* panel, const char* name, float y, float height) {
    // The view is 40 higher than its cells, 390 for the 350 high model cells. That leaves room for
    // the selection frame, which stands 8 out above and below.
    GameObject* view = RectLayout::CreateChild(panel, name, {0, y}, {1080, height + 40});
    auto* scroll = view->AddComponent<ScrollView>();
    scroll->horizontal = true;
    scroll->vertical = false;
    GameObject* content = RectLayout::CreateChild(view, "Content", {0, 0}, {1080, height + 40}, {0, 0.5f});
    // With the pivot on the left edge, the content grows to the right as cells are added and the
    // first cell stays in place.
    content->transform.pivot = {0, 0.5f};
    // NextCell keeps the larger of the old and new width, so the width has to start from zero.
    // Left at 1080, a list of two model cells would count as 1080 wide instead of 678.
    content->transform.sizeDelta.x = 0;
    scroll->content = content;
    return content;
}

// A section title on the left and, for a skin list, its buy / equip / equipped buttons on the right.
UI_SkinManager* Section(GameObject* panel, const char* name, const char* title, float y, ShopController* shop, bool buttons) {
    GameObject* header = RectLayout::CreateChild(panel, name, {0, y}, {1080, 110});
    Text* caption = Label(header, "Title", title, {-250, 0}, {520, 100}, 62, Palette::White);
    caption->alignment = TextAlign::Left;
    caption->shadow = true;
    // A section without buttons has no manager, so the caller gets null; the offers section
    // ignores the result.
    if (!buttons) return nullptr;
    auto* manager = header->AddComponent<UI_SkinManager>();
    manager->m_Shop = shop;
    // The three buttons take the same rectangle, x from 180 to 480 in the header, because they
    // stand for states of one choice. Moving one means moving all three.
    manager->btn_Buy = ScreenKit::TextButton(header, "BuyButton", "BUY", {330, 0}, {300, 104}, Palette::GoldDeep);
    manager->btn_Equip = ScreenKit::TextButton(header, "EquipButton", "EQUIP", {330, 0}, {300, 104}, Palette::Mint);
    manager->btn_Equiped = ScreenKit::TextButton(header, "EquippedButton", "EQUIPPED", {330, 0}, {300, 104}, Palette::Sky);
    return manager;
}

ChangeSkin* Preview(GameObject* panel) {
    Image* stage = Panel(panel, "Stage", {0, 380}, {640, 150}, Palette::White.WithAlpha(0.16f), 75);
    stage->outlineWidth = 4;
    stage->outlineColor = Palette::White.WithAlpha(0.22f);
    GameObject* toy = RectLayout::CreateChild(panel, "Preview", {0, 560}, {640, 480});
    auto* look = toy->AddComponent<BoardPreview>();
    auto* character = toy->AddComponent<ChangeSkin>();
    character->IsRandom = false;
    character->meshs = {look};
    // The leading :: is needed: inside this namespace plain SkinName is the label function above,
    // which hides the enum of the same name.
    for (::SkinName model : BoardArt::ModelOrder()) {
        auto data = BoardArt::Load(GameScene::AssetPath("boards/" + std::string(ToString(model)) + ".json"));
        // A model whose file cannot be loaded is left out, so the skins list can be shorter than
        // ModelOrder and its positions need not match. Look a skin up by its Name, not by its
        // place in that order.
        if (!data) continue;
        auto info = std::make_shared<SkinInfo>();
        info->Name = model;
        // The loaded data is moved into a shared, constant object, so the board model is not
        // copied and cannot be changed through the skin.
        info->Skins.push_back({"Body", std::make_shared<const BoardModelData>(std::move(*data)), {}});
        character->skins.push_back(std::move(info));
    }
    return character;
}

FeedbackPlayer* FadeOut(GameObject* panel) {
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* player = panel->AddComponent<FeedbackPlayer>();
    auto* fade = player->AddStep<FadeStep>();
    fade->BindAlpha(group);
    // Starting from a fixed 1 makes each fade run the full way, whatever alpha an earlier,
    // interrupted fade left behind.
    fade->useFrom = true;
    fade->from = 1;
    fade->to = 0;
    fade->duration = FADE_SECONDS;
    fade->ease = EaseType::InQuad;
    // The screen is hidden as the fade ends; it must be whole again for the next visit.
    auto* restore = player->AddStep<CallbackStep>();
    restore->delay = FADE_SECONDS;
    restore->action = [group] { group->alpha = 1; };
    return player;
}

}  // namespace

ShopController* Build(GameObject* canvas, GridManager* board) {
    GameObject* panel = RectLayout::CreateChild(canvas, "Shop", {0, 0}, {0, 0});
    panel->transform.anchorMin = {0, 0};
    panel->transform.anchorMax = {1, 1};
    auto* backdrop = panel->AddComponent<Image>();
    backdrop->color = Palette::White;
    backdrop->cornerRadius = 0;
    backdrop->raycastTarget = true;  // the home screen underneath cannot be pressed
    // The shop stands on the equipped theme, so a theme equipped here shows at once.
    if (SceneTransititonManager::Exists()) {
        SceneTransititonManager* transitions = SceneTransititonManager::Instance();
        // The backdrop must be in the list before ApplyBackground runs, or it would miss this
        // first dressing. Without a transition manager it simply stays white.
        transitions->m_BackgroundsInScene.push_back(backdrop);
        transitions->ApplyBackground();
    }
    Image* shade = Panel(panel, "Shade", {0, 0}, {0, 0}, Palette::Ink.WithAlpha(0.3f), 0);
    // The shade is made with zero size and then stretched by its anchors to cover the whole panel.
    // It darkens the theme picture so that the white titles stay readable.
    shade->transform().anchorMin = {0, 0};
    shade->transform().anchorMax = {1, 1};
    auto* identify = panel->AddComponent<UIIdentify>();
    identify->id = UIID::Shop;
    identify->panel = panel;

    auto* shop = panel->AddComponent<ShopController>();
    shop->m_FadeOutFeel = FadeOut(panel);
    shop->btn_Back = ScreenKit::RoundButton(panel, "Back", {-440, 856}, 132, Palette::Sky, Icons::Back());
    identify->btnExit = shop->btn_Back;  // the back key leaves the shop the same way
    WalletStrip::Build(panel, {176, 856});
    shop->character = Preview(panel);
    shop->gridManager = board;

    // The y values here are centres measured from the middle of the panel and are worked out by
    // hand from the cell heights. A higher cell therefore means moving every header and list below
    // it.
    shop->skinManager = Section(panel, "ModelsHeader", "Models", 236, shop, true);
    shop->transformParent = HorizontalList(panel, "Models", 10, MODEL_CELL.height);
    shop->skinItem = ModelCell;
    shop->themeManager = Section(panel, "ThemesHeader", "Themes", -238, shop, true);
    shop->themeContent = HorizontalList(panel, "Themes", -440, THEME_CELL.height);
    shop->themeItem = ThemeCell;
    Section(panel, "OffersHeader", "Offers", -650, shop, false);
    shop->iapParent = HorizontalList(panel, "Offers", -812, OFFER_CELL.height);
    shop->pre_IAP = OfferCell;

    panel->SetActive(false);
    return shop;
}

}  // namespace ShopScreen
