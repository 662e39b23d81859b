// slot-designer: a machine's math before release. Reports, paytable text in and out, the exact and the
// sampled payout, the timed auto-spin test and the PAR sheet, all over a machine file.
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "DesignerArgs.h"
#include "MathCommands.h"
#include "ProgressBar.h"
#include "core/math/PayoutCalculator.h"
#include "core/math/PayoutMachineBuilder.h"
#include "game/DesignerSession.h"
#include "game/HeadlessSession.h"
#include "platform/Log.h"
#include "platform/RegularFile.h"
#include "spin/SlotController.h"

namespace fs = std::filesystem;
using namespace Norq;
using namespace SlotDesigner;

namespace {

// The defaults and ranges stated here are set elsewhere, for example the 10000 rounds and seed 1
// in CmdPayoutSample. A change there has to be repeated in this text, as does a new entry in
// Commands().
const char* kHelp =
    "usage: slot-designer COMMAND FILE [options]\n"
    "\n"
    "FILE is a machine file (assets/machines/<id>.json).\n"
    "\n"
    "commands:\n"
    "  probabilities FILE [--csv]          each reel's share of every symbol\n"
    "  paytable FILE [--csv]               every pay row with its wild variants and payout %\n"
    "  export-paytable FILE                print the paytable text (JSON)\n"
    "  import-paytable FILE PAYTABLE.json  replace the machine's paytable, keeping the rest of the file\n"
    "  payout FILE --exhaustive [--threads N] [--json]\n"
    "                                      exact payout over every window combination\n"
    "  payout FILE --sample [N] [--seed S] [--json]\n"
    "                                      payout of N drawn rounds (default 10000) with a 95 % interval\n"
    "  autotest FILE N [--seed S]          N auto spins through the game loop, headless, at line bet 1\n"
    "                                      on every line, against the exact return\n"
    "  par FILE [--out DIR] [--threads N]  PAR sheet as Markdown, JSON and a PNG chart (default DIR: .)\n"
    "\n"
    "options:\n"
    "  --csv        comma-separated output for a spreadsheet\n"
    "  --json       one JSON object on standard output\n"
    "  --threads N  worker threads for the exact payout (default: the machine's cores)\n"
    "  --seed S     seed of the engine's generator (default 1)\n"
    "  -h, --help   this text\n"
    "\n"
    "exit status: 0 done, 1 the machine or a file is at fault (or its free spins never end), 2 bad usage\n";

// A lone "-" counts as a word. A negative number counts as an option, so "--sample -5" does not
// read -5 as the number of rounds but ends in "unknown option -5".
bool IsOption(const std::string& s) {
    return s.size() > 1 && s[0] == '-';
}

// The one reader of numbers on the command line: plain decimal digits only (no sign, no spaces, no
// trailing text) and inside [lo, hi]; any other text, however long, is refused without throwing.
bool ParseNumber(const std::string& text, long long lo, long long hi, long long& value) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    unsigned long long v = 0;
    // from_chars reports a value too large for 64 bits through ec, so a string of thirty digits is
    // refused here without an exception.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    // A negative lo is raised to 0 before the cast, since it would otherwise become a huge
    // unsigned bound and refuse nearly everything.
    if (v < static_cast<unsigned long long>(std::max(lo, 0LL)) || v > static_cast<unsigned long long>(hi))
        return false;
    // v is at most hi here, so it fits a long long. On every refusal above, value is left
    // untouched.
    value = static_cast<long long>(v);
    return true;
}

// The usage error of a number that ParseNumber refused.
std::string NumberError(const std::string& what, long long lo, long long hi, const std::string& text) {
    return what + " needs a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
           ", not '" + text + "'";
}

