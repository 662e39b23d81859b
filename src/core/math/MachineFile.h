#pragma once
#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/math/JackpotRule.h"
#include "core/math/PayLine.h"
#include "core/math/ScatterPay.h"

namespace Norq {

// What a machine file says about one symbol. Its id is its index.
struct IconDefinition {
    std::string name;
    // Asset paths relative to the asset folder.
    std::string sprite;
    std::string blur;
    bool useWildSubstitute = true;
};

struct ReelDefinition {
    std::vector<int> symbOrder;
    int rows = 3;
    float spinStartDelay = 0;
    int spinStartRandomize = 0;
    float addRotateTime = 0;
    int spinSpeedMultiplier = 1;
    bool randomStartPosition = false;
    bool simulate = false;
    int simPos = 0;
};

// Settings handed to the machine's controls.
struct ControlsDefinition {
    int maxLineBet = 20;
    int defLineBet = 1;
    bool autoPlayFreeSpins = true;
    int defAutoSpins = 1;
    int maxAutoSpins = INT_MAX;
    bool manualStop = false;
    bool holdToAutoSpin = true;
    bool saveData = false;
};

// The wild feature: with `expanding`, every reel that shows the wild is a column of wilds for the spin.
struct WildFeatureDefinition {
    bool expanding = false;
};

// The reel hold: one toggle per reel, at most maxHold reels held at once; with k reels held the total
// bet is multiplied by betMultipliers[k - 1] (the last entry for four and more).
struct HoldDefinition {
    static constexpr int kMaxMultiplier = 1000;
    bool enabled = false;
    int maxHold = 2;
    std::array<int, 4> betMultipliers{2, 4, 6, 8};

    // The bet multiplier with this many held reels (1 with none).
    int Multiplier(int held) const {
        if (held <= 0) return 1;
        const int m = betMultipliers[static_cast<std::size_t>(std::min(held, 4) - 1)];
        return m <= 1 ? 1 : m;
    }
};

// A machine's math and configuration as read from its file, checked and clamped; plain data that a
// scene builder applies and that tools can evaluate without building a scene.
struct MachineDefinition {
    std::string file;
    std::string machineID;
    std::string title;
    std::vector<IconDefinition> slotIcons;
    std::vector<ReelDefinition> reels;
    std::vector<PayLine> payTable;
    std::vector<ScatterPay> scatterPayTable;
    bool useWild = false;
    int wild_id = 0;
    bool useWildInFirstPosition = false;
    bool useScatter = false;
    int scatter_id = 0;
    // Paylines, numbered from 1 in this order: the window row (0 = top) on every reel.
    std::vector<std::vector<int>> lines;
    bool createAllPossibleLines = false;
    bool selectAllLines = true;
    float mainRotateTime = 4;
    int mainRotateTimeRandomize = 10;
    float inRotTime = 0.3f;
    float inRotAngle = 7;
    float outRotTime = 0.3f;
    float outRotAngle = 7;
    // Easing numbers (the fixed EaseAnim numbering).
    int inRotType = 0;
    int mainRotateType = 0;
    int outRotType = 0;
    int winLineFlashing = 1;
    bool winSymbolParticles = true;
    bool debugPredictSymbols = false;
    bool useLineBetMultiplier = true;
    bool useLineBetFreeSpinMultiplier = true;
    bool useLineBetProgressMultiplier = true;
    float loseSpinLevelProgress = 0.5f;
    float winSpinLevelProgress = 2;
    ControlsDefinition controls;
    // Progressive jackpots; names are unique within the machine.
    std::vector<JackpotRule> jackPots;
    WildFeatureDefinition wildFeature;
    HoldDefinition hold;

    WildRules GetWildRules() const;
    // The window cells of every reel.
    std::vector<int> RowCounts() const;
};

struct MachineFileResult {
    std::optional<MachineDefinition> machine;
    // Each names the file, the key path and what is wrong; any error keeps the machine from loading.
    std::vector<std::string> errors;
    // Values that were clamped into range, and other things worth a designer's look.
    std::vector<std::string> warnings;

    bool ok() const { return machine.has_value(); }
};

// Reads and checks machine files (assets/machines/<machineID>.json). Structural faults (unknown or
// repeated keys, deep nesting, wrong types, symbol ids outside the symbols, empty or overlong strips,
// too many rows or lines, pay rows shorter than the reels, path texts that do not fit the reels, unsafe
// asset paths, free spins that never end) are errors; out-of-range numbers are clamped with a warning.
// Only regular files are read. Errors and warnings also go to the log.
class MachineFile {
public:
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;
    static constexpr int kMaxRows = 7;
    // Bounds on the work one spin and one analysis can ask for. The shipped machines use at most 37
    // positions and 243 lines. At the bounds (seven rows, strips of 1000, 512 lines) a headless spin
    // takes about 0.08 s in a release build (0.35 s in a debug one) and a sampled payout about 40 MB;
    // 1024 lines already took 0.7 s a debug spin, and all 16,807 paths of seven rows 489 s.
    static constexpr std::size_t kMaxStripLength = 1000;
    static constexpr int kMaxLines = 512;
    // The exhaustive payout's counter takes at most this many stops per reel; past it the walk over
    // every window runs for hours.
    static constexpr std::size_t kMaxExhaustiveStrip = 255;

    static MachineFileResult Load(const std::string& path);
    static MachineFileResult Parse(const std::string& text, const std::string& fileName);

    // The easing number of a name ("EaseOutBack"), or -1.
    static int EaseByName(const std::string& name);
    static const char* EaseName(int number);
    // 1 to 64 ASCII letters, digits, '_' or '-': a machine id names its file, so it can never climb out
    // of the machines folder.
    static bool IsValidMachineId(const std::string& id);
    // Relative, inside the asset folder, plain characters only.
    static bool IsSafeAssetPath(const std::string& path);
};

}  // namespace Norq
