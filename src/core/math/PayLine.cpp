/*
 * Expands a paytable with wild substitutions and finds the row that a line of symbols wins by.
 * BuildFullPaytable clamps each row to the reel count and appends the variants that GetWildLines
 * derives from it, so searching needs no wild logic, just the entry-by-entry test in Matches.
 * PaytableIndex narrows that search to rows filed under the line's first two symbols, and it needs
 * Sync before use and after edits to the table. Both searches depend on table order and must keep
 * the same replacement rule.
 */
#include "core/math/PayLine.h"

#include <algorithm>

#include "core/math/ComboCounter.h"

namespace Norq {

PayLine::PayLine(std::vector<int> newLine, int pay_, int freeSpins_) : pay(pay_), freeSpins(freeSpins_) {
    line = std::move(newLine);
    RebuildLine();
}

void PayLine::RebuildLine() {
    std::vector<int> rebuilt(maxLength, -1);
    for (std::size_t i = 0; i < rebuilt.size() && i < line.size(); ++i) rebuilt[i] = line[i];
    line = std::move(rebuilt);
}

void PayLine::ClampLine(int workLength) {
    RebuildLine();
    // A negative workLength counts as 0 and clears the whole row; one above maxLength changes
    // nothing.
    for (int i = std::max(workLength, 0); i < maxLength; ++i) line[i] = -1;
}

// The flag governs the first concrete entry, not reel 0: in {-1, 3, 3, -1, -1} that is index 1. It
// is read from this row, so GetWildLines copies it from the rules before calling here.
std::vector<int> PayLine::GetPositionsForWild(int wild_id, const WildRules& rules) const {
    std::vector<int> positions;
    bool firstConcrete = true;
    for (int j = 0; j < static_cast<int>(line.size()) && j < rules.reelCount; ++j) {
        const int id = line[j];
        if (id == -1 || id == wild_id) continue;
        const bool first = firstConcrete;
        firstConcrete = false;
        if (first && !useWildInFirstPosition) continue;
        if (rules.Substitutable(id)) positions.push_back(j);
    }
    return positions;
}

std::vector<PayLine> PayLine::GetWildLines(const WildRules& rules) {
    std::vector<PayLine> result;
    if (!rules.useWild) return result;
    useWildInFirstPosition = rules.useWildInFirstPosition;
    const std::vector<int> positions = GetPositionsForWild(rules.wild_id, rules);
    const int c = static_cast<int>(positions.size());
    // If the first symbol may be replaced, one position must stay unreplaced so that no variant
    // loses them all. For {3, 3, 3, -1, -1} with 3 substitutable, c is 3 and at most 2 become
    // wild; otherwise index 0 is already excluded and both others may.
    const int n = useWildInFirstPosition ? c - 1 : c;
    if (c == 0 || n < 1) return result;

    ComboCounter counter(positions);
    while (counter.Next()) {
        int ones = 0;
        for (int d : counter.combo) ones += d;
        if (ones < 1 || ones > n) continue;
        PayLine variant(*this);
        for (int k = 0; k < c; ++k)
            if (counter.combo[k] == 1) variant.line[positions[k]] = rules.wild_id;
        // Equality looks at symbols alone, not at pays.
        if (variant.IsEqual(this) || ContainEqualLine(&result, &variant)) continue;
        result.push_back(std::move(variant));
    }
    return result;
}

bool PayLine::IsEqual(const PayLine* pLine) const {
    if (!pLine || pLine->line.size() != line.size()) return false;
    return pLine->line == line;
}

bool PayLine::ContainEqualLine(const std::vector<PayLine>* pList, const PayLine* pLine) {
    if (!pList || !pLine) return false;
    for (const PayLine& p : *pList)
        if (p.IsEqual(pLine)) return true;
    return false;
}

std::vector<PayLine> PayLine::BuildFullPaytable(std::vector<PayLine>& payTable, const WildRules& rules) {
    std::vector<PayLine> full;
    for (PayLine& row : payTable) {
        row.ClampLine(rules.reelCount);
        // The row precedes its variants, so on equal pay and free spins the search keeps the
        // original.
        full.push_back(row);
        if (rules.useWild) {
            std::vector<PayLine> variants = row.GetWildLines(rules);
            for (auto& v : variants) full.push_back(std::move(v));
        }
    }
    return full;
}

bool PayLine::Matches(const int* ids, int count) const {
    if (static_cast<int>(line.size()) < count) return false;
    for (int i = 0; i < count; ++i) {
        const int want = line[i];
        if (want != -1 && want != ids[i]) return false;
    }
    return true;
}

int PayLine::FindBestRow(const std::vector<PayLine>& table, const int* ids, int count) {
    int best = -1;
    for (int r = 0; r < static_cast<int>(table.size()); ++r) {
        const PayLine& row = table[r];
        if (!row.Matches(ids, count)) continue;
        // Either amount suffices: after a row of 50 coins, one of 10 coins and 5 free spins takes
        // over, and a later one of 20 coins replaces that.
        if (best < 0 || row.pay > table[best].pay || row.freeSpins > table[best].freeSpins) best = r;
    }
    return best;
}

void PaytableIndex::Sync(const std::vector<PayLine>& table) {
    auto head = [](const PayLine& row) {
        return std::pair<int, int>(row.line.size() > 0 ? row.line[0] : -1,
                                   row.line.size() > 1 ? row.line[1] : -1);
    };
    bool same = heads_.size() == table.size();
    for (std::size_t r = 0; same && r < table.size(); ++r) same = heads_[r] == head(table[r]);
    if (same) return;
    heads_.clear();
    int maxId = -1;
    for (const PayLine& row : table) {
        heads_.push_back(head(row));
        maxId = std::max({maxId, heads_.back().first, heads_.back().second});
    }
    // One more slot stands for every id that no row names on those reels.
    symbols_ = maxId + 1;
    // With a highest id of 7, symbols_ is 8 and there are 9 x 9 lists; slot 8 collects just the
    // rows with "any" there.
    const int slots = symbols_ + 1;
    byPair_.assign(static_cast<std::size_t>(slots) * slots, {});
    for (int a = 0; a < slots; ++a)
        for (int b = 0; b < slots; ++b) {
            auto& list = byPair_[static_cast<std::size_t>(a) * slots + b];
            for (int r = 0; r < static_cast<int>(table.size()); ++r) {
                const auto [ha, hb] = heads_[r];
                if ((ha == -1 || ha == a) && (hb == -1 || hb == b)) list.push_back(r);
            }
        }
}

const std::vector<int>& PaytableIndex::Candidates(int a, int b) const {
    static const std::vector<int> none;
    // Nothing is indexed before the first Sync.
    if (byPair_.empty()) return none;
    return byPair_[static_cast<std::size_t>(Slot(a)) * (symbols_ + 1) + Slot(b)];
}

int PaytableIndex::FindBestRow(const std::vector<PayLine>& table, const int* ids, int count) const {
    // The index needs two ids, so shorter lines take the full search.
    if (count < 2) return PayLine::FindBestRow(table, ids, count);
    int best = -1;
    for (int r : Candidates(ids[0], ids[1])) {
        const PayLine& row = table[r];
        if (!row.Matches(ids, count)) continue;
        if (best < 0 || row.pay > table[best].pay || row.freeSpins > table[best].freeSpins) best = r;
    }
    return best;
}

}  // namespace Norq