// Goes through the words once and stops at the first error. Options and words may be mixed: the
// first plain word is the command and the rest are positional. A help flag does not stop the loop,
// and main looks at it before the error, so "--help --bad" prints the help while "--bad --help" is
// a usage error.
Args Parse(int argc, char** argv) {
    Args a;
    for (int i = 1; i < argc; ++i) {
        const std::string s = argv[i];
        // Reads the value of the option at i and steps over it. The next word has to be the number
        // even if it looks like an option: "--threads --json" is reported as a bad number.
        auto number = [&](const char* name, long long lo, long long hi, std::optional<long long>& out) {
            long long v = 0;
            if (i + 1 >= argc) {
                a.error = std::string(name) + " needs a whole number from " + std::to_string(lo) + " to " +
                          std::to_string(hi);
                return;
            }
            if (!ParseNumber(argv[i + 1], lo, hi, v)) {
                a.error = NumberError(name, lo, hi, argv[i + 1]);
                return;
            }
            out = v;
            // Skips the value, which the loop would otherwise take for a command or a file.
            ++i;
        };
        if (s == "-h" || s == "--help") {
            a.help = true;
        } else if (s == "--csv") {
            a.csv = true;
        } else if (s == "--json") {
            a.json = true;
        } else if (s == "--exhaustive") {
            a.exhaustive = true;
        } else if (s == "--sample") {
            a.sample = true;
            // The number of rounds is optional, but a word after --sample must be one: a typo is never
            // passed over for the default.
            if (i + 1 < argc && !IsOption(argv[i + 1])) {
                long long v = 0;
                if (ParseNumber(argv[i + 1], 1, 1000000000000LL, v)) {
                    a.sampleCount = v;
                    ++i;
                } else {
                    a.error = "--sample takes a number of rounds from 1 to 1000000000000, not '" +
                              std::string(argv[i + 1]) + "'";
                    // "payout --sample m.json" reads the file name as the number of rounds. As no
                    // file has been seen yet, the likely cause is the order of the words, and the
                    // message says so.
                    if (a.positional.empty())
                        a.error += " (the machine FILE comes first: payout FILE --sample [N])";
                }
            }
        } else if (s == "--threads") {
            // The upper limit also lets the commands cast the value to int without loss.
            number("--threads", 1, 256, a.threads);
        } else if (s == "--seed") {
            number("--seed", 0, 9223372036854775807LL, a.seed);
        } else if (s == "--out") {
            if (i + 1 >= argc) {
                a.error = "--out needs a folder";
            } else {
                a.out = argv[++i];
            }
        } else if (IsOption(s)) {
            // Tested before the plain words, so that a mistyped option cannot end up as the
            // command or a file name.
            a.error = "unknown option " + s;
        } else if (a.command.empty()) {
            a.command = s;
        } else {
            a.positional.push_back(s);
        }
        if (!a.error.empty()) break;
        // s still holds the option itself although i may have moved past its value, so the values
        // do not enter the list that CheckUsage goes through.
        if (IsOption(s)) a.options.push_back(s);
    }
    return a;
}

// What each command takes: its words after the command (the FILE first) and its options.
struct CommandUsage {
    const char* name;
    // An exact count: CheckUsage refuses both fewer and more words.
    std::size_t words;
    // Has to read well after both "needs" and "takes", as in "autotest needs FILE and a number of
    // spins".
    const char* wordsText;
    std::vector<std::string> options;
};

// The table is built at the first call and lives until the program ends, so references and
// iterators into it stay valid. A new command needs a row here and a branch in main, which treats
// whatever is left at its end as export-paytable.
const std::vector<CommandUsage>& Commands() {
    static const std::vector<CommandUsage> commands = {
        {"probabilities", 1, "a machine FILE", {"--csv"}},
        {"paytable", 1, "a machine FILE", {"--csv"}},
        {"export-paytable", 1, "a machine FILE", {}},
        {"import-paytable", 2, "FILE and PAYTABLE.json", {}},
        {"payout", 1, "a machine FILE", {"--exhaustive", "--sample", "--threads", "--seed", "--json"}},
        {"autotest", 2, "FILE and a number of spins", {"--seed"}},
        {"par", 1, "a machine FILE", {"--out", "--threads"}},
    };
    return commands;
}

// The reason the command line does not fit its command, or empty.
std::string CheckUsage(const Args& a) {
    const auto& commands = Commands();
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&](const CommandUsage& c) { return a.command == c.name; });
    if (command == commands.end()) return "unknown command " + a.command;
    // This check is what lets main and the commands index positional without testing its size.
    if (a.positional.size() < command->words) return a.command + " needs " + command->wordsText;
    // The first surplus word sits at index words: "par a.json b.json" names b.json.
    if (a.positional.size() > command->words)
        return "unexpected argument '" + a.positional[command->words] + "': " + a.command + " takes " +
               command->wordsText;
    for (const std::string& o : a.options)
        if (std::find(command->options.begin(), command->options.end(), o) == command->options.end())
            return o + " does not apply to " + a.command;
    // The table has one row for both forms of payout, so what applies to only one of them is
    // checked here.
    if (a.command == "payout") {
        // Equal flags mean that both or neither were given.
        if (a.exhaustive == a.sample) return "payout needs either --exhaustive or --sample";
        if (a.exhaustive && a.seed) return "--seed does not apply to payout --exhaustive";
        if (a.sample && a.threads) return "--threads does not apply to payout --sample";
    }
    return {};
}

