#include "game/MachineSceneBuilder.h"

#include <cmath>

#include "core/LineBehavior.h"
#include "core/LinesController.h"
#include "core/RayCaster.h"
#include "core/SlotGroupBehavior.h"
#include "core/SlotSymbol.h"
#include "core/SolidLineRenderer.h"
#include "platform/BoxCollider2D.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "spin/JackPot.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"
#include "spin/WinController.h"

namespace Norq {

namespace {
constexpr double kPi = 3.14159265358979323846;
// Symbol pictures are drawn at the cell's height.
constexpr int kSymbolPixels = 313;
}  // namespace

Template MachineSceneBuilder::SymbolCellTemplate(float tileSizeY) {
    return Template("SlotSymbol", [tileSizeY](GameObject& g) {
        auto* sr = g.AddComponent<SpriteRenderer>();
        sr->sortingOrder = 0;
        auto* box = g.AddComponent<BoxCollider2D>();
        box->size = {tileSizeY, tileSizeY};
        g.AddComponent<SlotSymbol>();
    });
}

Template MachineSceneBuilder::LineRendererTemplate(float width) {
    return Template("LineRenderer", [width](GameObject& g) {
        auto* r = g.AddComponent<SolidLineRenderer>();
        r->width = width;
        r->sortingOrder = 20;
    });
}

Color MachineSceneBuilder::LineColor(int number) {
    static const Color palette[] = {{1, 0.85f, 0.1f}, {0.2f, 0.8f, 1}, {1, 0.3f, 0.3f}, {0.4f, 1, 0.4f},
                                    {1, 0.5f, 0.1f},  {0.8f, 0.4f, 1}, {1, 1, 1},       {0.3f, 0.5f, 1},
                                    {1, 0.4f, 0.8f},  {0.6f, 1, 0.9f}};
    const int n = static_cast<int>(sizeof palette / sizeof palette[0]);
    return palette[((number - 1) % n + n) % n];
}

MachineScene MachineSceneBuilder::Build(const MachineDefinition& def, GameObject* parent) {
    return Build(def, parent, Layout{});
}

MachineScene MachineSceneBuilder::Build(const MachineDefinition& def, GameObject* parent,
                                        const Layout& layout) {
    MachineScene scene;
    GameObject* root = GameObject::Create("Machine " + def.machineID, parent);
    root->transform.localPosition = layout.position;
    scene.root = root;

    auto* slot = root->AddComponent<SlotController>();
    auto* win = root->AddComponent<WinController>();
    scene.slot = slot;
    scene.winController = win;

    slot->machineID = def.machineID;
    for (const IconDefinition& icon : def.slotIcons) {
        auto si = std::make_shared<SlotIcon>(MakeSprite(icon.name, icon.sprite, kSymbolPixels, kSymbolPixels),
                                             std::vector<WinSymbolPrefab>{}, icon.useWildSubstitute);
        if (!icon.blur.empty())
            si->iconBlur = MakeSprite(icon.name + " blur", icon.blur, kSymbolPixels, kSymbolPixels);
        slot->slotIcons.push_back(std::move(si));
    }
    slot->payTable = def.payTable;
    slot->scatterPayTable = def.scatterPayTable;
    slot->useWild = def.useWild;
    slot->wild_id = def.wild_id;
    slot->useWildInFirstPosition = def.useWildInFirstPosition;
    slot->useScatter = def.useScatter;
    slot->scatter_id = def.scatter_id;
    slot->mainRotateTime = def.mainRotateTime;
    slot->mainRotateTimeRandomize = def.mainRotateTimeRandomize;
    slot->inRotTime = def.inRotTime;
    slot->inRotAngle = def.inRotAngle;
    slot->outRotTime = def.outRotTime;
    slot->outRotAngle = def.outRotAngle;
    slot->inRotType = static_cast<EaseAnim>(def.inRotType);
    slot->mainRotateType = static_cast<EaseAnim>(def.mainRotateType);
    slot->outRotType = static_cast<EaseAnim>(def.outRotType);
    slot->winLineFlashing = static_cast<WinLineFlashing>(def.winLineFlashing);
    slot->winSymbolParticles = def.winSymbolParticles;
    slot->debugPredictSymbols = def.debugPredictSymbols;
    slot->useLineBetMultiplier = def.useLineBetMultiplier;
    slot->useLineBetFreeSpinMultiplier = def.useLineBetFreeSpinMultiplier;
    slot->useLineBetProgressMultiplier = def.useLineBetProgressMultiplier;
    slot->loseSpinLevelProgress = def.loseSpinLevelProgress;
    slot->winSpinLevelProgress = def.winSpinLevelProgress;
    slot->tilePrefab = SymbolCellTemplate(layout.tileSizeY);
    slot->winController = win;

    // Reels, centred on the machine, with their window rows centred on the reel's axis height.
    GameObject* reelsRoot = GameObject::Create("Reels", root);
    const int n = static_cast<int>(def.reels.size());
    const double anglePerTile = 2 * kPi / SlotController::slotTilesCount;
    const double radius = (layout.tileSizeY + layout.gapY) * 0.5 / std::tan(anglePerTile / 2);
    for (int i = 0; i < n; ++i) {
        const ReelDefinition& rd = def.reels[i];
        GameObject* reelObj = GameObject::Create("Reel " + std::to_string(i + 1), reelsRoot);
        reelObj->transform.localPosition = {(i - (n - 1) / 2.0f) * layout.reelSpacing, 0, 0};
        auto* reel = reelObj->AddComponent<SlotGroupBehavior>();
        reel->symbOrder = rd.symbOrder;
        reel->spinStartDelay = rd.spinStartDelay;
        reel->spinStartRandomize = rd.spinStartRandomize;
        reel->addRotateTime = rd.addRotateTime;
        reel->spinSpeedMultiplier = rd.spinSpeedMultiplier;
        reel->randomStartPosition = rd.randomStartPosition;
        reel->simulate = rd.simulate;
        reel->simPos = rd.simPos;
        reel->tileSizeY = layout.tileSizeY;
        reel->gapY = layout.gapY;
        // The cylinder lays out three rows and even counts centred by itself; other odd counts align
        // its first cell with the bottom window cell.
        reel->baseLink = rd.rows % 2 == 1 && rd.rows != 3;
        for (int k = 0; k < rd.rows; ++k) {
            const int fromBottom = rd.rows - 1 - k;
            const double theta = (fromBottom - (rd.rows - 1) / 2.0) * anglePerTile;
            GameObject* cell = GameObject::Create("RayCaster " + std::to_string(k), reelObj);
            cell->transform.localPosition = {0, static_cast<float>(radius * std::sin(theta)), 0};
            auto* rc = cell->AddComponent<RayCaster>();
            rc->controller = slot;
            rc->sGB = reel;
            reel->rayCasters.emplace_back(rc);
        }
        reel->controller = slot;
        reel->OnValidate();
        slot->slotGroupsBeh.emplace_back(reel);
        scene.reels.push_back(reel);
    }

    GameObject* linesObj = GameObject::Create("Lines", root);
    auto* lines = linesObj->AddComponent<LinesController>();
    lines->slot = slot;
    lines->createAllPossibleLines = def.createAllPossibleLines;
    lines->selectAllLines = def.selectAllLines;
    lines->slotLineRendererPrefab = LineRendererTemplate(layout.lineWidth);
    if (!def.createAllPossibleLines) {
        for (std::size_t l = 0; l < def.lines.size(); ++l) {
            std::vector<Weak<RayCaster>> cells;
            for (int i = 0; i < n && i < static_cast<int>(def.lines[l].size()); ++i) {
                const int row = def.lines[l][i];
                SlotGroupBehavior* reel = scene.reels[i];
                cells.push_back(row >= 0 && row < static_cast<int>(reel->rayCasters.size())
                                    ? reel->rayCasters[row]
                                    : Weak<RayCaster>());
            }
            LineBehavior* line = lines->CreateLine(cells, static_cast<int>(l) + 1);
            line->lineInfoColor = LineColor(static_cast<int>(l) + 1);
        }
    }
    scene.linesController = lines;
    win->linesController = lines;

    GameObject* controlsObj = GameObject::Create("Controls", root);
    auto* controls = controlsObj->AddComponent<SlotControls>();
    controls->maxLineBet = def.controls.maxLineBet;
    controls->defLineBet = def.controls.defLineBet;
    controls->autoPlayFreeSpins = def.controls.autoPlayFreeSpins;
    controls->defAutoSpins = def.controls.defAutoSpins;
    controls->maxAutoSpins = def.controls.maxAutoSpins;
    controls->manualStop = def.controls.manualStop;
    controls->holdToAutoSpin = def.controls.holdToAutoSpin;
    controls->saveData = def.controls.saveData;
    controls->slot = slot;
    controls->linesController = lines;
    controls->OnValidate();
    scene.controls = controls;
    for (const JackpotRule& rule : def.jackPots) {
        auto* jp = GameObject::Create("JackPot " + rule.name, controlsObj)->AddComponent<JackPot>();
        jp->jpName = rule.name;
        jp->slot = slot;
        jp->controls = controls;
        jp->jp_symbol_id = rule.symbolId;
        jp->symbolsCount = rule.symbolsCount;
        jp->startAmount = rule.startAmount;
        jp->incType = rule.incType;
        jp->incValue = rule.incValue;
        jp->OnValidate();
        scene.jackPots.push_back(jp);
    }
    lines->controls = controls;
    slot->controls = controls;

    slot->OnValidate();
    return scene;
}

std::optional<MachineScene> MachineSceneBuilder::BuildFromFile(const std::string& path, GameObject* parent) {
    MachineFileResult r = MachineFile::Load(path);
    if (!r.ok()) return std::nullopt;
    return Build(*r.machine, parent);
}

}  // namespace Norq
