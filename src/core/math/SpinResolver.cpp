#include "core/math/SpinResolver.h"

#include <algorithm>
#include <numeric>

#include "core/math/LinePaths.h"

namespace Norq {

namespace {
// A line's id on a reel where it has no cell: it matches only "any".
constexpr int kNoCell = -2;
}  // namespace

SlotMath SlotMath::FromDefinition(const MachineDefinition& def) {
    SlotMath m;
    for (const auto& reel : def.reels) {
        m.strips.push_back(reel.symbOrder);
        m.rows.push_back(reel.rows);
    }
    std::vector<PayLine> rows = def.payTable;
    m.payTableFull = PayLine::BuildFullPaytable(rows, def.GetWildRules());
    m.scatterPayTable = def.scatterPayTable;
    m.useScatter = def.useScatter;
    m.scatter_id = def.scatter_id;
    m.lines = def.createAllPossibleLines ? AllPossibleLines(m.rows) : def.lines;
    m.useLineBetMultiplier = def.useLineBetMultiplier;
    m.useLineBetFreeSpinMultiplier = def.useLineBetFreeSpinMultiplier;
    return m;
}

std::vector<std::vector<int>> SlotMath::AllPossibleLines(const std::vector<int>& rows) {
    std::vector<std::vector<int>> lines;
    for (const auto& combo : LinePaths::CreateRCCombos(rows)) {
        std::vector<int> line;
        for (int digit : combo) line.push_back(digit - 1);
        lines.push_back(std::move(line));
    }
    return lines;
}

SpinResolver::SpinResolver(SlotMath math) : math_(std::move(math)) {
    allLines_.resize(math_.lines.size());
    std::iota(allLines_.begin(), allLines_.end(), 0);
    index_.Sync(math_.payTableFull);
}

std::vector<std::vector<int>> SpinResolver::Window(std::span<const int> stops) const {
    std::vector<std::vector<int>> w;
    WindowInto(stops, w);
    return w;
}

void SpinResolver::WindowInto(std::span<const int> stops, std::vector<std::vector<int>>& window) const {
    const int reels = math_.ReelsCount();
    window.resize(reels);
    for (int i = 0; i < reels; ++i) {
        const auto& strip = math_.strips[i];
        const int n = static_cast<int>(strip.size());
        const int rows = math_.rows[i];
        auto& col = window[i];
        col.resize(rows);
        if (n == 0) {
            std::fill(col.begin(), col.end(), kNoCell);
            continue;
        }
        const long long p = i < static_cast<int>(stops.size()) ? stops[i] : 0;
        for (int k = 0; k < rows; ++k)
            col[k] = strip[static_cast<std::size_t>((((p + rows - 1 - k) % n) + n) % n)];
    }
}

int SpinResolver::BestRow(const int* ids) const {
    return index_.FindBestRow(math_.payTableFull, ids, math_.ReelsCount());
}

SpinOutcome SpinResolver::Resolve(std::span<const int> stops, std::span<const int> selectedLines,
                                  std::int64_t lineBet, std::int64_t betMultiplier) const {
    SpinOutcome out;
    out.stops.assign(stops.begin(), stops.end());
    WindowInto(stops, out.window);
    ResolveWindow(out.window, selectedLines, lineBet, betMultiplier, out);
    return out;
}

SpinOutcome SpinResolver::ResolveAllLines(std::span<const int> stops, std::int64_t lineBet,
                                          std::int64_t betMultiplier) const {
    return Resolve(stops, allLines_, lineBet, betMultiplier);
}

void SpinResolver::ResolveWindow(const std::vector<std::vector<int>>& window,
                                 std::span<const int> selectedLines, std::int64_t lineBet,
                                 std::int64_t betMultiplier, SpinOutcome& out) const {
    using namespace CoinMath;
    const int reels = math_.ReelsCount();
    out.lineWins.clear();
    out.scatterWin.reset();
    out.lineBet = Clamp(lineBet);
    out.betMultiplier = Multiplier(betMultiplier);
    out.selectedLines = 0;
    out.linePay = out.lineFreeSpins = 0;
    out.payMultiplier = out.freeSpinsMultiplier = 1;
    out.jackpotCoins = 0;

    std::vector<bool> seen(math_.lines.size(), false);
    std::vector<int> ids(static_cast<std::size_t>(std::max(reels, 1)));
    std::vector<int> order(selectedLines.begin(), selectedLines.end());
    std::sort(order.begin(), order.end());
    for (int l : order) {
        if (l < 0 || l >= math_.LinesCount() || seen[l]) continue;
        seen[l] = true;
        ++out.selectedLines;
        const auto& line = math_.lines[l];
        for (int i = 0; i < reels; ++i) {
            const int row = i < static_cast<int>(line.size()) ? line[i] : -1;
            const auto& col = window[i];
            ids[i] = row >= 0 && row < static_cast<int>(col.size()) ? col[row] : kNoCell;
        }
        const int best = BestRow(ids.data());
        if (best < 0) continue;
        const PayLine& payRow = math_.payTableFull[best];
        LineWin w;
        w.line = l;
        w.payRow = best;
        for (int i = 0; i < reels && i < static_cast<int>(payRow.line.size()); ++i) {
            if (payRow.line[i] == -1) continue;
            w.reels.push_back(i);
            w.cellRows.push_back(line[i]);
        }
        w.pay = Clamp(payRow.pay);
        w.freeSpins = Clamp(payRow.freeSpins);
        w.payMult = Multiplier(payRow.payMult);
        w.freeSpinsMult = Multiplier(payRow.freeSpinsMult);
        out.linePay = Add(out.linePay, w.pay);
        out.lineFreeSpins = Add(out.lineFreeSpins, w.freeSpins);
        out.payMultiplier = Mul(out.payMultiplier, w.payMult);
        out.freeSpinsMultiplier = Mul(out.freeSpinsMultiplier, w.freeSpinsMult);
        out.lineWins.push_back(std::move(w));
    }

    std::int64_t scatterPay = 0, scatterFreeSpins = 0;
    if (math_.useScatter) {
        int count = 0;
        for (const auto& col : window)
            for (int id : col) count += id == math_.scatter_id;
        int hit = -1;
        for (int r = 0; r < static_cast<int>(math_.scatterPayTable.size()); ++r) {
            const ScatterPay& row = math_.scatterPayTable[r];
            if (row.scattersCount > 0 && row.scattersCount == count) hit = r;
        }
        if (hit >= 0) {
            const ScatterPay& row = math_.scatterPayTable[hit];
            ScatterWin s;
            s.scatterRow = hit;
            s.count = count;
            for (int i = 0; i < reels; ++i)
                for (int k = 0; k < static_cast<int>(window[i].size()); ++k)
                    if (window[i][k] == math_.scatter_id) {
                        s.reels.push_back(i);
                        s.cellRows.push_back(k);
                    }
            s.pay = Clamp(row.pay);
            s.freeSpins = Clamp(row.freeSpins);
            s.payMult = Multiplier(row.payMult);
            s.freeSpinsMult = Multiplier(row.freeSpinsMult);
            scatterPay = s.pay;
            scatterFreeSpins = s.freeSpins;
            out.payMultiplier = Mul(out.payMultiplier, s.payMult);
            out.freeSpinsMultiplier = Mul(out.freeSpinsMultiplier, s.freeSpinsMult);
            out.scatterWin = std::move(s);
        }
    }

    const std::int64_t coinBet = math_.useLineBetMultiplier ? out.lineBet : 1;
    const std::int64_t spinBet = math_.useLineBetFreeSpinMultiplier ? out.lineBet : 1;
    out.lineCoins = Mul(Mul(out.linePay, out.payMultiplier), coinBet);
    out.scatterCoins = Mul(Mul(scatterPay, out.payMultiplier), coinBet);
    out.coins = Mul(Mul(Add(out.linePay, scatterPay), out.payMultiplier), coinBet);
    out.freeSpins = Mul(Mul(Add(out.lineFreeSpins, scatterFreeSpins), out.freeSpinsMultiplier), spinBet);
    out.totalBet = Mul(Mul(out.lineBet, out.selectedLines), out.betMultiplier);
}

}  // namespace Norq
