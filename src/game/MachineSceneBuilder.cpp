/*
 * Turns a machine definition into a tree of game objects whose components point at one another.
 * Build creates the slot and win controllers first, because the reels, lines, wild feature,
 * controls and jackpots made after them need those pointers. Reels come before lines and hold
 * buttons, which look up their reel by index. The template methods supply the parts that are
 * created later, during play. The returned MachineScene gathers pointers to the main components
 * for the caller.
 */
#include "game/MachineSceneBuilder.h"

#include <cmath>

#include "core/ExpandingWildSymbol.h"
#include "core/LineBehavior.h"
#include "core/LinesController.h"
#include "core/RayCaster.h"
#include "core/SlotGroupBehavior.h"
#include "core/SlotSymbol.h"
#include "core/SolidLineRenderer.h"
#include "game/WindowTemplates.h"
#include "platform/BoxCollider2D.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "spin/ExpandingWildFeature.h"
#include "spin/HoldFeature.h"
#include "spin/JackPot.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"
#include "spin/WildFeature.h"
#include "spin/WinController.h"
#include "ui/SceneButton.h"
#include "util/SimpleTween.h"

namespace Norq {

namespace {
constexpr double kPi = 3.14159265358979323846;
// Symbol pictures are drawn at the cell's height.
constexpr int kSymbolPixels = 313;
// Over the cells (0), under the frame (10).
constexpr int kWildColumnOrder = 5;

// There is one gap fewer than there are rows, hence the subtraction: 3 rows of height 3 with gaps
// of 0.5 give 3 * 3.5 - 0.5 = 10.
float ColumnHeight(int rows, const MachineSceneBuilder::Layout& layout) {
    return rows * (layout.tileSizeY + layout.gapY) - layout.gapY;
}
}  // namespace

// Makes the template for a wild that covers a whole reel column, with a second template nested in
// it for the win effect. The lambdas run after this method has returned, so they capture sizes,
// sprite and template by value; capturing the layout by reference could leave it dangling.
Template MachineSceneBuilder::ExpandingWildTemplate(SpritePtr wild, int rows, const Layout& layout) {
    const float w = layout.tileSizeY, h = ColumnHeight(rows, layout);
    // Pictures are made at 100 pixels per unit of length, rounded to the nearest: a column 3.13
    // wide and 10 high becomes 313 by 1000.
    const int pw = static_cast<int>(std::lround(w * 100)), ph = static_cast<int>(std::lround(h * 100));
    // While a cell of its reel shows a win: the column with a gold rim, breathing.
    Template win("ExpandingWildWin", [pw, ph](GameObject& g) {
        auto* column = g.AddComponent<SpriteRenderer>();
        column->sprite = MakeSprite("wild column", "sprites/wild_column.svg", pw, ph);
        column->sortingOrder = kWildColumnOrder;
        GameObject* rim = GameObject::Create("Rim", &g);
        rim->transform.localPosition = {0, 0, -0.02f};
        auto* glow = rim->AddComponent<SpriteRenderer>();
        glow->sprite = MakeSprite("wild column glow", "sprites/wild_column_glow.svg", pw, ph);
        // The rim's order is 7, above the column at 5 and the wild's badge at 6, yet still under
        // the frame at 10.
        glow->sortingOrder = kWildColumnOrder + 2;
        // The update callback holds a weak reference, so a call that comes after the object is
        // destroyed finds null and does nothing.
        const Weak<GameObject> self(&g);
        SimpleTween::Value(&g, 1.0f, 1.05f, 0.35f)
            ->SetEase(EaseAnim::EaseInOutSine)
            ->SetCycled()
            ->SetOnUpdate([self](float k) {
                if (GameObject* o = self.get()) o->transform.localScale = {k, k, 1};
            });
    });
    return Template("ExpandingWild", [pw, ph, wild, win](GameObject& g) {
        g.transform.localPosition = {0, 0, -0.1f};
        auto* column = g.AddComponent<SpriteRenderer>();
        column->sprite = MakeSprite("wild column", "sprites/wild_column.svg", pw, ph);
        column->sortingOrder = kWildColumnOrder;
        // Build passes a null sprite when the definition's wild_id names no icon; the column then
        // appears without a badge.
        if (wild) {
            GameObject* badge = GameObject::Create("Wild", &g);
            badge->transform.localPosition = {0, 0, -0.05f};
            badge->transform.localScale = {1.1f, 1.1f, 1};
            auto* sr = badge->AddComponent<SpriteRenderer>();
            sr->sprite = wild;
            sr->sortingOrder = kWildColumnOrder + 1;
        }
        auto* ew = g.AddComponent<ExpandingWildSymbol>();
        ew->sR = column;
        ew->winObjectPrefab = win;
    });
}

Template MachineSceneBuilder::SymbolCellTemplate(float tileSizeY) {
    return Template("SlotSymbol", [tileSizeY](GameObject& g) {
        auto* sr = g.AddComponent<SpriteRenderer>();
        sr->sortingOrder = 0;
        auto* box = g.AddComponent<BoxCollider2D>();
        // Cells are square, so the one size serves as both width and height.
        box->size = {tileSizeY, tileSizeY};
        g.AddComponent<SlotSymbol>();
    });
}

Template MachineSceneBuilder::LineRendererTemplate(float width) {
    return Template("LineRenderer", [width](GameObject& g) {
        auto* r = g.AddComponent<SolidLineRenderer>();
        r->width = width;
        // Win lines draw over the frame (10) and the expanded wild column (5 to 7).
        r->sortingOrder = 20;
    });
}

// Gives each line number, counted from 1, a colour from a fixed palette that repeats after its 10
// entries.
Color MachineSceneBuilder::LineColor(int number) {
    static const Color palette[] = {{1, 0.85f, 0.1f}, {0.2f, 0.8f, 1}, {1, 0.3f, 0.3f}, {0.4f, 1, 0.4f},
                                    {1, 0.5f, 0.1f},  {0.8f, 0.4f, 1}, {1, 1, 1},       {0.3f, 0.5f, 1},
                                    {1, 0.4f, 0.8f},  {0.6f, 1, 0.9f}};
    const int n = static_cast<int>(sizeof palette / sizeof palette[0]);
    // Adding n before the second remainder keeps the index in range for numbers below 1, since C++
    // gives a negative remainder for a negative operand. Number 1 gives index 0, 11 gives 0 again,
    // and 0 gives 9.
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
        // The icons keep the definition's order because wild_id is used below as an index into
        // this list. Skipping or sorting an icon would shift that meaning.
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
    // The definition stores these choices as plain values, and the casts do not check them. They
    // must match the enumerators' values, so renumbering an enum changes what existing machine
    // files mean.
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
    // The count is signed because the centring below subtracts from it and can go negative; an
    // unsigned count would wrap.
    const int n = static_cast<int>(def.reels.size());
    const double anglePerTile = 2 * kPi / SlotController::slotTilesCount;
    // The tiles form a regular polygon whose sides are one tile plus one gap long, and this is the
    // distance from its axis to the middle of a side. For example, 30 tiles with a side of 3.5
    // turn 12 degrees each, which gives 1.75 / tan(6°), about 16.65.
    const double radius = (layout.tileSizeY + layout.gapY) * 0.5 / std::tan(anglePerTile / 2);
    for (int i = 0; i < n; ++i) {
        const ReelDefinition& rd = def.reels[i];
        GameObject* reelObj = GameObject::Create("Reel " + std::to_string(i + 1), reelsRoot);
        // Reels spread evenly about the middle: five sit at -2 to 2 spacings, four at -1.5, -0.5,
        // 0.5 and 1.5. The float divisor matters, as integer division would push an even number of
        // reels off centre.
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
        // Window cells are created from the top down, so index 0 in rayCasters is the top row, and
        // the rows in a line definition count the same way.
        for (int k = 0; k < rd.rows; ++k) {
            const int fromBottom = rd.rows - 1 - k;
            // The angle is measured in tile steps from the window's middle. With 3 rows, k = 0, 1,
            // 2 gives 1, 0 and -1 steps; with 4 rows it gives 1.5, 0.5, -0.5 and -1.5. The sine
            // below turns it into the height at which a tile stands at that angle, so the cells
            // follow the cylinder's curve.
            const double theta = (fromBottom - (rd.rows - 1) / 2.0) * anglePerTile;
            GameObject* cell = GameObject::Create("RayCaster " + std::to_string(k), reelObj);
            cell->transform.localPosition = {0, static_cast<float>(radius * std::sin(theta)), 0};
            auto* rc = cell->AddComponent<RayCaster>();
            rc->controller = slot;
            rc->sGB = reel;
            reel->rayCasters.emplace_back(rc);
        }
        reel->controller = slot;
        // Runs after the reel's fields, ray casters and controller are set, so that it sees the
        // finished reel.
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
    // When the machine uses all possible lines, the lines listed in the definition are not read.
    if (!def.createAllPossibleLines) {
        for (std::size_t l = 0; l < def.lines.size(); ++l) {
            std::vector<Weak<RayCaster>> cells;
            // A line covers as many reels as it has entries, up to the number of reels; surplus
            // entries are ignored.
            for (int i = 0; i < n && i < static_cast<int>(def.lines[l].size()); ++i) {
                const int row = def.lines[l][i];
                SlotGroupBehavior* reel = scene.reels[i];
                // A row outside its reel's window adds an empty reference instead of being
                // skipped, so that later cells stay matched to their reels. On 3-row reels, rows
                // 1, 7, 1 give the middle cell, nothing, and the middle cell.
                cells.push_back(row >= 0 && row < static_cast<int>(reel->rayCasters.size())
                                    ? reel->rayCasters[row]
                                    : Weak<RayCaster>());
            }
            // Lines are numbered from 1, and the colour is chosen by the same number, so the first
            // line gets the first palette entry.
            LineBehavior* line = lines->CreateLine(cells, static_cast<int>(l) + 1);
            line->lineInfoColor = LineColor(static_cast<int>(l) + 1);
        }
    }
    scene.linesController = lines;
    win->linesController = lines;

    if (def.useWild) {
        GameObject* wildObj = GameObject::Create("Wild feature", root);
        WildFeature* feature = nullptr;
        if (def.wildFeature.expanding) {
            auto* expanding = wildObj->AddComponent<ExpandingWildFeature>();
            const bool known = def.wild_id >= 0 && def.wild_id < static_cast<int>(slot->slotIcons.size());
            int rows = 0;
            // One template serves all the reels, so its height comes from the tallest: reels of 3,
            // 4 and 3 rows give a column of 4.
            for (const ReelDefinition& rd : def.reels) rows = std::max(rows, rd.rows);
            expanding->expandingWildPrefab = ExpandingWildTemplate(
                known && slot->slotIcons[def.wild_id] ? slot->slotIcons[def.wild_id]->iconSprite : nullptr,
                rows, layout);
            feature = expanding;
        } else {
            feature = wildObj->AddComponent<WildFeature>();
        }
        feature->controller = slot;
        slot->wildFeature = feature;
    }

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
        jp->jackPotWinPuPrefab = WindowTemplates::JackpotWin(rule.name);
        jp->OnValidate();
        scene.jackPots.push_back(jp);
    }
    // The controls needed the slot and the lines when they were set up, so the links back to them
    // can be made only now.
    lines->controls = controls;
    slot->controls = controls;

    if (def.hold.enabled) {
        // One toggle under every reel; the scene's layout gives them their pictures.
        auto* hold = controlsObj->AddComponent<HoldFeature>();
        hold->maxHold = def.hold.maxHold;
        hold->betMultiplier_1 = def.hold.betMultipliers[0];
        hold->betMultiplier_2 = def.hold.betMultipliers[1];
        hold->betMultiplier_3 = def.hold.betMultipliers[2];
        hold->betMultiplier_4 = def.hold.betMultipliers[3];
        int rows = 0;
        for (const ReelDefinition& rd : def.reels) rows = std::max(rows, rd.rows);
        // The buttons share one height below the tallest reel, so reels of different lengths still
        // get a level row. With a column 10 high, a gap of 0.5 and a button 1 high, the centre
        // lies 5 + 0.5 + 0.5 = 6 below the reel's.
        const float below = -(ColumnHeight(rows, layout) * 0.5f + kHoldGap + kHoldSize.y * 0.5f);
        for (int i = 0; i < n; ++i) {
            GameObject* b = GameObject::Create("Hold " + std::to_string(i + 1), controlsObj);
            const Vector3 at = scene.reels[i]->gameObject()->transform.position();
            // The buttons belong to the controls object and not to the reels, so each is placed by
            // its reel's world position. Button i must stay with reel i, as both lists are filled
            // in the same order.
            b->transform.SetPosition({at.x, at.y + below, at.z - 2});
            b->AddComponent<SpriteRenderer>()->sortingOrder = kHoldOrder;
            b->AddComponent<BoxCollider2D>()->size = kHoldSize;
            auto* button = b->AddComponent<SceneButton>();
            button->canFixed = true;
            hold->holdButtons.emplace_back(button);
            scene.holdButtons.push_back(button);
        }
        controls->hold = hold;
        scene.hold = hold;
    }

    // The slot is validated last, once its icons, reels, wild feature and controls are all
    // attached.
    slot->OnValidate();
    return scene;
}

std::optional<MachineScene> MachineSceneBuilder::BuildFromFile(const std::string& path, GameObject* parent) {
    MachineFileResult r = MachineFile::Load(path);
    // A file that fails to load yields no scene, and no game object has been created by then. The
    // loader's error texts are not passed on, so a caller that wants to show them must load the
    // file itself.
    if (!r.ok()) return std::nullopt;
    return Build(*r.machine, parent);
}

}  // namespace Norq
