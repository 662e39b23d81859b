/*
 * Plays the achievements, chest and level windows through taps on the screen and checks that a
 * reward is paid once and survives the death of the process. The Game helper loads the start
 * scene, reaches the lobby and finds windows through the GUI controller, while balances are read
 * from the one player instance. Time is counted in fixed frames, so delays can be checked to a few
 * hundredths of a second. The kill tests play the first half in a child process with a store file;
 * the parent then makes a new engine, opens that store and only afterwards starts its own Game,
 * which has to find the saved state.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/AchievementTemplates.h"
#include "game/ChestTemplates.h"
#include "game/GameScenes.h"
#include "game/LevelTemplates.h"
#include "game/MachineCatalogue.h"
#include "game/MachineSceneLayout.h"
#include "game/NewPlayer.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/InputSystem.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/UIButton.h"
#include "platform/UIText.h"
#include "progression/GameEvents.h"
#include "progression/SlotPlayer.h"
#include "rewards/AchievementsController.h"
#include "rewards/AchievementsGUIController.h"
#include "rewards/AchievementsLine.h"
#include "rewards/AchievementsPU.h"
#include "rewards/ChestBehavior.h"
#include "rewards/ChestMiniGamePU.h"
#include "rewards/LevelXP_PU.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"
#include "spin/SpinButtonBehavior.h"
#include "support/KillTest.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ui/GuiController.h"
#include "ui/GuiFader_v2.h"
#include "ui/WarningMessController.h"

using namespace Norq;

namespace {

const std::string kLobbyAssets = std::string(NORQ_FIXTURE_DIR) + "/lobby";
// Expected balances are written as this plus the reward, so they hold when the starting coins
// change.
constexpr std::int64_t kStart = NewPlayer::kStartingCoins;
constexpr double kFrame = 1.0 / 60.0;

// The game as a player meets it: the start scene, then the lobby, played through taps on the screen.
// It runs on whatever engine is current, so a child process of a kill test drives it the same way.
class Game {
public:
    // The clock and the scenes are set before the first load, so the start scene already runs in
    // fixed frames. A machine scene is only a named object here, since these tests stay in the
    // lobby. The engine must outlive the Game, which keeps a reference to it and detaches the
    // input at its end.
    explicit Game(Engine& engine) : engine_(engine) {
        engine_.SetFrameClock(std::make_unique<FixedFrameClock>(kFrame));
        input_.Attach(engine_);
        GameSceneOptions options;
        options.assetDir = kLobbyAssets;
        options.buildMachineScene = [](const std::string& id) { GameObject::Create("machine " + id); };
        GameScenes::Register(engine_, options);
        engine_.LoadScene(GameScenes::kStartScene);
    }
    ~Game() { input_.Detach(); }

    // Into the lobby, with its components started and the windows that open there by themselves (the
    // daily reward) closed again untaken.
    bool ToLobby() {
        // A reward left waiting at the last stop may open at once.
        auto settled = [&] { return Idle() || LevelUpBox() || Window<ChestMiniGamePU>(); };
        // At most 900 frames, 15 seconds of game time. Besides an empty screen, an open level-up
        // box or chest window counts as arrived, because a reward waiting in the store may hold
        // the screen until it is taken.
        const bool in = engine_.RunUntil(
            [&] { return engine_.ActiveSceneNumber() == GameScenes::kLobbyScene && settled(); }, 900);
        // Time for the windows that open by themselves a moment after the lobby.
        Seconds(2.0);
        // The level-up box and the chest window stay open: they hold the rewards under test, and a
        // chest window closed without a pick gives its game up.
        if (GuiController* gui = GuiController::Instance())
            for (PopUpsController* w : gui->GetAllPopUps())
                if (w->description != MachineSceneLayout::kLevelUp &&
                    w->description != ChestTemplates::kChestMiniGame)
                    w->CloseWindow();
        // Closing takes some frames, so the screen is waited for again, up to two seconds.
        return in && engine_.RunUntil(settled, 120);
    }
    // False as long as there is no GUI controller, so a wait for it can't end before the scene has
    // one.
    bool Idle() const { return GuiController::Instance() && GuiController::Instance()->HasNoPopUp(); }
    // Adding a half rounds to the nearest frame, where the cast alone would drop a frame whenever
    // the division lands just under a whole number. 1.7 seconds are 102 frames.
    void Seconds(double s) { engine_.RunFrames(static_cast<int>(s / kFrame + 0.5)); }
    // Taps the middle of the target as a finger would, so something lying over it can take the
    // tap. The two frames let the input be handled, and they count in the timings below. A null
    // target records a failure but returns only from here, and the caller goes on.
    void Click(const GameObject* target) {
        ASSERT_NE(target, nullptr);
        const Vector3 c = GuiFader_v2::BoxOf(target).center();
        input_.InjectClick({c.x, c.y});
        engine_.RunFrames(2);
    }
    template <class W>
    W* Window() const {
        // The first window of this type in the controller's list, or null. A window that is still
        // closing may be found too, so tests wait for Idle before they open another of the same
        // type.
        if (GuiController* gui = GuiController::Instance())
            for (PopUpsController* w : gui->GetAllPopUps())
                if (auto* t = dynamic_cast<W*>(w)) return t;
        return nullptr;
    }
    // Found by its description, since the type alone would not tell this box from other messages
    // shown by the same class.
    WarningMessController* LevelUpBox() const {
        if (GuiController* gui = GuiController::Instance())
            for (PopUpsController* w : gui->GetAllPopUps())
                if (w->description == MachineSceneLayout::kLevelUp)
                    return dynamic_cast<WarningMessController*>(w);
        return nullptr;
    }
    GameObject* Header() const { return GameObject::Find("header"); }
    // Opens the achievements from the lobby's menu.
    void OpenAchievements() {
        // The waits after each tap give the menu, and then the achievements window, time to open
        // before they are searched or tapped.
        Click(Header()->FindChild("menu"));
        Seconds(0.6);
        PopUpsController* menu = GuiController::Instance()->GetPopUpWindowByDescription("MainMenu");
        ASSERT_NE(menu, nullptr);
        Click(menu->gameObject()->FindChild("panel/achievements"));
        Seconds(0.8);
    }
    // Null when the achievements window is not open, so it is called after OpenAchievements.
    AchievementsLine* SpinsLine() const {
        auto* w = Window<AchievementsPU>();
        if (!w) return nullptr;
        for (auto& l : w->achievementsLines)
            if (l && l->achievement && l->achievement->GetUniqueName() == "spinscount") return l.get();
        return nullptr;
    }
    // Raises the spin event 100 times without any machine, which is the whole goal: the line then
    // reads 100/100.
    static void ReachSpinsGoal() {
        for (int i = 0; i < 100; ++i) GameEvents::RaiseSpin("classic_fruits");
    }
    // Builds the normal chest window and overwrites its prize range within the same build step, so
    // the range is in place before the prizes are drawn. Equal bounds make the prize known
    // beforehand: 777 to 777 puts 777 in the chests.
    ChestMiniGamePU* OpenChests(int minCoins, int maxCoins) {
        GuiController::Instance()->ShowPopUp(Template("Chests", [=](GameObject& g) {
            ChestTemplates::ChestMiniGame().build(g);
            auto* w = g.GetComponent<ChestMiniGamePU>();
            w->minCoinsInChest = minCoins;
            w->maxCoinsInChest = maxCoins;
        }));
        return Window<ChestMiniGamePU>();
    }
    // The flag sits on the lobby's menu button and counts as shown only when its image is enabled
    // and its object active.
    bool FlagShown() const {
        const auto* gui = Header()->FindChild("menu")->GetComponent<AchievementsGUIController>();
        return gui && gui->actionFlagImage && gui->actionFlagImage->isActiveAndEnabled();
    }

private:
    Engine& engine_;
    InputSystem input_;
};

// One run of the game on an engine of its own (a kill test's parent needs none while its child runs).
struct GameRun {
    // The order matters: the log capture is in place before the Game loads its first scene, and
    // the Game is destroyed before the engine it refers to.
    Engine engine;
    Testing::LogCapture quiet;
    Game game{engine};
};

class RewardWindowsTest : public ::testing::Test {
protected:
    // Holds the store files that a kill test's child writes and its parent opens.
    Testing::TempDir dir;
};

TEST_F(RewardWindowsTest, AReachedGoalRaisesTheMenuFlagAndItsGetButtonPaysOnce) {
    GameRun run;
    Game& game = run.game;
    ASSERT_TRUE(game.ToLobby());
    EXPECT_FALSE(game.FlagShown());
    Game::ReachSpinsGoal();
    game.Seconds(0.1);
    EXPECT_TRUE(game.FlagShown());

    game.OpenAchievements();
    AchievementsLine* line = game.SpinsLine();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->countText->text, "100/100");
    // A line has three states. With its goal open it shows the reward, with the goal reached the
    // GET button in its place, and once paid neither of them.
    ASSERT_TRUE(line->getButton->gameObject()->activeInHierarchy());
    EXPECT_FALSE(line->rewardGroup->activeInHierarchy());
    game.Click(line->getButton->gameObject());
    EXPECT_EQ(SlotPlayer::Instance()->Coins(), kStart + 2000) << "credited at the tap";
    EXPECT_FALSE(line->getButton->gameObject()->activeInHierarchy());
    EXPECT_FALSE(line->rewardGroup->activeInHierarchy());
    EXPECT_FALSE(game.FlagShown());
    // A second tap, now on the line itself, must not pay again.
    game.Click(line->gameObject());
    EXPECT_EQ(SlotPlayer::Instance()->Coins(), kStart + 2000);

    // Another line's goal still open: its reward shows and its button does not.
    for (auto& l : game.Window<AchievementsPU>()->achievementsLines)
        if (l.get() != line) {
            EXPECT_FALSE(l->getButton->gameObject()->activeInHierarchy());
            EXPECT_TRUE(l->rewardGroup->activeInHierarchy());
        }
}

// The phone dies right after the tap on GET: the next start has the coins once and no button.
TEST_F(RewardWindowsTest, AKillRightAfterTheGetTapCreditsExactlyOnce) {
    const std::string store = dir.File("store.db");
    // In the child a missing lobby or line just ends the run early. The parent notices, because
    // the coins it expects are then not in the store.
    ASSERT_TRUE(Testing::RunAndKillAfter(store, [] {
        Testing::LogCapture quiet;
        Game game(Engine::Current());
        if (!game.ToLobby()) return;
        Game::ReachSpinsGoal();
        game.OpenAchievements();
        // The last thing the child does, so only the two frames of the click lie between the tap
        // and the end. A credit saved any later would be lost.
        if (AchievementsLine* line = game.SpinsLine()) game.Click(line->getButton->gameObject());
    }));
    Engine engine;
    Testing::LogCapture quiet;
    // Opened before the Game is made, so that the start scene and the lobby load from the child's
    // store.
    Testing::OpenStore(store);
    Game game(engine);
    ASSERT_TRUE(game.ToLobby());
    EXPECT_EQ(SlotPlayer::Instance()->Coins(), kStart + 2000);
    // The goal is still reached after the restart, so a flag or a button here would mean that the
    // payment was saved without the mark that it was taken.
    EXPECT_FALSE(game.FlagShown());
    game.OpenAchievements();
    AchievementsLine* line = game.SpinsLine();
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->getButton->gameObject()->activeInHierarchy());
    EXPECT_FALSE(line->rewardGroup->activeInHierarchy());
}

TEST_F(RewardWindowsTest, ChestsPopUpInTurnAndTouchesWaitForTheLast) {
    GameRun run;
    Engine& engine = run.engine;
    Game& game = run.game;
    ASSERT_TRUE(game.ToLobby());
    ChestMiniGamePU* w = game.OpenChests(100, 1000);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->chests.size(), 4u);
    // A value of -1 stands for not yet seen, so a chest that never appears fails the check below
    // instead of passing as 0.
    std::vector<double> started(4, -1);
    double blockedUntil = -1;
    for (int f = 0; f < 120; ++f) {
        // The state is read before each frame is run, over 120 frames or two seconds. A chest has
        // started once its scale is above zero.
        const double t = f * kFrame;
        for (std::size_t k = 0; k < 4; ++k)
            if (started[k] < 0 && w->chests[k]->transform().localScale.x > 0) started[k] = t;
        if (w->touchBlocker->activeSelf()) blockedUntil = t;
        engine.RunFrames(1);
    }
    // Starts are expected at 0, 0.35, 0.70 and 1.05 seconds. The tolerance of 0.05 is three
    // frames.
    for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(started[k], 0.35 * static_cast<double>(k), 0.05) << k;
    // The last chest starts at 1.05 seconds, and touches stay blocked for another half second.
    EXPECT_NEAR(blockedUntil, 1.55, 0.05);
    for (auto& c : w->chests) {
        EXPECT_GE(c->Coins(), 100);
        EXPECT_LE(c->Coins(), 1000);
    }
}

TEST_F(RewardWindowsTest, APrizeRangeUpsideDownIsRepairedBeforeTheDraw) {
    GameRun run;
    Engine& engine = run.engine;
    Game& game = run.game;
    ASSERT_TRUE(game.ToLobby());
    struct Case {
        int min, max, expected;
    };
    // Equal bounds are a valid range and give that value. A maximum below the minimum is raised to
    // it, so 100 to 50 pays 100, and a negative minimum becomes 0.
    for (const Case& c : {Case{500, 500, 500}, Case{100, 50, 100}, Case{-20, 0, 0}}) {
        ChestMiniGamePU* w = game.OpenChests(c.min, c.max);
        ASSERT_NE(w, nullptr);
        for (auto& chest : w->chests) EXPECT_EQ(chest->Coins(), c.expected) << c.min << ".." << c.max;
        w->CloseWindow();
        // The old window has to be gone before the next round, or the search by type could return
        // it instead of the new one.
        ASSERT_TRUE(engine.RunUntil([&] { return game.Idle(); }, 120));
    }
}

TEST_F(RewardWindowsTest, ATappedChestPaysAtOnceOpensAndTheWindowClosesTwoSecondsLater) {
    GameRun run;
    Engine& engine = run.engine;
    Game& game = run.game;
    ASSERT_TRUE(game.ToLobby());
    ChestMiniGamePU* w = game.OpenChests(100, 1000);
    ASSERT_NE(w, nullptr);
    // The touch blocker is still active, so this tap must neither pay nor use up the pick.
    game.Click(w->chests[1]->gameObject());
    EXPECT_EQ(SlotPlayer::Instance()->Coins(), kStart) << "the chests are still popping up";
    // Past the 1.55 seconds for which touches are blocked.
    game.Seconds(1.7);

    ChestBehavior* picked = w->chests[2].get();
    ChestBehavior* other = w->chests[0].get();
    // Read before the tap, so that the payment is compared with what the chest held beforehand.
    const std::int64_t prize = picked->Coins();
    game.Click(picked->gameObject());
    EXPECT_EQ(SlotPlayer::Instance()->Coins(), kStart + prize);
    // The window is still open and tappable on the screen, but its one pick is spent.
    game.Click(other->gameObject());
    EXPECT_EQ(SlotPlayer::Instance()->Coins(), kStart + prize) << "one chest per window";
    EXPECT_FALSE(other->IsOpened());

    game.Seconds(0.9);
    EXPECT_TRUE(picked->chestLight->gameObject()->activeSelf());
    EXPECT_TRUE(picked->coinsText->gameObject()->activeSelf());
    EXPECT_EQ(picked->coinsText->text, ChestBehavior::FormatCoins(prize, "0,0"));
    EXPECT_GT(picked->CoinsFountain()->gameObject()->childCount(), 0u) << "the fountain plays";
    // Since the pick 4 frames of the two clicks and twice 54 frames have run, 112 in all or about
    // 1.87 seconds. The 12 frames after the next check bring it to 124, about 2.07 seconds, so the
    // two checks enclose the two-second mark.
    game.Seconds(0.9);
    EXPECT_FALSE(w->close) << "still open 1.9 s after the tap";
    game.Seconds(0.2);
    EXPECT_TRUE(w->close);
    // The close flag is only the beginning of the closing. The balance is looked at again once the
    // window has left, in case something were paid on the way out.
    ASSERT_TRUE(engine.RunUntil([&] { return game.Idle(); }, 60));
    EXPECT_EQ(SlotPlayer::Instance()->Coins(), kStart + prize);
}

TEST_F(RewardWindowsTest, AKillRightAfterTheChestTapCreditsExactlyOnce) {
    const std::string store = dir.File("store.db");
    ASSERT_TRUE(Testing::RunAndKillAfter(store, [] {
        Testing::LogCapture quiet;
        Game game(Engine::Current());
        if (!game.ToLobby()) return;
        // Equal bounds, because the parent can't see what the child drew and has to know the
        // prize.
        ChestMiniGamePU* w = game.OpenChests(777, 777);
        // Without this wait the touch blocker would swallow the tap.
        game.Seconds(1.7);
        if (w) game.Click(w->chests[3]->gameObject());
    }));
    Engine engine;
    Testing::LogCapture quiet;
    Testing::OpenStore(store);
    Game game(engine);
    ASSERT_TRUE(game.ToLobby());
    EXPECT_EQ(SlotPlayer::Instance()->Coins(), kStart + 777);
    EXPECT_EQ(game.Window<ChestMiniGamePU>(), nullptr) << "the picked game is over";
}

TEST_F(RewardWindowsTest, AChestGameStoppedBeforeItsPickComesBackWithTheSamePrizes) {
    const std::string store = dir.File("store.db");
    ASSERT_TRUE(Testing::RunAndKillAfter(store, [] {
        Testing::LogCapture quiet;
        Game game(Engine::Current());
        if (!game.ToLobby()) return;
        // The child opens the window and leaves it unpicked, so the game is still waiting when the
        // process dies.
        game.OpenChests(321, 321);
        game.Seconds(1.7);
    }));
    Engine engine;
    Testing::LogCapture quiet;
    Testing::OpenStore(store);
    Game game(engine);
    ASSERT_TRUE(game.ToLobby());
    // ToLobby leaves a chest window open. This process has not opened one itself, so the window
    // and its 321 coins can only come from the store.
    ChestMiniGamePU* w = game.Window<ChestMiniGamePU>();
    ASSERT_NE(w, nullptr);
    for (auto& c : w->chests) EXPECT_EQ(c->Coins(), 321);
    // The chests pop up anew after the restart and block touches again meanwhile.
    game.Seconds(1.7);
    game.Click(w->chests[0]->gameObject());
    EXPECT_EQ(SlotPlayer::Instance()->Coins(), kStart + 321);
    // 240 frames are four seconds, enough for the two seconds the window stays open after a pick
    // and for its closing.
    ASSERT_TRUE(engine.RunUntil([&] { return game.Idle(); }, 240));
    // Loading the lobby again shows that the picked game is not offered a second time.
    engine.LoadScene(GameScenes::kLobbyScene);
    ASSERT_TRUE(game.ToLobby());
    EXPECT_EQ(game.Window<ChestMiniGamePU>(), nullptr);

    // Closed without a pick, the chests are given up.
    w = game.OpenChests(100, 1000);
    ASSERT_NE(w, nullptr);
    w->CloseWindow();
    ASSERT_TRUE(engine.RunUntil([&] { return game.Idle(); }, 60));
    EXPECT_FALSE(ChestMiniGamePU::HasWaitingGame());
}

TEST_F(RewardWindowsTest, TheLevelDisplayOpensTheLevelWindowWithTheProgress) {
    GameRun run;
    Engine& engine = run.engine;
    Game& game = run.game;
    ASSERT_TRUE(game.ToLobby());
    // Progress is shown with two digits before the point and one after it, so 7.5 becomes 07.5 and
    // zero 00.0.
    for (auto [progress, text] :
         {std::pair{7.5f, "07.5"}, std::pair{42.0f, "42.0"}, std::pair{0.0f, "00.0"}}) {
        // Set before the window opens, which then has to show the new value.
        SlotPlayer::Instance()->SetLevelProgress(progress);
        game.Click(game.Header()->FindChild("level window button"));
        game.Seconds(0.5);
        auto* w = game.Window<LevelXP_PU>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->XPValue->text, text);
        EXPECT_EQ(w->levelText->text, "LEVEL " + std::to_string(SlotPlayer::Instance()->Level()));
        game.Click(w->gameObject()->FindChild("panel/close"));
        // The window must be gone before the next round taps the header and searches for it again.
        ASSERT_TRUE(engine.RunUntil([&] { return game.Idle(); }, 60));
    }
}

TEST_F(RewardWindowsTest, TheLevelUpBoxShowsTheLevelAndRewardAndCollectPaysOnce) {
    GameRun run;
    Engine& engine = run.engine;
    Game& game = run.game;
    ASSERT_TRUE(game.ToLobby());
    SlotPlayer* player = SlotPlayer::Instance();
    // A progress of 100 completes one level: the box shows the level reached as its message and
    // the coins as its caption.
    player->AddLevelProgress(100);
    game.Seconds(0.6);
    WarningMessController* box = game.LevelUpBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Message(), "1");
    EXPECT_EQ(box->Caption(), "3,000");
    // A second level before COLLECT joins the same box.
    player->AddLevelProgress(100);
    game.Seconds(0.1);
    // The same object as before, now with the sum of both levels: twice 3,000 makes 6,000, paid by
    // a single tap.
    EXPECT_EQ(box, game.LevelUpBox());
    EXPECT_EQ(box->Message(), "2");
    EXPECT_EQ(box->Caption(), "6,000");
    game.Click(box->yesButton->gameObject());
    ASSERT_TRUE(engine.RunUntil([&] { return game.Idle(); }, 60));
    EXPECT_EQ(player->Coins(), kStart + 6000);
    // A reward still marked as waiting would open again in a freshly loaded lobby, and ToLobby
    // would leave it on the screen for the check below.
    engine.LoadScene(GameScenes::kLobbyScene);
    ASSERT_TRUE(game.ToLobby());
    game.Seconds(0.5);
    EXPECT_EQ(game.LevelUpBox(), nullptr);
    EXPECT_EQ(player->Coins(), kStart + 6000);
}

// A kill before COLLECT keeps the reward for the next start; a kill right after it pays it once.
TEST_F(RewardWindowsTest, TheLevelUpRewardSurvivesAKillBeforeCollectAndIsPaidOnce) {
    for (bool tapCollect : {false, true}) {
        SCOPED_TRACE(tapCollect ? "killed right after COLLECT" : "killed before COLLECT");
        // A store for each round, so the second does not begin with the coins and the level of the
        // first.
        const std::string store = dir.File(tapCollect ? "after.db" : "before.db");
        ASSERT_TRUE(Testing::RunAndKillAfter(store, [tapCollect] {
            Testing::LogCapture quiet;
            Game game(Engine::Current());
            if (!game.ToLobby()) return;
            SlotPlayer::Instance()->AddLevelProgress(100);
            game.Seconds(0.6);
            // In the first round the box is left open, so the reward is still waiting when the
            // child dies.
            if (WarningMessController* box = game.LevelUpBox(); box && tapCollect)
                game.Click(box->yesButton->gameObject());
        }));
        Engine run;
        Testing::LogCapture quiet;
        Testing::OpenStore(store);
        Game game(run);
        ASSERT_TRUE(game.ToLobby());
        game.Seconds(0.6);
        // Both rounds must end at the same balance. Killed before COLLECT, the box returns and is
        // taken here. Killed after it, the child's tap has paid and no box may come: if one did,
        // its tap would bring the sum to 6,000 and fail the check below.
        if (WarningMessController* box = game.LevelUpBox()) {
            EXPECT_EQ(box->Caption(), "3,000");
            game.Click(box->yesButton->gameObject());
            ASSERT_TRUE(run.RunUntil([&] { return game.Idle(); }, 60));
        } else {
            // No box is right only if the child had tapped COLLECT. Otherwise the reward was lost.
            EXPECT_TRUE(tapCollect) << "the reward waiting at the kill is offered again";
        }
        EXPECT_EQ(SlotPlayer::Instance()->Coins(), kStart + 3000);
        EXPECT_EQ(SlotPlayer::Instance()->Level(), 1);
        run.LoadScene(GameScenes::kLobbyScene);
        ASSERT_TRUE(game.ToLobby());
        game.Seconds(0.5);
        EXPECT_EQ(game.LevelUpBox(), nullptr);
    }
}

// In a shipped machine: a spin reaches the achievements through the game events, and the level display
// of the machine's header opens the level window.
TEST(MachineRewardsTest, ASpinCountsForTheAchievementsAndTheLevelDisplayOpensTheLevelWindow) {
    Engine engine;
    Testing::LogCapture quiet;
    // A fixed seed, so the spin is the same in each run.
    Random::InitState(5);
    engine.SetFrameClock(std::make_unique<FixedFrameClock>(1.0 / 30));
    InputSystem input;
    input.Attach(engine);
    std::optional<MachineHud> hud;
    // No start scene or lobby comes first here, so the scene makes the window layer, the
    // achievements and a player with enough coins itself, ahead of the machine that uses them.
    engine.RegisterScene(2, "fruits", [&] {
        GameScenes::BuildWindowLayer();
        AchievementTemplates::MakeAchievements();
        GameObject::Create("Player")->AddComponent<SlotPlayer>()->defCoinsCount = 100000;
        hud = MachineSceneLayout::BuildFromFile(MachineCatalogue::MachineFilePath("fruits"));
    });
    engine.LoadScene(2);
    ASSERT_TRUE(hud);
    SlotController* slot = hud->machine.slot;
    // The controls and the slot become ready over some frames, and a tap before that would not be
    // a fair test of the spin button.
    ASSERT_TRUE(engine.RunUntil([&] { return hud->machine.controls->Started() && slot->Initialized(); }, 60));
    engine.RunFrames(3);
    auto click = [&](const GameObject* g) {
        const Vector3 c = GuiFader_v2::BoxOf(g).center();
        input.InjectClick({c.x, c.y});
        engine.RunFrames(2);
    };

    Achievement* spins = nullptr;
    for (auto& a : AchievementsController::Instance()->achievements)
        if (a->GetUniqueName() == "spinscount") spins = a.get();
    ASSERT_NE(spins, nullptr);
    // Set by the event that ends the win calculation, so the count is read after the spin has been
    // evaluated, not just started.
    bool ended = false;
    Connection end = slot->EndWinCalcEvent.Connect([&](bool) { ended = true; });
    click(hud->spinButton->gameObject());
    ASSERT_TRUE(engine.RunUntil([&] { return ended; }, 600));
    // Exactly one: the button's spin reached the achievements through the events and was not
    // counted twice.
    EXPECT_EQ(spins->CurrentCount(), 1);
    // Back to the idle machine, its buttons free again.
    ASSERT_TRUE(engine.RunUntil(
        [&] { return GuiController::Instance()->HasNoPopUp() && hud->payTableButton->IsInteractable(); },
        900));

    GameObject* lb = hud->canvas->FindChild("Top bar/level window button");
    ASSERT_NE(lb, nullptr);
    click(lb);
    // 20 frames at 30 a second, about two thirds of a second for the window to open.
    engine.RunFrames(20);
    auto* gui = GuiController::Instance();
    ASSERT_NE(gui->GetPopUpWindowByDescription(LevelTemplates::kLevelWindow), nullptr);
    input.Detach();
}

}  // namespace
