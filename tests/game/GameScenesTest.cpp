/*
 * Runs the start scene, the lobby and the machine scenes on a real Engine and checks what a player
 * would see and press. LobbyMachineList::Scan turns a folder of machine files into entries, and
 * RegisterGameScenes makes them into numbered scenes next to the start scene and the lobby.
 * GameFlowTest loads the start scene, waits for the lobby and then works through injected clicks
 * and key presses, so the input path is tested along with the windows. Window manager, sound,
 * settings and the lobby's load counter are reached through statics, which is why several tests
 * put such state back at their end. The last test draws the same scenes headless and samples
 * pixels.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/GameScenes.h"
#include "game/LobbyMachineList.h"
#include "game/WindowTemplates.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/InputSystem.h"
#include "platform/RenderBackend.h"
#include "platform/SettingsStore.h"
#include "progression/SlotPlayer.h"
#include "services/MyAds.h"
#include "services/loader.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ui/GuiController.h"
#include "ui/GuiFader_v2.h"
#include "ui/LobbyController.h"
#include "ui/LobbyMenuController.h"
#include "ui/ProgressSlider.h"
#include "ui/SceneLoader.h"
#include "ui/SoundMaster.h"
#include "ui/StoreFaultNotice.h"
#include "ui/WarningMessController.h"

using namespace Norq;

namespace {

// The scan test reads the machines folder below this one directly; the scene tests hand the whole
// folder over as assetDir.
const std::string kLobbyAssets = std::string(NORQ_FIXTURE_DIR) + "/lobby";

// Looks up by file name because a refused file can have an empty machineID or repeat another's.
// The pointer leads into the list, so the list must outlive it; null means no such file.
const MachineEntry* ById(const std::vector<MachineEntry>& list, const std::string& file) {
    for (const auto& m : list)
        if (m.file == file) return &m;
    return nullptr;
}

}  // namespace

TEST(LobbyMachineListTest, ListsEveryMachineFileAndExplainsTheOnesThatCannotBePlayed) {
    Engine engine;
    Testing::LogCapture log;
    const auto list = LobbyMachineList::Scan(kLobbyAssets + "/machines");
    // Refused files stay in the list, so the lobby can show a tile for them: three playable
    // machines and three refused ones make six.
    ASSERT_EQ(list.size(), 6u) << "only .json files";
    // An empty reason marks a playable machine and turns on the id, title and picture checks
    // below. Scene -1 goes with a refusal.
    struct Case {
        std::string file, id, title;
        int scene;
        std::string reason;
    };
    const Case cases[] = {
        {"bell_tower.json", "bell_tower", "bell_tower", 2, ""},
        {"classic_fruits.json", "classic_fruits", "Classic Fruits", 3, ""},
        {"diamond_rush.json", "diamond_rush", "Diamond Rush", 4, ""},
        {"lucky_sevens.json", "", "", -1, "not a valid JSON text"},
        {"no_name.json", "", "", -1, "machineID: missing"},
        {"zz_repeat.json", "classic_fruits", "Classic Fruits Again", -1, "repeats the machineID"}};
    for (const Case& c : cases) {
        const MachineEntry* m = ById(list, c.file);
        ASSERT_NE(m, nullptr) << c.file;
        EXPECT_EQ(m->available, c.reason.empty()) << c.file;
        // Playable machines are numbered in file name order from 2, after the start scene and the
        // lobby. Refused files use up no number.
        EXPECT_EQ(m->sceneNumber, c.scene) << c.file;
        if (c.reason.empty()) {
            EXPECT_EQ(m->machineID, c.id);
            EXPECT_EQ(m->title, c.title) << "a machine without a title shows its id";
            EXPECT_EQ(m->picture, "sprites/w.svg") << "its wild";
        } else {
            // rfind from position 0 is a prefix test, so the reason may go on with details after
            // the expected words.
            EXPECT_EQ(m->reason.rfind(c.reason, 0), 0u) << m->reason;
        }
    }
    // Each error is cut at its first colon, which drops the reason and keeps "Machine file
    // no_name.json is not available". Errors with another beginning are left out.
    std::vector<std::string> lobbyLines;
    for (const std::string& e : log.Errors())
        if (e.rfind("Machine file ", 0) == 0) lobbyLines.push_back(e.substr(0, e.find(':')));
    // Comparing the whole vector also proves that each refused file is reported once and that
    // playable ones are not reported.
    EXPECT_EQ(lobbyLines, (std::vector<std::string>{"Machine file lucky_sevens.json is not available",
                                                    "Machine file no_name.json is not available",
                                                    "Machine file zz_repeat.json is not available"}));

    EXPECT_TRUE(LobbyMachineList::Scan(kLobbyAssets + "/none").empty());
}

namespace {

// The whole game from the start scene, with a stand-in for the machines' own scene builder.
class GameFlowTest : public ::testing::Test {
protected:
    // The options must be complete before RegisterGameScenes takes them, and the scenes must be
    // registered before the first one is loaded. Both callbacks capture this fixture.
    void SetUp() override {
        input.Attach(engine);
        options.assetDir = kLobbyAssets;
        // Records the id and leaves one named object in the scene, so a test can tell both which
        // machine was asked for and that its scene is the one now loaded.
        options.buildMachineScene = [this](const std::string& id) {
            built.push_back(id);
            GameObject::Create("machine " + id);
        };
        // Only counts. The player's progress stays as it is, so a test of the real reset has to
        // clear this callback first.
        options.resetPlayer = [this] { ++resets; };
        machines = RegisterGameScenes(engine, options);
        engine.LoadScene(GameScenes::kStartScene);
    }
    // Gives up after 600 frames and returns false, so callers wrap it in ASSERT_TRUE instead of
    // hanging.
    bool RunToScene(int scene) {
        return engine.RunUntil([&] { return engine.ActiveSceneNumber() == scene; }, 60 * 10);
    }
    // Gives what a scene load or a click has set going 40 frames to finish before the next step
    // looks at it.
    void Settle() { engine.RunFrames(40); }
    // Clicks the centre of the target's box on screen instead of calling its handler, so a
    // disabled button is tested as the player meets it. The two frames let the click arrive and
    // take effect.
    void Click(GameObject* target) {
        const Vector3 c = GuiFader_v2::BoxOf(target).center();
        input.InjectClick({c.x, c.y});
        engine.RunFrames(2);
    }
    // The Escape key is the back button here: it leads from a machine to the lobby, and from the
    // lobby out of the game.
    void Back() {
        input.InjectKeyPress(KeyCode::Escape);
        engine.RunFrames(2);
    }

    // Declared first and therefore destroyed last, after the input system that was attached to it.
    Engine engine;
    InputSystem input;
    GameSceneOptions options;
    std::vector<MachineEntry> machines;
    std::vector<std::string> built;
    int resets = 0;
};

}  // namespace

TEST_F(GameFlowTest, StartGoesOnToTheLobbyWhoseTilesLoadTheirMachinesAndBackReturns) {
    // Scenes 0 and 1 are the start scene and the lobby, and the three playable files take 2 to 4.
    EXPECT_EQ(engine.SceneNumbers(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(engine.SceneNumberByName("diamond_rush"), 4);
    engine.RunFrames(2);
    ASSERT_NE(GuiController::Instance(), nullptr);
    GameObject* screen = GameObject::Find("loader");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->activeInHierarchy()) << "the start scene shows its loading screen";
    EXPECT_EQ(GameObject::Find("gpdr"), nullptr) << "no consent question unless the game asks for it";
    ASSERT_NE(MyAds::Instance(), nullptr);
    // The upcast makes both sides IAds pointers, so the comparison is between addresses of the
    // same base object.
    EXPECT_EQ(&IAds::Instance(), static_cast<IAds*>(MyAds::Instance())) << "the pacing reaches the ads";
    // The addresses are kept to compare after the scene change: a second object made by the lobby
    // would have another one.
    SoundMaster* sound = SoundMaster::Instance();
    SceneLoader* loader = SceneLoader::Instance();
    ASSERT_TRUE(sound && loader);

    ASSERT_TRUE(RunToScene(GameScenes::kLobbyScene));
    Settle();
    EXPECT_EQ(SoundMaster::Instance(), sound) << "kept across loads";
    EXPECT_EQ(SceneLoader::Instance(), loader);
    EXPECT_NE(MyAds::Instance(), nullptr) << "the ads stay too";
    // The counter stands at 1 before the first lobby load and each load adds one: 2 here, 3 after
    // the return from the machine.
    EXPECT_EQ(LobbyController::loadsCounter, 2);
    GameObject* area = GameObject::Find("machines");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetComponent<LobbyController>()->buttons.size(), 6u);
    // A tile without a machineID is named after its file, while a playable one further down is
    // found by its id alone.
    GameObject* broken = area->FindChild("machine lucky_sevens.json");
    ASSERT_NE(broken, nullptr);
    EXPECT_FALSE(broken->GetComponent<UIButton>()->IsInteractable());
    EXPECT_NE(broken->FindChild("unavailable"), nullptr);

    Click(broken);
    engine.RunFrames(30);
    EXPECT_EQ(GameObject::Find("LoadController"), nullptr) << "an unavailable machine loads nothing";

    Click(area->FindChild("machine diamond_rush"));
    ASSERT_TRUE(RunToScene(4));
    // The whole list is compared, so the earlier click on the broken tile must not have built a
    // scene either.
    EXPECT_EQ(built, std::vector<std::string>{"diamond_rush"});
    EXPECT_EQ(engine.ActiveSceneName(), "diamond_rush");
    EXPECT_NE(GameObject::Find("machine diamond_rush"), nullptr);
    EXPECT_NE(GuiController::Instance(), nullptr) << "the machine scene has its window manager";

    Settle();
    Back();
    EXPECT_EQ(engine.ActiveSceneNumber(), GameScenes::kLobbyScene);
    EXPECT_EQ(LobbyController::loadsCounter, 3);
    Settle();
    Back();
    EXPECT_TRUE(engine.QuitRequested()) << "back in the lobby leaves the game";
    // The counter is static and outlives this engine, so it goes back to 1 for the next test.
    LobbyController::loadsCounter = 1;
}

// The lobby shows a balance; when it is not the player's saved one, the player is told at once.
TEST_F(GameFlowTest, TheLobbySaysWhenTheStoreCannotBeUsed) {
    // Set before the lobby is reached, so that the lobby meets the fault as it opens.
    SettingsStore::SetOpenFault("the settings store cannot be opened: the file is read-only");
    ASSERT_TRUE(RunToScene(GameScenes::kLobbyScene));
    Settle();
    // The cast gives null both when no message box is open and when the window is of another type,
    // so one check covers both.
    auto* box =
        dynamic_cast<WarningMessController*>(GuiController::Instance()->GetPopUpWindowByDescription(WindowTemplates::kMessageBox));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsVisible());
    EXPECT_EQ(box->Caption(), StoreFaultNotice::caption);
    // The store is shared by the tests of this process; going back to memory keeps the fault from
    // reaching the next one.
    SettingsStore::UseMemory();
}

// Follows the path menu, reset, question, yes. The counting callback from SetUp shows at which
// step the reset really happens.
TEST_F(GameFlowTest, LobbyMenuAsksBeforeResettingTheProgress) {
    ASSERT_TRUE(RunToScene(GameScenes::kLobbyScene));
    Settle();
    Click(GameObject::Find("header")->FindChild("menu"));
    Settle();
    GuiController* gui = GuiController::Instance();
    PopUpsController* menu = gui->GetPopUpWindowByDescription(WindowTemplates::kMainMenu);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->IsVisible());
    Click(menu->gameObject()->FindChild("panel/reset"));
    Settle();
    auto* box =
        dynamic_cast<WarningMessController*>(gui->GetPopUpWindowByDescription(WindowTemplates::kMessageBox));
    ASSERT_NE(box, nullptr);
    // Pressing reset may only open the question; the count has to stay 0 until yes is clicked.
    EXPECT_EQ(resets, 0);
    Click(box->yesButton->gameObject());
    Settle();
    EXPECT_EQ(resets, 1);

    // The same menu pointer is used again, so the menu has to stay open underneath the question
    // box.
    Click(menu->gameObject()->FindChild("panel/settings"));
    Settle();
    PopUpsController* settings = gui->GetPopUpWindowByDescription(WindowTemplates::kSettings);
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->IsVisible());
    Click(settings->gameObject()->FindChild("panel/Sound switch"));
    EXPECT_FALSE(SoundMaster::Instance()->SoundOn());
    // The default passed is 1, so a 0 can only come from a value that was really written, not from
    // an absent key.
    EXPECT_EQ(SettingsStore::GetInt("nq_soundon", 1), 0);
    Click(settings->gameObject()->FindChild("panel/close"));
    Settle();
    // Closing takes the window out of the controller's list; being merely hidden would not give
    // null.
    EXPECT_EQ(gui->GetPopUpWindowByDescription(WindowTemplates::kSettings), nullptr);
    LobbyController::loadsCounter = 1;
}

TEST_F(GameFlowTest, LobbyHeaderShowsTheWalletAndFollowsItThroughAReset) {
    ASSERT_TRUE(RunToScene(GameScenes::kLobbyScene));
    Settle();
    GameObject* header = GameObject::Find("header");
    ASSERT_NE(header, nullptr);
    UIText* balance = header->FindChild("balance")->GetComponent<UIText>();
    UIText* level = header->FindChild("level")->GetComponent<UIText>();
    auto* bar = header->FindChild("level bar")->GetComponent<ProgressSlider>();
    SlotPlayer* player = SlotPlayer::Instance();
    ASSERT_TRUE(balance && level && bar && player);
    EXPECT_EQ(balance->text, "50,000") << "a new player's balance";
    EXPECT_EQ(level->text, "LEVEL 0");

    // 50,000 and 1,000 make 51,000. Progress is a percentage, so 40 fills 0.4 of the bar.
    player->AddCoins(1000);
    player->SetLevel(3);
    player->SetLevelProgress(40);
    engine.RunFrames(200);  // the counter counts up for at most three seconds
    EXPECT_EQ(balance->text, "51,000");
    EXPECT_EQ(level->text, "LEVEL 3");
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.4f);
    Settle();
    EXPECT_EQ(GuiController::Instance()->GetAllPopUps().size(), 1u) << "the level-up box";

    // The game's own reset, as the lobby menu does it without a stand-in.
    auto* menu = header->GetComponent<LobbyMenuController>();
    menu->resetPlayer = nullptr;
    menu->ResetPlayer();
    // Two frames are enough here, against the 200 above: a reset has to show at once instead of
    // counting down.
    engine.RunFrames(2);
    EXPECT_EQ(balance->text, "50,000");
    EXPECT_EQ(level->text, "LEVEL 0");
    EXPECT_FLOAT_EQ(bar->fillAmount, 0);

    // Nothing of the wallet covers the title or the two buttons.
    for (const char* wallet : {"balance back", "coin", "level", "level bar"})
        for (const char* other : {"title", "menu", "sound"}) {
            const ScreenBox a = GuiFader_v2::BoxOf(header->FindChild(wallet));
            const ScreenBox b = GuiFader_v2::BoxOf(header->FindChild(other));
            // Two boxes are apart when one ends before the other starts on either axis. Edges may
            // touch: a right edge at 300 and a left edge at 300 pass.
            EXPECT_TRUE(a.right <= b.left || b.right <= a.left || a.top <= b.bottom || b.top <= a.bottom)
                << wallet << " overlaps " << other;
        }
    LobbyController::loadsCounter = 1;
}

TEST(GameScreensTest, LobbyAndMessageBoxRenderHeadless) {
    std::string error;
    // Created before the engine and so destroyed after it, which keeps the backend alive as long
    // as the scenes that draw with it.
    auto backend = RenderBackend::Create(RenderOptions{.headless = true}, &error);
    ASSERT_TRUE(backend) << error;
    Engine engine;
    GameSceneOptions options;
    options.assetDir = kLobbyAssets;
    RegisterGameScenes(engine, options);
    Testing::TempDir temp;
    // Naming a folder in this variable keeps the pictures for a look; unset or empty, they go to
    // the temporary folder.
    const char* keep = std::getenv("NORQ_SHOT_DIR");
    const std::string dir = keep && *keep ? keep : temp.path().string();

    engine.LoadScene(GameScenes::kStartScene);
    // Half way through the bar of the start scene's loading screen.
    ASSERT_TRUE(engine.RunUntil(
        [] {
            // The loading screen may not exist in the first frames; a null result counts as not
            // ready and the wait goes on.
            auto* screen = GameObject::Find("loader");
            return screen && screen->GetComponent<loader>()->value >= 0.5f;
        },
        600));
    ASSERT_TRUE(backend->SaveScreenshot(dir + "/loading.png"));
    // Both samples lie on the same row of the bar: with the value at about one half, x 500 is in
    // the filled part and x 900 is beyond it.
    const Color bar = backend->ReadPixel({500, 210});
    EXPECT_GT(bar.r, 0.8f) << "the filled part of the bar is gold";
    const Color empty = backend->ReadPixel({900, 210});
    EXPECT_LT(empty.r, 0.3f) << "the rest is the dark track";

    ASSERT_TRUE(engine.RunUntil([&] { return engine.ActiveSceneNumber() == 1; }, 600));
    engine.RunFrames(60);
    ASSERT_TRUE(backend->SaveScreenshot(dir + "/lobby.png"));
    // Counts samples that are strong in red and green but weak in blue. Six rows of 220 points
    // make 1,320 samples, and more than 20 must be gold, which leaves room for the gaps between
    // letters.
    int gold = 0;
    // The title is arched: its letters cross a band of rows rather than one.
    for (float y = 650; y <= 675; y += 5)
        for (float x = 420; x < 860; x += 2) {
            const Color c = backend->ReadPixel({x, y});
            gold += c.r > 0.85f && c.g > 0.7f && c.b < 0.5f;
        }
    EXPECT_GT(gold, 20) << "the gold title";

    GuiController::Instance()->ShowMessageWithYesCloseButton(
        "Not enough coins", "You have no money.", [] {}, [] {});
    engine.RunFrames(40);
    ASSERT_TRUE(backend->SaveScreenshot(dir + "/message.png"));
    // The shade darkens the lobby around the box; the box itself is the purple panel.
    const Color around = backend->ReadPixel({100, 100});
    const Color inside = backend->ReadPixel({640, 420});
    // The three channels add up to at most 3, so less than 0.6 means under a fifth of full white.
    EXPECT_LT(around.r + around.g + around.b, 0.6f);
    EXPECT_GT(inside.b, inside.g);
    LobbyController::loadsCounter = 1;
}
