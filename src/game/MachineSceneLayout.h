#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/math/MachineFile.h"
#include "game/MachineMiniGames.h"
#include "game/MachineSceneBuilder.h"
#include "platform/Math3D.h"
#include "platform/Sprite.h"
#include "platform/Template.h"

namespace Norq {

class AutoSpinButtonBehavior;
class BalanceGUIController;
class Camera;
class CoinFlight;
class CoinProcAnim;
class GameMenuButtonBeh;
class GameObject;
class JackPot;
class LampsController;
class LevelGUIController;
class LineButtonBehavior;
class SceneButton;
class TextMesh;
class SlotMenuController;
class SpinButtonBehavior;
class UIButton;
class UIImage;
class UIText;

// One jackpot's display on the machine: its name and amount, the lamps round it and the fountains under
// it that play while the jackpot's win is shown.
struct MachineJackpotDisplay {
    JackPot* jackpot = nullptr;
    GameObject* panel = nullptr;
    UIText* title = nullptr;
    UIText* amount = nullptr;
    LampsController* lamps = nullptr;
    std::vector<CoinProcAnim*> fountains;
};

// What a player sees of a built machine scene, for the game's code and for tests.
struct MachineHud {
    MachineScene machine;
    Camera* camera = nullptr;
    GameObject* canvas = nullptr;
    BalanceGUIController* balance = nullptr;
    UIText* balanceText = nullptr;
    LevelGUIController* level = nullptr;
    UIText* levelText = nullptr;
    UIText* winText = nullptr;
    UIText* lineBetText = nullptr;
    UIText* totalBetText = nullptr;
    UIText* linesText = nullptr;
    UIText* hintText = nullptr;
    UIText* freeSpinsText = nullptr;
    UIText* autoSpinsText = nullptr;  // the number of spins a press on AUTO plays
    SpinButtonBehavior* spinButton = nullptr;
    UIImage* spinHoldRing = nullptr;  // fills while SPIN is held towards auto play
    AutoSpinButtonBehavior* autoSpinButton = nullptr;
    UIButton* betMinus = nullptr;
    UIButton* betPlus = nullptr;
    UIButton* linesMinus = nullptr;
    UIButton* linesPlus = nullptr;
    UIButton* menuButton = nullptr;
    GameMenuButtonBeh* menuSlide = nullptr;
    SlotMenuController* menu = nullptr;
    UIButton* lobbyButton = nullptr;
    UIButton* payTableButton = nullptr;
    UIButton* quitButton = nullptr;
    std::vector<LineButtonBehavior*> lineButtons;
    // With the reel hold: the toggle under every reel and the bet multiplier beside them.
    std::vector<SceneButton*> holdToggles;
    TextMesh* holdMultiplierText = nullptr;
    // A display per jackpot of the machine, in the file's order, right of the reels.
    std::vector<MachineJackpotDisplay> jackpots;
    // The machine's SlotEvents and the fortune wheel its win events open.
    MachineMiniGames miniGames;
    // Coins that fly from the WIN counter to the balance whenever the shown balance grows.
    CoinFlight* coinFlight = nullptr;
    // The reel window in screen points on the 1280x720 design screen (what the clip rectangle keeps);
    // other screens move and scale it with the scene's layout.
    Vector2 windowCenter{}, windowSize{};
};

// Lays out a machine scene the way a player sees it, around the machine that MachineSceneBuilder
// makes: the hall picture, the reels in the gold frame with the cells clipped to the window, the
// paylines and their numbered buttons beside the frame, and the head-up display: balance with the coin,
// level with its bar, the lines and bet with their minus and plus buttons, the total bet, the win,
// the auto and spin buttons with the hint, the slide-out menu (lobby, paytable, settings, quit) and the
// paytable window.
//
// The scene's window manager (GameScenes::BuildWindowLayer) is expected beside it; the wallet lives
// for the whole run and is made here only when there is none yet.
class MachineSceneLayout {
public:
    // Builds the whole scene for a machine definition; the symbols get our art (see SymbolArt).
    static MachineHud Build(const MachineDefinition& def);
    // Reads the machine's file from the machine folder and builds it; false (reason in the log) when
    // the file has errors.
    static std::optional<MachineHud> BuildFromFile(const std::string& path);
    // The scene content for GameSceneOptions::buildMachineScene.
    static bool BuildMachineScene(const std::string& machineID);

    // The paytable of the machine that is current when the window opens: symbol pays, paylines,
    // rules, leafed through with the arrows.
    static Template PayTableWindow(const MachineDefinition& def);
    // The level-up box: the reward in the caption, the new level in the message, one COLLECT button.
    static Template LevelUpBox();

    // The definition with every symbol's picture made one of our sprites: the machine's own
    // picture when it exists, else the wild or scatter art for those roles, else the picture named
    // like the symbol, else a picture no other symbol of the machine uses.
    static MachineDefinition WithOurArt(const MachineDefinition& def);

    static constexpr const char* kPayTable = "PayTable";
    static constexpr const char* kLevelUp = "LevelUp";
    // Made under a jackpot while its win is shown: plays its lamps, fountains and flashing texts.
    static constexpr const char* kJackpotShow = "JackpotShow";

    // Target size of the reel window on the screen and where its centre sits.
    static constexpr float kWindowWidth = 722;
    static constexpr float kWindowHeight = 410;
    static constexpr Vector2 kWindowCenter{640, 405};
};

}  // namespace Norq
