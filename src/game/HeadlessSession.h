#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/math/MachineFile.h"
#include "platform/Log.h"

namespace Norq {

struct HeadlessOptions {
    std::string machineID;
    // The machine to play, already read and checked (its own machineID names the session); unset:
    // the file of machineID.
    std::optional<MachineDefinition> machine;
    // Paid spins to play; free spins won are played on top.
    int autospins = 0;
    std::uint64_t seed = 1;
    // Starting balance; unset: the stored balance with a store, else the wallet's default.
    std::optional<std::int64_t> coins;
    // Lets coins replace a balance already saved in the store; without it that is refused.
    bool force = false;
    // A settings file to play on; empty: a store of the session's own in memory.
    std::string storePath;
    // The wall clock starts at this moment (UTC seconds) and runs with the frames; unset: the machine's
    // own clock. Timers and daily rewards then see the same days on every run.
    std::optional<std::int64_t> nowUtc;
    // Game seconds per frame. Part of the session's identity: the same seed and frame time replay
    // the same session.
    double frameTime = 0.1;
    // Where machine files are read from; empty: the game's machine catalogue.
    std::string machinesDir;
    // The bet per line to play at; unset: the machine's default line bet.
    std::optional<int> lineBet;
    // Reels (numbered from 1) held through the whole session with the machine's reel hold.
    std::vector<int> hold;
    // Log lines below this level are dropped during the session.
    LogLevel logLevel = LogLevel::Info;
    // Tap SPIN as soon as the reels of a spin turn (the quick stop).
    bool quickStop = false;
    // Play with TURBO on (for this session; a store keeps the player's own choice).
    bool turbo = false;
};

struct HeadlessResult {
    bool ok = false;
    std::string error;
    // The options do not fit the machine (such as --hold on a machine without the hold): a usage error.
    bool badOption = false;
    // The reels held (from 1) and the bet multiplier that holding them costs.
    std::vector<int> hold;
    int holdMultiplier = 1;
    std::string machineID;
    std::uint64_t seed = 0;
    int spins = 0;
    int freeSpinsPlayed = 0;
    std::int64_t startCoins = 0;
    std::int64_t endCoins = 0;
    std::int64_t totalBet = 0;
    std::int64_t totalWin = 0;
    std::int64_t otherCredits = 0;
    // Coins paid by jackpots (part of totalWin), the spins that won each jackpot, and every jackpot's
    // amount at the end.
    std::int64_t jackpotWin = 0;
    std::map<std::string, std::int64_t> jackpotHits;
    std::map<std::string, std::int64_t> jackpots;
    // The lowest balance seen during the session.
    std::int64_t minCoins = 0;
    int startLevel = 0, endLevel = 0;
    float startProgress = 0, endProgress = 0;
    int levelUps = 0;
    int interstitials = 0;
    bool outOfCoins = false;
    std::int64_t frames = 0;
    double gameSeconds = 0;

    // A ledger sum left the 64-bit range.
    bool sumsSaturated = false;
    // The balance the spins and credits of the session give, step by step under the wallet's own rule:
    // a credit that would pass the largest amount stops there (and marks the ledger as capped).
    std::int64_t ledgerCoins = 0;
    bool capped = false;

    // The ledger replayed from the start balance ends where the wallet ended; below the cap that is
    // start - bets + wins + other credits, exactly.
    bool CoinsBalance() const;
    std::string ToJson() const;
};

// Plays a machine without a window, as a player who keeps auto mode on: the machine scene with all
// lines selected at the default (or the given) line bet, N paid spins in auto mode (auto mode is switched on
// again whenever the game ends it), free spins on top, at full speed on a fixed frame time. Level-up rewards
// are taken as the player confirming them, and counted as other credits.
class HeadlessSession {
public:
    using LineSink = std::function<void(const std::string&)>;
    // (the player's coins, the total bet of a paid spin), once the machine is ready to play.
    using StartSink = std::function<void(std::int64_t, std::int64_t)>;

    explicit HeadlessSession(HeadlessOptions options) : options_(std::move(options)) {}

    // Runs the whole session in an engine of its own (none may exist yet). Every finished spin is
    // reported to the sink as one line; the start is reported before the first spin.
    HeadlessResult Run(const LineSink& spinLine = {}, const StartSink& onStart = {});

    // "[--headless] --machine ID --autospins N [--seed S] [--coins C [--force]] [--store PATH]
    // [--machines DIR] [--quickstop] [--turbo] [--hold R1,R2,...]". An empty result
    // with the reason in error for bad input, an unknown option included.
    static std::optional<HeadlessOptions> ParseArgs(const std::vector<std::string>& args, std::string& error);
    // Machine ids are plain names: letters, digits, '_' and '-'.
    static bool IsValidMachineId(const std::string& id);

private:
    HeadlessOptions options_;
};

}  // namespace Norq
