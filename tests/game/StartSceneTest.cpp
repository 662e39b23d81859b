/*
 * Runs the game's start on a settings file: the consent question, the loading bar, the lobby and
 * the first ads. StartRun stands for one launch, so making a second one on the same file shows
 * what was remembered. It sets up the store and the ad network before the start scene loads,
 * because that scene already depends on the saved answer. Most tests speed the loader up; the
 * pacing test runs it at speed 1 and measures it in frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/GameScenes.h"
#include "platform/AdService.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/InputSystem.h"
#include "platform/LocalAdService.h"
#include "platform/RenderBackend.h"
#include "platform/SettingsStore.h"
#include "platform/SqliteSettingsBackend.h"
#include "platform/UIButton.h"
#include "platform/UIText.h"
#include "services/IAds.h"
#include "services/gpdr.h"
#include "services/loader.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ui/GuiFader_v2.h"
#include "ui/LobbyController.h"

using namespace Norq;

namespace {

const std::string kLobbyAssets = std::string(NORQ_FIXTURE_DIR) + "/lobby";

// One run of the game's start on a store file: the consent screen as the game asks it.
struct StartRun {
    // The pacing object is passed as a bare pointer and stays the caller's, so it must outlive the
    // run. The network is handed over for good.
    explicit StartRun(const std::string& store, float loaderSpeed = 40, IAds* pacing = nullptr,
                      std::unique_ptr<AdService> network = nullptr) {
        SettingsStore::SetBackend(SqliteSettingsBackend::Open(store));
        if (pacing) {
            // Answered on an earlier run; the pacing's requests are counted.
            SettingsStore::SetInt("user_consent", 1);
            IAds::SetInstance(pacing);
        }
        // With a network of its own, a test reaches it through AdService::Current, and ads stays
        // null.
        if (network)
            AdService::Install(std::move(network));
        else
            ads = static_cast<SilentAdService*>(&AdService::Install(std::make_unique<SilentAdService>()));
        input.Attach(engine);
        options.assetDir = kLobbyAssets;
        options.askConsent = true;
        options.loaderSpeed = loaderSpeed;
        options.openUrl = [this](const std::string& url) { opened.push_back(url); };
        // The options have to be complete by now, as the start scene is registered with them and
        // loaded right after.
        GameScenes::Register(engine, options);
        engine.LoadScene(GameScenes::kStartScene);
        // Two frames let the start scene come up, so a test can look for its objects at once.
        // Frame counts in the tests must include them.
        engine.RunFrames(2);
    }
    ~StartRun() {
        input.Detach();
        // The counter is static, so it would otherwise carry over into the next run in the same
        // process.
        LobbyController::loadsCounter = 1;
    }
    void Tap(const std::string& name) {
        GameObject* target = GameObject::Find(name);
        ASSERT_NE(target, nullptr) << name;
        const Vector3 c = GuiFader_v2::BoxOf(target).center();
        input.InjectClick({c.x, c.y});
        engine.RunFrames(2);
    }
    // A missing object and an inactive one both count as not shown.
    bool Shown(const std::string& name) {
        GameObject* g = GameObject::Find(name);
        return g && g->activeInHierarchy();
    }
    // Two seconds of frames are enough only because the loader normally runs at speed 40; at speed
    // 1 the loading takes over twelve.
    bool ReachesLobby() {
        return engine.RunUntil([&] { return engine.ActiveSceneNumber() == GameScenes::kLobbyScene; }, 60 * 2);
    }

    Engine engine;
    Testing::LogCapture quiet;
    InputSystem input;
    GameSceneOptions options;
    // Not owned: the installed service belongs to AdService.
    SilentAdService* ads = nullptr;
    std::vector<std::string> opened;
};

}  // namespace

TEST(StartSceneTest, TheFirstRunAsksForConsentOnceAndEitherAnswerLeadsToTheLobby) {
    struct Case {
        const char* button;
        int consent, doNotSell;
    };
    for (const Case c : {Case{"consent", 1, 0}, Case{"decline", 0, 1}}) {
        SCOPED_TRACE(c.button);
        Testing::TempDir dir;
        const std::string store = dir.File("store.db");
        {
            // The inner block ends this run before the next one opens the same store file.
            StartRun run(store);
            ASSERT_TRUE(run.Shown("gpdr"));
            EXPECT_FALSE(run.Shown("loader")) << "nothing loads before the answer";
            // As long as ReachesLobby allows for the whole load, so a screen that did not wait for
            // the answer would have moved on by now.
            run.engine.RunFrames(60 * 2);
            EXPECT_EQ(run.engine.ActiveSceneNumber(), GameScenes::kStartScene) << "the question waits";

            run.Tap("privacy policy");
            EXPECT_EQ(run.opened, std::vector<std::string>{run.options.ads.privacyPolicyUrl});
            EXPECT_TRUE(run.Shown("gpdr"));

            run.Tap(c.button);
            // The default of -1 tells an answer that was never saved from a saved 0.
            EXPECT_EQ(SettingsStore::GetInt("user_consent", -1), c.consent);
            EXPECT_EQ(SettingsStore::GetInt("do_not_sell", -1), c.doNotSell);
            EXPECT_EQ(run.ads->consent, c.consent == 1) << "the network hears the answer";
            EXPECT_FALSE(run.Shown("gpdr"));
            EXPECT_TRUE(run.Shown("loader"));
            EXPECT_TRUE(run.ReachesLobby());
        }
        // The next run reads the answer from the same file and goes straight to loading.
        StartRun again(store);
        EXPECT_EQ(SettingsStore::GetInt("user_consent", -1), c.consent);
        // On the second run the consent screen is absent altogether, not merely hidden.
        EXPECT_EQ(GameObject::Find("gpdr"), nullptr);
        EXPECT_TRUE(again.Shown("loader"));
        EXPECT_TRUE(again.ReachesLobby());
    }
}

namespace {
// Counts the interstitials asked for and shows nothing. No rewarded ad is ever ready, and a reward
// callback is dropped without being called.
class CountingAds final : public IAds {
public:
    void ShowInter() override { ++inter; }
    void ShowReword(std::function<void()>) override {}
    bool isRewardReady() const override { return false; }
    int inter = 0;
};
}  // namespace

TEST(StartSceneTest, TheLoadingScreenFillsAtItsOwnPaceThenOpensTheLobbyAndAsksForOneInterstitial) {
    Testing::TempDir dir;
    CountingAds counting;
    StartRun run(dir.File("store.db"), 1, &counting);
    ASSERT_EQ(GameObject::Find("gpdr"), nullptr);
    auto* screen = GameObject::Find("loader")->GetComponent<loader>();
    auto text = [](const char* name) { return GameObject::Find(name)->GetComponent<UIText>()->text; };
    EXPECT_EQ(text("status"), "Searching for updates...");
    std::vector<std::string> statuses{text("status")};
    // Starts at 2 for the frames that StartRun has already run.
    int frames = 2;
    for (; frames < 60 * 20 && run.engine.ActiveSceneNumber() == GameScenes::kStartScene; ++frames) {
        run.engine.Tick();
        // The tick may have switched to the lobby, where the status text no longer exists, so its
        // presence is checked before it is read. Only changes are recorded, which leaves each
        // status once and in order.
        if (GameObject::Find("status") && text("status") != statuses.back())
            statuses.push_back(text("status"));
        // Frame 570 is 9.5 s in. The bar gains 0.1 a second up to 0.9 and 0.03 after that, so it
        // should stand near 0.9 + 0.5 x 0.03 = 0.915.
        if (frames == 60 * 9 + 30) {
            EXPECT_GT(screen->value, 0.9f);
            EXPECT_LT(screen->value, 0.93f) << "slower past 0.9";
        }
    }
    EXPECT_EQ(statuses, (std::vector<std::string>{"Searching for updates...", "Loading resources...",
                                                  "Preparing Rewards...", "Finalization..."}));
    EXPECT_NEAR(frames / 60.0, 9 + 0.1 / 0.03, 0.2) << "about 9 s to 0.9 and 3.3 s more";
    EXPECT_EQ(run.engine.ActiveSceneNumber(), GameScenes::kLobbyScene);
    // Another second in the lobby leaves time for the request, and for a second one that must not
    // come.
    run.engine.RunFrames(60);
    EXPECT_EQ(counting.inter, 1);
}

// Rounding to the nearest would show 100 % at 0.999, before the loading is done. Here 99.9 becomes
// 99 and 0.99 becomes 0.
TEST(StartSceneTest, ThePercentageRoundsDown) {
    for (const auto& [progress, text] : std::vector<std::pair<float, std::string>>{
             {0.0f, "0 %"}, {0.5f, "50 %"}, {0.999f, "99 %"}, {0.0099f, "0 %"}, {1.0f, "100 %"}})
        EXPECT_EQ(loader::PercentText(progress), text) << progress;
}

TEST(StartSceneTest, TheFirstHouseAdCoversTheLobbyAndItsBackKeyClosesTheAdNotTheGame) {
    Testing::TempDir dir;
    LocalAdOptions o;
    o.loadSeconds = 0.2;
    StartRun run(dir.File("store.db"), 40, nullptr, std::make_unique<LocalAdService>(o));
    // The network was moved into AdService, so it is fetched back from there; the cast holds
    // because this test installed that type itself.
    auto* net = static_cast<LocalAdService*>(&AdService::Current());
    run.Tap("consent");
    EXPECT_TRUE(net->consent());
    ASSERT_TRUE(run.ReachesLobby());
    ASSERT_TRUE(run.engine.RunUntil([&] { return net->Showing(); }, 60 * 5)) << "after the 4 s overlay";
    // The tile lies under the ad. Tap aims at its position all the same, so the ad has to take the
    // click, and the second of frames at the end would reveal a load that had started.
    run.Tap("machine diamond_rush");
    run.input.InjectKeyPress(KeyCode::Escape);
    run.engine.RunFrames(3);
    EXPECT_FALSE(net->Showing());
    EXPECT_FALSE(run.engine.QuitRequested()) << "the lobby's back key is for the game once the ad is gone";
    run.engine.RunFrames(60);
    EXPECT_EQ(run.engine.ActiveSceneNumber(), GameScenes::kLobbyScene)
        << "the tap on the tile stayed with the ad";
}

TEST(StartSceneTest, TheOverlayAndTheHouseAdRenderHeadless) {
    std::string error;
    auto backend = RenderBackend::Create(RenderOptions{.headless = true}, &error);
    ASSERT_TRUE(backend) << error;
    Testing::TempDir dir;
    const char* keep = std::getenv("NORQ_SHOT_DIR");
    // An unset or empty variable sends the pictures to the test's own temporary directory.
    const std::string shots = keep && *keep ? keep : dir.path().string();
    LocalAdOptions o;
    o.loadSeconds = 0.2;
    o.creative = &GameScenes::BuildHouseAd;
    StartRun run(dir.File("store.db"), 40, nullptr, std::make_unique<LocalAdService>(o));
    auto* net = static_cast<LocalAdService*>(&AdService::Current());
    // Drawn only for the pictures: the waits in between need no drawing.
    auto shoot = [&](const std::string& name) {
        // The backend is attached only for two frames and the saving, and detached before
        // returning. ReadPixel is called afterwards and still reads the picture just taken.
        backend->Attach(run.engine);
        run.engine.RunFrames(2);
        const bool ok = backend->SaveScreenshot(shots + "/" + name);
        backend->Detach();
        return ok;
    };
    run.Tap("decline");
    ASSERT_TRUE(run.ReachesLobby());
    run.engine.RunFrames(60);
    ASSERT_TRUE(shoot("ad-overlay.png"));
    const Color shade = backend->ReadPixel({100, 100});
    EXPECT_LT(shade.r + shade.g + shade.b, 0.5f) << "the overlay darkens the lobby";
    ASSERT_TRUE(run.engine.RunUntil([&] { return net->Showing(); }, 60 * 5));
    // Five frames past three seconds, the point at which the ad is expected to offer its close
    // button.
    run.engine.RunFrames(60 * 3 + 5);
    ASSERT_TRUE(shoot("house-ad-closable.png"));
    ASSERT_NE(net->CloseButton(), nullptr);
    const Vector3 c = GuiFader_v2::BoxOf(net->CloseButton()->gameObject()).center();
    // Sampled 25 px off the centre on both axes, so the button has to reach at least that far and
    // be red there.
    const Color close = backend->ReadPixel({c.x - 25, c.y - 25});
    EXPECT_GT(close.r, 0.6f) << "the red close button in the corner";
    EXPECT_LT(close.g, 0.4f);
    run.Tap("close");
    EXPECT_FALSE(net->Showing());

    // The shop's rewarded ad, watched to the end.
    int credits = 0;
    // The rewarded ad is waited for, up to three seconds, because it is not assumed to be loaded
    // yet.
    ASSERT_TRUE(run.engine.RunUntil([] { return IAds::Instance().isRewardReady(); }, 60 * 3));
    IAds::Instance().ShowReword([&] { ++credits; });
    run.engine.RunFrames(60 * 5 + 5);
    ASSERT_TRUE(shoot("house-ad-rewarded.png"));
    EXPECT_EQ(net->CountdownText(), "Reward earned!");
    // The count is read before the ad is closed: the reward comes from watching to the end, not
    // from pressing close.
    EXPECT_EQ(credits, 1);
    run.Tap("close");
    EXPECT_FALSE(net->Showing());
}
