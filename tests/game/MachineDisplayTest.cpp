/*
 * Opens shipped machines in a fresh engine and compares what their screens say and where things
 * lie with what the machine does. Open loads one machine by its id, and the helpers click objects
 * by the centre of their screen box and leaf through the pay table. Tests that look at several
 * machines take the whole engine down and set it up again between them. Layout checks work on
 * screen boxes, with overlap and containment decided by the two small functions at the top. The
 * other tests compare displayed texts with fixed wording, or with the coins and free spins a
 * forced spin reports.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/LinesController.h"
#include "spin/SlotController.h"
#include "spin/SlotStatistic.h"
#include "spin/WinController.h"
#include "game/GameScenes.h"
#include "game/MachineCatalogue.h"
#include "game/MachineSceneLayout.h"
#include "game/MachineScreenshots.h"
#include "game/WindowTemplates.h"
#include "platform/Engine.h"
#include "platform/FontCache.h"
#include "platform/InputSystem.h"
#include "platform/Random.h"
#include "platform/RenderBackend.h"
#include "platform/SettingsStore.h"
#include "platform/UIButton.h"
#include "platform/UIText.h"
#include "progression/SlotPlayer.h"
#include "spin/LevelGUIController.h"
#include "spin/LooseState.h"
#include "spin/PayTableController.h"
#include "spin/SlotControls.h"
#include "spin/SpinButtonBehavior.h"
#include "support/LogCapture.h"
#include "ui/GuiController.h"
#include "ui/GuiFader_v2.h"
#include "ui/WarningMessController.h"

using namespace Norq;

namespace {

// The comparisons are strict, so boxes that only touch do not overlap: 0 to 10 and 10 to 20 side
// by side are clear of each other.
bool Overlap(const ScreenBox& a, const ScreenBox& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// Shared edges are allowed, so a box lies inside itself.
bool Inside(const ScreenBox& inner, const ScreenBox& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.bottom >= outer.bottom &&
           inner.top <= outer.top;
}

// Prints left and bottom, then right and top, for the failure messages.
std::string Describe(const ScreenBox& b) {
    return "[" + std::to_string(b.left) + ", " + std::to_string(b.bottom) + " .. " + std::to_string(b.right) +
           ", " + std::to_string(b.top) + "]";
}

// A shipped machine's scene as the game builds it, played through the engine's pointer input.
class MachineDisplayTest : public ::testing::Test {
protected:
    // Called again inside a test for a fresh machine: a new engine brings fresh services.
    void SetUp() override {
        // On the first call there is nothing to let go. Otherwise the old input is detached and
        // destroyed before the engine it is attached to, and the engine goes before the new one is
        // made, so two never live side by side.
        if (input) input->Detach();
        input.reset();
        quiet.reset();
        engine.reset();
        engine = std::make_unique<Engine>();
        quiet.emplace();
        // Seeded again with each engine, so a machine opened second in a test starts from the same
        // random state as one opened first.
        Random::InitState(5);
        engine->SetFrameClock(std::make_unique<FixedFrameClock>(1.0 / 30));
        input = std::make_unique<InputSystem>();
        input->Attach(*engine);
    }
    // Calls must alternate with SetUp, because the input is used here without a null check. A test
    // that swaps machines calls TearDown and then SetUp, and the framework's own last call finds
    // the newest set.
    void TearDown() override {
        input->Detach();
        input.reset();
        quiet.reset();
        engine.reset();
    }
    // The builder keeps its own copy of the id, since the scene holds on to it after this call's
    // argument is gone. The hud and the pointers taken from it belong to the machine opened last;
    // after a TearDown they must not be used until the next Open.
    void Open(const std::string& id) {
        engine->RegisterScene(2, id, [this, id] {
            GameScenes::BuildWindowLayer();
            player = GameObject::Create("Player")->AddComponent<SlotPlayer>();
            player->defCoinsCount = 100000;
            hud = MachineSceneLayout::BuildFromFile(MachineCatalogue::MachineFilePath(id));
        });
        engine->LoadScene(2);
        ASSERT_TRUE(hud) << id;
        controls = hud->machine.controls;
        slot = hud->machine.slot;
        ASSERT_TRUE(engine->RunUntil([this] { return controls->Started() && slot->Initialized(); }, 60));
        engine->RunFrames(3);
    }
    // The click goes through the input at the middle of the object's box, so anything lying over
    // that point would take it. The ASSERT ends only this helper and not the test that called it.
    void Click(const GameObject* target) {
        ASSERT_NE(target, nullptr);
        const Vector3 c = GuiFader_v2::BoxOf(target).center();
        input->InjectClick({c.x, c.y});
        engine->RunFrames(2);
    }
    // Waits one second for the window to open. The result is null when there is no GuiController,
    // no such window or a window of another type, so callers check it before going on.
    PayTableController* OpenPayTable() {
        Click(hud->payTableButton->gameObject());
        engine->RunFrames(30);
        GuiController* gui = GuiController::Instance();
        return gui ? dynamic_cast<PayTableController*>(
                         gui->GetPopUpWindowByDescription(MachineSceneLayout::kPayTable))
                   : nullptr;
    }
    GameObject* PanelChild(PayTableController* table, const std::string& path) {
        return table->gameObject()->FindChild("panel/" + path);
    }
    // Together with the click this takes five frames. The table opens on page 0, so one call leads
    // to page 1 and two lead to page 2.
    void NextPage(PayTableController* table) {
        Click(PanelChild(table, "next"));
        engine->RunFrames(3);
    }
    std::string PageText(PayTableController* table, const std::string& page, const std::string& child) {
        GameObject* g = PanelChild(table, page + "/" + child);
        const UIText* t = g ? g->GetComponent<UIText>() : nullptr;
        return t ? t->text : "<none>";
    }

    // First among the members, so it would be destroyed last; TearDown follows the same order by
    // hand.
    std::unique_ptr<Engine> engine;
    std::unique_ptr<InputSystem> input;
    std::optional<MachineHud> hud;
    SlotPlayer* player = nullptr;
    SlotControls* controls = nullptr;
    SlotController* slot = nullptr;
    std::optional<Testing::LogCapture> quiet;
};

// The rules page states the scatter pays as the game pays them: times the bet per line (per way on
// a ways machine), with the spin's multipliers, and free spins times the bet per line too.
TEST_F(MachineDisplayTest, TheRulesPageStatesTheScatterPaysAsTheGamePaysThem) {
    struct Case {
        const char* machine;
        std::string scatter;
        std::string note;
    };
    // On ways243 a bet of 1 per way makes a total bet of 243, so the 243x for three Comets equals
    // the total bet once. A page that said "times the total bet" would promise 243 times too much.
    const Case cases[] = {
        {"fruits",
         "Bonus pays anywhere on the reels. Its pays and free spins count times the bet per line:\n"
         "3 Bonus: 10x and 10 free spins\n"
         "4 Bonus: 40x and 15 free spins\n"
         "5 Bonus: 200x and 25 free spins",
         "Line wins are paid times the bet per line; the highest win of each line counts."},
        {"tower",
         "Dragon Egg pays anywhere on the reels. Its pays and free spins count times the bet per line:\n"
         "3 Dragon Egg: 15x and 8 free spins\n"
         "4 Dragon Egg: 60x and 12 free spins\n"
         "5 Dragon Egg: 300x and 15 free spins, the spin's free spins x2",
         "Line wins are paid times the bet per line; the highest win of each line counts."},
        {"ways243",
         "Comet pays anywhere on the reels. Its pays and free spins count times the bet per way:\n"
         "3 Comet: 243x and 8 free spins, all wins of the spin x2\n"
         "4 Comet: 1215x and 12 free spins, all wins of the spin x3\n"
         "5 Comet: 4860x and 20 free spins, all wins of the spin x5",
         "Every winning way is paid times the bet per way; the highest win of each way counts."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.machine);
        // The framework has already run SetUp once, so each round first takes the present engine
        // down, the unused first one included.
        TearDown();
        SetUp();
        Open(c.machine);
        PayTableController* table = OpenPayTable();
        ASSERT_NE(table, nullptr);
        NextPage(table);
        NextPage(table);
        ASSERT_EQ(table->currTabIndex, 2);
        GameObject* rules = PanelChild(table, "rules");
        ASSERT_NE(rules, nullptr);
        std::vector<std::string> texts;
        // The scatter block may be any text of the page, so all of them are gathered and one has
        // to match it whole, line breaks included. The note is looked up by its name instead.
        for (UIText* t : rules->GetComponentsInChildren<UIText>()) texts.push_back(t->text);
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.scatter), texts.end())
            << "the rules say:\n"
            << ::testing::PrintToString(texts);
        EXPECT_EQ(PageText(table, "rules", "note"), c.note);
        // The pays count per line or per way, so no text of the page may speak of the total bet.
        for (const std::string& t : texts) EXPECT_EQ(t.find("total bet"), std::string::npos) << t;
    }
}

// What the tables promise is what a spin pays: three scatters at a line bet of 2 on the fruit machine.
TEST_F(MachineDisplayTest, AScatterWinPaysWhatTheRulesPageSays) {
    Open("fruits");
    // At a bet of 1 a pay that ignored the bet would look the same as one multiplied by it; at 2
    // they differ, 10 against 20.
    Click(hud->betPlus->gameObject());
    ASSERT_EQ(controls->LineBet(), 2);
    ASSERT_TRUE(MachineScreenshots::ForceFreeSpins(hud->machine));
    // Minus one stands for "not reported yet", which a reported 0 could not be told from. The wait
    // below relies on it.
    std::int64_t paid = -1;
    int spinsWon = -1;
    Connection coins =
        slot->WinCoinsEvent.Connect([&](double total) { paid = static_cast<std::int64_t>(total); });
    Connection spins = slot->FreeSpinWinEvent.Connect([&](int n) { spinsWon = n; });
    // The press goes straight to the button here, without the pointer input, since the pays are
    // the subject and not the tap.
    hud->spinButton->PointerDown();
    hud->spinButton->PointerUp();
    ASSERT_TRUE(engine->RunUntil([&] { return spinsWon >= 0; }, 30 * 20));
    MachineScreenshots::Unforce(hud->machine);
    // The forced stops may also complete lines, so their share is taken off first. The line sum is
    // for a bet of 1 and is doubled for this one; what remains must be the scatter's 10 x 2 = 20.
    const std::int64_t lineWins = std::int64_t{hud->machine.winController->GetLineWinCoins()} * 2;
    EXPECT_EQ(paid - lineWins, 10 * 2) << "3 Bonus: 10x the bet per line";
    EXPECT_EQ(spinsWon, 10 * 2) << "10 free spins times the bet per line";
}

// Every payline picture lies on the page: clear of the subtitle, the page number, the arrows and CLOSE.
TEST_F(MachineDisplayTest, ThePaylinesPageKeepsEveryPictureClearOfTheTextsAndButtons) {
    for (const char* id : {"fruits", "tower"}) {
        SCOPED_TRACE(id);
        TearDown();
        SetUp();
        Open(id);
        PayTableController* table = OpenPayTable();
        ASSERT_NE(table, nullptr);
        NextPage(table);
        GameObject* grid = table->payLinesGridParent.get();
        ASSERT_NE(grid, nullptr);
        ASSERT_TRUE(grid->activeInHierarchy());
        std::vector<GameObject*> pictures;
        for (std::size_t i = 0; i < grid->childCount(); ++i) pictures.push_back(grid->GetChild(i));
        // One picture for each payline; without this check a grid that lacks some of them would
        // pass the layout checks below.
        ASSERT_EQ(pictures.size(), static_cast<std::size_t>(hud->machine.linesController->LinesCount()));
        const ScreenBox panel = GuiFader_v2::BoxOf(table->gameObject()->FindChild("panel"));
        const ScreenBox subtitle = GuiFader_v2::BoxOf(PanelChild(table, "paylines/subtitle"));
        for (GameObject* p : pictures) {
            const ScreenBox b = GuiFader_v2::BoxOf(p);
            EXPECT_TRUE(Inside(b, panel)) << p->name << " " << Describe(b);
            EXPECT_FALSE(Overlap(b, subtitle))
                << p->name << " " << Describe(b) << " vs " << Describe(subtitle);
            // These sit directly on the panel and not on the page, so the grid has to keep away
            // from them by its own size. A picture that just touches one still passes.
            for (const char* other : {"page", "prev", "next", "close", "caption"}) {
                const ScreenBox o = GuiFader_v2::BoxOf(PanelChild(table, other));
                EXPECT_FALSE(Overlap(b, o))
                    << p->name << " " << Describe(b) << " under " << other << " " << Describe(o);
            }
        }
    }
}

// A ways machine has no paylines to draw: its second page explains the ways instead of standing empty.
TEST_F(MachineDisplayTest, AWaysMachinesSecondPageExplainsTheWays) {
    Open("ways243");
    PayTableController* table = OpenPayTable();
    ASSERT_NE(table, nullptr);
    NextPage(table);
    ASSERT_EQ(table->currTabIndex, 1);
    GameObject* page = table->tabs[1].get();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->activeInHierarchy());
    // The page's own name serves as the path, so the lookup does not depend on what the page is
    // called.
    EXPECT_EQ(PageText(table, page->name, "subtitle"), "243 ways to win");
    std::string all;
    int pictures = 0;
    // The explanation may be split over several texts; joined into one string, each phrase is
    // found wherever it stands, as long as it is not broken between two of them.
    for (UIText* t : page->GetComponentsInChildren<UIText>()) all += t->text + "\n";
    // Adds 1 for an image with a sprite and 0 for one without, so plain coloured boxes do not
    // count as symbols.
    for (UIImage* i : page->GetComponentsInChildren<UIImage>()) pictures += i->sprite != nullptr;
    EXPECT_NE(all.find("3 x 3 x 3 x 3 x 3 = 243 ways"), std::string::npos) << all;
    EXPECT_NE(all.find("times the bet per way"), std::string::npos) << all;
    EXPECT_NE(all.find("3 x 3 = 9 ways"), std::string::npos) << all;
    EXPECT_GE(pictures, 3) << "the example shows a symbol on the first three reels";
    // The page's content stays clear of the buttons under it.
    for (UIText* t : page->GetComponentsInChildren<UIText>())
        for (const char* other : {"page", "prev", "next", "close"})
            EXPECT_FALSE(
                Overlap(GuiFader_v2::BoxOf(t->gameObject()), GuiFader_v2::BoxOf(PanelChild(table, other))))
                << t->text << " under " << other;
}

// The panel of a ways machine: WAYS and a fixed count, no buttons that would take single ways off.
TEST_F(MachineDisplayTest, AWaysMachineShowsItsWaysAsAFixedCount) {
    Open("ways243");
    // The caption and the count share a parent, which is how the caption is reached from the hud.
    GameObject* panel = hud->linesText->gameObject()->parent();
    const UIText* caption = panel->FindChild("lines caption")->GetComponent<UIText>();
    EXPECT_EQ(caption->text, "WAYS");
    EXPECT_EQ(hud->linesText->text, "243");
    // The hud leaves these pointers null on a ways machine, so code that uses them has to check
    // first.
    EXPECT_EQ(hud->linesMinus, nullptr);
    EXPECT_EQ(hud->linesPlus, nullptr);
    // Where a minus button would be, a click changes nothing.
    const ScreenBox lines = GuiFader_v2::BoxOf(hud->linesText->gameObject());
    // 80 pixels to the left and to the right of the count, with nothing there to take the click.
    // The count must stay at 243, and so must the total bet at 1 per way.
    for (float dx : {-80.0f, 80.0f}) {
        input->InjectClick({lines.center().x + dx, lines.center().y});
        engine->RunFrames(2);
    }
    EXPECT_EQ(controls->SelectedLinesCount(), 243);
    EXPECT_EQ(hud->linesText->text, "243");
    EXPECT_EQ(hud->totalBetText->text, "243");

    // A lines machine keeps its LINES with the buttons.
    TearDown();
    SetUp();
    Open("fruits");
    EXPECT_EQ(
        hud->linesText->gameObject()->parent()->FindChild("lines caption")->GetComponent<UIText>()->text,
        "LINES");
    ASSERT_NE(hud->linesMinus, nullptr);
    Click(hud->linesMinus->gameObject());
    // One press takes one line off the twenty.
    EXPECT_EQ(hud->linesText->text, "19");
}

// The spin button sits on the panel, and its hint under nothing and inside the screen; while free
// spins play, the hint's place shows the free spins left.
TEST_F(MachineDisplayTest, TheSpinButtonAndItsHintFitTheScreenAndTheHintGivesWayToFreeSpins) {
    Open("fruits");
    // The whole screen in pixels, with its origin at the lower left corner as in the other boxes.
    const ScreenBox screen{0, 0, 1280, 720};
    const ScreenBox panel = GuiFader_v2::BoxOf(hud->canvas->FindChild("Bottom panel"));
    const ScreenBox spin = GuiFader_v2::BoxOf(hud->spinButton->gameObject());
    const ScreenBox hint = GuiFader_v2::BoxOf(hud->hintText->gameObject());
    // Only the right edge is compared: the button may rise above the panel but not stick out at
    // its side.
    EXPECT_LE(spin.right, panel.right) << Describe(spin) << " past " << Describe(panel);
    EXPECT_TRUE(Inside(hint, screen)) << Describe(hint);
    EXPECT_FALSE(Overlap(hint, panel)) << Describe(hint) << " on " << Describe(panel);
    EXPECT_FALSE(Overlap(hint, spin)) << Describe(hint) << " on " << Describe(spin);
    EXPECT_TRUE(hud->hintText->gameObject()->activeInHierarchy());
    EXPECT_EQ(hud->hintText->text, "Hold for AutoSpin");

    ASSERT_TRUE(MachineScreenshots::ForceFreeSpins(hud->machine));
    hud->spinButton->PointerDown();
    hud->spinButton->PointerUp();
    GuiController* gui = GuiController::Instance();
    // Up to 600 frames, 20 seconds, for the reels to stop and the free games window to open. The
    // spins are credited by then, which the next check confirms.
    ASSERT_TRUE(engine->RunUntil(
        [gui] { return gui->GetPopUpWindowByDescription(WindowTemplates::kFreeGames) != nullptr; }, 30 * 20));
    MachineScreenshots::Unforce(hud->machine);
    ASSERT_GT(controls->FreeSpins(), 0);
    EXPECT_FALSE(hud->hintText->gameObject()->activeInHierarchy()) << "no AutoSpin hint during free spins";
    EXPECT_EQ(hud->freeSpinsText->text, std::to_string(controls->FreeSpins()));
    const ScreenBox count = GuiFader_v2::BoxOf(hud->freeSpinsText->gameObject());
    EXPECT_TRUE(Inside(count, screen));
    EXPECT_FALSE(Overlap(count, spin)) << Describe(count) << " on " << Describe(spin);

    // Once none are left, the hint is back.
    controls->SetFreeSpinsCount(0);
    engine->RunFrames(5);
    EXPECT_TRUE(hud->hintText->gameObject()->activeInHierarchy());
}

// The balance counter shrinks a long number onto its one line instead of breaking it.
TEST_F(MachineDisplayTest, ANineteenDigitBalanceShrinksOntoOneLine) {
    std::string error;
    // Headless, so no window is needed. The test has to draw a frame because it reads the size at
    // which the text was shown, and it needs the backend's fonts to measure it.
    auto backend = RenderBackend::Create(RenderOptions{.headless = true}, &error);
    ASSERT_TRUE(backend) << error;
    Open("fruits");
    // The largest balance the type can hold: 19 digits and 6 commas, 25 characters on one line.
    player->SetCoinsCount(INT64_MAX);
    // The shown balance counts up to a new value, so four seconds pass before the exact text is
    // expected.
    engine->RunFrames(30 * 4);
    ASSERT_EQ(hud->balanceText->text, "9,223,372,036,854,775,807");
    backend->Render();
    // Above 0 shows that the text has been drawn; below the label's fontSize shows that it was
    // made smaller.
    const int size = hud->balanceText->shownFontSize();
    ASSERT_GT(size, 0);
    EXPECT_LT(size, hud->balanceText->fontSize);
    FontFace* face = backend->fonts().Get(size, hud->balanceText->fontStyle);
    ASSERT_NE(face, nullptr);
    const ScreenBox box = GuiFader_v2::BoxOf(hud->balanceText->gameObject());
    // Lays the text out again with the label's own box and wrap setting at the reduced size, so
    // the line count and the width are measured rather than taken on trust. Half a pixel is left
    // for rounding.
    TextLayoutOptions o;
    o.boxWidth = box.width();
    o.boxHeight = box.height();
    o.wrap = hud->balanceText->wrap;
    const TextBlock block = FontCache::Layout(*face, hud->balanceText->text, o);
    EXPECT_EQ(block.lineCount, 1);
    EXPECT_LE(block.width, box.width() + 0.5f);
}

}  // namespace