// Returns the status so that a caller can print and leave in one statement. It differs from Fail
// in the status and in the pointer to the help.
int Usage(const std::string& why) {
    std::fprintf(stderr, "slot-designer: %s\n(slot-designer --help lists the commands)\n", why.c_str());
    return kUsage;
}

// A cell is quoted only when it holds a comma, a quote or a line feed, and quotes inside it are
// doubled: 5" reel becomes "5"" reel".
std::string CsvCell(const std::string& s) {
    if (s.find_first_of(",\"\n") == std::string::npos) return s;
    std::string q = "\"";
    for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

void PrintTable(const std::vector<std::vector<std::string>>& table, bool csv) {
    if (csv) {
        for (const auto& row : table) {
            for (std::size_t c = 0; c < row.size(); ++c) std::cout << (c ? "," : "") << CsvCell(row[c]);
            std::cout << "\n";
        }
        return;
    }
    // Two passes are needed: the widest cell of every column has to be known before the first row
    // can be padded.
    std::vector<std::size_t> width;
    for (const auto& row : table)
        for (std::size_t c = 0; c < row.size(); ++c) {
            // Rows may differ in length. Since c grows by one at a time, adding a single entry is
            // enough to reach it.
            if (width.size() <= c) width.push_back(0);
            width[c] = std::max(width[c], row[c].size());
        }
    for (const auto& row : table) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            std::string cell = row[c];
            // Numbers line up on the right, names on the left.
            const bool numeric =
                !cell.empty() && (std::isdigit(static_cast<unsigned char>(cell[0])) || cell[0] == '-');
            // The width is the largest size in the column, so the subtraction cannot go below
            // zero.
            const std::string pad(width[c] - cell.size(), ' ');
            // The first column stays on the left even when it holds numbers. In a later column of
            // width 5, "12.5" gets one space of padding in front, after the two that separate
            // columns.
            line += (c ? "  " : "") + (numeric && c > 0 ? pad + cell : cell + pad);
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        std::cout << line << "\n";
    }
}

int CmdProbabilities(const Args& a, DesignerSession& s) {
    PrintTable(s.Slot().CreatePropabilityTable(), a.csv);
    return kOk;
}

int CmdPaytable(const Args& a, DesignerSession& s) {
    double sum = 0, sumFree = 0;
    // The call also fills both sums, so it has to come before they are printed.
    const auto table = s.Slot().CreatePayTable(sum, sumFree);
    PrintTable(table, a.csv);
    // The sums and the note are left out of CSV output, so that a spreadsheet gets table rows and
    // nothing else.
    if (!a.csv) {
        std::cout << "\nsum (without free spins) % = " << Fixed(sum, 6) << "\n";
        std::cout << "sum (with free spins) %    = " << Fixed(sumFree, 6) << "\n";
        std::cout << "Rows are summed independently: a window that satisfies several rows counts for each; "
                     "`payout --exhaustive` gives the exact figure.\n";
    }
    return kOk;
}

int CmdExport(DesignerSession& s) {
    std::cout << s.Slot().PaytableToJsonString() << "\n";
    return kOk;
}

// Works on the file by its path and not on a loaded definition, so main calls it before it loads
// the machine.
int CmdImport(const Args& a, const std::string& file) {
    std::string error;
    if (!DesignerSession::ImportPaytable(file, a.positional[1], error)) return Fail(error);
    std::cout << "paytable of " << file << " replaced from " << a.positional[1] << "\n";
    return kOk;
}


