#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/GameScenes.h"
#include "game/PromoTemplates.h"
#include "platform/Log.h"

namespace Norq {

class Engine;
class InputSystem;
class RenderBackend;

struct GameAppOptions {
    // Draw off-screen and never open a window.
    bool headless = false;
    // Play the scripted demo (start, lobby, a machine, spins until a win, the paytable, a message box,
    // back to the lobby) instead of waiting for a player.
    bool demo = false;
    // With the demo: save a PNG at each step into this folder.
    std::string screenshotDir;
    std::optional<std::uint64_t> seed;
    // The settings store file; empty: the player's own store for a window, memory for a headless run.
    std::string storePath;
    // Seconds added to the system clock for the reward timers (--clock-offset), to walk through days.
    std::int64_t clockOffset = 0;
    // Headless only: the wall clock starts at this moment (UTC seconds) and runs with the frames.
    std::optional<std::int64_t> nowUtc;
    // The window or the headless picture in pixels; 0x0: a window that fits the display, or 1280x720.
    int width = 0;
    int height = 0;
    // Stop after this many frames (0: run until the player quits).
    int maxFrames = 0;
    // Share of the house-ad loads that fail (--ads-fail-rate), from 0 to 1.
    double adsFailRate = 0;
    // Log lines below this level are dropped.
    LogLevel logLevel = LogLevel::Info;
    // The promotion, store and support addresses (--promo-base); none by default, so no request is made.
    PromoSettings promo;
};

// The playable game: the window (or an off-screen picture), input, sound, the settings store and the
// scenes, driven frame by frame until the player quits.
class GameApp {
public:
    using Say = std::function<void(const std::string&)>;
    // Builds the content of a machine scene by machineID.
    using MachineSceneFactory = std::function<void(const std::string& machineID)>;

    // The factory the game uses for its machine scenes.
    static MachineSceneFactory DefaultMachineScene();
    // The scenes as the player meets them: the consent question of a first run, the loading screen
    // at its own pace, the game's machines.
    static GameSceneOptions PlayerScenes();
    // The built-in house ads as the running engine's ad network; failRate of their loads fail.
    static void InstallHouseAds(double failRate);

    // Returns the process exit code. say receives what the demo did, one line per step.
    static int Run(const GameAppOptions& options, const Say& say);

    // The demo script on a running game (used by Run and by tests). Returns false with a reason
    // when a step could not be done.
    static bool PlayDemo(Engine& engine, InputSystem& input, RenderBackend& renderer,
                         const std::string& screenshotDir, const Say& say, std::string& error);
};

}  // namespace Norq
