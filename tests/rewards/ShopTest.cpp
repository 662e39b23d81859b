/*
 * Checks the purchase path from a product id to coins in the wallet, with a fake ad service in
 * place of real ads. The purchaser looks the id up in its three product lists, runs that product's
 * callback and reports the result through events and message boxes; the ad button puts a rewarded
 * ad in front of the same purchase. The fixture builds the wallet, window layer and catalogue and
 * runs two frames before a test begins. The kill test needs processes of its own and so builds its
 * scene by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameScenes.h"
#include "game/ShopTemplates.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "progression/SlotPlayer.h"
#include "rewards/PurchaseEvents.h"
#include "rewards/PurchaseProduct.h"
#include "rewards/Purchaser.h"
#include "rewards/ShopThingHelper.h"
#include "support/EngineTest.h"
#include "support/FakeAds.h"
#include "support/KillTest.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ui/GuiController.h"
#include "ui/WarningMessController.h"

namespace Norq {
namespace {

constexpr std::int64_t kStartCoins = 500;

// Makes a product whose purchase just writes its name into the given list, which shows which
// record was bought. The list is kept by pointer and must outlive the record; without one the
// purchase does nothing.
ShopThingData Record(const std::string& name, const std::string& id,
                     std::vector<std::string>* bought = nullptr) {
    return ShopThingData(name, id, [bought, name] {
        if (bought) bought->push_back(name);
    });
}

// A scene with a wallet, the window manager and the game's catalogue.
class ShopTest : public Testing::EngineTest {
protected:
    ShopTest() {
        player = GameObject::Create("SlotPlayer")->AddComponent<SlotPlayer>();
        player->saveData = true;
        // Set before the first frame, while the wallet has not yet started and can still take it
        // as its opening balance.
        player->defCoinsCount = kStartCoins;
        GameScenes::BuildWindowLayer();
        purchaser = ShopTemplates::AddCatalogue();
        engine.RunFrames(2);
    }
    // The message boxes open now, with their caption and text.
    std::vector<std::pair<std::string, std::string>> Boxes() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (PopUpsController* w : GuiController::Instance()->GetAllPopUps())
            if (auto* box = dynamic_cast<WarningMessController*>(w))
                out.emplace_back(box->Caption(), box->Message());
        return out;
    }

    Testing::LogCapture log;
    SlotPlayer* player = nullptr;
    Purchaser* purchaser = nullptr;
};

TEST_F(ShopTest, ProductsAreFoundByExactIdInTheCatalogueOrder) {
    std::vector<std::string> bought;
    // The ids differ by a capital letter alone. A search for "coins_5000" passes over this list,
    // stops at the first of two equal ids in the non-consumables and does not reach the
    // subscriptions.
    purchaser->consumable = {Record("coins", "Coins_5000", &bought)};
    purchaser->nonConsumable = {Record("non-consumable pack", "coins_5000", &bought),
                                Record("second of the same id", "coins_5000", &bought)};
    purchaser->subscriptions = {Record("subscription of the same id", "coins_5000", &bought),
                                Record("only a subscription", "vip", &bought)};
    struct Case {
        const char* id;
        const char* found;
    } cases[] = {{"coins_5000", "non-consumable pack"},
                 {"Coins_5000", "coins"},
                 {"vip", "only a subscription"},
                 {"COINS_5000", nullptr},
                 {"", nullptr}};
    for (const Case& c : cases) {
        const ShopThingData* d = purchaser->GetProductById(c.id);
        if (c.found) {
            ASSERT_NE(d, nullptr) << c.id;
            EXPECT_EQ(d->name, c.found) << c.id;
        } else {
            EXPECT_EQ(d, nullptr) << c.id;
        }
    }
    purchaser->BuyProductID("coins_5000");
    // Four records could be confused with this id, yet one callback runs, so buying follows the
    // same search as the lookup.
    EXPECT_EQ(bought, (std::vector<std::string>{"non-consumable pack"}));
}

TEST_F(ShopTest, APurchaseReportsItsResultInTheExactWindows) {
    std::vector<std::string> good, failed;
    purchaser->GoodPurchaseEvent.AddPermanent(
        [&](const std::string& id, const std::string& name) { good.push_back(id + "|" + name); });
    purchaser->FailedPurchaseEvent.AddPermanent(
        [&](const std::string& id, const std::string& name) { failed.push_back(id + "|" + name); });

    purchaser->BuyProductID("no_such_pack");
    engine.RunFrames(1);
    EXPECT_EQ(failed, (std::vector<std::string>{"no_such_pack|Unknown product"}));
    // Caption and text are compared letter for letter, so a change of wording has to be made here
    // as well.
    EXPECT_EQ(
        Boxes(),
        (std::vector<std::pair<std::string, std::string>>{{"Sorry.", "Unknown product - purchase failed."}}));
    EXPECT_EQ(player->Coins(), kStartCoins);
    // The first box has to be gone before the second purchase, or Boxes() would return both. The
    // 60 frames give it time to close.
    for (PopUpsController* w : GuiController::Instance()->GetAllPopUps()) w->CloseWindow();
    engine.RunFrames(60);

    purchaser->BuyProductID(ShopTemplates::kCoinsPack);
    engine.RunFrames(1);
    EXPECT_EQ(good, (std::vector<std::string>{"coins_5000|5,000 coins"}));
    EXPECT_EQ(Boxes(), (std::vector<std::pair<std::string, std::string>>{
                           {"Succesfull!!!", "5,000 coins purchased successfull."}}));
    EXPECT_EQ(player->Coins(), kStartCoins + ShopTemplates::kPackCoins);
}

TEST_F(ShopTest, AnAdButtonBuysTheProductItNamesOnceAndOnlyForAReward) {
    struct Case {
        const char* product;
        bool ready;
        // How many times the fake reports the reward for one ad. Two reports must still credit one
        // pack, and none must credit nothing.
        int grants;
        std::int64_t credited;
    } cases[] = {
        {ShopTemplates::kDealPack, true, 1,
         ShopTemplates::kDealCoins},  // the product named, not always coins_5000
        {ShopTemplates::kCoinsPack, true, 1, ShopTemplates::kPackCoins},
        {ShopTemplates::kCoinsPack, true, 2, ShopTemplates::kPackCoins},  // one reward reported twice
        {ShopTemplates::kCoinsPack, true, 0, 0},                          // the ad closed early
        {ShopTemplates::kCoinsPack, false, 1, 0},                         // no ad ready: one is requested
    };
    for (const Case& c : cases) {
        Testing::FakeAds ads(c.ready, c.grants);
        // The balance carries over from case to case, so each is judged by the difference.
        const std::int64_t before = player->Coins();
        PurchaseProduct::PurchaseByID(c.product);
        EXPECT_EQ(player->Coins() - before, c.credited) << c.product << " " << c.grants;
        // With no ad ready the button asks for one to be loaded, and the player gets nothing for
        // that press.
        EXPECT_EQ(ads.requests, c.ready ? 0 : 1);
    }
}

TEST_F(ShopTest, WithoutACatalogueAButtonAsksForNoAd) {
    Destroy(purchaser->gameObject());
    // The frame lets the destruction take effect, so the button finds no purchaser.
    engine.RunFrames(1);
    Testing::FakeAds ads;
    PurchaseProduct::PurchaseByID(ShopTemplates::kCoinsPack);
    EXPECT_EQ(ads.shows + ads.requests, 0);
    EXPECT_EQ(player->Coins(), kStartCoins);
}

TEST_F(ShopTest, ALineMadeFromARecordAnswersOnlyTheRecordsClick) {
    std::vector<std::string> bought;
    purchaser->consumable = {Record("pack", "pack_1", &bought)};
    purchaser->InitializePurchasing();
    int stale = 0;
    const Template line("line", [&](GameObject& root) {
        auto* helper = root.AddComponent<ShopThingHelper>();
        auto* b = GameObject::Create("buy", &root)->AddComponent<UIButton>();
        // The template brings a listener and a scale of its own, and the line made from it must
        // keep neither: the click has to reach the record alone, and the scale has to be back at
        // 1.
        b->onClick.AddPermanent([&] { ++stale; });
        helper->thingBuyButton = b;
        root.transform.localScale = {2, 2, 2};
    });
    // The line gets a copy of the record, made after InitializePurchasing has run over the
    // catalogue.
    ShopThingHelper* made = ShopThingHelper::Create(line, nullptr, ShopThingData(purchaser->consumable[0]));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->transform.localScale.x, 1);
    made->thingBuyButton->onClick();
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(bought, (std::vector<std::string>{"pack"}));
}

TEST(ShopKillTest, AKillRightAfterTheRewardKeepsTheCoinsAndPaysThemOnce) {
    Testing::TempDir dir;
    const std::string store = dir.File("store.db");
    // The child and the restarted game build the same scene, so any difference in balance comes
    // from the store.
    auto scene = [] {
        auto* player = GameObject::Create("SlotPlayer")->AddComponent<SlotPlayer>();
        player->saveData = true;
        player->defCoinsCount = kStartCoins;
        ShopTemplates::AddCatalogue();
        Engine::Current().RunFrames(2);
        return player;
    };
    ASSERT_TRUE(Testing::RunAndKillAfter(store, [&] {
        Testing::LogCapture quiet;
        scene();
        Testing::FakeAds ads;
        PurchaseProduct::PurchaseByID(ShopTemplates::kCoinsPack);
    }));
    Engine engine;
    Testing::LogCapture quiet;
    // Opened before the wallet is built; otherwise the wallet would start from its default 500 and
    // not from the saved balance.
    Testing::OpenStore(store);
    SlotPlayer* player = scene();
    EXPECT_EQ(player->Coins(), kStartCoins + ShopTemplates::kPackCoins);
    // A few more frames would bring out a reward that was still pending and paid late.
    engine.RunFrames(5);
    EXPECT_EQ(player->Coins(), kStartCoins + ShopTemplates::kPackCoins);
}

}  // namespace
}  // namespace Norq
