#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Norq {

struct MachineHud;
struct MachineScene;

struct ScreenshotOptions {
    // Folder for the pictures (made when missing).
    std::string dir;
    std::string machineID = "fruits";
    std::uint64_t seed = 7;
    double frameTime = 1.0 / 30;
    // The picture in pixels; 0x0 is 1280x720.
    int width = 0, height = 0;
};

struct ScreenshotResult {
    bool ok = false;
    std::string error;
    // The pictures written, in the order of the visit.
    std::vector<std::string> files;
    // The pictures this machine's visit takes: the common ones and those of its features.
    std::size_t expected = 0;
};

// A short scripted visit of a machine scene, drawn without a window and saved as PNG at its moments:
// the machine at rest, SPIN held part way, its reels turning, a win being shown, the three paytable pages,
// the open menu, the level-up box, the free-spins notice, the panel while free spins play and the
// settings; then what the machine's features look like: reels turned into wild columns, the reel
// hold's toggles with the bet they raise, the jackpots' amounts beside the reels and a jackpot won. It runs
// in an engine and a drawing backend of its own (neither may exist yet) on a store in memory, so it touches
// no saved game.
class MachineScreenshots {
public:
    static ScreenshotResult Take(const ScreenshotOptions& options);
    // Makes the next spins stop with the best-paying symbol of the paytable along the first payline
    // (as far as the reels allow); false when the machine has no such row.
    static bool ForceWin(MachineScene& scene);
    // Makes the next spins stop with the smallest number of scatters that wins free spins in the
    // window (one on each of the first reels, none on the others); false when no such stops exist.
    static bool ForceFreeSpins(MachineScene& scene);
    static void Unforce(MachineScene& scene);
    // Makes the next spins stop with the wild in the middle row of the given reels and no wild on the
    // others; false when no such stops exist.
    static bool ForceWilds(MachineScene& scene, const std::vector<int>& reels);
    // Makes the next spins stop with exactly the winning count of the given jackpot's symbol in the
    // window; false when the machine has no such jackpot or the reels cannot show that count.
    static bool ForceJackpot(MachineScene& scene, std::size_t jackpot);
};

}  // namespace Norq
