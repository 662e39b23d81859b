/*
 * Computes the exact payout, the sampled payout and the PAR sheet of a loaded machine definition
 * and turns the results into text, JSON or files. The two exact paths consult ExhaustiveRefusal
 * before they build a PayoutCalculator, so an oversized strip costs no counting time, while the
 * sampled path skips that check. Every command stops on the calculator's Error() before it counts
 * or draws, and feeds a ProgressBar on stderr through a callback, which leaves stdout to the
 * result. Raw totals become PayoutFigures first, because the jackpot figures are derived from
 * them. Where free spins do not end on average, the exact commands still deliver their full report
 * and only then return the failure status.
 */
#include "MathCommands.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "ProgressBar.h"
#include "core/math/JackpotOdds.h"
#include "core/math/HoldReturns.h"
#include "core/math/ParSheet.h"
#include "core/math/PayoutCalculator.h"
#include "core/math/PayoutMachineBuilder.h"
#include "core/math/SpinResolver.h"
#include "platform/RegularFile.h"

namespace fs = std::filesystem;
using namespace Norq;

namespace SlotDesigner {

namespace {
// The jackpots at the default line bet on every line, as the game plays by default.
std::vector<JackpotFigures> Jackpots(const MachineDefinition& def, const PayoutFigures& f,
                                     std::int64_t& totalBet) {
    const SlotMath math = SlotMath::FromDefinition(def);
    // A default line bet of 0 or less counts as 1, so it cannot turn the total bet into zero.
    const std::int64_t lineBet = std::max(def.controls.defLineBet, 1);
    totalBet = CoinMath::Mul(lineBet, math.LinesCount());
    // The figures count free spins at line bet 1. On a machine that multiplies them by the line
    // bet, 0.2 free spins per spin at a line bet of 3 become 0.6.
    const double freePerSpin = f.expectedFreeSpins * (def.useLineBetFreeSpinMultiplier ? lineBet : 1);
    // Free spins win further free spins, so one paid spin stands for the sum of a geometric
    // series: 0.6 free spins per spin give 1 / (1 - 0.6) = 2.5 spins in all. From 1 upwards the
    // series has no sum, and 0 is passed instead.
    const double spins = freePerSpin < 1 ? 1 / (1 - freePerSpin) : 0;
    return JackpotOdds::Figures(math, totalBet, spins);
}

void PrintJackpots(const std::vector<JackpotFigures>& jps, std::int64_t totalBet) {
    for (const JackpotFigures& jp : jps) {
        // Without a hit probability the other figures of the jackpot are not printed either, and
        // the loop goes on to the next one.
        if (!jp.known) {
            std::cout << "jackpot " << jp.name << ": hit probability not known (too many symbol sets)\n";
            continue;
        }
        std::cout << "jackpot " << jp.name << ": hit probability " << Fixed(jp.hitProbability, 8)
                  << " per spin (1 in " << Fixed(jp.meanSpinsBetweenHits, 0) << "), grows "
                  << jp.growthPerSpin << " a spin, expected amount at a hit "
                  << Fixed(jp.expectedAmountAtHit, 0) << ", return share " << Fixed(jp.returnPercent, 4)
                  << " % at a total bet of " << totalBet << "\n";
    }
}
// Fewer paid rounds than this give an interval too rough to read.
constexpr std::uint64_t kFewRounds = 1000;

}  // namespace

// The walk goes on after the first fault, because the message also states the product over all
// reels. Only a strip's length can cause a refusal: a huge product of short strips passes.
std::string ExhaustiveRefusal(const MachineDefinition& def) {
    std::uint64_t combinations = 1;
    bool saturated = false;
    std::string fault;
    for (std::size_t r = 0; r < def.reels.size(); ++r) {
        const std::size_t n = def.reels[r].symbOrder.size();
        // Dividing first detects the overflow before it happens, and n > 0 keeps an empty strip
        // out of the division. With ten strips of 100 the product stands at 10^18 after nine,
        // above UINT64_MAX / 100, so the flag is set and the message says "more than".
        if (n > 0 && combinations > UINT64_MAX / n)
            saturated = true;
        else
            combinations *= n;
        // The first strip over the limit is the one named; later ones still count towards the
        // product.
        if (n > MachineFile::kMaxExhaustiveStrip && fault.empty())
            fault = "reels[" + std::to_string(r) + "].symbOrder has " + std::to_string(n) +
                    " positions; the exhaustive payout counts at most " +
                    std::to_string(MachineFile::kMaxExhaustiveStrip) + " per strip";
    }
    if (fault.empty()) return {};
    return def.file + ": " + fault + " (this machine would take " +
           (saturated ? std::string("more than 18446744073709551615") : std::to_string(combinations)) +
           " window combinations); use payout --sample";
}

int CmdPayoutExhaustive(const Args& a, const MachineDefinition& def) {
    if (const std::string why = ExhaustiveRefusal(def); !why.empty()) return Fail(why);
    PayoutCalculator calc(PayoutMachineBuilder::FromDefinition(def));
    if (!calc.Error().empty()) return Fail(def.file + ": " + calc.Error());
    // 0 means that no number was asked for, which the help text describes as the machine's cores.
    // A given value is within 1 to 256 by the parser's range, so the cast loses nothing.
    const int threads = a.threads ? static_cast<int>(*a.threads) : 0;
    ProgressBar bar("exhaustive", Terminal());
    PayoutProgress progress;
    progress.onProgress = [&](double share) { bar.Update(share); };
    const auto start = std::chrono::steady_clock::now();
    const PayoutTotals t = calc.Exhaustive(threads, progress);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Ends the bar's line before anything is printed, so that on a terminal the result starts on a
    // line of its own. The destructor's second call then does nothing.
    bar.Done();
    const PayoutFigures f = PayoutFigures::From(t);
    if (a.json) {
        nlohmann::json j;
        j["machineID"] = def.machineID;
        j["method"] = "exhaustive";
        j["combinations"] = t.combinations;
        j["wins"] = t.wins;
        j["lines"] = t.lines;
        j["payoutPercent"] = f.payoutPercent;
        j["freeSpinsBounded"] = f.freeSpinsBounded;
        // An unbounded return has no number to report, so the key stays and holds null. A reader
        // can rely on the key but has to test its value.
        j["playRtpPercent"] = f.freeSpinsBounded ? nlohmann::json(f.playRtpPercent) : nlohmann::json(nullptr);
        j["hitFrequency"] = f.hitFrequency;
        j["expectedFreeSpinsPerSpin"] = f.expectedFreeSpins;
        j["stdDevPerSpin"] = f.spreadKnown ? nlohmann::json(f.stdDevPerSpin) : nlohmann::json(nullptr);
        j["maxWinTimesBet"] = f.maxWinTimesBet;
        j["seconds"] = seconds;
        std::int64_t bet = 0;
        // Jackpots writes the total bet into its last argument, so it has to run before bet is
        // read.
        const auto jps = Jackpots(def, f, bet);
        // A machine without jackpots gets no "jackpots" key at all, unlike the null used for
        // unknown figures.
        if (!jps.empty()) {
            nlohmann::json list = nlohmann::json::array();
            for (const JackpotFigures& jp : jps) list.push_back(JackpotJson(jp));
            j["jackpots"] = {{"totalBet", bet}, {"list", list}};
        }
        std::cout << j.dump() << "\n";
    } else {
        std::cout << "lines count: " << t.lines << "\n";
        std::cout << "calcs: " << t.combinations << " ; wins: " << t.wins
                  << " ;payout %: " << Fixed(f.payoutPercent, 6) << "\n";
        if (f.freeSpinsBounded)
            std::cout << "return to player (all lines, free spins played out): " << Fixed(f.playRtpPercent, 6)
                      << " %\n";
        std::cout << "hit frequency: " << Fixed(f.hitFrequency, 6)
                  << " ; free spins per spin: " << Fixed(f.expectedFreeSpins, 6) << "\n";
        std::int64_t bet = 0;
        const auto jps = Jackpots(def, f, bet);
        PrintJackpots(jps, bet);
        std::cout << "calc time: " << Fixed(seconds, 3) << " s\n";
    }
    // Checked after the output, so the caller gets both the figures and exit status 1.
    if (!f.freeSpinsBounded)
        return Fail(
            def.file + ": a spin wins " + Fixed(f.expectedFreeSpins, 4) +
            " free spins on average; at 1 or more the free spins never end and the return is unbounded");
    return kOk;
}

// Strip length is no obstacle here, which is why ExhaustiveRefusal sends the user to this command.
int CmdPayoutSample(const Args& a, const MachineDefinition& def) {
    PayoutCalculator calc(PayoutMachineBuilder::FromDefinition(def));
    if (!calc.Error().empty()) return Fail(def.file + ": " + calc.Error());
    const std::uint64_t rounds = a.sampleCount ? static_cast<std::uint64_t>(*a.sampleCount) : 10000;
    const std::uint64_t seed = a.seed ? static_cast<std::uint64_t>(*a.seed) : 1;
    ProgressBar bar("sample", Terminal());
    PayoutProgress progress;
    progress.onProgress = [&](double share) { bar.Update(share); };
    SampleReport r = SamplePayout(calc, rounds, seed, progress);
    bar.Done();
    // A return is never below 0: the normal interval's lower end is cut there.
    r.payoutCiLow = std::max(0.0, r.payoutCiLow);
    r.playCiLow = std::max(0.0, r.playCiLow);
    // Below two paid rounds there is no spread to measure and no interval to give.
    const bool interval = r.playPaidRounds >= 2;
    std::string warning;
    // The test uses the paid rounds of the report, not the number of rounds asked for, as the
    // interval for the return to player rests on those.
    if (r.playPaidRounds < kFewRounds)
        warning = "only " + std::to_string(r.playPaidRounds) + " paid rounds: the 95 % interval is rough (" +
                  std::to_string(kFewRounds) + " or more are needed)";
    // The warning goes to stderr in both output modes; the JSON object repeats it for a script
    // that reads stdout alone.
    if (!warning.empty()) std::cerr << "slot-designer: warning: " << warning << "\n";
    if (a.json) {
        nlohmann::json j;
        j["machineID"] = def.machineID;
        j["method"] = "sample";
        j["seed"] = seed;
        j["rounds"] = r.rounds;
        j["wins"] = r.wins;
        j["lines"] = r.lines;
        j["payoutPercent"] = r.payoutPercent;
        const nlohmann::json none = nullptr;
        // Two numbers in braces make a JSON array of low and high. The typed null gives both arms
        // of the conditional the same type.
        j["payoutPercentCi95"] = interval ? nlohmann::json{r.payoutCiLow, r.payoutCiHigh} : none;
        j["playRtpPercent"] = r.playRtpPercent;
        j["playRtpPercentCi95"] = interval ? nlohmann::json{r.playCiLow, r.playCiHigh} : none;
        // Holds the bounds of the return to player, the same as playRtpPercentCi95, not those of
        // payoutPercent.
        j["ci95"] = interval ? nlohmann::json{r.playCiLow, r.playCiHigh} : none;
        if (!warning.empty()) j["warning"] = warning;
        std::cout << j.dump() << "\n";
    } else {
        std::cout << "totalBet: " << 0.004 * r.lines << "\n";
        std::cout << "calcs: " << r.rounds << " ; wins: " << r.wins << " ;pOUt,% "
                  << Fixed(r.payoutPercent, 4);
        if (interval)
            std::cout << "  (95 %: " << Fixed(r.payoutCiLow, 4) << " .. " << Fixed(r.payoutCiHigh, 4) << ")";
        std::cout << "\nreturn to player: " << Fixed(r.playRtpPercent, 4) << " %";
        if (interval)
            std::cout << "  (95 %: " << Fixed(r.playCiLow, 4) << " .. " << Fixed(r.playCiHigh, 4) << ")";
        std::cout << "\n";
    }
    return kOk;
}

int CmdPar(const Args& a, const MachineDefinition& def) {
    if (const std::string why = ExhaustiveRefusal(def); !why.empty()) return Fail(why);
    PayoutCalculator calc(PayoutMachineBuilder::FromDefinition(def));
    if (!calc.Error().empty()) return Fail(def.file + ": " + calc.Error());
    std::error_code ec;
    // The folder is prepared before the count, so that an unusable path fails at once and not
    // after a long run.
    fs::create_directories(a.out, ec);
    if (ec || !fs::is_directory(a.out)) return Fail("cannot use " + a.out + " as the output folder");
    ProgressBar bar("par", Terminal());
    PayoutProgress progress;
    progress.onProgress = [&](double share) { bar.Update(share); };
    PayoutTotals t = calc.Exhaustive(a.threads ? static_cast<int>(*a.threads) : 0, progress);
    bar.Done();
    // The totals are moved into the sheet; from here on the figures have to be read through
    // sheet.Figures().
    ParSheet sheet(def.machineID, PayoutMachineBuilder::SymbolNames(def), calc.Machine(), std::move(t));
    std::int64_t jackpotBet = 0;
    auto jackpots = Jackpots(def, sheet.Figures(), jackpotBet);
    // The jackpots have to be in the sheet before it is rendered to Markdown and JSON below.
    sheet.SetJackpots(std::move(jackpots), jackpotBet);
    std::string markdown = sheet.ToMarkdown();
    nlohmann::json json = sheet.ToJson();
    // The hold returns are a second computation with a bar of its own. Their results are appended
    // to the rendered text and JSON, not stored in the sheet.
    if (def.hold.enabled) {
        ProgressBar holdBar("hold", Terminal());
        PayoutProgress holdProgress;
        holdProgress.onProgress = [&](double share) { holdBar.Update(share); };
        const HoldReturns hold =
            HoldReturns::Compute(calc, def.hold, a.threads ? static_cast<int>(*a.threads) : 0, holdProgress);
        holdBar.Done();
        markdown += hold.ToMarkdown();
        json["holdReturns"] = hold.ToJson();
        // Only a known best return above 100 % is reported: 100 exactly stays silent. The warning
        // leaves the exit status as it is.
        for (const HoldReturnRow& row : hold.Rows())
            if (row.extremesKnown && row.bestPercent > 100)
                std::cerr << def.file << ": warning: holding " << row.held
                          << " reel(s) at the best positions returns " << Fixed(row.bestPercent, 2)
                          << " % at a bet multiplier of " << row.multiplier
                          << "; a player who holds them wins in the long run\n";
    }
    const fs::path dir(a.out);
    const fs::path md = dir / (def.machineID + "-par.md");
    const fs::path js = dir / (def.machineID + "-par.json");
    const fs::path png = dir / (def.machineID + "-wins.png");
    auto write = [](const fs::path& p, const std::string& text) {
        // A FIFO in the sheet's place would hold the tool for ever.
        if (!RegularFile::Check(p.string(), true).empty()) return false;
        std::ofstream o(p, std::ios::binary);
        o << text;
        // Closing flushes the buffer, so a full disk shows in the stream's state before that state
        // is returned.
        o.close();
        return static_cast<bool>(o);
    };
    // The files are written one after another, so a later failure leaves the earlier ones in the
    // folder.
    if (!write(md, markdown)) return Fail("cannot write " + md.string());
    if (!write(js, json.dump(2) + "\n")) return Fail("cannot write " + js.string());
    std::string error;
    // The chart is saved by its own code and not through write, so the check for a regular file is
    // repeated here.
    if (const std::string why = RegularFile::Check(png.string(), true); !why.empty())
        return Fail("cannot write " + png.string() + ": " + why);
    if (!sheet.PlotWinDistribution().Save(png.string(), &error)) return Fail(error);
    std::cout << md.string() << "\n" << js.string() << "\n" << png.string() << "\n";
    if (!sheet.Figures().freeSpinsBounded) return Fail(def.file + ": the free spins never end on average");
    return kOk;
}

}  // namespace SlotDesigner
