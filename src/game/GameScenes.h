#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/LobbyMachineList.h"
#include "game/PromoTemplates.h"
#include "platform/AdService.h"
#include "platform/Engine.h"

namespace Norq {

class GameObject;

struct GameSceneOptions {
    // The asset folder whose machines/ subfolder holds the machine files; empty: the game's own.
    std::string assetDir;
    // Builds the content of a machine's scene (the machine, its controls, its display) by machineID,
    // after the scene's window manager and back key are in place. Without it the scene only says
    // that the machine is on its way.
    std::function<void(const std::string& machineID)> buildMachineScene;
    // Puts the player's data back to the defaults (the lobby menu's reset); the wallet's own reset
    // when empty.
    std::function<void()> resetPlayer;
    // The start scene as the player meets it (the game turns both on): the consent screen on a first
    // run, and the loading screen at its own pace (about 12 s). Tests and tools that only need the
    // lobby leave them: no question, and the loading screen fills 40 times faster.
    bool askConsent = false;
    float loaderSpeed = 40;
    // The ad units, the network key and the privacy page.
    AdConfig ads;
    // Opens a web address outside the game (the consent screen's privacy page); empty: logged only.
    std::function<void(const std::string& url)> openUrl;
    // The promotion, store and support addresses of the lobby (none by default).
    PromoSettings promo;
};

// The game's scenes: 0 the start scene (the wallet, the sound manager, the scene loader and the ads,
// which stay for the whole run; the consent screen of a first run, then the loading screen and on to
// the lobby), 1 the lobby with a button per machine file, and from 2 on one
// scene per available machine.
class GameScenes {
public:
    static constexpr int kStartScene = 0;
    static constexpr int kLobbyScene = 1;

    // Registers every scene and returns the machines as the lobby lists them.
    static std::vector<MachineEntry> Register(Engine& engine, const GameSceneOptions& options);

    static void BuildStartScene(const GameSceneOptions& options);
    // The house ads' picture: one of the game's machines advertised.
    static void BuildHouseAd(GameObject* stage, AdService::Format format);
    static void BuildLobbyScene(const std::vector<MachineEntry>& machines, const GameSceneOptions& options);
    static void BuildMachineScene(const MachineEntry& machine, const GameSceneOptions& options);
    // The interface layer of a scene on which its windows open, with the scene's window manager.
    static GameObject* BuildWindowLayer();
};

inline std::vector<MachineEntry> RegisterGameScenes(Engine& engine, const GameSceneOptions& options) {
    return GameScenes::Register(engine, options);
}

}  // namespace Norq
