/*
 * Plays whole slot sessions without a window and checks that coins, levels, free spins and
 * jackpots add up and survive restarts and kills. Rules of play are tested in process:
 * HeadlessSession::Run passes each spin's line to a callback and returns a HeadlessResult. Where
 * exit codes, a second run or a sudden end matter, the real executable is started by RunSlots or
 * RunAndKill, and its last output line is parsed as JSON. State passes from run to run through a
 * settings store file in a temporary folder, which the tests also fill and read directly. A fixed
 * seed replays the same session, so an undisturbed run can serve as the reference for one that was
 * cut short.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/math/JackpotOdds.h"
#include "core/math/SpinResolver.h"
#include "game/HeadlessSession.h"
#include "game/MachineCatalogue.h"
#include "game/NewPlayer.h"
#include "platform/Log.h"
#include "platform/SqliteSettingsBackend.h"
#include "support/TempDir.h"

using namespace Norq;

namespace {

// The headless player is quiet in tests: only warnings and errors reach the log.
class HeadlessSessionTest : public ::testing::Test {
protected:
    // Options for the small fixture machine, which bets 3 coins a spin. Seed and coins keep the
    // defaults of HeadlessOptions unless a test sets them.
    static HeadlessOptions Fixture(int spins) {
        HeadlessOptions o;
        o.logLevel = LogLevel::Warning;
        o.machineID = "spin_cycle";
        o.autospins = spins;
        o.machinesDir = std::string(NORQ_FIXTURE_DIR) + "/machines";
        // Coarse time steps get through a session in fewer frames; a test that compares frame
        // counts sets a finer one.
        o.frameTime = 0.25;
        return o;
    }
    static std::vector<std::string> ShippedMachines() {
        std::vector<std::string> ids;
        // A machine's id is its file name without folder and extension: a path ending in
        // tower.json gives "tower", the form that --machine takes.
        for (const std::string& file : MachineCatalogue::MachineFiles())
            ids.push_back(std::filesystem::path(file).stem().string());
        return ids;
    }
};

// Runs the game's executable and collects its output lines; killAfter > 0 kills it (SIGKILL) once
// that many lines have come out.
struct Child {
    // Standard output only, with the line ends removed. After a full session the last entry is the
    // JSON summary.
    std::vector<std::string> lines;
    // The raw status from waitpid: 0 means a normal exit with code 0, and other values have to be
    // read through WIFEXITED and its relatives.
    int status = 0;
};
// fileSizeLimit: the most bytes the game may write to one file (0: no limit), as `ulimit -f` sets it.
Child RunSlots(const std::vector<std::string>& args, int killAfter = 0, rlim_t fileSizeLimit = 0) {
    Child c;
    int fd[2];
    if (pipe(fd) != 0) return c;
    const pid_t pid = fork();
    if (pid == 0) {
        // Set after the fork, the limit binds the game alone, and it stays in force across execv.
        // Only the soft limit is lowered; the hard one is written back as it was read.
        if (fileSizeLimit > 0) {
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = fileSizeLimit;
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        // Standard output becomes the pipe's write end. The two original descriptors are then
        // closed, so the game holds the pipe only as its output.
        dup2(fd[1], STDOUT_FILENO);
        close(fd[0]);
        close(fd[1]);
        // execv wants a list of char pointers that ends in null. The pointers lead into args,
        // which stays alive until the exec replaces the process.
        std::vector<char*> argv{const_cast<char*>(NORQ_SLOTS_EXE)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(NORQ_SLOTS_EXE, argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied
        // from the test process, which would otherwise run or be written twice.
        _exit(127);
    }
    // The parent has to give up its write end, or the read loop below would never see the end of
    // the output.
    close(fd[1]);
    FILE* in = fdopen(fd[0], "r");
    char buf[4096];
    bool killed = false;
    while (std::fgets(buf, sizeof buf, in)) {
        std::string line(buf);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        c.lines.push_back(line);
        // The kill is sent once, but reading goes on to the end of the pipe. Lines that the game
        // had already written are still collected, so there can be more than killAfter of them.
        if (killAfter > 0 && !killed && static_cast<int>(c.lines.size()) >= killAfter) {
            kill(pid, SIGKILL);
            killed = true;
        }
    }
    std::fclose(in);
    // Waits after the output has ended, so a game that is still writing is never blocked by a full
    // pipe that nobody reads.
    waitpid(pid, &c.status, 0);
    return c;
}

// Looks for the name with a space on both sides, so that it does not match inside a longer word.
// In "spin 7 bet 3 win 0" the name bet is found at 6 and its number starts at 6 + 3 + 2 = 11. A
// missing field gives -1, and a name that opens the line is not found.
std::int64_t Field(const std::string& line, const std::string& name) {
    const auto at = line.find(" " + name + " ");
    return at == std::string::npos ? -1 : std::stoll(line.substr(at + name.size() + 2));
}

}  // namespace

TEST_F(HeadlessSessionTest, EveryCoinIsAccountedForOnEveryShippedMachine) {
    const auto machines = ShippedMachines();
    ASSERT_FALSE(machines.empty());
    for (const std::string& id : machines) {
        SCOPED_TRACE(id);
        HeadlessOptions o;
        o.machineID = id;
        o.autospins = 200;
        o.seed = 11;
        // Enough that 200 spins do not empty the wallet, which would end the session early and
        // fail the checks on outOfCoins and spins.
        o.coins = 1'000'000;
        // Coarser frames than the tool's: the same cycle in fewer frames keeps the suite quick.
        o.frameTime = 0.5;
        HeadlessResult r = HeadlessSession(o).Run();
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_FALSE(r.outOfCoins);
        EXPECT_EQ(r.spins, 200);
        // A session without wins would satisfy the equation below while testing only the bets.
        EXPECT_GT(r.totalWin, 0);
        // With 1,000,000 at the start, 6,000 bet, 5,500 won and 500 in other credits, the end must
        // be exactly 1,000,000.
        EXPECT_EQ(r.startCoins - r.totalBet + r.totalWin + r.otherCredits, r.endCoins) << r.ToJson();
        // The lowest balance of the whole session: the end balance alone would not show a wallet
        // that dipped below zero and recovered.
        EXPECT_GE(r.minCoins, 0);
    }
}

TEST_F(HeadlessSessionTest, FreeSpinsChargeNothingAndTheSameSeedReplaysTheSameSession) {
    std::vector<std::string> first, second;
    HeadlessOptions o = Fixture(25);
    o.seed = 5;
    // Each run gets its own HeadlessSession built from the same options, so equal output means
    // that nothing carries over from the first to the second.
    HeadlessResult a = HeadlessSession(o).Run([&](const std::string& l) { first.push_back(l); });
    HeadlessResult b = HeadlessSession(o).Run([&](const std::string& l) { second.push_back(l); });
    ASSERT_TRUE(a.ok) << a.error;
    EXPECT_EQ(first, second);
    EXPECT_EQ(a.ToJson(), b.ToJson());
    EXPECT_TRUE(a.CoinsBalance()) << a.ToJson();
    EXPECT_EQ(a.spins, 25);
    EXPECT_GT(a.freeSpinsPlayed, 0);
    // One line per spin, paid or free. The 25 autospins count the paid ones, and free spins come
    // on top.
    EXPECT_EQ(static_cast<int>(first.size()), a.spins + a.freeSpinsPlayed);
    for (const std::string& l : first)
        if (l.find(" free ") != std::string::npos) {
            EXPECT_EQ(Field(l, "bet"), 0) << l;
        }
    // 25 paid spins at 3 coins make 75, however many free spins were played.
    EXPECT_EQ(a.totalBet, 25 * 3);

    // A session that ignored its seed would pass the comparison above, so another seed has to give
    // another result.
    o.seed = 6;
    HeadlessResult c = HeadlessSession(o).Run();
    EXPECT_NE(a.ToJson(), c.ToJson());
}

// The quick stop and turbo only change how long spins take: every spin pays the same, in the same
// order, and the session ends with the same coins. Frames show that they did shorten the session.
TEST_F(HeadlessSessionTest, QuickStopAndTurboPlayTheSameSpinsFaster) {
    struct Variant {
        const char* name;
        bool quickStop, turbo;
    };
    const Variant variants[] = {{"quick stop", true, false}, {"turbo", false, true}, {"both", true, true}};
    for (const std::string machine : {"spin_cycle", "fruits"}) {
        HeadlessOptions o = Fixture(60);
        o.seed = 13;
        // A finer step than the fixture's 0.25: time saved within a spin then shows in the number
        // of frames.
        o.frameTime = 0.1;
        if (machine != "spin_cycle") {
            o.machineID = machine;
            // fruits is not played from the fixture folder, so the folder set by Fixture is
            // cleared. The larger balance keeps its 60 spins from running dry.
            o.machinesDir.clear();
            o.coins = 1'000'000;
        }
        std::vector<std::string> plain;
        const HeadlessResult ref = HeadlessSession(o).Run([&](const std::string& l) { plain.push_back(l); });
        ASSERT_TRUE(ref.ok) << ref.error;
        // The reference must contain wins, or the comparison would say nothing about payouts.
        ASSERT_GT(ref.totalWin, 0) << machine;
        for (const Variant& v : variants) {
            SCOPED_TRACE(machine + ", " + v.name);
            HeadlessOptions fast = o;
            fast.quickStop = v.quickStop;
            fast.turbo = v.turbo;
            std::vector<std::string> lines;
            const HeadlessResult r =
                HeadlessSession(fast).Run([&](const std::string& l) { lines.push_back(l); });
            ASSERT_TRUE(r.ok) << r.error;
            // Compares line by line, so two differences that cancel out in the totals would still
            // be caught.
            EXPECT_EQ(lines, plain);
            EXPECT_EQ(r.spins, ref.spins);
            EXPECT_EQ(r.freeSpinsPlayed, ref.freeSpinsPlayed);
            EXPECT_EQ(r.endCoins, ref.endCoins);
            EXPECT_EQ(r.totalBet, ref.totalBet);
            EXPECT_EQ(r.totalWin, ref.totalWin);
            EXPECT_EQ(r.interstitials, ref.interstitials);
            EXPECT_TRUE(r.CoinsBalance()) << r.ToJson();
            // At least a quarter of the frames has to be saved: against a reference of 1,000
            // frames, 749 pass and 750 do not.
            EXPECT_LT(r.frames, ref.frames * 3 / 4);
        }
    }
}

TEST_F(HeadlessSessionTest, FreeSpinsThatWaitForAPressArePlayedWithTheSpinButton) {
    HeadlessOptions o = Fixture(25);
    // On this machine free spins do not start by themselves, so the session has to press the spin
    // button for them. They still must not count towards the 25 paid spins.
    o.machineID = "spin_cycle_manual_free";
    HeadlessResult r = HeadlessSession(o).Run();
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.spins, 25);
    EXPECT_GT(r.freeSpinsPlayed, 0);
    EXPECT_TRUE(r.CoinsBalance()) << r.ToJson();
}

TEST_F(HeadlessSessionTest, ASessionThatRunsOutOfCoinsStopsEarlyAndSaysSo) {
    HeadlessOptions o = Fixture(1000);
    // Two bets of 3 leave 1 coin unless something is won, so 1,000 spins are far out of reach.
    o.coins = 7;
    o.seed = 3;
    HeadlessResult r = HeadlessSession(o).Run();
    // Running dry is a normal end of a session, reported by outOfCoins and not as an error.
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.outOfCoins);
    EXPECT_LT(r.spins, 1000);
    EXPECT_EQ(r.startCoins, 7);
    // The session may stop only when the next bet of 3 is not covered, so at most 2 coins can be
    // left.
    EXPECT_LT(r.endCoins, 3);
    EXPECT_TRUE(r.CoinsBalance()) << r.ToJson();
    EXPECT_GE(r.minCoins, 0);
    EXPECT_NE(r.ToJson().find("\"outOfCoins\":true"), std::string::npos);
}

TEST_F(HeadlessSessionTest, BadArgumentsAreRefusedWithAReason) {
    // error is only a part of the expected message, which leaves the rest of the wording free to
    // change.
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const std::vector<Case> cases = {
        {{"--autospins", "5"}, "--machine is missing"},
        {{"--machine", "classic"}, "--autospins is missing"},
        {{"--machine", "../etc/passwd", "--autospins", "5"}, "bad machine id"},
        {{"--machine", "classic", "--autospins", "-1"}, "--autospins needs"},
        {{"--machine", "classic", "--autospins", "5x"}, "--autospins needs"},
        {{"--machine", "classic", "--autospins", "5", "--coins", "-3"}, "--coins needs"},
        {{"--machine", "classic", "--autospins", "5", "--seed"}, "--seed needs a value"},
        {{"--machine", "classic", "--autospins", "5", "--warp"}, "unknown option --warp"},
        {{"--machine", "classic", "--autospins", "5", "--hold", "0"},
         "--hold needs reel numbers from 1 to 5"},
        {{"--machine", "classic", "--autospins", "5", "--hold", "6"}, "--hold needs"},
        {{"--machine", "classic", "--autospins", "5", "--hold", "2,2"}, "--hold needs"},
        {{"--machine", "classic", "--autospins", "5", "--hold", "2,"}, "--hold needs"},
        {{"--machine", "classic", "--autospins", "5", "--hold", "99999999999"}, "--hold needs"},
        {{"--machine", "classic", "--autospins", "5", "--hold"}, "--hold needs a value"},
        {{"--machine", "classic", "--autospins", "5", "--now", "2027-01-03 25:00:00"}, "--now needs"},
    };
    for (const Case& c : cases) {
        // A new string for each case, so that a reason from the case before cannot satisfy this
        // one.
        std::string error;
        EXPECT_FALSE(HeadlessSession::ParseArgs(c.args, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    std::string error;
    auto o = HeadlessSession::ParseArgs({"--headless", "--machine", "classic", "--autospins", "5", "--seed",
                                         "9", "--coins", "12000000000", "--store", "/tmp/x.db"},
                                        error);
    ASSERT_TRUE(o) << error;
    EXPECT_FALSE(o->quickStop);
    EXPECT_FALSE(o->turbo);
    EXPECT_EQ(o->seed, 9u);
    // Twelve thousand million is beyond 32 bits; it arrives whole only if the amount is read as a
    // 64-bit number.
    EXPECT_EQ(*o->coins, 12'000'000'000LL);
    EXPECT_EQ(o->storePath, "/tmp/x.db");
    // Without --now the field stays empty, which is different from a time of 0.
    EXPECT_FALSE(o->nowUtc);
    o = HeadlessSession::ParseArgs({"--machine", "classic", "--autospins", "5", "--now", "2027-01-03T10:00:00Z"},
                                   error);
    ASSERT_TRUE(o) << error;
    // 3 January 2027 is day 20,821 after 1 January 1970: 20,821 times 86,400 is 1,798,934,400, and
    // ten hours add 36,000.
    EXPECT_EQ(*o->nowUtc, 1798970400);
    o = HeadlessSession::ParseArgs({"--machine", "classic", "--autospins", "5", "--quickstop", "--turbo"},
                                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->quickStop);
    EXPECT_TRUE(o->turbo);

    // The id is well formed, so the fault shows only when the machine is to be built. It then
    // comes back in the result of Run, not from ParseArgs.
    HeadlessOptions missing = Fixture(5);
    missing.machineID = "no_such_machine";
    HeadlessResult r = HeadlessSession(missing).Run();
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("cannot build the machine"), std::string::npos);
}

// Held reels cost the machine's multiplier on every paid spin; free spins still cost nothing, and the
// ledger still adds up.
TEST_F(HeadlessSessionTest, HeldReelsRaiseEveryPaidBetByTheMultiplier) {
    HeadlessOptions o;
    o.logLevel = LogLevel::Warning;
    o.machineID = "tower";
    o.autospins = 40;
    o.seed = 5;
    // At 240 coins a spin, 40 spins cost at most 9,600, so the session plays to its end even
    // without a win.
    o.coins = 1000000;
    // Reel numbers count from 1, and they are deliberately out of order: the JSON has to repeat
    // them as given.
    o.hold = {4, 2};
    std::int64_t firstBet = 0;
    const HeadlessResult r =
        HeadlessSession(o).Run({}, [&](std::int64_t, std::int64_t bet) { firstBet = bet; });
    ASSERT_TRUE(r.ok) << r.error;
    // Dragon Tower's multiplier for two held reels.
    EXPECT_EQ(r.holdMultiplier, 8);
    // The plain bet of 30 times the multiplier 8 is 240, and the reported bet already includes the
    // multiplier.
    EXPECT_EQ(firstBet, 30 * 8);
    // For 40 spins this is 9,600. Free spins are not in r.spins and must add nothing to the total.
    EXPECT_EQ(r.totalBet, std::int64_t{r.spins} * 30 * 8);
    EXPECT_TRUE(r.CoinsBalance());
    const nlohmann::json j = nlohmann::json::parse(r.ToJson());
    EXPECT_EQ(j["hold"], nlohmann::json({4, 2}));
    EXPECT_EQ(j["holdMultiplier"], 8);
    // The same seed without the hold plays other spins at the plain bet.
    o.hold.clear();
    const HeadlessResult plain = HeadlessSession(o).Run();
    ASSERT_TRUE(plain.ok) << plain.error;
    EXPECT_EQ(plain.totalBet, std::int64_t{plain.spins} * 30);
    // Without held reels the key is left out altogether instead of holding an empty list.
    EXPECT_FALSE(nlohmann::json::parse(plain.ToJson()).contains("hold"));
}

TEST_F(HeadlessSessionTest, TheWalletAndTheAutoSpinCountSurviveARestartOfTheGame) {
    const std::string machine = ShippedMachines().front();
    Testing::TempDir dir;
    const std::string store = dir.File("settings.db");
    {
        // A player one step short of the next level: the first run levels up and stores it.
        auto seed = SqliteSettingsBackend::Open(store);
        ASSERT_TRUE(seed);
        // The braces around this block close the backend before the game starts, since a store
        // that is open elsewhere is refused. Progress counts to 100, so 99.9 needs one small step
        // to reach level 5.
        seed->Set("nq_slot_level", 4);
        seed->Set("nq_slot_level_progress", 99.9f);
    }
    Child first =
        RunSlots({"--headless", "--machine", machine, "--autospins", "12", "--seed", "3", "--store", store});
    ASSERT_EQ(first.status, 0);
    const auto a = nlohmann::json::parse(first.lines.back());
    Child second =
        RunSlots({"--headless", "--machine", machine, "--autospins", "5", "--seed", "4", "--store", store});
    ASSERT_EQ(second.status, 0);
    const auto b = nlohmann::json::parse(second.lines.back());
    EXPECT_EQ(a["startLevel"], 4);
    EXPECT_EQ(a["endLevel"], 5);
    // The second run is given no --coins, so its start values can only come from what the first
    // one stored.
    EXPECT_EQ(b["startCoins"], a["endCoins"]);
    EXPECT_EQ(b["startLevel"], a["endLevel"]);
    EXPECT_EQ(b["startProgress"], a["endProgress"]);

    auto backend = SqliteSettingsBackend::Open(store);
    ASSERT_TRUE(backend);
    auto coins = backend->Get("nq_slot_coins");
    ASSERT_TRUE(coins);
    // The balance is stored as decimal text, unlike the level and its progress, which are stored
    // as an int and a float.
    EXPECT_EQ(std::get<std::string>(*coins), std::to_string(b["endCoins"].get<std::int64_t>()));
    EXPECT_TRUE(backend->Has(machine + "2_nq_slot_autospins"));

    // Without a store the player's saved game is not touched.
    Child third = RunSlots({"--headless", "--machine", machine, "--autospins", "3"});
    ASSERT_EQ(third.status, 0);
    // With no --store the run starts like a new player's, although the two runs before it had
    // saved a balance.
    EXPECT_EQ(nlohmann::json::parse(third.lines.back())["startCoins"], NewPlayer::kStartingCoins);
}

// A disk that fills up during a session: the session stops before the next bet and fails with the
// reason, and the store never holds a state the game did not reach.
TEST_F(HeadlessSessionTest, ADiskThatRefusesWritesEndsTheSessionWithTheReason) {
    const std::string machine = ShippedMachines().front();
    Testing::TempDir dir;
    const std::string store = dir.File("settings.db");
    // No file may grow beyond 32,768 bytes, which stands in for a full disk. 3,000 spins are more
    // than the session should manage under that limit.
    Child full = RunSlots({"--headless", "--machine", machine, "--autospins", "3000", "--seed", "7", "--store", store},
                          0, 32 * 1024);
    // Writing past the limit raises SIGXFSZ, which ends a process by default. The game has to
    // survive that signal, see the failed write and exit by itself.
    ASSERT_TRUE(WIFEXITED(full.status)) << "ended by a signal: " << (WIFSIGNALED(full.status) ? WTERMSIG(full.status) : 0);
    EXPECT_EQ(WEXITSTATUS(full.status), 1);
    ASSERT_FALSE(full.lines.empty());
    const auto j = nlohmann::json::parse(full.lines.back());
    EXPECT_NE(j["error"].get<std::string>().find("progress cannot be saved"), std::string::npos) << j["error"];
    const int played = j["spins"].get<int>();
    EXPECT_LT(played, 3000);
    // The store holds the balance the game had after some spin, none from nowhere.
    std::set<std::int64_t> reached{j["startCoins"].get<std::int64_t>()};
    for (const std::string& l : full.lines)
        if (l.rfind("spin ", 0) == 0) reached.insert(Field(l, "coins"));
    auto backend = SqliteSettingsBackend::Open(store);
    ASSERT_TRUE(backend);
    auto coins = backend->Get("nq_slot_coins");
    ASSERT_TRUE(coins);
    EXPECT_TRUE(reached.count(std::stoll(std::get<std::string>(*coins)))) << std::get<std::string>(*coins);
}

TEST_F(HeadlessSessionTest, ASecondSessionOnAStoreInUseIsRefused) {
    const std::string machine = ShippedMachines().front();
    Testing::TempDir dir;
    const std::string store = dir.File("settings.db");
    // Stays open until the end of the test, so this process holds the store while the game tries
    // to use it.
    auto first = SqliteSettingsBackend::Open(store);
    ASSERT_TRUE(first);
    first->Set("nq_slot_coins", std::string("281"));
    Child second = RunSlots({"--headless", "--machine", machine, "--autospins", "5", "--store", store});
    ASSERT_TRUE(WIFEXITED(second.status));
    // Code 1 stands for a session that failed and still prints its JSON line with the error.
    // Refused arguments end with code 2.
    EXPECT_EQ(WEXITSTATUS(second.status), 1);
    ASSERT_FALSE(second.lines.empty());
    EXPECT_NE(nlohmann::json::parse(second.lines.back())["error"].get<std::string>().find("in use by another"),
              std::string::npos);
    // The refused run must not have written either: the value set through the first backend is
    // still there.
    EXPECT_EQ(first->Get("nq_slot_coins"), SettingsBackend::Value{std::string("281")});
}

TEST_F(HeadlessSessionTest, CoinsReplaceASavedBalanceOnlyWhenForced) {
    const std::string machine = ShippedMachines().front();
    Testing::TempDir dir;
    const std::string store = dir.File("settings.db");
    // With 0 autospins nothing is played, so startCoins shows which balance the run decided on.
    auto run = [&](std::vector<std::string> extra) {
        std::vector<std::string> args{"--headless", "--machine", machine, "--autospins", "0", "--coins", "777",
                                      "--store", store};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunSlots(args);
    };
    // A fresh store has no balance to lose.
    Child fresh = run({});
    ASSERT_EQ(fresh.status, 0);
    EXPECT_EQ(nlohmann::json::parse(fresh.lines.back())["startCoins"], 777);
    // The temporary backend is gone at the end of the statement, which frees the store for the
    // next run.
    SqliteSettingsBackend::Open(store)->Set("nq_slot_coins", std::string("281"));
    Child refused = run({});
    ASSERT_TRUE(WIFEXITED(refused.status));
    EXPECT_EQ(WEXITSTATUS(refused.status), 2);
    // Being refused has to leave the saved 281 in place, not only to return the right code.
    EXPECT_EQ(SqliteSettingsBackend::Open(store)->Get("nq_slot_coins"), SettingsBackend::Value{std::string("281")});
    Child forced = run({"--force"});
    ASSERT_EQ(forced.status, 0);
    EXPECT_EQ(nlohmann::json::parse(forced.lines.back())["startCoins"], 777);
    // --force alone replaces nothing: a usage error.
    Child alone = RunSlots({"--headless", "--machine", machine, "--autospins", "0", "--force", "--store", store});
    ASSERT_TRUE(WIFEXITED(alone.status));
    EXPECT_EQ(WEXITSTATUS(alone.status), 2);
}

TEST_F(HeadlessSessionTest, AKilledGameKeepsEveryCoinAlreadyCredited) {
    const std::string machine = ShippedMachines().front();
    // The same seed replays the same session: the reference run lists every balance the wallet goes
    // through (before a spin, after its bet, after its win, after a level-up reward).
    Child reference = RunSlots({"--headless", "--machine", machine, "--autospins", "60", "--seed", "8"});
    ASSERT_EQ(reference.status, 0);
    // The start balance counts as valid too, since a kill can come before a first bet is stored.
    std::set<std::int64_t> balances{NewPlayer::kStartingCoins};
    for (const std::string& l : reference.lines) {
        // Leaves out lines that do not report a spin, such as the JSON summary at the end.
        if (l.rfind("spin ", 0) != 0) continue;
        const std::int64_t after = Field(l, "coins"), bet = Field(l, "bet"), win = Field(l, "win"),
                           credits = Field(l, "credits");
        // Works back from the balance after the spin. With 1,510 after, 30 won, 500 in credits and
        // a bet of 20, the balance before was 1,000. The set then gets 980 after the bet, 1,010
        // after the win and 1,510 after the credits.
        const std::int64_t before = after - win - credits + bet;
        balances.insert({before - bet, before - bet + win, after});
    }
    Testing::TempDir dir;
    const std::string store = dir.File("settings.db");
    // Same seed and spin count as the reference, now with a store, and killed once 20 lines have
    // come out.
    Child killed = RunSlots(
        {"--headless", "--machine", machine, "--autospins", "60", "--seed", "8", "--store", store}, 20);
    ASSERT_TRUE(WIFSIGNALED(killed.status));
    auto backend = SqliteSettingsBackend::Open(store);
    ASSERT_TRUE(backend);
    auto coins = backend->Get("nq_slot_coins");
    ASSERT_TRUE(coins);
    const std::int64_t stored = std::stoll(std::get<std::string>(*coins));
    EXPECT_TRUE(balances.count(stored)) << stored;
    // At least the spins already reported were kept.
    const std::string& lastSeen = killed.lines[19];
    // The space after 20 keeps a line such as "spin 200" from matching.
    EXPECT_EQ(lastSeen.rfind("spin 20 ", 0), 0u);
}

namespace {

std::string FixtureMachines() {
    return std::string(NORQ_FIXTURE_DIR) + "/machines";
}

// What the store holds between two spins: the balance, the free spins left, the level and its progress.
struct StoredState {
    // -1 means that no balance has been stored yet, which a real balance cannot be mistaken for.
    std::int64_t coins = -1;
    std::int64_t freeSpins = 0;
    int level = 0;
    float progress = 0;
    // std::set orders by this and takes two states as equal only when all four fields agree. A
    // balance from one spin next to a level from another is therefore not found.
    bool operator<(const StoredState& o) const {
        return std::tie(coins, freeSpins, level, progress) <
               std::tie(o.coins, o.freeSpins, o.level, o.progress);
    }
};

std::string Describe(const StoredState& s) {
    return "coins " + std::to_string(s.coins) + " free " + std::to_string(s.freeSpins) + " level " +
           std::to_string(s.level) + " progress " + std::to_string(s.progress);
}

// Tells two early kills apart: nullopt when the store cannot be opened, and a default state when
// it opens but holds no balance yet.
std::optional<StoredState> ReadStore(const std::string& path, const std::string& machine) {
    auto backend = SqliteSettingsBackend::Open(path);
    if (!backend) return std::nullopt;
    StoredState s;
    auto coins = backend->Get("nq_slot_coins");
    if (!coins) return s;  // killed before the session set its balance
    s.coins = std::stoll(std::get<std::string>(*coins));
    // Free spins are kept per machine, so the id is part of the key. Balance, level and progress
    // are shared by all machines.
    if (auto f = backend->Get(machine + "_nq_slot_freespins")) s.freeSpins = std::get<std::int32_t>(*f);
    if (auto l = backend->Get("nq_slot_level")) s.level = std::get<std::int32_t>(*l);
    if (auto p = backend->Get("nq_slot_level_progress")) s.progress = std::get<float>(*p);
    return s;
}

// The text counterpart of Field, for values that are not whole numbers. It takes what stands
// between the name and the next space; for the last word of a line find returns npos, and substr
// then stops at the end. An absent name gives an empty string.
std::string Word(const std::string& line, const std::string& name) {
    const auto at = line.find(" " + name + " ");
    if (at == std::string::npos) return {};
    const auto from = at + name.size() + 2;
    return line.substr(from, line.find(' ', from) - from);
}

// Starts the game and kills it (SIGKILL) after the given time; returns its wait status.
int RunAndKill(const std::vector<std::string>& args, int afterMs) {
    const pid_t pid = fork();
    if (pid == 0) {
        // Nobody reads the output of this run; only the store and the wait status matter.
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        std::vector<char*> argv{const_cast<char*>(NORQ_SLOTS_EXE)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(NORQ_SLOTS_EXE, argv.data());
        _exit(127);
    }
    // The time runs from the fork, so a short delay can hit the game while it is still starting.
    // usleep counts microseconds: 300 ms are 300,000.
    usleep(static_cast<useconds_t>(afterMs) * 1000);
    // Until waitpid collects it, a child that has already ended keeps its process id, so this
    // cannot hit another process. The status then shows a normal exit, which the caller checks
    // for.
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

}  // namespace

// A spin is written to the store as a whole when its stops are drawn (its jackpots too, on a machine that
// pays them often): wherever the game is killed, the
// store holds the state before or after a whole spin of the same seeded session, never a charged bet
// without its win, a used free spin without the spin's win, or a level without the balance it goes with.
TEST_F(HeadlessSessionTest, AGameKilledAtAnyMomentKeepsTheStateOfAWholeSpin) {
    Testing::TempDir dir;
    const std::vector<std::string> session = {"--headless",
                                              "--machine",
                                              "spin_cycle_jackpot",
                                              "--machines",
                                              FixtureMachines(),
                                              "--autospins",
                                              "150",
                                              "--seed",
                                              "21",
                                              "--coins",
                                              "1000"};
    // Builds the argument list for one store, so that the reference and the killed runs differ in
    // nothing but the store path.
    auto withStore = [&](const std::string& store) {
        std::vector<std::string> a = session;
        a.insert(a.end(), {"--store", store});
        return a;
    };
    // The uninterrupted reference lists the state after every spin (and after any level-up reward the
    // spin's show credited on top).
    Child reference = RunSlots(withStore(dir.File("reference.db")));
    ASSERT_EQ(reference.status, 0);
    // Two states come before the first spin: a store without a balance, and the 1,000 coins just
    // set with nothing else changed.
    std::set<StoredState> states{StoredState{}, StoredState{1000, 0, 0, 0}};
    int freeSpinLines = 0;
    for (const std::string& l : reference.lines) {
        if (l.rfind("spin ", 0) != 0) continue;
        StoredState s{Field(l, "coins"), Field(l, "freeLeft"), static_cast<int>(Field(l, "level")),
                      std::stof(Word(l, "progress"))};
        states.insert(s);
        // Taking the credits off gives the moment between the spin and its level-up reward: 1,250
        // coins with 200 in credits allow 1,050 as well. Level, progress and free spins are the
        // same in both states.
        s.coins -= Field(l, "credits");
        states.insert(s);
        freeSpinLines += l.find(" free ") != std::string::npos;
    }
    ASSERT_GT(freeSpinLines, 0) << "the session must play free spins to check them";

    // The fixed seed repeats the same delays from run to run. Where in the session they land still
    // depends on the speed of the computer.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> delay(5, 300);
    std::set<std::int64_t> seen;
    for (int kill = 0; kill < 25; ++kill) {
        // A new store for each kill, so that a run never continues from the state another one
        // left.
        const std::string store = dir.File("killed" + std::to_string(kill) + ".db");
        const int ms = delay(random);
        const int status = RunAndKill(withStore(store), ms);
        // If the session finished first, the kill tested nothing, so this stops the test and does
        // not count as a pass.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the session ended before the kill at " << ms << " ms";
        const auto stored = ReadStore(store, "spin_cycle_jackpot");
        if (!stored) continue;  // killed before the store file was made
        EXPECT_TRUE(states.count(*stored)) << "after " << ms << " ms: " << Describe(*stored);
        seen.insert(stored->coins);
    }
    // At least four different balances. If all the kills hit the game before its first spin, the
    // checks above would pass without having tested a spin.
    EXPECT_GT(seen.size(), 3u) << "the kills must land at different moments of the session";
}

TEST_F(HeadlessSessionTest, FreeSpinsWonSurviveARestartOfTheGame) {
    Testing::TempDir dir;
    const std::string store = dir.File("settings.db");
    {
        auto seed = SqliteSettingsBackend::Open(store);
        ASSERT_TRUE(seed);
        // Stored under the machine's own key, as if an earlier visit had ended with three free
        // spins left.
        seed->Set("spin_cycle_nq_slot_freespins", 3);
    }
    // With 0 autospins, the stored free spins are what the session has to play.
    HeadlessOptions o = Fixture(0);
    o.storePath = store;
    o.coins = 100;
    HeadlessResult r = HeadlessSession(o).Run();
    ASSERT_TRUE(r.ok) << r.error;
    // At least three and not exactly three, because a free spin may win further ones.
    EXPECT_GE(r.freeSpinsPlayed, 3) << "the stored free spins are played on the next visit";
    // No paid spin was asked for and free spins cost nothing, so the bets must add up to 0.
    EXPECT_EQ(r.totalBet, 0);
    EXPECT_TRUE(r.CoinsBalance()) << r.ToJson();
    EXPECT_EQ(ReadStore(store, "spin_cycle")->freeSpins, 0) << "and used up in the store too";
}

// Amounts beyond a double's exact range and beyond the 64-bit range: the balance is exact or stops at
// the largest amount under the wallet's one saturating rule, never turns negative, and the ledger that
// replays the same rule balances.
TEST_F(HeadlessSessionTest, HugeAmountsStayExactOrSaturateAndTheLedgerFollowsTheSameRule) {
    struct Case {
        std::string machine;
        std::string coins;
        std::string spins;
        bool capped;
    };
    // 2 to the 53rd plus 1 is 9,007,199,254,740,993, the first whole number a double cannot hold:
    // a balance that passed through one would lose a coin. The second machine pays so much that
    // one spin takes the wallet to the 64-bit limit.
    const Case cases[] = {
        {"spin_cycle", std::to_string((std::int64_t{1} << 53) + 1), "40", false},
        {"settle_big_pay", "1000000", "1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.machine);
        Child run = RunSlots({"--headless", "--machine", c.machine, "--machines", FixtureMachines(),
                              "--autospins", c.spins, "--coins", c.coins});
        ASSERT_TRUE(WIFEXITED(run.status));
        EXPECT_EQ(WEXITSTATUS(run.status), 0);
        const auto j = nlohmann::json::parse(run.lines.back());
        EXPECT_EQ(j["balanced"], true);
        EXPECT_EQ(j["capped"], c.capped);
        const auto end = j["endCoins"].get<std::int64_t>();
        EXPECT_GE(j["minCoins"].get<std::int64_t>(), 0);
        // The plain equation holds only while nothing was cut off. Once capped, part of a win is
        // missing from the balance, so the end amount itself is checked.
        if (!c.capped) {
            EXPECT_EQ(end, j["startCoins"].get<std::int64_t>() - j["totalBet"].get<std::int64_t>() +
                               j["totalWin"].get<std::int64_t>() + j["otherCredits"].get<std::int64_t>());
            EXPECT_GT(j["totalWin"].get<std::int64_t>(), 0);
        } else {
            EXPECT_EQ(end, std::numeric_limits<std::int64_t>::max()) << "a wrapped sum would be negative";
        }
    }
}

// The ledger check itself: a wallet that ends anywhere but where the replayed ledger ends does not
// balance, capped or not (the process then exits 1 after its JSON line).
TEST(HeadlessResultTest, TheLedgerBalancesOnlyWhereTheWalletEnded) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // end is where the wallet stopped and ledger is where replaying the bets and wins leads.
    // balanced is the verdict expected from CoinsBalance.
    struct Case {
        const char* what;
        std::int64_t start, bet, win, end, ledger;
        bool capped, balanced;
    };
    // In the first row 500 - 20 + 30 is 510, as the wallet says; in the second the wallet is one
    // coin short. In the capped rows 480 plus the largest amount does not fit, so the ledger stops
    // at that amount, and a wallet at -20 fails although capped is set.
    const Case cases[] = {
        {"exact", 500, 20, 30, 510, 510, false, true},
        {"a coin missing", 500, 20, 30, 509, 510, false, false},
        {"capped at the largest amount", 500, 20, kMax, kMax, kMax, true, true},
        {"capped, but the wallet wrapped", 500, 20, kMax, -20, kMax, true, false},
    };
    for (const Case& c : cases) {
        HeadlessResult r;
        r.startCoins = c.start;
        r.totalBet = c.bet;
        r.totalWin = c.win;
        r.endCoins = c.end;
        r.ledgerCoins = c.ledger;
        r.capped = c.capped;
        EXPECT_EQ(r.CoinsBalance(), c.balanced) << c.what;
    }
}

TEST_F(HeadlessSessionTest, UnknownOptionsAndBadNumbersExitWithCode2) {
    // Each row has to be refused before play starts. 9223372036854775808 is 2 to the 63rd, one
    // more than the largest 64-bit balance, and 2027-02-30 is well formed but not a real date.
    const std::vector<std::vector<std::string>> cases = {
        {"--no-such-option"},
        {"--headless", "--demo", "--no-such-option"},
        {"--frames", "-1"},
        {"--frames", "12abc"},
        {"--frames", "99999999999999999999"},
        {"--machine", "spin_cycle", "--autospins", "1"},
        {"--headless", "--machine", "spin_cycle", "--autospins", "1", "--bogus"},
        {"--headless", "--machine", "spin_cycle", "--autospins", "99999999999"},
        {"--headless", "--machine", "spin_cycle", "--autospins", "1", "--seed", "-1"},
        {"--headless", "--machine", "spin_cycle", "--autospins", "1", "--coins", "9223372036854775808"},
        {"--headless", "--machine", "spin_cycle", "--autospins"},
        {"--headless", "--machine", "tower", "--autospins", "1", "--hold", "1,x"},
        // Values that only the machine can refuse: more reels than it holds, a machine without the hold.
        {"--headless", "--machine", "tower", "--autospins", "1", "--hold", "1,2,3"},
        {"--headless", "--machine", "fruits", "--autospins", "1", "--hold", "1"},
        // The clock: whole seconds within a hundred years, a real date from 1970, --now headless only.
        {"--clock-offset", "1.5"},
        {"--clock-offset", "99999999999"},
        {"--clock-offset"},
        {"--headless", "--now", "2027-02-30T10:00:00"},
        {"--headless", "--now", "1969-12-31"},
        {"--headless", "--now", "tomorrow"},
        {"--now", "2027-01-03T10:00:00"},
        {"--headless", "--now", "2027-01-03", "--clock-offset", "60"},
        {"--headless", "--machine", "spin_cycle", "--autospins", "1", "--now", "2027-13-01"},
        // The share of failing ad loads: a number from 0 to 1.
        {"--headless", "--ads-fail-rate", "1.5"},
        {"--headless", "--ads-fail-rate", "-0.1"},
        {"--headless", "--ads-fail-rate", "nan"},
        {"--headless", "--ads-fail-rate", "half"},
        {"--headless", "--ads-fail-rate", "0.5x"},
        {"--headless", "--ads-fail-rate"},
        // The promotion server: a web address only.
        {"--headless", "--promo-base"},
        {"--headless", "--promo-base", "file:///tmp/promo"},
        {"--headless", "--promo-base", "javascript:alert(1)"},
        {"--headless", "--promo-base", "127.0.0.1:8080"},
        {"--headless", "--promo-base", "http://127.0.0.1:8080/a b"},
    };
    for (const auto& args : cases) {
        Child c = RunSlots(args);
        ASSERT_TRUE(WIFEXITED(c.status));
        EXPECT_EQ(WEXITSTATUS(c.status), 2) << ::testing::PrintToString(args);
        // The streamed text is evaluated only when the check fails, so front() is never called on
        // an empty list.
        EXPECT_TRUE(c.lines.empty()) << "nothing is played: " << c.lines.front();
    }
}

namespace {
// Collects the jackpot amounts of one spin line by name: " jackpot_pot 23" gives pot the amount
// 23. A line without jackpots gives an empty map.
std::map<std::string, std::int64_t> Jackpots(const std::string& line) {
    std::map<std::string, std::int64_t> out;
    for (std::size_t at = line.find(" jackpot_"); at != std::string::npos;
         at = line.find(" jackpot_", at + 1)) {
        // The marker with its leading space is nine characters long, so the name starts nine
        // further on and ends at the next space.
        const std::size_t name = at + 9, space = line.find(' ', name);
        out[line.substr(name, space - name)] = std::stoll(line.substr(space + 1));
    }
    return out;
}
}  // namespace

// Every spin grows each jackpot by its step; a won one pays its amount (that spin's growth included)
// once, in the spin's own win, and starts again from its start amount. The ledger balances exactly.
TEST_F(HeadlessSessionTest, AWonJackpotIsPaidOnceAndResetsAndTheLedgerStillBalances) {
    HeadlessOptions o = Fixture(300);
    o.machineID = "spin_cycle_jackpot";
    o.coins = 100000;
    std::vector<std::string> lines;
    const HeadlessResult r = HeadlessSession(o).Run([&](const std::string& l) { lines.push_back(l); });
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.CoinsBalance()) << r.ToJson();
    // Start amount and growth per spin for each jackpot: pot starts at 20 and grows by 1, any9
    // starts at 500 and grows by 10. These have to match the fixture's machine file.
    const std::map<std::string, std::pair<std::int64_t, std::int64_t>> rules = {{"pot", {20, 1}},
                                                                                {"any9", {500, 10}}};
    // Follows the amounts from line to line, starting from the start amounts because this session
    // uses no store.
    std::map<std::string, std::int64_t> before = {{"pot", 20}, {"any9", 500}};
    std::int64_t paid = 0;
    std::map<std::string, std::int64_t> resets;
    for (const std::string& l : lines) {
        const auto now = Jackpots(l);
        // Both jackpots are on each line, on free spins too, so a jackpot that vanished from the
        // output is noticed.
        ASSERT_EQ(now.size(), 2u) << l;
        std::int64_t thisSpin = 0;
        for (const auto& [name, amount] : now) {
            const auto [start, step] = rules.at(name);
            const std::int64_t grown = before[name] + step;
            // A jackpot shown at its start amount after it had grown was won on this spin. With
            // pot at 26 before, it grew to 27; a line that shows 20 means 27 coins were paid, and
            // one that shows 27 means it was not hit.
            if (amount == start && grown != start) {
                thisSpin += grown;
                ++resets[name];
            } else {
                EXPECT_EQ(amount, grown) << name << ": " << l;
            }
            before[name] = amount;
        }
        // At least and not exactly, since the same spin can win on the lines as well.
        EXPECT_GE(Field(l, "win"), thisSpin) << "the jackpot is part of the spin's win: " << l;
        paid += thisSpin;
    }
    // The amounts worked out from the lines have to equal what the session counted by itself.
    EXPECT_EQ(paid, r.jackpotWin);
    EXPECT_GT(r.jackpotWin, 0);
    EXPECT_LE(r.jackpotWin, r.totalWin);
    EXPECT_EQ(resets["pot"], r.jackpotHits.at("pot"));
    // After the last line this map holds the final amounts, which the result must report as they
    // stand.
    EXPECT_EQ(r.jackpots, before);
    const auto j = nlohmann::json::parse(r.ToJson());
    EXPECT_EQ(j["jackpotWin"], r.jackpotWin);
    EXPECT_EQ(j["jackpots"]["pot"], before["pot"]);
}

// The designer's exact odds against the hits a seeded session counts: within four standard deviations.
TEST_F(HeadlessSessionTest, TheDesignersJackpotOddsAgreeWithTheHitsOfALongSession) {
    HeadlessOptions o = Fixture(500);
    o.machineID = "spin_cycle_jackpot";
    o.coins = 100000;
    // With a fixed seed the number of hits is the same each time, so this test of chance cannot
    // fail now and then.
    o.seed = 5;
    const HeadlessResult r = HeadlessSession(o).Run();
    ASSERT_TRUE(r.ok) << r.error;
    // The odds come from the same file that the session played, so both sides rest on the same
    // reels and rules.
    const MachineFileResult file = MachineFile::Load(FixtureMachines() + "/spin_cycle_jackpot.json");
    ASSERT_TRUE(file.ok());
    const SlotMath math = SlotMath::FromDefinition(*file.machine);
    // Free spins count too, because they can win a jackpot like paid ones.
    const double spins = r.spins + r.freeSpinsPlayed;
    for (const JackpotRule& rule : math.jackpots) {
        bool known = false;
        // known tells whether the probability could be worked out for this rule; the number means
        // nothing without it.
        const double p = JackpotOdds::HitProbability(math, rule, known);
        ASSERT_TRUE(known);
        // The spread of a count of independent spins. With 500 spins and a chance of 0.02, 10 hits
        // are expected, sigma is about 3.1, and up to about 12.5 hits away would pass.
        const double sigma = std::sqrt(spins * p * (1 - p));
        EXPECT_NEAR(static_cast<double>(r.jackpotHits.at(rule.name)), spins * p, 4 * sigma) << rule.name;
    }
}

// The amounts are kept in the store under the machine's and the jackpot's name: a second run of the game
// starts from where the first ended.
TEST_F(HeadlessSessionTest, JackpotAmountsSurviveARestartOfTheGame) {
    Testing::TempDir dir;
    const std::string store = dir.File("settings.db");
    auto run = [&](const char* spins) {
        // The second run's balance replaces the one the first run saved: that has to be asked for.
        return RunSlots({"--headless", "--machine", "spin_cycle_jackpot", "--machines", FixtureMachines(),
                         "--autospins", spins, "--seed", "4", "--coins", "5000", "--force", "--store", store});
    };
    Child first = run("40");
    ASSERT_EQ(first.status, 0);
    const auto end = nlohmann::json::parse(first.lines.back())["jackpots"];
    // If both jackpots ended on their start amounts, the second run would show the same numbers
    // even with nothing stored.
    ASSERT_TRUE(end["pot"] != 20 || end["any9"] != 500)
        << "the session must leave a jackpot away from its start";
    {
        auto backend = SqliteSettingsBackend::Open(store);
        ASSERT_TRUE(backend);
        for (const char* name : {"pot", "any9"}) {
            // The key is made of the machine's id, a fixed middle part and the jackpot's name, so
            // two machines can each have a pot. The amount is decimal text, like the balance.
            auto stored = backend->Get(std::string("spin_cycle_jackpot_nq_slot_jackpot_") + name);
            ASSERT_TRUE(stored) << name;
            EXPECT_EQ(std::get<std::string>(*stored), std::to_string(end[name].get<std::int64_t>())) << name;
        }
    }
    // With 0 spins nothing grows, so the amounts printed are exactly those read from the store.
    // The backend above was closed at the end of its block, which leaves the store free for this
    // run.
    Child second = run("0");
    ASSERT_EQ(second.status, 0);
    EXPECT_EQ(nlohmann::json::parse(second.lines.back())["jackpots"], end);
}
