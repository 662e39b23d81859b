// The machine's designer operations: paytable text in and out, the probability and paytable reports, and
// the payout over the list of every window combination. None of them runs in normal play.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/LineBehavior.h"
#include "core/LinesController.h"
#include "core/PayLineDesigner.h"
#include "core/SlotGroupBehavior.h"
#include "core/math/ComboCounterT.h"
#include "core/math/PayLine.h"
#include "core/math/PayoutMachineBuilder.h"
#include "core/math/SpinResolver.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "spin/SlotController.h"
#include "spin/WinController.h"

namespace Norq {
namespace {

using ordered_json = nlohmann::ordered_json;

// The shortest text that reads back as the same number, as the engine's default number format writes.
template <class T>
std::string Num(T v) {
    // to_chars writes no terminating zero, so the string is built from the range that ends at
    // r.ptr. The type passed in matters: 0.1f prints as 0.1, while the same value widened to
    // double prints as 0.10000000149011612.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Fixed six decimals for the percent column of the paytable report: 12.5 becomes 12.500000.
// snprintf cuts off what does not fit into buf.
std::string F6(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", v);
    return buf;
}

// Every line of the scene, selected or not.
int SceneLinesCount(const WinController& wc) {
    const LinesController* lc = wc.linesController.get();
    if (!lc) return 0;
    int n = 0;
    // An entry whose line no longer exists is skipped, so the result can be smaller than
    // Lines.size().
    for (const auto& l : lc->Lines) n += l.get() ? 1 : 0;
    return n;
}

// A missing icon leaves a null in its place, so that position i in the result still belongs to
// symbol id i.
std::vector<SpritePtr> Sprites(const std::vector<SlotIconPtr>& icons) {
    std::vector<SpritePtr> s;
    for (const auto& i : icons) s.push_back(i ? i->iconSprite : nullptr);
    return s;
}

// Reads one row of the paytable text; false with the reason on a field of the wrong kind, or on a line
// the machine cannot play (the same checks as the machine file's: at most maxLength entries, each -1 or
// one of the `icons` symbols, and none past the machine's `reels`).
bool ReadRow(const nlohmann::json& o, int icons, int reels, PayLine& row, std::string& why) {
    // A failure further down can leave `row` half filled, so the caller has to drop it when this
    // returns false.
    if (!o.is_object()) {
        why = "a row is not an object";
        return false;
    }
    // An absent key counts as success and leaves the field at its PayLine default; only a value
    // that is present and not an integer fails. A number written as 5.0 is a float to the JSON
    // parser and is refused.
    auto integer = [&](const char* key, int& out) {
        if (!o.contains(key)) return true;
        if (!o[key].is_number_integer()) {
            why = std::string(key) + " must be a whole number";
            return false;
        }
        out = o[key].get<int>();
        return true;
    };
    if (o.contains("line")) {
        if (!o["line"].is_array()) {
            why = "line must be an array of symbol ids";
            return false;
        }
        const auto& line = o["line"];
        // The length is checked before row.line is cleared and filled, so the loop below can add
        // at most maxLength entries.
        if (line.size() > static_cast<std::size_t>(PayLine::maxLength)) {
            why = "line has " + std::to_string(line.size()) + " entries; a row names at most " +
                  std::to_string(PayLine::maxLength) + " reels";
            return false;
        }
        row.line.clear();
        for (std::size_t k = 0; k < line.size(); ++k) {
            if (!line[k].is_number_integer()) {
                why = "line must be an array of symbol ids";
                return false;
            }
            // Read wide and range-checked before the cast to int: an id such as 4294967296 is
            // rejected here, where a 32-bit read could turn it into 0, a valid symbol.
            const long long id = line[k].get<long long>();
            if (id != -1 && (id < 0 || id >= icons)) {
                why = "line entry " + std::to_string(k + 1) + " is " + std::to_string(id) +
                      "; a symbol id is from 0 to " + std::to_string(icons - 1) + ", or -1 for any";
                return false;
            }
            // Entries past the last reel may only be -1. On a machine with 3 reels, 1,1,1,-1,-1 is
            // accepted, while 1,1,1,1 fails at k = 3 and is reported as entry 4.
            if (id != -1 && static_cast<int>(k) >= reels) {
                why = "line entry " + std::to_string(k + 1) + " names a symbol but the machine has " +
                      std::to_string(reels) + " reels";
                return false;
            }
            row.line.push_back(static_cast<int>(id));
        }
    }
    // The checks stop at the first bad field, so `why` names that one. The `integer` helper has
    // already written the reason.
    if (!integer("pay", row.pay) || !integer("freeSpins", row.freeSpins) ||
        !integer("payMult", row.payMult) || !integer("freeSpinsMult", row.freeSpinsMult))
        return false;
    if (o.contains("showEvent")) {
        if (!o["showEvent"].is_boolean()) {
            why = "showEvent must be true or false";
            return false;
        }
        row.showEvent = o["showEvent"].get<bool>();
    }
    if (o.contains("LineEvent")) {
        const auto& e = o["LineEvent"];
        if (!e.is_array()) {
            why = "LineEvent must be a list of action names";
            return false;
        }
        for (const auto& n : e) {
            if (!n.is_string()) {
                why = "LineEvent must be a list of action names";
                return false;
            }
            row.LineEvent.persistentCalls.push_back(n.get<std::string>());
        }
    }
    // Runs after the fields are read, when row.line has its final entries.
    row.RebuildLine();
    return true;
}

// The id-based evaluation on the spin resolver: one triple per reel laid into the window (top row
// first), every active line of the scene evaluated at a line bet of 1.
class TripleEvaluator {
public:
    // The initializer moves `math` into the resolver, so the sizes are read back through
    // resolver_.Math() and not from the parameter. Each window column gets its reel's row count,
    // with a negative count treated as zero, and starts out filled with kNoSymbol.
    explicit TripleEvaluator(SlotMath math) : resolver_(std::move(math)) {
        const SlotMath& m = resolver_.Math();
        window_.resize(m.ReelsCount());
        for (int i = 0; i < m.ReelsCount(); ++i) window_[i].assign(std::max(m.rows[i], 0), kNoSymbol);
    }

    const SpinResolver& Resolver() const { return resolver_; }

    // The result refers to out_, which the next call overwrites; copy what has to outlive it.
    // Reusing window_ and out_ lets callers run through a long list of combinations with one
    // evaluator.
    const SpinOutcome& Evaluate(const std::vector<Triple>& trList) {
        for (std::size_t i = 0; i < window_.size(); ++i) {
            auto& col = window_[i];
            const bool given = i < trList.size();
            const int ids[3] = {given ? trList[i].Top() : kNoSymbol, given ? trList[i].Middle() : kNoSymbol,
                                given ? trList[i].Bottom() : kNoSymbol};
            // Three ids at most are written per reel. A reel with two rows takes the top and
            // middle ids, and a fourth row keeps the kNoSymbol set by the constructor. Reels
            // beyond the end of trList are overwritten with kNoSymbol, so no symbol of the
            // previous call stays behind.
            for (std::size_t k = 0; k < 3 && k < col.size(); ++k) col[k] = ids[k];
        }
        // This plays every line the math contains; callers restrict it to active lines beforehand
        // by building the math with BuildSlotMath(true).
        resolver_.ResolveWindow(window_, resolver_.AllLines(), 1, 1, out_);
        return out_;
    }

private:
    // Differs from the real ids, which start at 0, and from -1, which stands for any symbol in a
    // paytable row.
    static constexpr int kNoSymbol = -2;
    SpinResolver resolver_;
    std::vector<std::vector<int>> window_;
    SpinOutcome out_;
};

// The counting engine's record of an outcome, for the totals both engines keep.
void ToPayoutSpin(const SpinOutcome& o, PayoutSpin& p) {
    p.linePay = o.linePay;
    p.lineFreeSpins = o.lineFreeSpins;
    p.linePayMult = o.linePayMultiplier;
    p.lineFreeSpinsMult = o.lineFreeSpinsMultiplier;
    p.winningLines = o.WinningLines();
    // CalcWin passes the same record for every combination, so the rows of the previous one have
    // to go first.
    p.winningRows.clear();
    for (const LineWin& w : o.lineWins) p.winningRows.push_back(w.payRow);
    if (o.scatterWin) {
        p.scatterRow = o.scatterWin->scatterRow;
        p.scatterCount = o.scatterWin->count;
        p.scatterPay = o.scatterWin->pay;
        p.scatterFreeSpins = o.scatterWin->freeSpins;
        p.scatterPayMult = o.scatterWin->payMult;
        p.scatterFreeSpinsMult = o.scatterWin->freeSpinsMult;
    } else {
        // Needed because the record is reused: without this branch, a scatter win would be counted
        // again for each following window that has none. Multipliers go back to 1, the factor that
        // changes nothing.
        p.scatterRow = -1;
        p.scatterCount = 0;
        p.scatterPay = p.scatterFreeSpins = 0;
        p.scatterPayMult = p.scatterFreeSpinsMult = 1;
    }
}

}  // namespace

// Writes the same keys that ReadRow reads, so the text can be fed back through payTableJsonString.
// ordered_json keeps the keys in the order they are set here, where the plain json type would sort
// them by name.
std::string SlotController::PaytableToJsonString() const {
    ordered_json list = ordered_json::array();
    for (const PayLine& row : payTable) {
        ordered_json o;
        o["line"] = row.line;
        o["pay"] = row.pay;
        o["freeSpins"] = row.freeSpins;
        o["showEvent"] = row.showEvent;
        o["LineEvent"] = row.LineEvent.persistentCalls;
        o["payMult"] = row.payMult;
        o["freeSpinsMult"] = row.freeSpinsMult;
        list.push_back(std::move(o));
    }
    ordered_json text;
    text["list"] = std::move(list);
    return text.dump();
}

bool SlotController::SetPayTableFromJson() {
    // The current table is logged before anything is replaced, which leaves a text to restore it
    // from.
    Log::Info("paytable json reads best in a web JSON viewer");
    Log::Info("old paytable json: " + PaytableToJsonString());
    if (payTableJsonString.empty()) {
        Log::Info("payTableJsonString : empty");
        return false;
    }
    // With the last argument false, a syntax error gives a discarded value and throws nothing, so
    // bad text ends in the error below.
    const auto text = nlohmann::json::parse(payTableJsonString, nullptr, false);
    if (text.is_discarded() || !text.is_object()) {
        Log::Error("payTableJsonString : not a JSON object; the paytable is unchanged");
        return false;
    }
    // An empty list is refused too, so this method cannot leave the machine with an empty
    // paytable.
    if (!text.contains("list") || !text["list"].is_array() || text["list"].empty()) {
        Log::Error("payTableJsonString : no rows under \"list\"; the paytable is unchanged");
        return false;
    }
    // Rows are collected here and moved into payTable only after the last one has passed. One bad
    // row therefore rejects the whole text and leaves no mixture of old and new rows.
    std::vector<PayLine> rows;
    for (std::size_t i = 0; i < text["list"].size(); ++i) {
        PayLine row;
        std::string why;
        if (!ReadRow(text["list"][i], static_cast<int>(slotIcons.size()), ReelsCount(), row, why)) {
            Log::Error("payTableJsonString : row " + std::to_string(i + 1) + ": " + why +
                       "; the paytable is unchanged");
            return false;
        }
        rows.push_back(std::move(row));
    }
    // Only payTable changes here. payTableFull and resolver_ keep what they held, so code that
    // reads those does not see the new rows until they are rebuilt.
    payTable = std::move(rows);
    return true;
}

std::vector<std::string> SlotController::GetIconNames(bool addAny) const {
    std::vector<std::string> names;
    // Without icons the list stays empty, even when `addAny` is set.
    if (slotIcons.empty()) return names;
    if (addAny) names.push_back("any");
    for (std::size_t i = 0; i < slotIcons.size(); ++i) {
        const auto& icon = slotIcons[i];
        // An icon without a sprite is listed by its index, which keeps one name per symbol id.
        // With `addAny`, the name of id i sits at i + 1.
        names.push_back(icon && icon->iconSprite ? icon->iconSprite->name : std::to_string(i));
    }
    return names;
}

std::vector<std::vector<std::string>> SlotController::CreatePropabilityTable() const {
    const auto names = GetIconNames(false);
    const int reels = ReelsCount();
    // One extra row for the header and one extra column for the reel labels. Five reels and ten
    // icons give 6 rows of 11 cells.
    std::vector<std::vector<std::string>> table(reels + 1, std::vector<std::string>(names.size() + 1));
    table[0][0] = "reel / icon";
    SetRow(table, names, 1, 0);
    for (int r = 0; r < reels; ++r) {
        table[r + 1][0] = "reel #" + std::to_string(r + 1);
        // A missing reel keeps its labelled row with blank cells, so the rows below still match
        // their reel numbers.
        if (const SlotGroupBehavior* reel = Reel(r)) {
            std::vector<std::string> cells;
            for (float p : reel->GetReelSymbHitPropabilities(slotIcons)) cells.push_back(Num(p));
            SetRow(table, cells, 1, r + 1);
        }
    }
    return table;
}

std::vector<std::vector<std::string>> SlotController::CreatePayTable(double& sumPayOut,
                                                                     double& sumPayoutFreeSpins) {
    // The report reads payTableFull, so it is expanded first from the paytable as it is now.
    CreateFullPaytable();
    const int reels = ReelsCount();
    const auto sprites = Sprites(slotIcons);
    // Columns are the row label, one per reel, then the payout and its percentage. With 5 reels
    // that makes 8 columns, the payout in column 6 and the percentage in column 7.
    std::vector<std::vector<std::string>> table(payTableFull.size() + 1, std::vector<std::string>(reels + 3));
    table[0][0] = "PayLine / reel";
    for (int r = 0; r < reels; ++r) table[0][r + 1] = "reel #" + std::to_string(r + 1);
    table[0][reels + 1] = "Payout";
    table[0][reels + 2] = "Payout, %";
    sumPayOut = 0;
    std::vector<const PayLine*> freeSpinRows;
    for (std::size_t i = 0; i < payTableFull.size(); ++i) {
        const PayLine& row = payTableFull[i];
        table[i + 1][0] = "Payline #" + std::to_string(i + 1);
        SetRow(table, PayLineDesigner::Names(row, sprites, reels), 1, static_cast<int>(i + 1));
        table[i + 1][reels + 1] = std::to_string(row.pay);
        const double p = PayLineDesigner::GetPayOutProb(row, this);
        table[i + 1][reels + 2] = F6(p);
        sumPayOut += p;
        // These pointers lead into payTableFull, which must not be rebuilt or resized before the
        // free-spin loop below is done.
        if (row.freeSpins > 0) freeSpinRows.push_back(&row);
    }
    Log::Info("sum (without free spins) % = " + Num(sumPayOut));
    // Each free spin is valued at the machine's base payout.
    sumPayoutFreeSpins = sumPayOut;
    // Each addition uses the base sum and not the growing total, so the order of rows has no
    // effect and free spins won during free spins add nothing. With a base sum of 80, a
    // probability value of 0.01 and 10 free spins, a row adds 8.
    for (const PayLine* row : freeSpinRows)
        sumPayoutFreeSpins += sumPayOut * PayLineDesigner::GetProbability(*row, this) * row->freeSpins;
    Log::Info("sum (with free spins) % = " + Num(sumPayoutFreeSpins));
    Log::Info("sum (with expanding wild) % = " + Num(sumPayoutFreeSpins));
    return table;
}

std::vector<SlotGroupBehavior*> SlotController::DesignerReels() const {
    std::vector<SlotGroupBehavior*> reels;
    // A missing reel stays in the list as null to keep positions equal to reel numbers; callers
    // have to check for it.
    for (int r = 0; r < ReelsCount(); ++r) reels.push_back(Reel(r));
    return reels;
}

bool SlotController::CreatTripleCombos() {
    bool built = false;
    // A return inside the lambda leaves only the lambda: the elapsed time is still logged and
    // `built` stays false. The old list is cleared first, so every failure leaves tripleCombos
    // empty.
    Measure("triples time", [&] {
        tripleCombos.clear();
        const auto reels = DesignerReels();
        // Starting from 0 without reels matters, because a product over nothing would otherwise
        // report one combination.
        std::uint64_t count = reels.empty() ? 0 : 1;
        for (SlotGroupBehavior* reel : reels) {
            if (!reel) {
                Log::Error("tripleCombos: a reel of the machine is missing");
                return;
            }
            reel->CreateTriples();  // always from the strip as it is now, which may have been edited
            // The total is the product of the reels' triple counts. Five reels with 18 triples
            // each give 1,889,568 and fit the limit; with 20 each they give 3,200,000 and are
            // refused.
            count *= reel->triples.size();
        }
        Log::Info("combos: " + std::to_string(count));
        // The list holds a copy of every window; past this size it would outgrow a designer's memory,
        // and the counting engine gives the same figures without it.
        if (count > kMaxTripleCombos) {
            Log::Error("tripleCombos: " + std::to_string(count) +
                       " combinations are too many for the list (at most " +
                       std::to_string(kMaxTripleCombos) + "); the exhaustive payout counts them without one");
            return;
        }
        // The do loop below runs its body once before it asks the counter, so with an empty reel
        // it would index into an empty triples list.
        if (count == 0) return;
        tripleCombos.reserve(count);
        ComboCounterT counter(reels);
        do {
            std::vector<Triple> combo;
            combo.reserve(reels.size());
            // counter.combo[r] is the index into reel r's triples, which gives one triple per reel
            // in reel order, as TripleEvaluator expects.
            for (std::size_t r = 0; r < reels.size(); ++r)
                combo.push_back(reels[r]->triples[counter.combo[r]]);
            tripleCombos.push_back(std::move(combo));
        } while (counter.Next());
        Log::Info("tripleCombos.Count " + std::to_string(tripleCombos.size()));
        built = true;
    });
    return built;
}

void SlotController::CalcWin(const std::vector<Triple>& trList, const std::vector<LinesController*>*,
                             std::int64_t& freeSpins, std::int64_t& pay, std::int64_t& payMult,
                             std::int64_t& freeSpinsScat, std::int64_t& payScat, std::int64_t& payMultScat) {
    SetTriples(trList);
    // The outputs get neutral values up front: 0 for amounts and 1 for multipliers. They stay that
    // way when there is no win controller, and the scatter ones also when no scatter wins.
    freeSpins = pay = freeSpinsScat = payScat = 0;
    payMult = payMultScat = 1;
    WinController* wc = winController.get();
    if (!wc) wc = GetComponent<WinController>();
    if (!wc) return;
    if (!wc->linesController) wc->InitCalc();
    TripleEvaluator eval(BuildSlotMath(true));
    const SpinOutcome& o = eval.Evaluate(trList);
    freeSpins = o.lineFreeSpins;
    pay = o.linePay;
    payMult = o.linePayMultiplier;
    if (o.scatterWin) {
        freeSpinsScat = o.scatterWin->freeSpins;
        payScat = o.scatterWin->pay;
        payMultScat = o.scatterWin->payMult;
    }
}

// Adds up every window in tripleCombos exactly once, so CreatTripleCombos has to run first. On an
// error the totals come back with no combination added.
PayoutTotals SlotController::CalcWin() {
    PayoutTotals t;
    Measure("calc time", [&] {
        WinController* wc = winController.get();
        if (!wc) {
            Log::Error("calc: the machine has no win controller");
            return;
        }
        const int lines = SceneLinesCount(*wc);
        t.lines = lines;
        wc->InitCalc();
        Log::Info("lines count: " + std::to_string(lines));
        if (tripleCombos.empty()) {
            Log::Error("calc: tripleCombos is empty; run CreatTripleCombos first");
            return;
        }
        TripleEvaluator eval(BuildSlotMath(true));
        // Taken from the evaluator's own math, so the totals are kept against the same
        // configuration that produced the outcomes.
        const PayoutMachine machine = PayoutMachine::FromMath(eval.Resolver().Math());
        PayoutSpin spin;
        for (const auto& combo : tripleCombos) {
            ToPayoutSpin(eval.Evaluate(combo), spin);
            t.Add(spin, machine);
        }
        // Payouts are per line of the scene, whether its object is active or not.
        t.lines = lines;
        const PayoutFigures f = PayoutFigures::From(t);
        Log::Info("calcs: " + std::to_string(t.combinations) + " ; wins: " + std::to_string(t.wins) +
                  " ;payout %: " + Num(f.payoutPercent));
    });
    return t;
}

// Plays random windows from tripleCombos and keeps two tallies over the same draws. One values
// line and scatter pays separately and follows line free spins; the other sums the spin's final
// coins and follows all its free spins. Each has its own counter of free spins left, so a round
// can be paid in one tally and free in the other.
SampleReport SlotController::TestWin(std::uint64_t rounds) {
    SampleReport rep;
    rep.rounds = rounds;
    Measure("test time", [&] {
        WinController* wc = winController.get();
        if (!wc || tripleCombos.empty()) {
            Log::Error("test: tripleCombos is empty; run CreatTripleCombos first");
            return;
        }
        wc->InitCalc();
        const int lines = SceneLinesCount(*wc);
        rep.lines = lines;
        const double totalBet = linebet * lines;
        Log::Info("totalBet: " + Num(totalBet));
        TripleEvaluator eval(BuildSlotMath(true));
        double payout = 0, sumBets = 0;
        std::int64_t pending = 0, pendingPlay = 0;
        for (std::uint64_t i = 0; i < rounds; ++i) {
            const auto& combo = tripleCombos[DrawCombination(tripleCombos.size())];
            // A round costs a bet only when no free spins are left; otherwise it uses one up. With
            // 3 left, a round that wins 5 more goes to 2 here and to 7 at the addition below.
            if (pending == 0) {
                sumBets += totalBet;
                ++rep.paidRounds;
            } else {
                --pending;
            }
            const SpinOutcome& o = eval.Evaluate(combo);
            const std::int64_t pay = o.linePay;
            const std::int64_t payScat = o.scatterWin ? o.scatterWin->pay : 0;
            // Line pays are multiples of the line bet, scatter pays of the total bet. On 20 lines
            // the total bet is 0.08, so a line pay of 10 adds 0.04 and a scatter pay of 2 adds
            // 0.16.
            payout += linebet * static_cast<double>(pay) + totalBet * static_cast<double>(payScat);
            rep.sumLinePay += pay;
            rep.sumScatterPay += payScat;
            if (pay > 0 || payScat > 0 || o.lineFreeSpins >= 1) ++rep.wins;
            pending = CoinMath::Add(pending, o.lineFreeSpins);
            // Beside it, the spin as the game pays it: whole-spin multipliers, every free spin won.
            if (pendingPlay == 0)
                ++rep.playPaidRounds;
            else
                --pendingPlay;
            rep.sumCoins += o.coins;
            if (o.coins > 0 || o.freeSpins > 0) ++rep.hits;
            pendingPlay = CoinMath::Add(pendingPlay, o.freeSpins);
        }
        // With zero rounds nothing was bet, and the percentage stays 0 in place of a division by
        // zero.
        rep.payoutPercent = sumBets > 0 ? payout / sumBets * 100 : 0;
        // Coins are counted at a line bet of 1, so a paid round costs as many coins as there are
        // lines. With 20 lines, 1000 paid rounds and 19,000 coins won, the result is 95.
        if (rep.playPaidRounds > 0 && lines > 0)
            rep.playRtpPercent = static_cast<double>(static_cast<long double>(rep.sumCoins) / lines /
                                                     rep.playPaidRounds * 100);
        Log::Info("calcs: " + std::to_string(rounds) + " ;payout: " + Num(payout) +
                  " ; sumBets: " + Num(sumBets) + "; wins: " + std::to_string(rep.wins) + " ;pOUt,%" +
                  Num(static_cast<float>(rep.payoutPercent)));
    });
    return rep;
}

// Runs the procedure at once on the calling thread, so callers can capture their locals by
// reference. steady_clock does not jump when the system time is changed.
void SlotController::Measure(const std::string& message, const std::function<void()>& measProc) {
    const auto start = std::chrono::steady_clock::now();
    if (measProc) measProc();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // Whole hundredths of a second, rounded down. 83,456 ms become 8345, which the format below
    // splits into 00:01:23.45.
    const long long cs = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() / 10;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld.%02lld", cs / 360000, cs / 6000 % 60, cs / 100 % 60,
                  cs % 100);
    Log::Info(message + "- elapsed time: " + buf);
}

}  // namespace Norq
