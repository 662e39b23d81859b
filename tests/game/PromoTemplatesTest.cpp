/*
 * Runs the game's start scene and lobby on a headless backend and checks what they show and open
 * of the promotion: the banner, the more-apps panel and the menu's rating, support and about
 * entries. A test that wants the promotion calls ServePromo first, because StartGame registers the
 * scenes with the options as they stand then. Taps are clicks injected at an object's place on the
 * screen, and the addresses the game opens collect in one list in the order of the taps. Answers
 * of the local server take real time, so waits for them mix frames with short sleeps.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "game/GameScenes.h"
#include "game/PromoTemplates.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/InputSystem.h"
#include "platform/PageOpener.h"
#include "platform/RenderBackend.h"
#include "platform/SettingsStore.h"
#include "platform/UIText.h"
#include "platform/WebRequests.h"
#include "services/CrossPromo.h"
#include "services/moreApp.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ui/GuiController.h"
#include "ui/GuiFader_v2.h"
#include "ui/LobbyController.h"
#include "ui/PopUpsController.h"

using namespace Norq;
using Norq::Testing::LocalHttpServer;

namespace {

// Read in binary, so the server hands out the bytes as they are on disk. A file that can't be
// opened gives an empty string here, not a failure.
std::string ReadAsset(const std::string& name) {
    std::ifstream in(std::string(NORQ_ASSET_DIR) + "/promo/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Searches the root objects in their order and returns the first match, or null when no root has
// one.
template <class T>
T* FindInScene(Engine& engine) {
    for (auto& r : engine.Roots())
        if (T* t = r->GetComponentInChildren<T>(true)) return t;
    return nullptr;
}

// The first button whose object has exactly this name. Null when there is none, which Tap then
// reports as a failure.
GameObject* ButtonNamed(Engine& engine, const std::string& name) {
    for (auto& r : engine.Roots())
        for (UIButton* b : r->GetComponentsInChildren<UIButton>())
            if (b->gameObject()->name == name) return b->gameObject();
    return nullptr;
}

// Compares the whole label, so "Version 0.1.0" has to stand alone in its text to be found.
bool Shows(Engine& engine, const std::string& text) {
    for (auto& r : engine.Roots())
        for (UIText* t : r->GetComponentsInChildren<UIText>())
            if (t->text == text) return true;
    return false;
}

// The game's own scenes on a headless backend, with the promotion served by a local server when asked
// and a page opener that only records.
class PromoLobbyTest : public ::testing::Test {
protected:
    // The counter of lobby loads is static and outlives a test, so it is set back to 1 both here
    // and in TearDown.
    void SetUp() override {
        std::string error;
        backend = RenderBackend::Create(RenderOptions{.headless = true}, &error);
        ASSERT_TRUE(backend) << error;
        input.Attach(engine);
        SettingsStore::UseMemory();
        LobbyController::loadsCounter = 1;
        // The page opener is shared by the whole program. The address is the last argument of the
        // command it would run, and returning 0 without running anything makes the opening look
        // successful.
        PageOpener::Instance().spawn = [this](const std::string&, const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return 0;
        };
        // Pictures are kept where NORQ_SHOT_DIR says. Unset or empty, it means the temporary
        // folder.
        const char* keep = std::getenv("NORQ_SHOT_DIR");
        shots = keep && *keep ? keep : temp.path().string();
    }
    void TearDown() override {
        input.Detach();
        LobbyController::loadsCounter = 1;
    }
    // Has to run before StartGame, which passes the options on to the scenes.
    void ServePromo() {
        for (const char* f : {"promo.svg", "promo-link.txt", "moreapp-icon.svg"})
            server.Serve(std::string("/") + f, 200, ReadAsset(f));
        // The list holds the placeholder @BASE@, six characters long, and its first occurrence is
        // replaced by the address of the running server. The placeholder must be in the file:
        // without it find gives npos and replace throws.
        std::string json = ReadAsset("moreapps.json");
        json.replace(json.find("@BASE@"), 6, server.Base());
        server.Serve("/moreapps.json", 200, json, "application/json");
        options.promo = PromoSettings::FromBase(server.Base());
    }
    void StartGame() {
        RegisterGameScenes(engine, options);
        engine.LoadScene(GameScenes::kStartScene);
        ASSERT_TRUE(
            engine.RunUntil([&] { return engine.ActiveSceneNumber() == GameScenes::kLobbyScene; }, 600));
        // Whatever greets the first visit (the daily reward, a moment after the lobby), out of the way.
        for (int frame = 0; frame < 60 * 4; ++frame) {
            // 240 frames, closing in each one whatever window is visible, so that a window opening
            // late is caught too and can't cover the buttons the tests tap.
            engine.Tick();
            if (GuiController* gui = GuiController::Instance())
                for (PopUpsController* w : gui->GetAllPopUps())
                    if (w->IsVisible()) w->CloseWindow();
        }
        engine.RunFrames(30);
    }
    // Frames with a little real time between them for the server's answers.
    bool Until(const std::function<bool()>& condition, int frames) {
        // The sleep sets a least real time for a wait: 1800 frames of 500 microseconds last at
        // least 0.9 seconds, 3600 at least 1.8. The condition is tested before each frame and once
        // more after the last, so an answer arriving in the last frame still counts.
        for (int i = 0; i < frames; ++i) {
            if (condition()) return true;
            engine.Tick();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return condition();
    }
    // Frames are only drawn for a picture: drawing all of them would only slow the tests.
    void Shot(const std::string& name) {
        // The tick between attaching and saving draws the frame that goes into the picture.
        backend->Attach(engine);
        engine.Tick();
        EXPECT_TRUE(backend->SaveScreenshot(shots + "/" + name));
        backend->Detach();
    }
    // Clicks the middle of the target's box on the screen, then runs two frames for the input to
    // be handled. A null target fails the test but leaves only this method.
    void Tap(const GameObject* target) {
        ASSERT_NE(target, nullptr);
        const Vector3 c = GuiFader_v2::BoxOf(target).center();
        input.InjectClick({c.x, c.y});
        engine.RunFrames(2);
    }

    // Members are destroyed in reverse order, so the backend, declared first, outlives the engine.
    std::unique_ptr<RenderBackend> backend;
    Engine engine;
    InputSystem input;
    LocalHttpServer server;
    Testing::LogCapture log;
    Testing::TempDir temp;
    std::string shots;
    GameSceneOptions options;
    std::vector<std::string> opened;
};

// ServePromo is not called here, so the game runs on the default promotion settings.
TEST_F(PromoLobbyTest, AsShippedTheGameAsksNothingOfTheWebAndOpensNothing) {
    StartGame();
    // 3600 frames, as many as the next test allows the more-apps panel to appear in.
    engine.RunFrames(60 * 60);
    EXPECT_EQ(engine.FindService<WebRequests>(), nullptr) << "no request was ever made";
    CrossPromo* banner = FindInScene<CrossPromo>(engine);
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->promoImage->enabled()) << "no empty banner in the corner";
    moreApp* more = FindInScene<moreApp>(engine);
    ASSERT_NE(more, nullptr);
    EXPECT_FALSE(more->panel->activeSelf());
    for (auto& [level, line] : log.lines) EXPECT_EQ(line.find("http"), std::string::npos) << line;

    Tap(ButtonNamed(engine, "menu"));
    engine.RunFrames(40);
    Tap(ButtonNamed(engine, "rate us"));
    Tap(ButtonNamed(engine, "support"));
    EXPECT_TRUE(opened.empty());
}

TEST_F(PromoLobbyTest, TheBannerAndThePanelComeFromThePromoServer) {
    ServePromo();
    StartGame();
    CrossPromo* banner = FindInScene<CrossPromo>(engine);
    ASSERT_NE(banner, nullptr);
    // The picture and the link are waited for together: the banner can show before its link is
    // known, and the tap below needs the link.
    ASSERT_TRUE(Until([&] { return banner->promoImage->sprite && !banner->realPromoLink.empty(); }, 60 * 30));
    EXPECT_TRUE(banner->promoImage->enabled());
    // Heights count from the bottom of the screen, so a top below 250 means low down, and a left
    // edge past 900 of 1280 means far right.
    const ScreenBox box = GuiFader_v2::BoxOf(banner->gameObject());
    EXPECT_GT(box.left, 900) << "bottom-right corner";
    EXPECT_LE(box.right, 1280);
    EXPECT_GE(box.bottom, 0);
    EXPECT_LT(box.top, 250);
    engine.RunFrames(20);
    Shot("promo-lobby.png");
    Tap(banner->gameObject());
    EXPECT_EQ(opened, (std::vector<std::string>{"https://norq.example/games/moon-bingo"}));

    moreApp* more = FindInScene<moreApp>(engine);
    ASSERT_NE(more, nullptr);
    // The list must not have been requested yet at this point. The panel comes later than the
    // banner, so its request belongs to the wait that follows.
    EXPECT_EQ(server.Hits("/moreapps.json"), 0);
    ASSERT_TRUE(Until([&] { return more->panel->activeSelf() && more->uiRawImage->sprite; }, 60 * 60));
    EXPECT_EQ(more->uiTitle->text, "Moon Bingo");
    engine.RunFrames(5);
    Shot("promo-more-apps.png");
    Tap(more->uiDownload->gameObject());
    // Stops here if the tap opened nothing, since the next line reads the second entry.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], server.Base() + "/details?id=com.norq.moonbingo");
    Tap(more->closeBtn->gameObject());
    EXPECT_FALSE(more->panel->activeSelf());
}

TEST_F(PromoLobbyTest, TheMenuOpensTheRatingAndSupportPagesAndTheAboutWindow) {
    ServePromo();
    StartGame();
    Tap(ButtonNamed(engine, "menu"));
    engine.RunFrames(40);
    Shot("promo-menu.png");
    Tap(ButtonNamed(engine, "rate us"));
    Tap(ButtonNamed(engine, "support"));
    EXPECT_EQ(opened, (std::vector<std::string>{server.Base() + "/details?id=com.norq.slots",
                                                server.Base() + "/support.html"}));
    Tap(ButtonNamed(engine, "about"));
    engine.RunFrames(40);
    GuiController* gui = GuiController::Instance();
    ASSERT_NE(gui, nullptr);
    EXPECT_NE(gui->GetPopUpWindowByDescription(PromoTemplates::kAbout), nullptr);
    EXPECT_TRUE(Shows(engine, "Norq Slots"));
    // This check ties the label to the version function, the next one pins the number itself, so a
    // new version has to be entered here as well.
    EXPECT_TRUE(Shows(engine, "Version " + PromoTemplates::Version()));
    EXPECT_EQ(PromoTemplates::Version(), "0.1.0");
    Shot("promo-about.png");
}

// The base given here ends in a slash, which must not be doubled in the addresses built from it.
TEST(PromoSettingsTest, EveryAddressComesFromTheBase) {
    const PromoSettings s = PromoSettings::FromBase("https://promo.example/norq/");
    EXPECT_EQ(s.promoImageUrl, "https://promo.example/norq/promo.svg");
    EXPECT_EQ(s.promoLinkTxtUrl, "https://promo.example/norq/promo-link.txt");
    EXPECT_EQ(s.moreAppsJsonUrl, "https://promo.example/norq/moreapps.json");
    EXPECT_EQ(s.RatePage(), "https://promo.example/norq/details?id=com.norq.slots");
    const PromoSettings none;
    EXPECT_EQ(none.RatePage(), "");
    // The joined text is empty only if all four addresses are.
    EXPECT_EQ(none.promoImageUrl + none.promoLinkTxtUrl + none.moreAppsJsonUrl + none.supportUrl, "");
}

}  // namespace
