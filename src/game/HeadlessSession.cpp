/*
 * Plays a slot machine from start to finish without a window and accounts for the coins on the
 * way. ParseArgs turns command words into HeadlessOptions; Run builds an engine, a player and a
 * machine scene from them, then ticks frame by frame and presses a button whenever the machine
 * rests. Event hooks connected before that loop keep a ledger beside the wallet, and CoinsBalance
 * compares the two. The order in Run matters: store, seed and clock are set before the scene
 * loads, and coins, hold and bet are settled before the start values are taken.
 */
#include "game/HeadlessSession.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/LinesController.h"
#include "core/math/PayLine.h"
#include "game/MachineCatalogue.h"
#include "game/MachineSceneBuilder.h"
#include "game/NewPlayer.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/RegularFile.h"
#include "platform/SettingsStore.h"
#include "platform/SqliteSettingsBackend.h"
#include "platform/Time.h"
#include "progression/SlotPlayer.h"
#include "services/IAds.h"
#include "spin/AutoSpinButtonBehavior.h"
#include "spin/FreeInputWinState.h"
#include "spin/HoldFeature.h"
#include "spin/IddleState.h"
#include "spin/JackPot.h"
#include "spin/LooseState.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"
#include "spin/SlotStatistic.h"
#include "spin/SpinButtonBehavior.h"
#include "ui/TurboSetting.h"
#include "util/CoinMath.h"

