#pragma once
#include <concepts>
#include <utility>
#include <vector>

#include "core/math/SceneEvent.h"

namespace Norq {

// What the generation of wild variants needs to know about a machine. Built from a started machine,
// or directly from a machine file by tools that evaluate without a scene.
struct WildRules {
    bool useWild = false;
    int wild_id = 0;
    bool useWildInFirstPosition = false;
    // One flag per symbol id: the wild may stand in for it.
    std::vector<bool> substitutable;
    int reelCount = 0;

    bool Substitutable(int id) const {
        return id >= 0 && id < static_cast<int>(substitutable.size()) && substitutable[id];
    }
};

// One paytable row: the symbol required on each reel (-1 = any), and what a win by it gives per unit
// of line bet. Copies keep every field (the wild variants of a row pay and multiply as the row does).
class PayLine {
public:
    static constexpr int maxLength = 5;

    std::vector<int> line = std::vector<int>(maxLength, -1);
    int pay = 0;
    int freeSpins = 0;
    bool showEvent = false;
    SceneEvent LineEvent;
    int payMult = 1;
    int freeSpinsMult = 1;
    bool useWildInFirstPosition = false;

    PayLine() = default;
    PayLine(std::vector<int> newLine, int pay, int freeSpins);

    // Exactly maxLength entries: existing ones kept, missing ones "any".
    void RebuildLine();
    // RebuildLine, then every entry at workLength or beyond becomes "any".
    void ClampLine(int workLength);

    // The wild variants of this row, in generation order; empty without wild substitution.
    std::vector<PayLine> GetWildLines(const WildRules& rules);
    // A machine hands over its rules; the rows never need to know the machine's scene.
    template <class Machine>
    requires requires(const Machine& m) {
        { m.GetWildRules() } -> std::convertible_to<WildRules>;
    }
    std::vector<PayLine> GetWildLines(const Machine& sC) {
        return GetWildLines(WildRules(sC.GetWildRules()));
    }
    // Indexes of the entries the wild may replace.
    std::vector<int> GetPositionsForWild(int wild_id, const WildRules& rules) const;
    template <class Machine>
    requires requires(const Machine& m) {
        { m.GetWildRules() } -> std::convertible_to<WildRules>;
    }
    std::vector<int> GetPositionsForWild(int wild_id, const Machine& sC) const {
        return GetPositionsForWild(wild_id, WildRules(sC.GetWildRules()));
    }

    bool IsEqual(const PayLine* pLine) const;
    static bool ContainEqualLine(const std::vector<PayLine>* pList, const PayLine* pLine);

    // The machine's full paytable: every row clamped to the reel count (the rows themselves change),
    // each followed by its wild variants.
    static std::vector<PayLine> BuildFullPaytable(std::vector<PayLine>& payTable, const WildRules& rules);

    // Index of the row a window line of these symbol ids wins by, or -1. Rows are tried in order; a
    // later row replaces the chosen one when it pays more coins or more free spins. An id below -1
    // (a cell without a symbol) matches only "any". Lines through more than maxLength reels never win.
    static int FindBestRow(const std::vector<PayLine>& table, const int* ids, int count);
    // Whether the row's concrete entries all match the ids.
    bool Matches(const int* ids, int count) const;
};

// The rows that can match a line, by the symbols on its first two reels, in table order. Sync() before a
// search checks the index against the table and indexes again when the table's first two entries
// changed (the rest of every row is read from the table at search time), so an edited table is never
// searched through a stale index.
class PaytableIndex {
public:
    void Sync(const std::vector<PayLine>& table);
    // The rows that could match a line starting with ids a, b.
    const std::vector<int>& Candidates(int a, int b) const;
    // PayLine::FindBestRow over the candidates; the same result as the full search.
    int FindBestRow(const std::vector<PayLine>& table, const int* ids, int count) const;

private:
    int Slot(int id) const { return id >= 0 && id < symbols_ ? id : symbols_; }

    std::vector<std::pair<int, int>> heads_;
    int symbols_ = 0;
    std::vector<std::vector<int>> byPair_;
};

}  // namespace Norq
