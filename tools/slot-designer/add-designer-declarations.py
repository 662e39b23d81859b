#!/usr/bin/env python3
"""Adds the designer operations' declarations to the machine's and the pay row's headers (idempotent).

Run once after merging the slot core: python3 tools/slot-designer/add-designer-declarations.py .
The build then turns the designer operations and the slot-designer tool on by itself."""
import sys, pathlib
root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")

sc = root / "src/core/SlotController.h"
s = sc.read_text()
if "CreatTripleCombos" not in s:
    s = s.replace('#include "core/PayLine.h"\n', '#include "core/DesignerTable.h"\n#include "core/PayLine.h"\n#include "core/PayoutCalculator.h"\n', 1)
    decl = '''
    // Designer operations (reports, paytable text, payout over the list of every window); never run in play.
    // The list holds a copy of every window; beyond this many the counting engine is the tool.
    static constexpr std::uint64_t kMaxTripleCombos = 2000000;
    std::string PaytableToJsonString() const;
    // Replaces payTable by the rows of payTableJsonString; false (payTable unchanged) for a bad text.
    bool SetPayTableFromJson();
    std::vector<std::string> GetIconNames(bool addAny) const;
    DesignerTable CreatePropabilityTable() const;
    DesignerTable CreatePayTable(double& sumPayOut, double& sumPayoutFreeSpins);
    template <class T>
    static void SetRow(DesignerTable& table, const std::vector<T>& row, int beginColumn, int rowNumber) {
        if (rowNumber < 0 || rowNumber >= static_cast<int>(table.size())) return;
        auto& cells = table[rowNumber];
        for (std::size_t k = 0; k < row.size(); ++k) {
            const long long col = static_cast<long long>(beginColumn) + static_cast<long long>(k);
            if (col < 0 || col >= static_cast<long long>(cells.size())) continue;
            cells[col] = DesignerText(row[k]);
        }
    }
    // Fills tripleCombos; false when a reel is missing or the list would be too large.
    bool CreatTripleCombos();
    PayoutTotals CalcWin();
    SampleReport TestWin(std::uint64_t rounds = 10000);
    static void Measure(const std::string& message, const std::function<void()>& measProc);
    std::vector<SlotGroupBehavior*> DesignerReels() const;
'''
    anchor = "    // Hold flags of the current spin"
    assert anchor in s, "anchor missing in SlotController.h"
    s = s.replace(anchor, decl.lstrip("\n") + "\n" + anchor, 1)
    sc.write_text(s)

pl = root / "src/core/PayLine.h"
s = pl.read_text()
if "GetProbability" not in s:
    s = s.replace('#include "core/SceneEvent.h"\n', '#include "core/SceneEvent.h"\n#include "platform/Sprite.h"\n', 1)
    decl = '''
    // Designer figures: the chance that a window shows this row (reels independent), and that chance
    // times 100 times pay (percent of a unit bet). 0 without a machine or with fewer entries than reels.
    float GetProbability(const SlotController* sC) const;
    float GetPayOutProb(const SlotController* sC) const { return GetProbability(sC) * 100 * pay; }
    // "any", the symbol's sprite name or "failed", for the first `length` entries.
    std::vector<std::string> Names(const std::vector<SpritePtr>& sprites, int length) const;
    std::string ToString(const std::vector<SpritePtr>& sprites, int length) const;
'''
    anchor = "    bool IsEqual("
    assert anchor in s, "anchor missing in PayLine.h"
    s = s.replace(anchor, decl.lstrip("\n") + "\n" + anchor, 1)
    pl.write_text(s)
