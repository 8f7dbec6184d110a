// The shop on the real home screen: buying with gold or diamonds (exactly enough, one short, a
// price of no currency), equipping a model (the home board wears it) and a theme (every
// registered background repaints), the preview, the offers that take and give nothing, and a
// hand-edited skin name that must not reach any other row.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "HomeEconomyFixture.h"
#include "economy/ChangeSkin.h"
#include "economy/IAPIdentify.h"
#include "economy/MoneyController.h"
#include "economy/ShopController.h"
#include "economy/SkinIdentify.h"
#include "economy/UI_SkinManager.h"
#include "art/BoardPreview.h"
#include "engine/Analytics.h"
#include "engine/Button.h"
#include "engine/FeedbackPlayer.h"
#include "engine/Image.h"
#include "gameplay/GridManager.h"
#include "progression/ItemsResources.h"
#include "scenes/ThemeBackdrop.h"
#include "services/SceneTransititonManager.h"
#include "ui/ButtonCustom.h"

namespace {

// Tests call OpenShop, press the shop's own buttons or call its cells directly, and then compare
// three things: what the widgets show, what SaveData reports and, where other rows matter, the
// Skin table itself. The helpers find a cell by skin name, set an exact gold balance and take a
// text snapshot of the table.
class Shop : public HomeEconomy {
protected:
    // Filled by OpenShop. After a Relaunch it has to be looked up again, and so do any cells taken
    // from it.
    ShopController* shop = nullptr;

