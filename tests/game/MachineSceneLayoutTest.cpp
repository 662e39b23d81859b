/*
 * Plays spins on the complete fruit machine scene and follows their effects on the display, the
 * wallet, the sounds and the notices. The fixture loads the scene with 1000 coins; a test forces a
 * win or free spins, presses SPIN and steps the engine until the awaited moment. The forcing is
 * lifted once the result is in, so later spins are free again. Sounds are checked with a recorder
 * that stands in for the sound manager and keeps the order of the calls. The last test needs no
 * scene and compares the pictures of all machine files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/LineBehavior.h"
#include "core/LineButtonBehavior.h"
#include "core/LinesController.h"
#include "core/SlotGroupBehavior.h"
#include "game/GameScenes.h"
#include "game/MachineCatalogue.h"
#include "game/MachineSceneLayout.h"
#include "game/MachineScreenshots.h"
#include "game/WindowTemplates.h"
#include "platform/Assets.h"
#include "platform/ClipRect.h"
#include "platform/Engine.h"
#include "platform/LineRenderer.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/UIButton.h"
#include "platform/UIText.h"
#include "progression/SlotPlayer.h"
#include "spin/BalanceGUIController.h"
#include "spin/FreeInputWinState.h"
#include "spin/IddleState.h"
#include "spin/LevelGUIController.h"
#include "spin/LooseState.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"
#include "spin/SlotMenuController.h"
#include "spin/SlotStatistic.h"
#include "spin/SpinButtonBehavior.h"
#include "spin/WinController.h"
#include "spin/WinLinesHighlight.h"
#include "ui/GuiController.h"
#include "ui/WarningMessController.h"
#include "util/ISoundMaster.h"

using namespace Norq;

namespace {

class MachineSceneLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Made first, since the clock, the scene and its objects all belong to it. A fixed seed
        // and thirty frames a second make the frame counts below repeatable.
        engine = std::make_unique<Engine>();
        Log::SetSink([](LogLevel, std::string_view) {});
        Random::InitState(11);
        engine->SetFrameClock(std::make_unique<FixedFrameClock>(1.0 / 30));
        engine->RegisterScene(2, "fruits", [this] {
            GameScenes::BuildWindowLayer();
            player = GameObject::Create("Player")->AddComponent<SlotPlayer>();
            // Small enough to follow by hand: 20 lines at a bet of 1 cost 20, so the first spin
            // shows 980.
            player->defCoinsCount = 1000;
            hud = MachineSceneLayout::BuildFromFile(MachineCatalogue::MachineFilePath("fruits"));
        });
        engine->LoadScene(2);
        ASSERT_TRUE(hud);
        controls = hud->machine.controls;
        slot = hud->machine.slot;
        ASSERT_TRUE(engine->RunUntil([this] { return controls->Started() && slot->Initialized(); }, 60));
        engine->RunFrames(3);
    }
    // Destroys the scene with its engine; hud and the plain pointers are not used after this.
    void TearDown() override { engine.reset(); }
    // At rest means no reel turning, no win show and one of the three waiting states. Auto play is
    // not looked at, because no test here switches it on.
    bool Resting() const {
        if (slot->ReelsSpin() || slot->ShowRunning()) return false;
        auto* s = slot->stateMachine.CurrentState();
        return s == slot->iddleState || s == slot->freeInputWinState || s == slot->looseState;
    }
    // Presses and releases within the same frame, so it counts as a plain spin and not as a hold.
    void Spin() {
        hud->spinButton->PointerDown();
        hud->spinButton->PointerUp();
    }

    std::unique_ptr<Engine> engine;
    std::optional<MachineHud> hud;
    SlotPlayer* player = nullptr;
    SlotControls* controls = nullptr;
    SlotController* slot = nullptr;
};

TEST_F(MachineSceneLayoutTest, TheDisplayShowsTheStartingState) {
    EXPECT_EQ(hud->balanceText->text, "1,000");
    EXPECT_EQ(hud->linesText->text, "20");
    EXPECT_EQ(hud->lineBetText->text, "1");
    EXPECT_EQ(hud->totalBetText->text, "20");
    EXPECT_EQ(hud->winText->text, "0");
    EXPECT_EQ(hud->levelText->text, "LEVEL 1");
    EXPECT_EQ(hud->hintText->text, "Hold for AutoSpin");
    EXPECT_EQ(hud->lineButtons.size(), 20u);

    // Only the reel window's rows are drawn.
    GameObject* reels = hud->machine.reels.front()->gameObject()->parent();
    ASSERT_TRUE(reels->GetComponent<ClipRect>());
    // The height may differ by up to 12 from the planned one, while the width has a firm upper
    // limit with half a unit for rounding.
    EXPECT_NEAR(hud->windowSize.y, MachineSceneLayout::kWindowHeight, 12);
    EXPECT_LE(hud->windowSize.x, MachineSceneLayout::kWindowWidth + 0.5f);

    // The handlers are called directly. The total is lines times bet: 20 x 2 = 40, then 19 x 2 =
    // 38.
    hud->betPlus->onClick();
    EXPECT_EQ(hud->lineBetText->text, "2");
    EXPECT_EQ(hud->totalBetText->text, "40");
    hud->linesMinus->onClick();
    EXPECT_EQ(hud->linesText->text, "19");
    EXPECT_EQ(hud->totalBetText->text, "38");
    // A line button selects the lines up to it; on a selected line, the ones below it.
    hud->lineButtons[4]->PointerUp();
    EXPECT_EQ(hud->linesText->text, "4");
    hud->lineButtons[11]->PointerUp();
    EXPECT_EQ(hud->linesText->text, "12");
    EXPECT_EQ(controls->SelectedLinesCount(), 12);

    // The slide-out menu's last button leaves the game.
    ASSERT_NE(hud->quitButton, nullptr);
    hud->quitButton->onClick();
    EXPECT_TRUE(engine->QuitRequested());
}

TEST_F(MachineSceneLayoutTest, TheTextsFollowASpinsBalanceChangeAndTheWinningLinesStayDrawn) {
    ASSERT_TRUE(MachineScreenshots::ForceWin(hud->machine));
    Spin();
    engine->RunFrames(2);
    // The bet shows at once, the win (already in the wallet) not before its show; the controls are
    // locked while the reels turn.
    EXPECT_EQ(player->ShownCoins(), 980);
    EXPECT_GT(player->Coins(), 980);
    EXPECT_EQ(hud->balanceText->text, "980");
    EXPECT_TRUE(slot->ReelsSpin());
    EXPECT_FALSE(hud->betPlus->interactable);
    EXPECT_FALSE(hud->linesMinus->interactable);
    EXPECT_FALSE(hud->menu->ControlActivity());
    EXPECT_FALSE(hud->menuButton->interactable);

    ASSERT_TRUE(engine->RunUntil([this] { return slot->ShowRunning(); }, 600));
    // Measured from the balance after the bet, so this is the win alone.
    const std::int64_t won = player->Coins() - 980;
    ASSERT_GT(won, 0);
    // Lifted as soon as the win is settled, so that the second spin further down is not forced to
    // win as well.
    MachineScreenshots::Unforce(hud->machine);
    // The win and the balance count up, then show the exact amounts.
    engine->RunFrames(5);
    // Five frames into the count the full amount must not be shown yet; a display that jumped
    // straight to it would fail here.
    EXPECT_NE(hud->balanceText->text, BalanceGUIController::FormatCoins(player->Coins(), "0,0"));
    // A win big for the bet counts up for longer, with its celebration.
    EXPECT_TRUE(engine->RunUntil(
        [&] { return hud->balanceText->text == BalanceGUIController::FormatCoins(player->Coins(), "0,0"); },
        30 * 12));
    EXPECT_EQ(hud->winText->text, BalanceGUIController::FormatCoins(won, "0,0"));

    auto* highlight = hud->machine.root->GetComponent<WinLinesHighlight>();
    ASSERT_TRUE(highlight->Showing());
    const auto winning = hud->machine.winController->GetWinLines();
    ASSERT_FALSE(winning.empty());
    // The show draws them one after another: one line at a time.
    int drawn = 0;
    for (LineBehavior* l : winning) {
        auto* r = l->GetComponentInChildren<LineRenderer>(true);
        ASSERT_TRUE(r);
        drawn += r->enabled() ? 1 : 0;
    }
    EXPECT_EQ(drawn, 1);

    // Each winning line is shown in turn for a few seconds.
    ASSERT_TRUE(engine->RunUntil([this] { return Resting(); }, 30 * 200));
    engine->RunFrames(2);
    EXPECT_TRUE(hud->betPlus->interactable);
    EXPECT_TRUE(hud->menu->ControlActivity());

    // The next spin takes the lines away again and charges the bet at once.
    const std::int64_t before = player->Coins();
    Spin();
    engine->RunFrames(2);
    EXPECT_FALSE(highlight->Showing());
    EXPECT_EQ(hud->balanceText->text, BalanceGUIController::FormatCoins(before - 20, "0,0"));
}

// What the machine asks of the sound manager, in order (an empty name is no sound).
class SoundRecorder final : public ISoundMaster {
public:
    // Takes the place of the sound manager for as long as the object lives, so a recorder declared
    // in a test hears only what is played after that line.
    SoundRecorder() { SetInstance(this); }
    ~SoundRecorder() override { ClearInstance(this); }
    void PlayClip(float, const std::string& clip) override { Note("play ", clip); }
    void PlayClip(float, bool loop, const std::string& clip) override {
        // Looped and single clips get different words, so the spin noise has to be asked for as a
        // loop to match.
        Note(loop ? "loop " : "play ", clip);
    }
    void StopAllClip(bool) override {}
    void StopClips(const std::string& clip) override { Note("stop ", clip); }
    void PlayCurrentMusic() override {}
    std::vector<std::string> calls;

private:
    // Joins the action and the clip to one entry such as "play sounds/win.wav", which lets a whole
    // spin be compared as a list.
    void Note(const std::string& what, const std::string& clip) {
        if (!clip.empty()) calls.push_back(what + clip);
    }
};

TEST_F(MachineSceneLayoutTest, TheReelsAndTheWinMakeTheirSounds) {
    // The recorder notes names even when no such file exists, so the clips are looked up among the
    // assets first.
    for (const std::string* clip : {&slot->spinSound, &slot->winCoinsSound, &slot->winFreeSpinSound,
                                    &slot->looseSound, &hud->machine.reels.front()->stopSound})
        EXPECT_FALSE(Assets::Find(*clip).empty()) << "a clip of our generator: " << *clip;

    SoundRecorder sound;
    player->minWin = 1000000;  // a plain coin win, not the big-win window
    ASSERT_TRUE(MachineScreenshots::ForceWin(hud->machine));
    Spin();
    ASSERT_TRUE(engine->RunUntil([this] { return slot->ShowRunning(); }, 600));
    MachineScreenshots::Unforce(hud->machine);
    ASSERT_TRUE(engine->RunUntil([this] { return Resting(); }, 30 * 200));
    // The loop starts, each reel adds its stop, then the loop ends. Five reels make seven entries,
    // or eight with the chime.
    std::vector<std::string> expected{"loop sounds/spin.wav"};
    for (std::size_t i = 0; i < hud->machine.reels.size(); ++i)
        expected.push_back("play sounds/reel_stop.wav");
    expected.push_back("stop sounds/spin.wav");
    // A win big for the bet has its tier's fanfare (the celebration's own clip) instead of the chime.
    if (slot->lastWinTier == WinTier::None) expected.push_back("play sounds/win.wav");
    // Order and length are both compared, so an extra sound fails just as a missing one does.
    EXPECT_EQ(sound.calls, expected);
}

TEST_F(MachineSceneLayoutTest, ABigWinShowsItsNoticeWhichClosesByItself) {
    SoundRecorder sound;
    ASSERT_TRUE(MachineScreenshots::ForceWin(hud->machine));
    Spin();
    ASSERT_TRUE(engine->RunUntil([this] { return slot->ShowRunning(); }, 600));
    MachineScreenshots::Unforce(hud->machine);
    GuiController* gui = GuiController::Instance();
    // It waits for the first pass of the win show.
    ASSERT_TRUE(engine->RunUntil([gui] { return gui->GetPopUpWindowByDescription(WindowTemplates::kBigWin); },
                                 30 * 120));
    auto* notice =
        dynamic_cast<WarningMessController*>(gui->GetPopUpWindowByDescription(WindowTemplates::kBigWin));
    ASSERT_NE(notice, nullptr);
    const std::int64_t won = player->WinCoins();
    // The notice belongs to wins from minWin upwards; this confirms that the forced win is large
    // enough for it.
    ASSERT_GE(won, player->minWin);
    EXPECT_EQ(notice->Message(), BalanceGUIController::FormatCoins(won, "0,0"));
    EXPECT_EQ(notice->gameObject()->FindChild("panel/title")->GetComponent<UIText>()->text, "BIG WIN!");
    ASSERT_TRUE(notice->openClip);
    EXPECT_EQ(notice->openClip->name(), "sounds/big_win.wav");

    // Nobody presses anything: the notice goes after its time and the show goes on to the lines.
    ASSERT_TRUE(engine->RunUntil(
        [this, gui] {
            return gui->HasNoPopUp() && slot->stateMachine.CurrentState() == slot->freeInputWinState;
        },
        30 * 5));
    EXPECT_EQ(std::count(sound.calls.begin(), sound.calls.end(), "play sounds/win.wav"), 0)
        << "the fanfare, not the chime";
}

TEST_F(MachineSceneLayoutTest, FreeSpinsWonAreAnnouncedAndBeginWhenTheNoticeIsClosed) {
    ASSERT_TRUE(MachineScreenshots::ForceFreeSpins(hud->machine));
    Spin();
    GuiController* gui = GuiController::Instance();
    ASSERT_TRUE(engine->RunUntil(
        [gui] { return gui->GetPopUpWindowByDescription(WindowTemplates::kFreeGames); }, 30 * 20));
    MachineScreenshots::Unforce(hud->machine);
    auto* notice =
        dynamic_cast<WarningMessController*>(gui->GetPopUpWindowByDescription(WindowTemplates::kFreeGames));
    ASSERT_NE(notice, nullptr);
    // The notice's text is just the number of free spins, and its title stands apart.
    EXPECT_EQ(notice->Message(), std::to_string(controls->FreeSpins()));
    EXPECT_GT(controls->FreeSpins(), 0);
    EXPECT_EQ(notice->gameObject()->FindChild("panel/title")->GetComponent<UIText>()->text, "FREE SPINS!");

    // The show waits for the player, however long.
    int spins = 0;
    // Connected after the paid spin has started, so the first one counted is the first free spin.
    Connection c = slot->StartSpinEvent.Connect([&] { ++spins; });
    // Twenty seconds without a press: the notice has to be open still and no spin may have begun.
    engine->RunFrames(30 * 20);
    EXPECT_EQ(spins, 0);
    ASSERT_TRUE(gui->GetPopUpWindowByDescription(WindowTemplates::kFreeGames));

    const std::int64_t coins = player->Coins();
    UIButton* start = notice->gameObject()->FindChild("panel/start")->GetComponent<UIButton>();
    ASSERT_NE(start, nullptr);
    start->onClick.Invoke();
    ASSERT_TRUE(engine->RunUntil([&] { return spins > 0; }, 30 * 10));
    EXPECT_TRUE(slot->IsFreeSpin());
    // At least as many and not equal, because the free spin may itself win coins.
    EXPECT_GE(player->Coins(), coins) << "a free spin charges nothing";
}

TEST(MachineSceneArt, EverySymbolGetsAPictureOfItsOwnAndEveryMachineItsOwnTheme) {
    std::map<std::string, std::string> owner;  // picture -> the machine that shows it
    const auto files = MachineCatalogue::MachineFiles();
    ASSERT_GE(files.size(), 4u);
    for (const std::string& path : files) {
        auto file = MachineFile::Load(path);
        ASSERT_TRUE(file.ok()) << path;
        // The pictures are put in after loading, so the check is on what the scene would show and
        // not on the names in the file.
        const MachineDefinition def = MachineSceneLayout::WithOurArt(*file.machine);
        const std::string& id = def.machineID;
        std::set<std::string> pictures;
        for (const IconDefinition& icon : def.slotIcons) {
            EXPECT_FALSE(Assets::Find(icon.sprite).empty()) << id << " " << icon.name << " " << icon.sprite;
            EXPECT_FALSE(Assets::Find(icon.blur).empty()) << id << " " << icon.name << " " << icon.blur;
            pictures.insert(icon.sprite);
            // emplace keeps an entry that is already there: fresh is then false and the iterator
            // names the machine that had the picture first. That is allowed only if it is this
            // same machine.
            const auto [at, fresh] = owner.emplace(icon.sprite, id);
            EXPECT_TRUE(fresh || at->second == id)
                << icon.sprite << " is shown by " << at->second << " and " << id;
        }
        // The set drops repeats, so ten icons with one shared picture would give nine and fail.
        EXPECT_EQ(pictures.size(), def.slotIcons.size()) << id;
    }
}

}  // namespace
