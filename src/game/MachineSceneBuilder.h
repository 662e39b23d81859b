#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/math/MachineFile.h"
#include "platform/Math3D.h"
#include "platform/Sprite.h"
#include "platform/Template.h"

namespace Norq {

class GameObject;
class JackPot;
class HoldFeature;
class LinesController;
class SceneButton;
class SlotControls;
class SlotController;
class SlotGroupBehavior;
class WinController;

// The objects of one built machine.
struct MachineScene {
    GameObject* root = nullptr;
    SlotController* slot = nullptr;
    WinController* winController = nullptr;
    LinesController* linesController = nullptr;
    SlotControls* controls = nullptr;
    std::vector<SlotGroupBehavior*> reels;
    // The machine's progressive jackpots, under the controls, in the file's order.
    std::vector<JackPot*> jackPots;
    // With the reel hold: the feature and its toggle under every reel.
    HoldFeature* hold = nullptr;
    std::vector<SceneButton*> holdButtons;
};

// Builds a machine from its definition: the machine object with its win controller, one reel per strip
// with its window cells, the paylines and the controls. The reels build their cylinders and the
// machine its full paytable when the machine starts (on the next frame).
//
//   Machine <machineID>   SlotController, WinController
//     Reels / Reel 1..n   SlotGroupBehavior; RayCaster 0..rows-1 (top first); cylinder made at start
//     Lines               LinesController; Line 1..m (LineBehavior) with a solid line renderer each
//     Controls            SlotControls; JackPot <name> per jackpot of the file
//     Wild feature        WildFeature, or ExpandingWildFeature for a machine that expands its wilds
//     Controls            SlotControls; HoldFeature with Hold 1..n (SceneButton toggles under the reels)
class MachineSceneBuilder {
public:
    // The hold toggles, in world units, and how far below the reel window they sit.
    static constexpr Vector2 kHoldSize{3.0f, 1.3f};
    static constexpr float kHoldGap = 0.5f;
    static constexpr int kHoldOrder = 25;

    struct Layout {
        Vector3 position{};
        float reelSpacing = 3.6f;
        float tileSizeY = 3.13f;
        float gapY = 0.35f;
        float lineWidth = 0.15f;
    };

    static MachineScene Build(const MachineDefinition& def, GameObject* parent = nullptr);
    static MachineScene Build(const MachineDefinition& def, GameObject* parent, const Layout& layout);
    // Loads the file and builds it; a file with errors builds nothing (the errors are in the log).
    static std::optional<MachineScene> BuildFromFile(const std::string& path, GameObject* parent = nullptr);

    // A symbol cell: sprite renderer, 2D box of the cell's size and the symbol component.
    static Template SymbolCellTemplate(float tileSizeY);
    static Template LineRendererTemplate(float width);
    // The picture laid over a reel turned wild: a column as tall as the window with the wild on it.
    static Template ExpandingWildTemplate(SpritePtr wild, int rows, const Layout& layout);
    // The colour of payline number n (from 1).
    static Color LineColor(int number);
};

}  // namespace Norq
