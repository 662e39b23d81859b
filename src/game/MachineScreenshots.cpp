/*
 * Drives a machine without a player and saves a tour of pictures of it. The Force functions search
 * the reels' strips for stops that give a wanted result and write them into each reel's simPos
 * with simulate set; Unforce clears simulate again. Take builds the scene in a headless engine
 * with a fixed frame time, then goes step by step: force a result, press the buttons, tick until a
 * condition holds, save a picture. The steps share one running machine, so each waits for the
 * reels, shows and windows of the one before it. Success is judged at the end by counting the
 * saved files.
 */
#include "game/MachineScreenshots.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include "core/LineBehavior.h"
#include "core/LinesController.h"
#include "core/RayCaster.h"
#include "core/SlotGroupBehavior.h"
#include "core/SlotSymbol.h"
#include "game/GameScenes.h"
#include "game/MachineCatalogue.h"
#include "game/MachineSceneLayout.h"
#include "game/WinSymbolTemplates.h"
#include "game/WindowTemplates.h"
#include "platform/Engine.h"
#include "platform/LineRenderer.h"
#include "platform/Screen.h"
#include "platform/Random.h"
#include "platform/RenderBackend.h"
#include "platform/Time.h"
#include "platform/UIButton.h"
#include "progression/SlotPlayer.h"
#include "spin/GameMenuButtonBeh.h"
#include "spin/HoldFeature.h"
#include "spin/JackPot.h"
#include "spin/PayTableController.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"
#include "spin/SpinButtonBehavior.h"
#include "spin/WinController.h"
#include "spin/WinJumpBehavior.h"
#include "ui/GuiController.h"
#include "ui/SceneButton.h"