namespace Norq {

namespace {
// Run registers and loads the scene under this one number, so both calls must use it.
constexpr int kMachineScene = 2;
// A machine that has not started a spin for this long is stuck (about an hour of game time).
constexpr std::int64_t kStallFrames = 100000;

// Takes the whole text or nothing. from_chars skips no spaces and accepts no plus sign, so " 5"
// and "+5" fail, and a value too large for T fails as well.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, out);
    // "12x" parses as 12 but stops before the x, so the end test refuses it. The caller must not
    // use out after a false return, since it may already hold that 12.
    return r.ec == std::errc() && r.ptr == end && !text.empty();
}

// "2,4": reel numbers from 1 up to the most reels a machine has, none twice.
bool ParseReels(const std::string& text, std::vector<int>& out) {
    // For "2,4" the first pass reads "2" and moves start to 2; the second finds no comma, reads
    // "4" and returns true. A trailing comma, as in "2,", leaves an empty last part, which
    // ParseNumber refuses.
    out.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string part =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        int reel = 0;
        if (!ParseNumber(part, reel) || reel < 1 || reel > PayLine::maxLength) return false;
        if (std::find(out.begin(), out.end(), reel) != out.end()) return false;
        out.push_back(reel);
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

// Counts the interstitials the session's pacing asks for, and shows none.
class CountingAds final : public IAds {
public:
    void ShowInter() override { ++inter; }
    void ShowReword(std::function<void()>) override {}
    // No rewarded ad is on offer, and ShowReword drops its callback uncalled, so no reward is paid
    // through it.
    bool isRewardReady() const override { return false; }
    int inter = 0;
};
}  // namespace

bool HeadlessSession::IsValidMachineId(const std::string& id) {
    return MachineFile::IsValidMachineId(id);
}

// Reads the words once from left to right; an option given twice keeps its last value. Checks that
// involve the list as a whole wait until after the loop, so the options may come in any order.
// Every empty result leaves its reason in error.
std::optional<HeadlessOptions> HeadlessSession::ParseArgs(const std::vector<std::string>& args,
                                                          std::string& error) {
    HeadlessOptions o;
    bool haveSpins = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop's own step then goes past it. The next word is taken
        // as it stands, even when it starts with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            // The caller's switch into this mode.
        } else if (a == "--machine") {
            if (!value(v)) return std::nullopt;
            if (!IsValidMachineId(v)) {
                error = "bad machine id: " + v + " (letters, digits, '_' and '-' only)";
                return std::nullopt;
            }
            o.machineID = v;
        } else if (a == "--autospins") {
            if (!value(v)) return std::nullopt;
            // An int holds at most 2147483647, so 2147483648 already fails in ParseNumber and gets
            // the same message as a negative count.
            if (!ParseNumber(v, o.autospins) || o.autospins < 0) {
                error = "--autospins needs a whole number from 0 to " +
                        std::to_string(std::numeric_limits<int>::max()) + ", not " + v;
                return std::nullopt;
            }
            // Zero is both a legal count and the default, so only this flag tells "--autospins 0"
            // from a missing option.
            haveSpins = true;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            // The seed is unsigned, and from_chars takes no minus sign for unsigned types, so "-1"
            // is refused instead of wrapping round to a huge seed.
            if (!ParseNumber(v, o.seed)) {
                error = "--seed needs a whole number from 0 to " +
                        std::to_string(std::numeric_limits<std::uint64_t>::max()) + ", not " + v;
                return std::nullopt;
            }
        } else if (a == "--coins") {
            if (!value(v)) return std::nullopt;
            // Read into a plain number first, because o.coins must stay unset unless a good value
            // came: Run treats unset and 0 differently.
            std::int64_t c = 0;
            if (!ParseNumber(v, c) || c < 0) {
                error = "--coins needs a whole number from 0 to " +
                        std::to_string(std::numeric_limits<std::int64_t>::max()) + ", not " + v;
                return std::nullopt;
            }
            o.coins = c;
        } else if (a == "--store") {
            if (!value(v)) return std::nullopt;
            // An empty path means a store in memory to Run, so an empty word here is refused
            // rather than quietly playing without the file.
            if (v.empty()) {
                error = "--store needs a file name";
                return std::nullopt;
            }
            o.storePath = v;
        } else if (a == "--now") {
            if (!value(v)) return std::nullopt;
            std::int64_t t = 0;
            if (!ParseIsoUtc(v, t)) {
                error = "--now needs a time such as 2027-01-03T09:30:00 (UTC, from 1970), not " + v;
                return std::nullopt;
            }
            o.nowUtc = t;
        } else if (a == "--machines") {
            if (!value(v)) return std::nullopt;
            // Empty would select the machine catalogue in Run, which is not what someone naming a
            // folder asks for.
            if (v.empty()) {
                error = "--machines needs a folder";
                return std::nullopt;
            }
            o.machinesDir = v;
        } else if (a == "--force") {
            o.force = true;
        } else if (a == "--quickstop") {
            o.quickStop = true;
        } else if (a == "--turbo") {
            o.turbo = true;
        } else if (a == "--hold") {
            if (!value(v)) return std::nullopt;
            if (!ParseReels(v, o.hold)) {
                error = "--hold needs reel numbers from 1 to " + std::to_string(PayLine::maxLength) +
                        ", each once, separated by commas (such as 2,4), not " + v;
                return std::nullopt;
            }
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    if (o.machineID.empty()) {
        error = "--machine is missing";
        return std::nullopt;
    }
    if (!haveSpins) {
        error = "--autospins is missing";
        return std::nullopt;
    }
    // Tests whether --coins was given, not its amount, so "--force --coins 0" passes.
    if (o.force && !o.coins) {
        error = "--force only lets --coins replace a saved balance: add --coins";
        return std::nullopt;
    }
    return o;
}

// Two tests: the ledger kept step by step must end on the wallet's balance, and the totals must
// add up to it as well.
bool HeadlessResult::CoinsBalance() const {
    if (ledgerCoins != endCoins) return false;
    // Once an amount was cut off at its limit, the plain sum over the totals no longer has to
    // match, so only the ledger test above counts.
    if (capped || sumsSaturated) return true;
    // The wider type keeps the sum of five 64-bit amounts from overflowing. Starting with 1000,
    // bets of 300, wins of 250 and credits of 50 must end at 1000.
    const __int128 expected = static_cast<__int128>(startCoins) - totalBet + totalWin + otherCredits;
    return expected == endCoins;
}

// The key "capped" joins two flags, the ledger's and the totals', since either one means that the
// plain sum need not hold. An error text is written only for a session that did not end well.
std::string HeadlessResult::ToJson() const {
    nlohmann::json j = {{"machine", machineID},
                        {"seed", seed},
                        {"spins", spins},
                        {"freeSpinsPlayed", freeSpinsPlayed},
                        {"startCoins", startCoins},
                        {"endCoins", endCoins},
                        {"totalBet", totalBet},
                        {"totalWin", totalWin},
                        {"otherCredits", otherCredits},
                        {"jackpotWin", jackpotWin},
                        {"jackpotHits", jackpotHits},
                        {"jackpots", jackpots},
                        {"levelUps", levelUps},
                        {"interstitials", interstitials},
                        {"outOfCoins", outOfCoins},
                        {"minCoins", minCoins},
                        {"startLevel", startLevel},
                        {"endLevel", endLevel},
                        {"startProgress", startProgress},
                        {"endProgress", endProgress},
                        {"frames", frames},
                        {"gameSeconds", gameSeconds},
                        {"capped", capped || sumsSaturated},
                        {"balanced", CoinsBalance()}};
    // The hold keys appear only for a session that held reels, so readers must expect them to be
    // absent.
    if (!hold.empty()) {
        j["hold"] = hold;
        j["holdMultiplier"] = holdMultiplier;
    }
    if (!ok) j["error"] = error;
    return j.dump();
}

// The result starts with ok false, so an early return needs only an error text. ok turns true at
// two places in the loop: all spins played, or no coins left for the bet.
HeadlessResult HeadlessSession::Run(const LineSink& spinLine, const StartSink& onStart) {
    HeadlessResult r;
    // A machine handed over ready-made takes precedence over the machineID option, for the name as
    // well as for the build.
    const MachineDefinition* given = options_.machine ? &*options_.machine : nullptr;
    const std::string machineID = given ? given->machineID : options_.machineID;
    r.machineID = machineID;
    r.seed = options_.seed;
    // Checked here too, because options can be filled in without ParseArgs, and the id becomes
    // part of a file path below.
    if (!IsValidMachineId(machineID)) {
        r.error = "bad machine id: " + machineID;
        return r;
    }
    const std::string file = given ? given->file
                             : options_.machinesDir.empty()
                                 ? MachineCatalogue::MachineFilePath(machineID)
                                 : options_.machinesDir + "/" + machineID + ".json";
    // A FIFO or a folder in the machine's place is a bad argument, refused before anything waits on it.
    if (!given) {
        if (const std::string why = RegularFile::Check(file, true); !why.empty()) {
            r.error = "--machine " + machineID + ": " + why;
            r.badOption = true;
            return r;
        }
    }

    // The session's own engine: its store, random stream, pacing counters, statistics and ads are
    // those of a fresh run of the game, and they go with it.
    // The session's wall clock outlives its engine, which reads it to the end.
    std::optional<EngineWallClock> wall;
    Engine engine;
    Log::SetMinLevel(options_.logLevel);
    // Decides whether player and controls save, how --coins is applied and whether a store fault
    // ends the session.
    const bool persistent = !options_.storePath.empty();
    if (persistent) {
        std::string why;
        auto backend = SqliteSettingsBackend::Open(options_.storePath, &why);
        if (!backend) {
            r.error = "cannot open the store " + options_.storePath + ": " + why;
            return r;
        }
        // Set before the scene loads, so that the player and the controls find the file's values
        // when they start.
        SettingsStore::SetBackend(std::move(backend));
    }
    // Seeded before the scene is built, so any draw made while it builds or starts already belongs
    // to the repeatable stream.
    Random::InitState(options_.seed);
    if (options_.nowUtc) {
        wall.emplace(*options_.nowUtc);
        Time::SetWallClock(&*wall);
    }
    if (options_.turbo) TurboSetting::SetForRun(true);
    CountingAds ads;
    IAds::SetInstance(&ads);

    // Zero or a negative frame time would leave the game clock standing still or running
    // backwards, so both fall back to 0.1.
    const double dt = options_.frameTime > 0 ? options_.frameTime : 0.1;
    engine.SetFrameClock(std::make_unique<FixedFrameClock>(dt));
    // Raises the limit where needed and never lowers it: a frame time of 0.5 under a limit of 0.3
    // lifts the limit to 0.5, so no frame is cut short.
    Time::SetMaximumDeltaTime(std::max(Time::maximumDeltaTime(), dt));

    std::optional<MachineScene> scene;
    SlotPlayer* player = nullptr;
    // This builder runs during LoadScene and hands its work out through player and scene, which
    // the code after the load reads.
    engine.RegisterScene(kMachineScene, machineID, [&] {
        player = GameObject::Create("Player")->AddComponent<SlotPlayer>();
        player->saveData = persistent;
        NewPlayer::Apply(*player);
        // Without a store there is no saved balance to protect, so the amount simply becomes the
        // player's default. With a store it waits until after start-up, where a saved balance can
        // be looked for.
        if (options_.coins && !persistent) player->defCoinsCount = *options_.coins;
        if (given)
            scene = MachineSceneBuilder::Build(*given);
        else
            scene = MachineSceneBuilder::BuildFromFile(file);
        // Leaves scene empty after a failed build; Run turns that into an error once LoadScene
        // returns.
        if (!scene) return;
        SlotControls* controls = scene->controls;
        controls->saveData = persistent;
        // The session makes its own two buttons and links each both ways: the controls know the
        // button, and the button knows the controls its click acts on.
        GameObject* spin = GameObject::Create("SpinButton", controls->gameObject());
        controls->spinButton = spin->AddComponent<SpinButtonBehavior>();
        controls->spinButton->slotControls = controls;
        GameObject* autoSpin = GameObject::Create("AutoSpinButton", controls->gameObject());
        controls->autoSpinButton = autoSpin->AddComponent<AutoSpinButtonBehavior>();
        controls->autoSpinButton->slotControls = controls;
    });
    engine.LoadScene(kMachineScene);
    if (!scene) {
        r.error = "cannot build the machine from " + file;
        return r;
    }
    SlotController* slot = scene->slot;
    SlotControls* controls = scene->controls;
    // Balance, hold and bet are touched only after both the controls and the slot report that they
    // are ready; running into the limit is an error.
    if (!engine.RunUntil([&] { return controls->Started() && slot->Initialized(); }, 10)) {
        r.error = "the machine did not start";
        return r;
    }
    if (options_.coins && persistent) {
        // A saved balance is the player's: replacing it must be asked for.
        if (!options_.force && SettingsStore::HasKey(player->saveCoinsKey)) {
            r.badOption = true;
            r.error = "--coins would replace the balance saved in " + options_.storePath + " (" +
                      std::to_string(player->Coins()) + " coins): add --force to replace it";
            return r;
        }
        player->SetCoinsCount(*options_.coins);
    }
    if (!options_.hold.empty()) {
        // Held as a player holds them: one tap on each reel's toggle.
        HoldFeature* hold = scene->hold;
        const int reels = static_cast<int>(scene->reels.size());
        // Set ahead of the checks so that every return among them counts as a usage error; cleared
        // once all reels are held.
        r.badOption = true;
        if (!hold || hold->Length() != reels) {
            r.error = "--hold: the machine " + machineID + " offers no reel hold";
            return r;
        }
        // Comes before the first tap, so a list that is too long leaves no reel held.
        if (static_cast<int>(options_.hold.size()) > hold->maxHold) {
            r.error = "--hold: the machine " + machineID + " holds at most " + std::to_string(hold->maxHold) +
                      " reels at once";
            return r;
        }
        for (int reel : options_.hold) {
            if (reel > reels) {
                r.error = "--hold: reel " + std::to_string(reel) + " is not one of the " +
                          std::to_string(reels) + " reels of " + machineID;
                return r;
            }
            // Options count reels from 1 and the hold counts from 0, so reel 2 is Toggle(1). Each
            // entry is one tap on a toggle, which is why the list must name no reel twice.
            hold->Toggle(reel - 1);
        }
        r.badOption = false;
        r.hold = options_.hold;
        // Read after the last tap, so that it covers the complete set of held reels.
        r.holdMultiplier = hold->GetMultiplier();
    }
    if (LinesController* lines = scene->linesController) lines->SelectAllLines(false);
    controls->SetLineBet(options_.lineBet.value_or(controls->defLineBet));
    // Taken after --coins was applied and before the first spin. Ledger and lowest balance start
    // from the same amount, so a later difference comes from the session itself.
    r.startCoins = player->Coins();
    r.minCoins = r.startCoins;
    r.ledgerCoins = r.startCoins;
    r.startLevel = player->Level();
    r.startProgress = player->LevelProgress();
    if (onStart) onStart(r.startCoins, controls->TotalBet());

    // What one spin did, reported when the next one starts or the session ends.
    struct Spin {
        bool active = false;
        bool free = false;
        std::int64_t bet = 0;
        std::int64_t win = 0;
        std::int64_t credits = 0;
    } current;
    // Numbers paid and free spins in one sequence, unlike r.spins, which counts the paid ones
    // alone.
    int number = 0;
    // Each jackpot adds a name and an amount with a space in front, so the text can follow the
    // progress directly and is empty for a machine without jackpots.
    auto JackpotWords = [&] {
        std::string words;
        for (const JackPot* j : scene->jackPots)
            words += " jackpot_" + j->jpName + " " + std::to_string(j->Amount());
        return words;
    };
    // coins and freeLeft: once the spin was shown, before anything of the next spin.
    auto report = [&](std::int64_t coins, int freeLeft) {
        // Clearing the flag makes a second call for the same spin do nothing, and nothing is
        // written before the first spin.
        if (!current.active) return;
        current.active = false;
        if (!spinLine) return;
        // The progress in as many digits as a float needs to read back as itself.
        char progress[32];
        // The longest text, such as -1.17549435e-38, has 15 characters, so the buffer has room to
        // spare.
        std::snprintf(progress, sizeof progress, "%.9g", static_cast<double>(player->LevelProgress()));
        spinLine("spin " + std::to_string(number) + (current.free ? " free" : " paid") + " bet " +
                 std::to_string(current.bet) + " win " + std::to_string(current.win) + " credits " +
                 std::to_string(current.credits) + " coins " + std::to_string(coins) + " freeLeft " +
                 std::to_string(freeLeft) + " level " + std::to_string(player->Level()) + " progress " +
                 progress + JackpotWords());
    };

    // Ledger sums that leave the 64-bit range stop at its end and mark the ledger as unbalanced.
    auto Sum = [&r](std::int64_t a, std::int64_t b) { return CoinMath::Change(a, b, &r.sumsSaturated); };
    // Same arithmetic as Sum but another flag, so a balance stopped at its limit stays distinct
    // from totals that ran out of range.
    auto Ledger = [&r](std::int64_t change) {
        r.ledgerCoins = CoinMath::Change(r.ledgerCoins, change, &r.capped);
    };
    std::vector<Connection> hooks;
    std::int64_t lastSpinFrame = 0;
    // Reports the previous spin first, undoing what this one has already taken: with 950 coins
    // after a bet of 50, the previous line shows 1000; with 4 free spins left after using one, it
    // shows 5.
    hooks.push_back(slot->StartSpinEvent.Connect([&] {
        // A paid spin has just been charged its total bet; a free spin took a free spin only.
        // A free spin has just used one of the free spins.
        report(player->Coins() + (slot->IsFreeSpin() ? 0 : controls->TotalBet()),
               controls->FreeSpins() + (slot->IsFreeSpin() ? 1 : 0));
        // Must follow the report, which still needs the previous spin's number and amounts.
        ++number;
        current = Spin{true, slot->IsFreeSpin(), 0, 0, 0};
        if (slot->IsFreeSpin()) {
            ++r.freeSpinsPlayed;
        } else {
            ++r.spins;
            current.bet = controls->TotalBet();
            r.totalBet = Sum(r.totalBet, current.bet);
            Ledger(-current.bet);
        }
        lastSpinFrame = r.frames;
    }));
    // Watches changes as they happen, so a low point between two spins is caught even if a win
    // lifts the balance again.
    hooks.push_back(player->ChangeCoinsEvent.Connect(
        [&](std::int64_t coins) { r.minCoins = std::min(r.minCoins, coins); }));
    // Adds up instead of overwriting, so payments of 30 and 20 within one spin are reported as a
    // win of 50.
    hooks.push_back(slot->WinCoinsEvent.Connect([&](std::int64_t coins) {
        current.win = Sum(current.win, coins);
        r.totalWin = Sum(r.totalWin, coins);
        Ledger(coins);
    }));
    hooks.push_back(slot->EndWinCalcEvent.Connect([&](bool) {
        const auto& o = slot->Outcome();
        const SpinResolver* resolver = slot->Resolver();
        if (!o || !resolver) return;
        // Kept as a share of the wins only. Entering it in the ledger too would count the same
        // coins twice.
        r.jackpotWin = Sum(r.jackpotWin, o->jackpotCoins);
        // Hits whose index lies outside the machine's jackpot list are passed over; a name's count
        // starts at 0 with its first hit.
        for (const JackpotHit& hit : o->jackpotHits)
            if (hit.jackpot >= 0 && hit.jackpot < static_cast<int>(resolver->Math().jackpots.size()))
                ++r.jackpotHits[resolver->Math().jackpots[hit.jackpot].name];
    }));
    // The player confirms every level-up reward the game offers.
    hooks.push_back(player->ChangeLevelEvent.Connect([&](int, std::int64_t reward, bool offered) {
        ++r.levelUps;
        // A level-up without an offered reward still counts as a level-up but moves no coins.
        if (!offered || reward <= 0) return;
        player->AddCoins(reward);
        // Booked apart from the win, on the spin during which the level was reached, so that the
        // line explains the whole change in coins.
        current.credits = Sum(current.credits, reward);
        r.otherCredits = Sum(r.otherCredits, reward);
        Ledger(reward);
    }));

    // A machine whose free spins win more free spins than they use never ends a session by itself.
    const std::int64_t freeSpinCap = std::max<std::int64_t>(10000, std::int64_t{options_.autospins} * 100);
    // True only when nothing moves, auto mode is off and the machine is in one of three waiting
    // states. While auto mode runs, the loop just ticks and leaves the machine to it.
    auto resting = [&] {
        if (slot->ReelsSpin() || slot->ShowRunning() || controls->Auto()) return false;
        State<SlotController>* s = slot->stateMachine.CurrentState();
        return s == slot->iddleState || s == slot->freeInputWinState || s == slot->looseState;
    };

    // The quick stop taps SPIN once per spin, the first moment its reels are seen turning.
    int tappedSpin = 0;
    auto quickStop = [&] {
        if (!options_.quickStop || tappedSpin == number || !slot->ReelsTurning()) return;
        SpinButtonBehavior* spinButton = controls->SpinButton();
        // Returns without marking the spin, so a button that is not usable yet is tried again on a
        // later frame.
        if (!spinButton || !spinButton->IsInteractable()) return;
        tappedSpin = number;
        spinButton->ClickEvent();
    };

    // One pass is one frame. A busy machine only gets its tick and the limit checks; a resting one
    // either ends the session or gets one button pressed.
    while (true) {
        engine.Tick();
        ++r.frames;
        quickStop();
        // Tested before resting, so it also catches a machine that never comes to rest.
        if (r.frames - lastSpinFrame > kStallFrames) {
            r.error = "the machine stopped starting spins";
            break;
        }
        if (r.freeSpinsPlayed > freeSpinCap) {
            r.error =
                "free spins keep winning free spins: stopped after " + std::to_string(r.freeSpinsPlayed);
            break;
        }
        if (!resting()) continue;
        // The game plays no spin it cannot keep; neither does a session, and it says why.
        if (persistent) {
            if (const std::string fault = SettingsStore::Fault(); !fault.empty()) {
                r.error = "progress cannot be saved: " + fault;
                r.ok = false;
                break;
            }
        }
        // Free spins still open keep the session going after the last paid one.
        const bool paidLeft = r.spins < options_.autospins;
        if (!paidLeft && !controls->HasFreeSpin()) {
            r.ok = true;
            break;
        }
        // Running out of coins is a normal end: ok is true, and outOfCoins tells it from a session
        // that played all its spins.
        if (!player->HasMoneyForBet(controls->TotalBet())) {
            r.outOfCoins = true;
            r.ok = true;
            break;
        }
        // Only buttons the game leaves usable are pressed, as a player's finger would.
        AutoSpinButtonBehavior* autoButton = controls->AutoSpinButton();
        SpinButtonBehavior* spinButton = controls->SpinButton();
        if (paidLeft && autoButton->IsInteractable()) {
            // Auto mode counts paid spins only, so what is left of N is exactly the count to ask for.
            controls->SetAutoSpinsCount(options_.autospins - r.spins);
            autoButton->ClickEvent();
        } else if (spinButton->IsInteractable()) {
            // Reached when only free spins are left or the auto button is not usable; starts a
            // single spin.
            spinButton->ClickEvent();
        } else {
            r.error = "the machine rests with no usable spin button";
            break;
        }
        // The click may have set the reels turning at once; this catches them without waiting for
        // the next tick.
        quickStop();
    }
    // The last spin has no successor to report it, so it is reported here, with nothing to undo.
    report(player->Coins(), controls->FreeSpins());
    // Asks the store once more after the last report. Only a session that is still ok is tested,
    // so an earlier error keeps its text.
    if (persistent && r.ok) {
        if (const std::string fault = SettingsStore::Fault(); !fault.empty()) {
            r.ok = false;
            r.error = "progress cannot be saved: " + fault;
        }
    }
    // Every way out of the loop leads here, so a session stopped by an error also carries its end
    // values.
    r.endCoins = player->Coins();
    for (const JackPot* j : scene->jackPots) r.jackpots[j->jpName] = j->Amount();
    r.endLevel = player->Level();
    r.endProgress = player->LevelProgress();
    r.interstitials = ads.inter;
    r.gameSeconds = Time::time();
    return r;
}

}  // namespace Norq