// The timed auto-spin test: the machine played by the real game loop, headless, in auto mode, with
// its measured return set against the exact one. The exact return is that of line bet 1 on every
// line, so the session plays exactly that (a higher line bet also scales the free spins won).
int CmdAutoTest(const MachineDefinition& def, int spins, std::uint64_t seed) {
    HeadlessOptions o;
    o.machine = def;
    o.lineBet = 1;
    o.autospins = spins;
    o.seed = seed;
    // Enough coins that the test never stops for want of them.
    o.coins = std::int64_t{1} << 50;
    // The clock runs until wallSeconds is written, so that figure covers the exact count as well
    // as the spins.
    const auto started = std::chrono::steady_clock::now();
    o.logLevel = LogLevel::Warning;  // the game's own chatter would bury the result
    ProgressBar bar("autotest", Terminal());
    int done = 0;
    HeadlessResult r = HeadlessSession(o).Run(
        [&](const std::string& line) {
            // Counts one spin for each line that contains " paid ", so the bar depends on the
            // wording of that line. The result does not.
            if (line.find(" paid ") != std::string::npos) bar.Update(static_cast<double>(++done) / spins);
        },
        [](std::int64_t coins, std::int64_t totalBet) {
            // The test's own start line is kept while the chatter is dropped.
            const LogLevel quiet = Log::MinLevel();
            // The threshold is lowered for this one message and then put back, so the lines after
            // it are filtered as before.
            Log::SetMinLevel(LogLevel::Info);
            Log::Info(SlotController::TestBalanceLine(coins, totalBet));
            Log::SetMinLevel(quiet);
        });
    bar.Done();
    if (!r.ok) return Fail(def.file + ": " + r.error);
    // The exact count comes after the session, so a failed run does not pay for it. Strip lengths
    // are not checked here: main has to call ExhaustiveRefusal first.
    PayoutCalculator calc(PayoutMachineBuilder::FromDefinition(def));
    const PayoutFigures f = PayoutFigures::From(calc.Exhaustive(0, {}));
    const double measured = r.totalBet > 0 ? 100.0 * static_cast<double>(r.totalWin) / r.totalBet : 0;
    // Half the width of a 95 % normal interval, in percentage points: a deviation of 5 bets per
    // spin over 10000 spins gives 1.96 * 5 * 100 / 100 = 9.8. The lower limit of 1 keeps zero
    // spins out of the division.
    const double half = 1.96 * f.stdDevPerSpin * 100.0 / std::sqrt(static_cast<double>(std::max(1, r.spins)));
    const bool inside = std::fabs(measured - f.playRtpPercent) <= half;
    nlohmann::json j = nlohmann::json::parse(r.ToJson());
    j["measuredRtpPercent"] = measured;
    j["playRtpPercent"] = f.playRtpPercent;
    // The interval is centred on the exact return, not on the measured one. Without a known spread
    // it means nothing, so both keys become null, and insideCi95 is not reported as false.
    if (f.spreadKnown) {
        j["ci95Percent"] = {f.playRtpPercent - half, f.playRtpPercent + half};
        j["insideCi95"] = inside;
    } else {
        j["ci95Percent"] = nullptr;
        j["insideCi95"] = nullptr;
    }
    j["wallSeconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << j.dump() << "\n";
    // Only coins that do not add up fail a completed test. A measure outside the interval leaves
    // the status at 0, as chance alone puts about one run in twenty there.
    if (!r.CoinsBalance()) return Fail(def.file + ": the coins do not balance");
    return kOk;
}

}  // namespace

int main(int argc, char** argv) {
    const Args a = Parse(argc, argv);
    // A call without arguments prints the same text as --help but counts as bad usage. Help comes
    // before the error check, so it is shown even when a later word was wrong.
    if (a.help || argc < 2) {
        std::cout << kHelp;
        return a.help ? kOk : kUsage;
    }
    if (!a.error.empty()) return Usage(a.error);
    if (const std::string why = CheckUsage(a); !why.empty()) return Usage(why);
    // Every row of Commands() asks for at least one word, so the file is present here.
    const std::string file = a.positional[0];
    // Naming a FIFO, a device or a folder is a slip of the command line; nothing waits on it.
    for (std::size_t i = 0; i < (a.command == "import-paytable" ? 2u : 1u); ++i)
        if (const std::string why = RegularFile::Check(a.positional[i], true); !why.empty())
            return Usage(why);
    // The number is checked before the machine is loaded, so a typo is a usage error whatever the
    // file holds. Its upper limit fits the int that CmdAutoTest takes.
    long long spins = 0;
    if (a.command == "autotest" && !ParseNumber(a.positional[1], 1, 100000000, spins))
        return Usage("autotest needs a number of spins from 1 to 100000000, not '" + a.positional[1] + "'");
    if (a.command == "import-paytable") return CmdImport(a, file);

    std::string error;
    auto def = DesignerSession::LoadDefinition(file, error);
    if (!def) return Fail(error);
    // CheckUsage has made sure that exactly one of the two flags is set, so without --exhaustive
    // this is --sample.
    if (a.command == "payout") return a.exhaustive ? CmdPayoutExhaustive(a, *def) : CmdPayoutSample(a, *def);
    if (a.command == "par") return CmdPar(a, *def);
    if (a.command == "autotest") {
        // The test sets its measure against the exact return.
        if (const std::string why = ExhaustiveRefusal(*def); !why.empty()) return Fail(why);
        return CmdAutoTest(*def, static_cast<int>(spins), a.seed ? static_cast<std::uint64_t>(*a.seed) : 1);
    }
    // Only the three commands below need a session; those above work from the definition alone.
    DesignerSession session(*def);
    if (!session.Ok()) return Fail(session.Error());
    if (a.command == "probabilities") return CmdProbabilities(a, session);
    if (a.command == "paytable") return CmdPaytable(a, session);
    // With the other commands handled, only export-paytable can reach this line.
    return CmdExport(session);
}