    void OpenShop() {
        // Fatal assertions need a function returning void, so the result is handed over through
        // the shop member.
        ASSERT_TRUE(BootHome());
        Open(UIID::Shop);
        shop = world->FindFirst<ShopController>();
        ASSERT_NE(shop, nullptr);
        ASSERT_EQ(shop->skinIdentifies.size(), 10u);
    }
    SkinIdentify* Cell(SkinName name) {
        for (SkinIdentify* cell : shop->skinIdentifies)
            if (cell->GetSkin().SkinName == name) return cell;
        // Records the failure and still returns a cell, so the caller can go on without a null
        // pointer.
        ADD_FAILURE() << "no cell for " << ToString(name);
        return shop->skinIdentifies.front();
    }
    // Looks at the object's own flag and not at its parents, so a widget can count as on inside a
    // hidden panel. Null counts as off.
    static bool On(GameObject* o) { return o && o->activeSelf(); }
    static bool On(Component* c) { return c && c->gameObject()->activeSelf(); }
    // SetMoney takes a change and not a new balance, so the difference is passed: going from 1,000
    // to 999 passes -1.
    void SetGold(int gold) { SaveData::Instance()->SetMoney(gold - Balance().Gold, MoneyType::Gold); }
    // Every skin row as stored, for comparing before and after.
    std::string SkinRows() {
        std::string rows;
        // A read-only connection of its own reads the database file, so the snapshot shows what is
        // stored and not what the game holds in memory.
        SQLite::Database db(UserDb(), SQLite::OPEN_READONLY);
        // The fixed order makes two snapshots comparable as plain strings.
        SQLite::Statement q(db, "SELECT ID, Price_Type, Price, IsUnLock, IsEquipped, FragmentAmount FROM Skin ORDER BY rowid");
        while (q.executeStep()) {
            for (int i = 0; i < 6; ++i) rows += q.getColumn(i).getString() + ",";
            rows += "\n";
        }
        return rows;
    }
};

TEST_F(Shop, AnOwnedCellShimmersOnceOneToFourSecondsAfterItShowsAndALockedOneNever) {
    OpenShop();
    std::map<SkinIdentify*, std::vector<float>> shimmers;
    // The test's own clock, in seconds since the shop was first shown. The handlers capture it by
    // reference, so each shimmer is recorded with the time at which it plays.
    float since = 3 * FRAME;  // the shop showed three frames ago
    for (SkinIdentify* cell : shop->skinIdentifies) {
        ASSERT_NE(cell->m_SkinFeelBack, nullptr);
        cell->m_SkinFeelBack->onPlay.Add([&shimmers, &since, cell] { shimmers[cell].push_back(since); });
    }
    auto watch = [&](float seconds) {
        // The small margin keeps rounding in the repeated additions from adding one more frame at
        // the end.
        for (float end = since + seconds; since < end - 1e-4f; since += FRAME) world->Step(FRAME);
    };
    auto check = [&](int round) {
        int owned = 0, locked = 0;
        for (SkinIdentify* cell : shop->skinIdentifies) {
            SCOPED_TRACE(ToString(cell->GetSkin().SkinName));
            const std::vector<float>& at = shimmers[cell];
            if (!cell->GetSkin().IsUnLock) {
                ++locked;
                EXPECT_TRUE(at.empty());
                continue;
            }
            ++owned;
            // The recorded times are kept across both showings, so their number must equal the
            // round: exactly one shimmer for each time the shop is shown.
            ASSERT_EQ(at.size(), static_cast<size_t>(round));
            // The second showing starts at 5 seconds on this clock, so a shimmer recorded at 7.5
            // came 2.5 seconds after it.
            const float after = at.back() - (round == 1 ? 0.f : 5.f);
            // The limits are widened by a frame or two because time moves in whole frames.
            EXPECT_GE(after, 1.f - FRAME);
            EXPECT_LE(after, 4.f + 2 * FRAME);
        }
        // Without both kinds of cell present, one of the two rules would pass without having been
        // tested.
        EXPECT_GT(owned, 0);
        EXPECT_GT(locked, 0);
    };
    watch(5.f - since);
    check(1);
    // Shown again: once more, on a wait of its own.
    UIManager::Instance()->ShowUI(UIID::Home);
    world->Step(FRAME);
    // Sets the clock back to exactly 5, the start that check subtracts, whatever rounding and the
    // extra frame have added.
    since = 5.f;
    UIManager::Instance()->ShowUI(UIID::Shop);
    watch(5.f);
    check(2);
}

TEST_F(Shop, BuyingWithExactlyThePriceAndWithOneShort) {
    OpenShop();
    SkinIdentify* crab = Cell(SkinName::Crab);  // 1,000 gold
    // Pins the stored price, so that 999 and 1,000 below really are one short and exactly enough.
    ASSERT_EQ(crab->GetSkin().Price, 1000);
    EXPECT_EQ(crab->txt_Price->text, "1,000");
    EXPECT_TRUE(On(crab->obj_UnOwned));

    SetGold(999);
    crab->SelectSkin();
    EXPECT_TRUE(On(shop->skinManager->btn_Buy));
    shop->skinManager->btn_Buy->OnPointerClick();
    EXPECT_EQ(DialogText(), "Warning / You not have enough money");
    // Only an OK button: the dialog informs and asks nothing.
    EXPECT_TRUE(On(Dialog()->btn_OK));
    EXPECT_FALSE(On(Dialog()->btn_Yes));
    EXPECT_EQ(Balance().Gold, 999);
    EXPECT_FALSE(SaveData::Instance()->GetSkinByName(SkinName::Crab).IsUnLock);
    EXPECT_TRUE(On(crab->obj_UnOwned));
    // After a refused purchase the cell must still be for sale, with its price button usable and
    // the list still offering to buy.
    EXPECT_TRUE(crab->btn_Buy->interactable);
    EXPECT_TRUE(On(shop->skinManager->btn_Buy));
    Dialog()->btn_OK->OnPointerClick();
    // Gives the dialog time to go away before the next purchase.
    Run(0.6f);

    SetGold(1000);
    Run(0.6f);
    crab->btn_Buy->OnPointerClick();  // the cell's own price button
    EXPECT_EQ(Balance().Gold, 0);
    EXPECT_TRUE(SaveData::Instance()->GetSkinByName(SkinName::Crab).IsUnLock);
    EXPECT_TRUE(On(crab->obj_StatusOwner));
    EXPECT_FALSE(On(crab->obj_UnOwned));
    EXPECT_FALSE(crab->btn_Buy->interactable);
    EXPECT_TRUE(On(shop->skinManager->btn_Equip));
    EXPECT_FALSE(On(shop->skinManager->btn_Buy));
    // The shop's wallet counts down to the new balance.
    auto strips = world->FindAll<MoneyController>(false);
    ASSERT_FALSE(strips.empty());
    Run(0.6f);
    for (MoneyController* strip : strips) EXPECT_EQ(strip->txt_Gold->text, "0");

    // Its buy button does nothing any more, even when reached directly.
    SetGold(5000);
    // There is plenty of gold now, so only the skin being owned already can stop the charge.
    crab->BuySkin();
    EXPECT_EQ(Balance().Gold, 5000);
}

// The price and the skin are saved together: when the skin cannot be saved, the money stays.
TEST_F(Shop, APurchaseWhoseSkinCannotBeSavedKeepsTheMoney) {
    OpenShop();
    SetGold(1000);
    {
        // The inner block closes this connection before the game writes to the same database.
        SQLite::Database db(UserDb(), SQLite::OPEN_READWRITE);
        // The trigger aborts any update of IsUnLock and leaves other writes alone, so only the
        // skin's half of the purchase fails. The money stays at 1,000 only if that failure undoes
        // the charge too.
        db.exec("CREATE TRIGGER refuse BEFORE UPDATE OF IsUnLock ON Skin BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    EXPECT_THROW(Cell(SkinName::Crab)->btn_Buy->OnPointerClick(), SQLite::Exception);
    EXPECT_EQ(Balance().Gold, 1000);
    EXPECT_FALSE(SaveData::Instance()->GetSkinByName(SkinName::Crab).IsUnLock);
}

TEST_F(Shop, AThemeBoughtWithDiamondsAndAPriceOfNoCurrency) {
    OpenShop();
    SkinIdentify* night = Cell(SkinName::Background_4);  // 30 diamonds
    // SetMoney adds to the balance, so 29 here and 1 more further down make exactly the 30
    // diamonds the theme costs.
    SaveData::Instance()->SetMoney(29, MoneyType::Diamond);
    night->SelectSkin();
    // Themes have a list of their own, with its own buy and equip buttons.
    shop->themeManager->btn_Buy->OnPointerClick();
    EXPECT_EQ(DialogText(), "Warning / You not have enough money");
    EXPECT_EQ(Balance().Diamond, 29);
    Dialog()->btn_OK->OnPointerClick();
    SaveData::Instance()->SetMoney(1, MoneyType::Diamond);
    shop->themeManager->btn_Buy->OnPointerClick();
    EXPECT_EQ(Balance().Diamond, 0);
    EXPECT_TRUE(On(night->obj_StatusOwner));

    // A row whose price names no currency is given away: nothing is charged.
    TempInstall::Exec(UserDb(), "UPDATE Skin SET Price_Type = 0, Price = 700 WHERE ID = 'Dino'");
    // The row was changed behind the game's back, so the game is started again to read it.
    ASSERT_TRUE(Relaunch());
    Open(UIID::Shop);
    shop = world->FindFirst<ShopController>();
    // 50 gold is far below the price of 700, so either a charge or a check for enough money would
    // show up in the lines below.
    SetGold(50);
    SkinIdentify* dino = Cell(SkinName::Dino);
    EXPECT_EQ(dino->GetSkin().Price_Type, MoneyType::None);
    dino->btn_Buy->OnPointerClick();
    EXPECT_EQ(Balance(), Money(50, 0));
    EXPECT_TRUE(SaveData::Instance()->GetSkinByName(SkinName::Dino).IsUnLock);
    EXPECT_EQ(DialogText(), "<no dialog>");
}

TEST_F(Shop, EquippingAModelDressesTheHomeBoardAndLogsIt) {
    OpenShop();
    GridManager* board = shop->gridManager;
    ASSERT_NE(board, nullptr);
    // The shop must hold the very board that the home screen shows; otherwise equipping would
    // dress some other one.
    ASSERT_EQ(board, world->FindFirst<GridManager>());
    SkinIdentify* rabbit = Cell(SkinName::Rabit);
    SkinIdentify* frog = Cell(SkinName::Frog);
    SkinIdentify* theme = Cell(SkinName::Background_1);
    ASSERT_TRUE(On(rabbit->obj_StatusUsed));
    ASSERT_TRUE(On(theme->img_EquipedImg));
    GameObject* before = board->curModel;
    ASSERT_NE(before, nullptr);

    SetGold(500);
    frog->SelectSkin();
    shop->skinManager->btn_Buy->OnPointerClick();
    // Cleared after the purchase, so the count below covers only what equipping logs.
    Analytics::ClearEvents();
    shop->skinManager->btn_Equip->OnPointerClick();

    EXPECT_TRUE(On(frog->obj_StatusUsed));
    EXPECT_TRUE(On(frog->img_EquipedImg));
    EXPECT_FALSE(On(rabbit->obj_StatusUsed));
    EXPECT_FALSE(On(rabbit->img_EquipedImg));
    EXPECT_TRUE(On(rabbit->obj_StatusOwner));
    // Models and themes are equipped independently, so changing one must not take the other off.
    EXPECT_TRUE(On(theme->img_EquipedImg)) << "the theme stays equipped";
    EXPECT_TRUE(On(shop->skinManager->btn_Equiped));
    int logged = 0;
    for (const auto& e : Analytics::Events())
        if (e.name == "Equipped_Model") {
            ++logged;
            EXPECT_EQ(e.Param("Model"), "Frog");
        }
    EXPECT_EQ(logged, 1);
    EXPECT_NE(board->curModel, before);
    // The index counts from 0, so the second row is 1.
    EXPECT_EQ(board->GetCurrentSkin(), 1);  // the second skin row
    EXPECT_EQ(shop->character->EquipedSkin, SkinName::Frog);
}

// Bought with the cell's own price button, with no cell chosen or another one: EQUIP, shown at
// once, equips what was just bought.
TEST_F(Shop, EquipRightAfterBuyingWithACellsPriceButtonEquipsWhatWasBought) {
    struct Case {
        const char* what;
        SkinName chosenBefore;  // None: no cell chosen
        SkinName bought;
    };
    OpenShop();
    // The cases run one after another in the same shop, so each starts from what the last one
    // left: the second begins with Frog equipped and chosen until Rabit is selected.
    for (const Case& c : {Case{"a model, nothing chosen", SkinName::None, SkinName::Frog},
                          Case{"a model, another chosen", SkinName::Rabit, SkinName::Crab},
                          Case{"a theme, another chosen", SkinName::Background_1, SkinName::Background_3}}) {
        SCOPED_TRACE(c.what);
        SetGold(5000);
        if (c.chosenBefore != SkinName::None) Cell(c.chosenBefore)->SelectSkin();
        SkinIdentify* bought = Cell(c.bought);
        const bool theme = bought->GetSkin().SkinType == SkinType::Background;
        UI_SkinManager* list = theme ? shop->themeManager : shop->skinManager;
        bought->btn_Buy->OnPointerClick();
        ASSERT_TRUE(SaveData::Instance()->GetSkinByName(c.bought).IsUnLock);
        ASSERT_TRUE(On(list->btn_Equip));
        // The equip button acts on the chosen cell, so buying has to move the choice; otherwise
        // the button would equip the cell chosen before.
        EXPECT_EQ(list->Choose, bought);
        EXPECT_TRUE(On(bought->img_Select)) << "the bought cell shows as the chosen one";
        if (c.chosenBefore != SkinName::None) {
            EXPECT_FALSE(On(Cell(c.chosenBefore)->img_Select));
        }

        list->btn_Equip->OnPointerClick();
        EXPECT_TRUE(SaveData::Instance()->GetSkinByName(c.bought).IsEquipped);
        EXPECT_TRUE(On(bought->img_EquipedImg));
        EXPECT_TRUE(On(list->btn_Equiped));
        // The character wears models only, so a theme has nothing to check here.
        if (!theme) {
            EXPECT_EQ(shop->character->EquipedSkin, c.bought);
        }
    }
}

TEST_F(Shop, EquippingAThemeRepaintsEveryBackgroundAtOnce) {
    OpenShop();
    SceneTransititonManager* transitions = SceneTransititonManager::Instance();
    std::vector<Image*> backdrops;  // the home scene's backdrop and the shop's own
    // Entries whose image is gone yield null and are skipped.
    for (const auto& entry : transitions->m_BackgroundsInScene)
        if (Image* image = entry.Get()) backdrops.push_back(image);
    ASSERT_GE(backdrops.size(), 2u);
    ASSERT_NE(world->FindFirst<ThemeBackdrop>(), nullptr);
    // Sprites are indexed from 0 and theme names numbered from 1, so Background_1 is sprite 0 and
    // Background_3, equipped below, is sprite 2.
    for (Image* b : backdrops) ASSERT_EQ(b->sprite, transitions->m_ListBackgroundSprites[0]);

    SkinIdentify* sunset = Cell(SkinName::Background_3);
    SetGold(600);
    sunset->SelectSkin();
    shop->themeManager->btn_Buy->OnPointerClick();
    Analytics::ClearEvents();
    shop->themeManager->btn_Equip->OnPointerClick();

    for (Image* b : backdrops) EXPECT_EQ(b->sprite, transitions->m_ListBackgroundSprites[2]);
    // The total is checked and not just the matching events, so equipping a theme must not log a
    // model as well.
    ASSERT_EQ(Analytics::Events().size(), 1u);
    EXPECT_EQ(Analytics::Events()[0].name, "Equipped_Theme");
    EXPECT_EQ(Analytics::Events()[0].Param("Theme"), "Background_3");
    EXPECT_TRUE(On(Cell(SkinName::Rabit)->obj_StatusUsed)) << "the model stays equipped";
    EXPECT_FALSE(On(Cell(SkinName::Background_1)->img_EquipedImg));
    EXPECT_EQ(shop->character->EquipedSkin, SkinName::Rabit);
}

TEST_F(Shop, ALockedModelIsPreviewedAndBackPutsTheEquippedOneOn) {
    OpenShop();
    BoardPreview* preview = shop->character->meshs[0];
    ASSERT_NE(preview->sharedMesh, nullptr);
    EXPECT_EQ(preview->sharedMesh->name, "Rabit");
    Cell(SkinName::Duck)->SelectSkin();
    // The preview follows the selected cell, owned or not; nothing has been bought here.
    EXPECT_EQ(preview->sharedMesh->name, "Duck");
    Cell(SkinName::Background_2)->SelectSkin();  // a theme has no look on the toy
    EXPECT_EQ(preview->sharedMesh->name, "Duck");

    shop->btn_Back->OnPointerClick();
    // The equipped model returns to the preview at once, while the panel itself stays up until its
    // fade has run.
    EXPECT_EQ(preview->sharedMesh->name, "Rabit");
    EXPECT_TRUE(Shown(UIID::Shop)) << "it fades out first";
    Run(0.4f);
    EXPECT_FALSE(Shown(UIID::Shop));
    EXPECT_TRUE(Shown(UIID::Home));
}

TEST_F(Shop, OffersShowTheirRewardAndAPlaceholderPriceAndTheirBuyButtonsDoNothing) {
    OpenShop();
    std::vector<IAPIdentify*> offers = world->FindAll<IAPIdentify>();
    ASSERT_EQ(offers.size(), 8u);  // four offers, each stored for both platforms
    ItemsResources* pictures = ItemsResources::Instance();
    for (IAPIdentify* offer : offers) {
        SCOPED_TRACE(offer->info.ID);
        EXPECT_EQ(offer->txt_RealMoney->text, "xx$");
        // An offer of a skin has no amount to show, so its text is empty and its picture is looked
        // up by skin name. The name is fixed here, so an offer of a different skin would need this
        // branch changed.
        if (offer->info.RewardType == ItemType::Skin) {
            EXPECT_EQ(offer->txt_ValueReceived->text, "");
            EXPECT_EQ(offer->img_Content->sprite, pictures->GetSkinSprite("Astronaut", ImageType::Medium_128));
        } else {
            EXPECT_EQ(offer->txt_ValueReceived->text, offer->info.Value);
            EXPECT_EQ(offer->img_Content->sprite, pictures->GetSprite(offer->info.RewardType, ImageType::Medium_128));
        }
    }
    EXPECT_EQ(offers[0]->txt_ValueReceived->text, "1000");
    // Taken before the clicks, so any change to a skin row or to the balance shows up as a
    // difference.
    const std::string rows = SkinRows();
    const Money money = Balance();
    for (IAPIdentify* offer : offers) offer->btn_Buy->OnPointerClick();
    Run(0.5f);
    EXPECT_EQ(Balance(), money);
    EXPECT_EQ(SkinRows(), rows);
    EXPECT_TRUE(Shown(UIID::Shop));
    EXPECT_EQ(DialogText(), "<no dialog>");
    EXPECT_FALSE(Shown(UIID::Reward));
}

TEST_F(Shop, AQuoteInAHandEditedSkinNameChangesNoOtherRow) {
    // Only booted at first, because the save has to exist before it can be edited; the shop is
    // opened after the relaunch.
    ASSERT_TRUE(BootHome());
    // Doubled quotes stand for single ones inside an SQL string, so the stored name is Frog' OR
    // '1'='1. Joined into a WHERE clause as bare text it would match every row.
    TempInstall::Exec(UserDb(), "UPDATE Skin SET ID = 'Frog'' OR ''1''=''1' WHERE ID = 'Frog'");
    ASSERT_TRUE(Relaunch());
    SetGold(5000);
    Open(UIID::Shop);
    shop = world->FindFirst<ShopController>();
    // Taken after the edit, so it already holds the odd name; the search below confirms that the
    // edit took hold.
    const std::string rows = SkinRows();
    ASSERT_NE(rows.find("Frog' OR '1'='1"), std::string::npos);

    SkinIdentify* odd = Cell(SkinName::None);  // the unreadable name
    EXPECT_EQ(odd->txt_Name->text, "None");
    // Buying and equipping are tried through the list's buttons and by calling the cell directly,
    // so no route may write to the table.
    odd->SelectSkin();
    shop->skinManager->btn_Buy->OnPointerClick();
    odd->EquipSkin();
    shop->skinManager->btn_Equip->OnPointerClick();
    EXPECT_EQ(SkinRows(), rows);
    EXPECT_EQ(Balance().Gold, 5000) << "nothing can be bought under a name the game does not know";
    EXPECT_EQ(SaveData::Instance()->GetSkinByName(SkinName::Rabit).IsEquipped, true);
}

}  // namespace
