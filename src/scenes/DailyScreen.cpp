/*
 * Builds the daily popup in code and returns its controller. Build makes the card, the grid and
 * the last day's place, but no cells: it gives the controller DayCell and LastDayCell as the
 * functions to make them with. Both go through Day, which lays down the shared layers and wires
 * them to a DailyRewardIdentify. Positions are computed from the cell constants, so a change of
 * size carries through to the grid.
 */
#include "scenes/DailyScreen.h"

#include <string>

#include "art/Palette.h"
#include "economy/DailyRewardController.h"
#include "economy/DailyRewardIdentify.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectLayout.h"
#include "engine/Text.h"
#include "progression/RewardItemIdentify.h"
#include "scenes/ScreenKit.h"

namespace DailyScreen {
namespace {

constexpr Vector2 DAY_CELL{268, 330};
constexpr float DAY_GAP = 26;
constexpr int COLUMNS = 3;
// As wide as a full row: 3 * 268 + 2 * 26 = 856, so its sides line up with the grid above.
constexpr Vector2 LAST_CELL{856, 300};

Image* Panel(GameObject* parent, const char* name, Vector2 center, Vector2 size, Color color, float radius) {
    auto* image = RectLayout::CreateChild(parent, name, center, size)->AddComponent<Image>();
    image->color = color;
    image->cornerRadius = radius;
    return image;
}

GameObject* Pill(GameObject* cell, const char* name, const char* caption, float y, float width, Color color) {
    // A radius of 32 is half the height of 64, which makes the ends fully round.
    Image* pill = Panel(cell, name, {0, y}, {width, 64}, color, 32);
    ScreenKit::Caption(pill->gameObject(), "Caption", caption, {0, 2}, {width - 16, 56}, 30, Palette::White, true);
    return pill->gameObject();
}

// Everything a day cell shows, in drawing order: the card, the focus frame, the title, the
// rewards, the today and tomorrow pills, and the claimed cover on top.
DailyRewardIdentify* Day(GameObject* cell, Vector2 size, float itemsY, Vector2 itemsSize) {
    // Made before the card and 22 larger in both directions, so the card hides all but a rim 11
    // wide.
    Image* frame = Panel(cell, "Focus", {0, 0}, {size.x + 22, size.y + 22}, Palette::Gold, 52);
    frame->shadow = true;
    Image* card = Panel(cell, "Card", {0, 0}, size, Palette::Cream, 44);
    card->shadow = true;

    auto* day = cell->AddComponent<DailyRewardIdentify>();
    day->IsLongTitle = true;
    day->IsAlwayShowReward = true;  // every day shows what it will give
    day->m_ItemIconSize = ImageType::Small_64;
    day->m_SkinIconSize = ImageType::Small_64;
    day->obj_Focus = frame->gameObject();
    day->txt_Day = ScreenKit::Caption(cell, "Title", "", {0, size.y / 2 - 44}, {size.x - 30, 64}, 44, Palette::Ink);
    day->item_Parent = RectLayout::CreateChild(cell, "Rewards", {0, itemsY}, itemsSize);
    // Both pills sit at one place, 46 in from the lower edge (y is -119 in a cell 330 high), so
    // showing them together would overlap them.
    day->obj_Today = Pill(cell, "Today", "TODAY", -size.y / 2 + 46, 190, Palette::Coral);
    day->obj_NextDay = Pill(cell, "Tomorrow", "TOMORROW", -size.y / 2 + 46, 236, Palette::Sky);

    Image* cleared = Panel(cell, "Claimed", {0, 0}, size, Palette::Ink.WithAlpha(0.5f), 44);
    // The tick is a child of the cover, so switching obj_Cleared takes both.
    Image* tick = Panel(cleared->gameObject(), "Tick", {0, 0}, {130, 130}, Palette::Mint, 65);
    tick->outlineWidth = 7;
    tick->outlineColor = Palette::White;
    ScreenKit::Caption(tick->gameObject(), "Mark", "\u2713", {0, 4}, {110, 110}, 86, Palette::White);
    day->obj_Cleared = cleared->gameObject();

    // The whole cell is the claim button; it only answers on today's unclaimed day.
    auto* claim = cell->AddComponent<Button>();
    // The card already draws the cell's face, so the button adds none.
    claim->drawBackground = false;
    day->btn_Claim = claim;
    return day;
}

}  // namespace

// Only the picture and the amount are wired; the bonus mark and the backdrop stay null, which
// SetInfo allows.
GameObject* RewardEntry(GameObject* parent) {
    GameObject* entry = RectLayout::CreateChild(parent, "Reward", {0, 0}, {96, 116});
    auto* identify = entry->AddComponent<RewardItemIdentify>();
    auto* picture = RectLayout::CreateChild(entry, "Picture", {0, 18}, {64, 64})->AddComponent<Image>();
    picture->preserveAspect = true;
    identify->img_Reward = picture;
    identify->txt_RewardValues = ScreenKit::Caption(entry, "Value", "", {0, -38}, {130, 40}, 30, Palette::Ink);
    return entry;
}

GameObject* DayCell(GameObject* grid) {
    // The place comes from the number of children already there, so the grid must hold nothing but
    // day cells, and old ones must be gone before a new set is made.
    const int index = static_cast<int>(grid->children().size());
    const int row = index / COLUMNS, column = index % COLUMNS;
    // Columns are centred on the grid and rows run down from its top: index 0 lands at x -294, y
    // 0, and index 4 (row 1, column 1) at x 0, y -356.
    const Vector2 at{(column - (COLUMNS - 1) / 2.f) * (DAY_CELL.x + DAY_GAP), -row * (DAY_CELL.y + DAY_GAP)};
    GameObject* cell = RectLayout::CreateChild(grid, "Day" + std::to_string(index + 1), at, DAY_CELL, {0.5f, 1});
    // With the pivot in the middle of the top edge, the position is that of the cell's top, which
    // is why the first row has y 0.
    cell->transform.pivot = {0.5f, 1};
    Day(cell, DAY_CELL, -4, {DAY_CELL.x - 30, 150});
    return cell;
}

GameObject* LastDayCell(GameObject* parent) {
    GameObject* cell = RectLayout::CreateChild(parent, "LastDay", {0, 0}, LAST_CELL);
    // The rewards box is made narrower by the factor it is scaled up with below: 616 / 1.5 is
    // about 410.7, which shows 616 wide, and the height of 120 shows as 180.
    DailyRewardIdentify* day = Day(cell, LAST_CELL, -14, {(LAST_CELL.x - 240) / 1.5f, 120});
    day->item_Parent->transform.localScale = {1.5f, 1.5f, 1};  // the big prize
    return cell;
}

DailyRewardController* Build(GameObject* canvas, GameObject* notice) {
    ScreenKit::PopupStyle style;
    style.cardSize = {960, 1240};
    style.ribbon = Palette::Mint;
    ScreenKit::Popup popup = ScreenKit::BuildPopup(canvas, UIID::Daily, "Daily", "Daily Reward", style);
    auto* calendar = popup.card->AddComponent<DailyRewardController>();
    // The size of 856 by 686 holds three columns and two rows, so six ordinary days; a seventh
    // would start a row below the grid.
    GameObject* grid = RectLayout::CreateChild(popup.card, "Days", {0, 117}, {3 * DAY_CELL.x + 2 * DAY_GAP, 2 * DAY_CELL.y + DAY_GAP});
    calendar->listDayParent = grid;
    calendar->pre_Day = DayCell;
    // The grid ends at 117 - 343 = -226 and this place begins at -400 + 150 = -250, which leaves
    // 24 between them.
    calendar->lastDay_Parent = RectLayout::CreateChild(popup.card, "LastDayPlace", {0, -400}, LAST_CELL);
    calendar->pre_LastDay = LastDayCell;
    calendar->noticeClaimDaily = notice;
    return calendar;
}

}  // namespace DailyScreen