namespace Norq {

namespace {
// The index the tour registers its own scene under and then loads.
constexpr int kScene = 2;
// Pictures expected from every machine: 01 to 16 plus 01b and 11b make 18. The expanding wild, the
// reel hold and the jackpots add theirs in Take when the machine has them, so a new unconditional
// picture must raise this number.
constexpr std::size_t kPictures = 18;
}  // namespace

bool MachineScreenshots::ForceWin(MachineScene& scene) {
    SlotController* slot = scene.slot;
    LinesController* lc = scene.linesController;
    if (!slot || !lc || scene.reels.empty()) return false;
    LineBehavior* line = lc->Line(0);
    // The best row that names one symbol on the first reels and "any" after them.
    const PayLine* best = nullptr;
    // Length of the run in the chosen row, which is also the number of reels that get forced.
    int run = 0;
    for (const PayLine& p : slot->payTable) {
        // A negative cell means "any", so a row that starts with one names no symbol to look for.
        // Symbol 0 is a real symbol and passes.
        if (p.line.empty() || p.line[0] < 0 || p.pay <= 0) continue;
        int k = 0;
        while (k < static_cast<int>(p.line.size()) && p.line[k] == p.line[0]) ++k;
        // Everything after the run has to be "any". The line {4, 4, 4, -1, -1} gives k = 3 and is
        // accepted; {4, 4, 7, -1, -1} stops at k = 2, finds 7 in the rest and is skipped.
        bool rest = true;
        for (std::size_t i = k; i < p.line.size(); ++i) rest = rest && p.line[i] < 0;
        if (!rest || k > static_cast<int>(scene.reels.size())) continue;
        // Only a higher pay replaces the choice, so of equal rows the earliest in the table stays.
        if (!best || p.pay > best->pay) {
            best = &p;
            run = k;
        }
    }
    if (!best) return false;
    const int symbol = best->line[0];
    for (int i = 0; i < run; ++i) {
        SlotGroupBehavior* reel = scene.reels[static_cast<std::size_t>(i)];
        const auto& strip = reel->symbOrder;
        const auto at = std::find(strip.begin(), strip.end(), symbol);
        // Only the first place of the symbol on the strip is used; a strip without it makes the
        // win impossible.
        if (at == strip.end()) return false;
        const int rows = static_cast<int>(reel->rayCasters.size());
        // The middle row is the fallback when the line has no ray caster for this reel. Otherwise
        // the row comes from the caster's index, with a negative index taken as 0.
        int row = rows / 2;
        if (line && i < static_cast<int>(line->rayCasters.size()))
            if (RayCaster* rc = line->rayCasters[static_cast<std::size_t>(i)].get())
                row = std::max(0, reel->GetRaycasterIndex(rc));
        // A resting reel at p shows p, p + 1, ... from the bottom row up.
        const int len = static_cast<int>(strip.size());
        const int index = static_cast<int>(at - strip.begin());
        reel->simulate = true;
        // Rows count from the top while the strip runs from the bottom up, hence rows - 1 - row.
        // With 3 rows, row 1, index 0 and 20 symbols this is -1, which the double modulo wraps to
        // 19: the reel then shows 19, 0, 1 and the symbol is in the middle.
        reel->simPos = ((index - (rows - 1 - row)) % len + len) % len;
    }
    return true;
}

// Forces a wild in the middle row of the reels listed by index and keeps wilds off all the others,
// so that no further reel shows one.
bool MachineScreenshots::ForceWilds(MachineScene& scene, const std::vector<int>& reels) {
    SlotController* slot = scene.slot;
    if (!slot) return false;
    // Stops are gathered first and written only when every reel has one, so a failure leaves the
    // reels untouched.
    std::vector<int> stops;
    for (std::size_t i = 0; i < scene.reels.size(); ++i) {
        const SlotGroupBehavior* reel = scene.reels[i];
        const auto& strip = reel->symbOrder;
        const int rows = static_cast<int>(reel->rayCasters.size()), len = static_cast<int>(strip.size());
        const bool wild = std::find(reels.begin(), reels.end(), static_cast<int>(i)) != reels.end();
        // A resting reel at p shows p, p + 1, ... from the bottom row up: the wild in the middle row,
        // or no wild at all on the other reels.
        int stop = -1;
        // Takes the first stop that fits. An empty strip never enters the loop and fails below
        // with stop still -1.
        for (int p = 0; p < len && stop < 0; ++p) {
            int wilds = 0;
            for (int k = 0; k < rows; ++k)
                wilds += strip[static_cast<std::size_t>((p + k) % len)] == slot->wild_id;
            const bool middle = strip[static_cast<std::size_t>((p + rows / 2) % len)] == slot->wild_id;
            // A listed reel needs a wild in the middle and may show more of them; an unlisted one
            // must show none in any row.
            if (wild ? middle : wilds == 0) stop = p;
        }
        if (stop < 0) return false;
        stops.push_back(stop);
    }
    for (std::size_t i = 0; i < scene.reels.size(); ++i) {
        scene.reels[i]->simulate = true;
        scene.reels[i]->simPos = stops[i];
    }
    return true;
}

// Looks for one stop per reel so that the jackpot's symbol is seen exactly the wanted number of
// times over all the reels. It is a table search over reels and counts, walked backwards once the
// full count is reached.
bool MachineScreenshots::ForceJackpot(MachineScene& scene, std::size_t jackpot) {
    if (jackpot >= scene.jackPots.size() || scene.reels.empty()) return false;
    const JackPot* jp = scene.jackPots[jackpot];
    // A count of zero or less is treated as one symbol.
    const int want = std::max(1, jp->symbolsCount);
    // With "any symbol" the first symbol that can make the count does.
    std::vector<int> symbols;
    // A negative id stands for "any symbol"; each icon of the slot is then tried in order. Without
    // a slot the list stays empty and the function returns false.
    if (jp->jp_symbol_id >= 0)
        symbols.push_back(jp->jp_symbol_id);
    else if (scene.slot)
        for (int id = 0; id < static_cast<int>(scene.slot->slotIcons.size()); ++id) symbols.push_back(id);
    for (const int symbol : symbols) {
        // reach[i][n]: a stop of reel i that brings the count of the reels before it up to n, or -1.
        const std::size_t reels = scene.reels.size();
        std::vector<std::vector<int>> reach(reels + 1,
                                            std::vector<int>(static_cast<std::size_t>(want) + 1, -1));
        // For reel i the results go to row i + 1: reach keeps the count before that reel, from
        // which the step came, and stopOf keeps the stop that made the step. Both are needed to
        // walk back.
        std::vector<std::vector<int>> stopOf = reach;
        // The starting point: before the first reel, zero symbols have been seen.
        reach[0][0] = 0;
        for (std::size_t i = 0; i < reels; ++i) {
            const SlotGroupBehavior* reel = scene.reels[i];
            const auto& strip = reel->symbOrder;
            const int rows = static_cast<int>(reel->rayCasters.size()), len = static_cast<int>(strip.size());
            for (int p = 0; p < len; ++p) {
                int count = 0;
                for (int k = 0; k < rows; ++k)
                    count += strip[static_cast<std::size_t>((p + k) % len)] == symbol;
                // Steps that would pass the wanted count are dropped, so the total is exact. The
                // first stop to reach a count is kept. For instance, if stop 4 of reel 0 shows one
                // symbol, reach[1][1] becomes 0 and stopOf[1][1] becomes 4.
                for (int n = 0; n + count <= want; ++n)
                    if (reach[i][static_cast<std::size_t>(n)] >= 0 &&
                        reach[i + 1][static_cast<std::size_t>(n + count)] < 0) {
                        reach[i + 1][static_cast<std::size_t>(n + count)] = n;
                        stopOf[i + 1][static_cast<std::size_t>(n + count)] = p;
                    }
            }
        }
        // This symbol cannot make the count; no reel has been changed yet, so the next one can be
        // tried.
        if (reach[reels][static_cast<std::size_t>(want)] < 0) continue;
        int n = want;
        // From the last reel to the first. The stop must be read before n is replaced, since both
        // tables are indexed by the count after the reel. With 3 wanted and 2 on the last reel, n
        // goes from 3 to 1 for the reel before it.
        for (std::size_t i = reels; i > 0; --i) {
            scene.reels[i - 1]->simulate = true;
            scene.reels[i - 1]->simPos = stopOf[i][static_cast<std::size_t>(n)];
            n = reach[i][static_cast<std::size_t>(n)];
        }
        return true;
    }
    return false;
}

// Gives the reels back to their own draw. simPos keeps its old value, which does no work once
// simulate is off. Call it after the forced spin has come to its show, not straight after the
// press.
void MachineScreenshots::Unforce(MachineScene& scene) {
    for (SlotGroupBehavior* r : scene.reels) r->simulate = false;
}

// Forces the smallest number of scatters that pays free spins: one on each of the first reels,
// none on the rest. If the table gives free spins for 3, 4 and 5 scatters, reels 0 to 2 show one
// each.
bool MachineScreenshots::ForceFreeSpins(MachineScene& scene) {
    SlotController* slot = scene.slot;
    if (!slot || !slot->useScatter || scene.reels.empty()) return false;
    int needed = 0;
    for (const ScatterPay& row : slot->scatterPayTable)
        if (row.freeSpins > 0 && row.scattersCount > 0 && (needed == 0 || row.scattersCount < needed))
            needed = row.scattersCount;
    // Zero here means that no row of the table gives free spins. More scatters than reels cannot
    // be placed at one per reel.
    if (needed == 0 || needed > static_cast<int>(scene.reels.size())) return false;
    std::vector<int> stops;
    for (std::size_t i = 0; i < scene.reels.size(); ++i) {
        const SlotGroupBehavior* reel = scene.reels[i];
        const auto& strip = reel->symbOrder;
        const int n = static_cast<int>(strip.size()), rows = static_cast<int>(reel->rayCasters.size());
        const int want = static_cast<int>(i) < needed ? 1 : 0;
        int stop = -1;
        for (int p = 0; p < n && stop < 0; ++p) {
            int scatters = 0;
            for (int k = 0; k < rows; ++k)
                scatters += strip[static_cast<std::size_t>((p + k) % n)] == slot->scatter_id;
            // The count must match exactly: a reel with two scatters in view would raise the total
            // above the chosen row.
            if (scatters == want) stop = p;
        }
        if (stop < 0) return false;
        stops.push_back(stop);
    }
    for (std::size_t i = 0; i < scene.reels.size(); ++i) {
        scene.reels[i]->simulate = true;
        scene.reels[i]->simPos = stops[i];
    }
    return true;
}

// Runs the whole tour. Failures before the machine has started return at once with an error; after
// that a step that cannot be done only leaves its pictures out, and the count at the end tells.
ScreenshotResult MachineScreenshots::Take(const ScreenshotOptions& options) {
    ScreenshotResult result;
    std::error_code ec;
    std::filesystem::create_directories(options.dir, ec);
    if (ec) {
        result.error = "cannot make the folder " + options.dir + ": " + ec.message();
        return result;
    }
    std::string error;
    auto backend = RenderBackend::Create(
        RenderOptions{.headless = true, .windowWidth = options.width, .windowHeight = options.height}, &error);
    if (!backend) {
        result.error = error;
        return result;
    }
    // Declared after the backend, so it is destroyed before it.
    Engine engine;
    if (options.width > 0 && options.height > 0) Screen::SetPixels(options.width, options.height);
    // Seeded before the scene is built, so that the draws of the building and of the unforced
    // reels follow from the seed.
    Random::InitState(options.seed);
    // Zero or a negative frame time falls back to a thirtieth of a second, which also keeps the
    // divisions by dt below valid.
    const double dt = options.frameTime > 0 ? options.frameTime : 1.0 / 30;
    engine.SetFrameClock(std::make_unique<FixedFrameClock>(dt));
    // Filled by the scene's build function while LoadScene runs; still empty afterwards when the
    // machine's file could not be built.
    std::optional<MachineHud> hud;
    const std::string file = MachineCatalogue::MachineFilePath(options.machineID);
    engine.RegisterScene(kScene, options.machineID, [&] {
        GameScenes::BuildWindowLayer();
        hud = MachineSceneLayout::BuildFromFile(file);
    });
    engine.LoadScene(kScene);
    if (!hud) {
        result.error = "cannot build the machine from " + file;
        return result;
    }
    SlotController* slot = hud->machine.slot;
    SlotControls* controls = hud->machine.controls;
    // Lets game time pass in whole frames, rounded to the nearest: 1.2 seconds at 30 frames a
    // second is 36 ticks.
    auto seconds = [&](double s) {
        for (int i = 0, n = static_cast<int>(s / dt + 0.5); i < n; ++i) engine.Tick();
    };
    // A picture that fails to save is left out of the list and the tour goes on; the final count
    // shows the gap.
    auto shot = [&](const std::string& name) {
        const std::string path = (std::filesystem::path(options.dir) / name).string();
        if (backend->SaveScreenshot(path)) result.files.push_back(path);
    };
    // The limit is in frames, so 300 is ten seconds at the default frame time. Other waits divide
    // seconds by dt to get theirs.
    if (!engine.RunUntil([&] { return controls->Started() && slot->Initialized(); }, 300)) {
        result.error = "the machine did not start";
        return result;
    }
    seconds(3);  // the selected lines burn in and fade
    shot("01_machine.png");

    // Forced before the press, so the stops are in place when the spin starts.
    ForceWin(hud->machine);
    hud->spinButton->PointerDown();
    seconds(1.2);  // held part way: the ring round SPIN fills towards auto play
    shot("01b_spin_held.png");
    hud->spinButton->PointerUp();
    seconds(1.0);
    shot("02_spinning.png");
    // The result of the wait is not used: after 30 seconds of game time the tour moves on and
    // takes its picture anyway.
    engine.RunUntil([&] { return slot->ShowRunning(); }, static_cast<int>(30 / dt));
    // The reels have stopped by the time the show runs, so the forced stops are no longer needed
    // and must not carry over to the next spin.
    Unforce(hud->machine);
    seconds(3.2);  // the win and the balance have counted up
    shot("03_win.png");
    engine.RunUntil([&] { return !slot->ReelsSpin() && !slot->ShowRunning(); }, static_cast<int>(30 / dt));
    seconds(0.5);

    if (UIButton* pays = hud->payTableButton) pays->onClick();
    seconds(0.6);
    shot("04_paytable_symbols.png");
    // The pay table is found by its controller's type among the open windows.
    PayTableController* table = nullptr;
    if (GuiController* gui = GuiController::Instance())
        for (PopUpsController* w : gui->GetAllPopUps())
            if (auto* t = dynamic_cast<PayTableController*>(w)) table = t;
    // Leafed with the window's own arrow, as a player would.
    UIButton* next = nullptr;
    if (table)
        if (GameObject* n = table->gameObject()->FindChild("panel/next")) next = n->GetComponent<UIButton>();
    // Without the window or its arrow, pictures 05 and 06 are not taken and the tour ends as
    // incomplete.
    if (table && next) {
        next->onClick();
        seconds(0.1);
        shot("05_paytable_lines.png");
        next->onClick();
        seconds(0.1);
        shot("06_paytable_rules.png");
        table->CloseWindow();
        seconds(0.6);
    }
    if (UIButton* menu = hud->menuButton) menu->onClick();
    seconds(0.4);
    shot("07_menu.png");
    if (UIButton* menu = hud->menuButton) menu->onClick();
    seconds(0.4);

    // A level reached: the reward box.
    if (SlotPlayer* p = SlotPlayer::Instance()) p->AddLevelProgress(100);
    seconds(0.6);
    shot("08_level_up.png");

    // Free spins won: the notice that waits for the player.
    if (GuiController* gui = GuiController::Instance()) {
        // Clears the level-up box and anything else open, so that the free spins notice is the
        // window seen next.
        for (PopUpsController* w : gui->GetAllPopUps()) w->CloseWindow();
        seconds(0.6);
        if (ForceFreeSpins(hud->machine)) {
            hud->spinButton->PointerDown();
            hud->spinButton->PointerUp();
            // The stops stay forced until the notice is up, which shows that the scatters have
            // been counted.
            engine.RunUntil(
                [&] { return gui->GetPopUpWindowByDescription(WindowTemplates::kFreeGames) != nullptr; },
                static_cast<int>(30 / dt));
            Unforce(hud->machine);
            seconds(0.8);
            shot("09_free_spins.png");
            // Started from the notice: the panel counts the free spins left where the hint was.
            if (PopUpsController* notice = gui->GetPopUpWindowByDescription(WindowTemplates::kFreeGames))
                if (GameObject* start = notice->gameObject()->FindChild("panel/start"))
                    if (auto* b = start->GetComponent<UIButton>()) b->onClick();
            seconds(1.5);
            shot("10_free_spins_panel.png");
        }
        for (PopUpsController* w : gui->GetAllPopUps()) w->CloseWindow();
        seconds(0.6);
        gui->ShowPopUp(WindowTemplates::SettingsWindow());
        seconds(0.8);
        shot("11_settings.png");

        // TURBO switched on in the settings window, as a player would.
        if (PopUpsController* settings = gui->GetPopUpWindowByDescription(WindowTemplates::kSettings))
            if (GameObject* t = settings->gameObject()->FindChild("panel/Turbo switch"))
                if (auto* b = t->GetComponent<UIButton>()) b->onClick();
        seconds(0.2);
        shot("11b_settings_turbo.png");
        for (PopUpsController* w : gui->GetAllPopUps()) w->CloseWindow();
        seconds(0.6);
    }

    // The win show on the reels, without the tier's celebration over it: the winning lines one after
    // another, sparkles and a pulse on their symbols, then a symbol jumping out of its reel.
    WinController* win = hud->machine.winController;
    // A copy, put back after the jump picture. With no tiers to show, no celebration covers the
    // reels in pictures 12 to 15.
    const auto tiers = slot->winTierPrefabs;
    slot->winTierPrefabs = {};
    // One forced win from rest up to the moment its show begins. It waits for the last spin and
    // show to end first, as a press in the middle of them would not start this spin.
    auto spinToShow = [&] {
        engine.RunUntil([&] { return !slot->ReelsSpin() && !slot->ShowRunning(); },
                        static_cast<int>(60 / dt));
        ForceWin(hud->machine);
        hud->spinButton->PointerDown();
        hud->spinButton->PointerUp();
        engine.RunUntil([&] { return win->ShowRunning(); }, static_cast<int>(30 / dt));
        Unforce(hud->machine);
    };
    // Number of the first winning line whose renderer is on, or -1 while none is drawn, as between
    // two lines of the sequence.
    auto drawnLine = [&]() -> int {
        for (LineBehavior* l : win->GetWinLines())
            if (auto* r = l->GetComponentInChildren<LineRenderer>(true); r && r->enabled()) return l->number;
        return -1;
    };
    // A flashing line is caught near its brightest.
    auto lineBright = [&] {
        for (LineBehavior* l : win->GetWinLines())
            if (auto* r = l->GetComponentInChildren<LineRenderer>(true); r && r->enabled())
                return r->startColor.a > 0.85f;
        return false;
    };
    // True once a winning symbol has grown past 1.08 of its size, so the picture catches the pulse
    // and not its start.
    auto pulsing = [&] {
        for (LineBehavior* l : win->GetWinLines())
            for (const auto& w : l->win->symbols)
                if (SlotSymbol* sym = w.get(); sym && sym->transform().localScale.x > 1.08f) return true;
        return false;
    };
    // Let the free games of the tour finish, then win on several lines at once: each forced reel
    // stops where it shows the winning symbol (or the wild) on the most rows.
    engine.RunUntil([&] { return controls->FreeSpins() == 0 && !slot->ReelsSpin() && !slot->ShowRunning(); },
                    static_cast<int>(120 / dt));
    // Like spinToShow, but after ForceWin it moves each forced reel to the stop that helps the
    // most rows, so that several lines win and can be shown in turn.
    auto spinToWideWin = [&] {
        engine.RunUntil([&] { return !slot->ReelsSpin() && !slot->ShowRunning(); },
                        static_cast<int>(60 / dt));
        ForceWin(hud->machine);
        const SlotGroupBehavior* first = hud->machine.reels.front();
        const int rows0 = static_cast<int>(first->rayCasters.size()),
                  len0 = static_cast<int>(first->symbOrder.size());
        // Reads the winning symbol back from the first reel by undoing ForceWin's formula for the
        // middle row: with 3 rows it lies at simPos + 1.
        const int symbol =
            first->symbOrder[static_cast<std::size_t>((first->simPos + rows0 - 1 - rows0 / 2) % len0)];
        for (SlotGroupBehavior* reel : hud->machine.reels) {
            // Reels beyond the winning run are not forced and keep their own draw.
            if (!reel->simulate) continue;
            const int rows = static_cast<int>(reel->rayCasters.size()),
                      len = static_cast<int>(reel->symbOrder.size());
            // Starts from ForceWin's stop with a count of 0, so that stop remains only if no other
            // shows the symbol. Among equal counts the lowest stop is taken.
            int best = reel->simPos, bestCount = 0;
            for (int p = 0; p < len; ++p) {
                int count = 0;
                for (int r = 0; r < rows; ++r) {
                    const int id = reel->symbOrder[static_cast<std::size_t>((p + rows - 1 - r) % len)];
                    // Wilds count as the symbol only when the machine uses them.
                    count += id == symbol || (slot->useWild && id == slot->wild_id);
                }
                if (count > bestCount) {
                    bestCount = count;
                    best = p;
                }
            }
            reel->simPos = best;
        }
        hud->spinButton->PointerDown();
        hud->spinButton->PointerUp();
        engine.RunUntil([&] { return win->ShowRunning(); }, static_cast<int>(30 / dt));
        Unforce(hud->machine);
    };
    spinToWideWin();
    engine.RunUntil(pulsing, static_cast<int>(3 / dt));
    shot("12_sparkles_and_pulse.png");
    seconds(0.4);
    engine.RunUntil(lineBright, static_cast<int>(2 / dt));
    // Remembered so that the second picture can wait for a different line.
    const int firstLine = drawnLine();
    shot("13_lines_in_sequence_1.png");
    // Above 0 keeps the -1 between two lines from passing as a new line. The limit is one line's
    // show time plus a second, enough for the sequence to move on.
    engine.RunUntil([&] { return drawnLine() != firstLine && drawnLine() > 0; },
                    static_cast<int>((win->lineWinShowTime + 1) / dt));
    seconds(0.4);
    engine.RunUntil(lineBright, static_cast<int>(2 / dt));
    shot("14_lines_in_sequence_2.png");

    // The icons' own win behaviours, kept in the order of slotIcons and put back by index once the
    // jump has been pictured.
    std::vector<std::vector<WinSymbolPrefab>> own;
    for (const SlotIconPtr& icon : slot->slotIcons) {
        own.push_back(icon->privateWinBehaviors);
        // For this one spin every icon gets only the jump, under the win controller's tag, so
        // whichever symbol wins will jump.
        icon->privateWinBehaviors = {WinSymbolPrefab{win->winTag, WinSymbolTemplates::Jump()}};
    }
    spinToShow();
    // Waits until a winning symbol carries the jump and its clone exists, as the clone is what the
    // picture shows in the air.
    engine.RunUntil(
        [&] {
            for (LineBehavior* l : win->GetWinLines())
                for (const auto& w : l->win->symbols)
                    if (SlotSymbol* sym = w.get(); sym && sym->wsb)
                        if (auto* j = sym->wsb->GetComponent<WinJumpBehavior>(); j && j->tweenClone)
                            return true;
            return false;
        },
        static_cast<int>(3 / dt));
    seconds(0.45);  // grown and bouncing at the top
    shot("15_symbol_jump.png");
    for (std::size_t i = 0; i < own.size(); ++i) slot->slotIcons[i]->privateWinBehaviors = own[i];
    slot->winTierPrefabs = tiers;

    // The loudest tier's celebration, with its fountains.
    if (GuiController* gui = GuiController::Instance()) {
        // Opened directly with made-up texts, so the picture does not depend on a win of that
        // size.
        gui->ShowMessage(WindowTemplates::WinTierCelebration(3), "EPIC WIN", "25000", 8, nullptr);
        seconds(1.6);
        shot("16_epic_win.png");
        for (PopUpsController* w : gui->GetAllPopUps()) w->CloseWindow();
        seconds(0.6);
    }
    std::size_t expected = kPictures;
    // The free spins won above are given up (a long run of them would only repeat the panel's
    // pictures); the one playing ends. A level reached on the way opens its box, which a player would
    // collect.
    controls->SetFreeSpinsCount(0);
    // The machine is at rest: no reel turning, no win shown and no free spin waiting or playing.
    // The later parts wait on the same test.
    auto settled = [&] {
        return !slot->ReelsSpin() && !slot->ShowRunning() && !controls->HasFreeSpin() && !slot->IsFreeSpin();
    };
    // At most 240 rounds of half a second, two minutes of game time. Windows are closed in each
    // round because one that waits for the player could hold the machine up.
    for (int i = 0; i < 240 && !settled(); ++i) {
        if (GuiController* gui = GuiController::Instance())
            for (PopUpsController* w : gui->GetAllPopUps()) w->CloseWindow();
        seconds(0.5);
    }
    seconds(0.6);

    // The expanding wild: the reels that show it are wild columns while the win is shown on them.
    if (slot->ExpandsWilds()) {
        // Raised on entering the branch, so a picture that then fails counts as missing. The hold
        // and the jackpots do the same.
        ++expected;
        const int reels = static_cast<int>(hud->machine.reels.size());
        // The second reel, or the only one on a machine with a single reel.
        ForceWilds(hud->machine, {std::min(1, reels - 1)});
        hud->spinButton->PointerDown();
        hud->spinButton->PointerUp();
        engine.RunUntil([&] { return slot->ShowRunning(); }, static_cast<int>(30 / dt));
        Unforce(hud->machine);
        // Grown over the reel; a notice the spin brought (a level reached) is collected first.
        seconds(0.6);
        if (GuiController* gui = GuiController::Instance())
            for (PopUpsController* w : gui->GetAllPopUps()) w->CloseWindow();
        seconds(0.7);
        shot("17_expanding_wild.png");
        engine.RunUntil(settled, static_cast<int>(30 / dt));
    }

    // The reel hold: two reels held, the bet multiplier and the total bet raised by it.
    if (HoldFeature* hold = hud->machine.hold; hold && !hud->holdToggles.empty()) {
        ++expected;
        engine.RunUntil(settled, static_cast<int>(30 / dt));
        seconds(0.5);
        const int reels = static_cast<int>(hud->holdToggles.size());
        // Reel indices are capped at the last toggle: five reels hold 1 and 3, three reels hold 1
        // and 2.
        hold->Toggle(std::min(1, reels - 1));
        hold->Toggle(std::min(3, reels - 1));
        seconds(0.3);
        shot("18_hold.png");
        // Let go again: held reels would keep the jackpot's stops from being drawn.
        for (int i = 0; i < reels; ++i)
            if (i < static_cast<int>(hold->GetHoldReels().size()) &&
                hold->GetHoldReels()[static_cast<std::size_t>(i)])
                hold->Toggle(i);
    }

    // The jackpots: their amounts beside the reels, then the first one won, its window counting up
    // with its fountains while the machine's display flashes its lamps and throws its own coins.
    if (!hud->jackpots.empty()) {
        // Both pictures are expected from here on, so a jackpot that ForceJackpot cannot place
        // leaves the result incomplete.
        expected += 2;
        engine.RunUntil(settled, static_cast<int>(30 / dt));
        seconds(0.5);
        shot("19_jackpot_amounts.png");
        if (ForceJackpot(hud->machine, 0)) {
            hud->spinButton->PointerDown();
            hud->spinButton->PointerUp();
            GuiController* gui = GuiController::Instance();
            // This condition also acts: while it waits it closes every window but the jackpot's
            // own, so a celebration or level box does not stand in front of it.
            engine.RunUntil(
                [&] {
                    // A celebration the spin's lines brought is let go first.
                    if (gui)
                        for (PopUpsController* w : gui->GetAllPopUps())
                            if (w->description != WindowTemplates::kJackpotWin) w->CloseWindow();
                    return gui && gui->GetPopUpWindowByDescription(WindowTemplates::kJackpotWin) != nullptr;
                },
                static_cast<int>(60 / dt));
            Unforce(hud->machine);
            seconds(1.4);
            shot("20_jackpot_win.png");
            engine.RunUntil(settled, static_cast<int>(30 / dt));
        }
    }

    result.expected = expected;
    // Only the number of files is compared. An error set earlier is kept; otherwise a general
    // message is given.
    result.ok = result.files.size() == expected;
    if (!result.ok && result.error.empty()) result.error = "some pictures could not be saved";
    return result;
}

}  // namespace Norq
