/*
 * Runs the lobby and its menu on a bare engine to check advert pacing, button collection, scene
 * numbering and the player reset. Components collect their buttons during a frame, so a test
 * builds the objects, ticks once and then looks. The load counter is static and carries over from
 * lobby to lobby, so its value matters to the tests here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/UIButton.h"
#include "progression/SlotPlayer.h"
#include "services/IAds.h"
#include "ui/DontDestroyObj.h"
#include "ui/LobbyController.h"
#include "ui/LobbyMenuController.h"
#include "ui/SceneLoader.h"

using namespace Norq;

namespace {

// Counts interstitial requests while it is the installed ad service.
struct CountingAds {
    // The service is registered by the address of this member, so the struct must stay where it
    // is; the destructor withdraws that same address.
    CountingAds() { IAds::SetInstance(&ads); }
    ~CountingAds() { IAds::ClearInstance(&ads); }
    SilentAds ads;
};

LobbyController* MakeLobby(int buttons) {
    GameObject* g = GameObject::Create("lobby");
    auto* lobby = g->AddComponent<LobbyController>();
    // The buttons are children of the lobby's object and are added before the first tick, in which
    // the lobby collects them.
    for (int i = 0; i < buttons; ++i) GameObject::Create("button", g)->AddComponent<UIButton>();
    return lobby;
}

}  // namespace

TEST(LobbyControllerTest, EverySixthCountAsksForAnInterstitialFromTheFifthEntryOn) {
    Engine engine;
    CountingAds counting;
    engine.RegisterScene(1, "Lobby", [] { MakeLobby(0); });
    std::vector<int> shownOn;
    for (int entry = 1; entry <= 17; ++entry) {
        const int before = counting.ads.interRequests;
        engine.LoadScene(1);
        engine.Tick(0.02);
        if (counting.ads.interRequests > before) shownOn.push_back(entry);
    }
    // The counter goes from 1 to 18 over 17 entries, one step per entry. Entries 5, 11 and 17
    // bring it to 6, 12 and 18, the multiples of six.
    EXPECT_EQ(shownOn, (std::vector<int>{5, 11, 17}));
    EXPECT_EQ(LobbyController::loadsCounter, 18);
}

TEST(LobbyControllerTest, NoInterstitialWhenSwitchedOff) {
    Engine engine;
    // From 5 the next lobby brings the count to 6, which would ask for an advert if the switch
    // were on.
    LobbyController::loadsCounter = 5;
    CountingAds counting;
    MakeLobby(0)->showInterstitial = false;
    engine.Tick(0.02);
    EXPECT_EQ(counting.ads.interRequests, 0);
}

TEST(LobbyControllerTest, MachineButtonValueKLoadsSceneKPlusOne) {
    Engine engine;
    engine.RegisterScene(0, "Start", [] {
        GameObject* g = GameObject::Create("loader");
        // The loader has to outlive the scene it was made in, because it is still at work when the
        // next one replaces it.
        g->AddComponent<DontDestroyObj>();
        g->AddComponent<SceneLoader>();
    });
    engine.RegisterScene(2, "Machine", [] { GameObject::Create("machine"); });
    engine.LoadScene(0);
    LobbyController* lobby = MakeLobby(3);
    engine.Tick(0.02);
    ASSERT_EQ(lobby->buttons.size(), 3u);
    lobby->SetControlActivity(false);
    for (auto& b : lobby->buttons) EXPECT_FALSE(b->IsInteractable());
    lobby->SetControlActivity(true);
    lobby->SceneLoad(1);
    // The limit ends the wait if the scene doesn't change, so the check below fails instead of the
    // test hanging.
    engine.RunUntil([&] { return engine.ActiveSceneNumber() == 2; }, 400);
    EXPECT_EQ(engine.ActiveSceneNumber(), 2);
    // Puts the static counter back to the starting value that the advert sequence above assumes.
    LobbyController::loadsCounter = 1;
}

TEST(LobbyMenuControllerTest, CollectsItsButtonsAndResetsThroughItsBinding) {
    Engine engine;
    GameObject* g = GameObject::Create("menu");
    auto* menu = g->AddComponent<LobbyMenuController>();
    GameObject::Create("a", g)->AddComponent<UIButton>();
    GameObject::Create("b", g)->AddComponent<UIButton>();
    int resets = 0;
    menu->resetPlayer = [&] { ++resets; };
    engine.Tick(0.02);
    ASSERT_EQ(menu->buttons.size(), 2u);
    menu->SetControlActivity(false);
    EXPECT_FALSE(menu->buttons[1]->IsInteractable());
    menu->ResetPlayer();
    EXPECT_EQ(resets, 1);
}

TEST(LobbyMenuControllerTest, WithoutABindingTheWalletGoesBackToItsDefaults) {
    Engine engine;
    auto* player = GameObject::Create("player")->AddComponent<SlotPlayer>();
    auto* menu = GameObject::Create("menu")->AddComponent<LobbyMenuController>();
    engine.Tick(0.02);
    EXPECT_EQ(LobbyMenuController::MPlayer(), player);
    // Coins and level are both moved off their defaults first, otherwise a reset that did nothing
    // would pass.
    player->AddCoins(12345);
    player->AddLevel(3);
    menu->ResetPlayer();
    EXPECT_EQ(player->Coins(), player->defCoinsCount);
    EXPECT_EQ(player->Level(), 0);
}
