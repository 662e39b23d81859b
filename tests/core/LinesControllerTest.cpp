/*
 * Checks paylines on machines built from a JSON fixture: the paths they take, which of them a
 * selected count covers, how path texts are read, and how renderers draw, burn and flash them. A
 * scene needs an Engine first and one tick to start, so prefabs and renumbered lines are put in
 * place before that tick and the lines are acted on after it. Burns are then followed over further
 * frames, while selection and path changes are checked without another tick.
 */
#include <gtest/gtest.h>

#include "core/DotLineRenderer.h"
#include "core/GradientLineRenderer.h"
#include "core/LineBehavior.h"
#include "core/LineButtonBehavior.h"
#include "core/LineCreator.h"
#include "core/LinesController.h"
#include "core/MachineTestKit.h"
#include "core/PayLineHelper.h"
#include "core/SolidLineRenderer.h"
#include "spin/WinController.h"
#include "platform/Engine.h"
#include "spin/SlotControls.h"
#include "spin/WinController.h"

using namespace Norq;
using namespace Norq::TestKit;

namespace {

// Asks each cell's slot group for the index and does not use RaycastersIndexesToString, so the two
// can check each other.
std::string Path(const LineBehavior* l) {
    std::string s;
    for (std::size_t i = 0; i < l->rayCasters.size(); ++i) {
        const RayCaster* rc = l->rayCasters[i].get();
        s += std::to_string(rc ? rc->sGB->GetRaycasterIndex(rc) : -1) + ";";
    }
    return s;
}

std::vector<int> SelectedNumbers(const LinesController* lc) {
    std::vector<int> out;
    for (auto& w : lc->Lines)
        if (w->IsSelected) out.push_back(w->number);
    return out;
}

TEST(LinesControllerTest, AllPossibleLinesAreEveryPathInOdometerOrder) {
    Engine engine;
    MachineDefinition def = LoadDefinition(FixturePath("fixture.json"));
    def.createAllPossibleLines = true;
    MachineScene s = BuildStarted(engine, def);
    const LinesController* lc = s.linesController;
    // Five reels of three cells give 3^5 = 243 paths. The index written in base 3 is the path,
    // with the last reel as the lowest digit: 1 is 00001, 3 is 00010 and 242 is 22222.
    ASSERT_EQ(lc->LinesCount(), 243);
    for (int i = 0; i < 243; ++i) EXPECT_EQ(lc->Line(i)->gameObject()->name, "Line " + std::to_string(i + 1));
    EXPECT_EQ(Path(lc->Line(0)), "0;0;0;0;0;");
    EXPECT_EQ(Path(lc->Line(1)), "0;0;0;0;1;");
    EXPECT_EQ(Path(lc->Line(3)), "0;0;0;1;0;");
    EXPECT_EQ(Path(lc->Line(242)), "2;2;2;2;2;");
    EXPECT_EQ(lc->Line(1)->RaycastersIndexesToString(), "0;0;0;0;1;");
    EXPECT_EQ(s.controls->SelectedLinesCount(), 243);

    // The input is the number of cells per reel and the combinations count cells from 1, so a reel
    // without cells holds a fixed 0 and drops out of the product: 2 * 3 = 6 rows. If no reel has
    // cells, the result is empty, not a row of zeros.
    EXPECT_EQ(
        LinesController::CreateRCCombos({2, 0, 3}),
        (std::vector<std::vector<int>>{{1, 0, 1}, {1, 0, 2}, {1, 0, 3}, {2, 0, 1}, {2, 0, 2}, {2, 0, 3}}));
    EXPECT_TRUE(LinesController::CreateRCCombos({0, 0}).empty());
}

class LinesSelection : public ::testing::Test {
protected:
    void SetUp() override {
        MachineDefinition def = LoadDefinition(FixturePath("fixture.json"));
        def.lines.clear();
        for (int i = 0; i < 20; ++i) def.lines.push_back({i % 3, (i / 3) % 3, 1, 1, i % 2});
        s = MachineSceneBuilder::Build(def);
        // Scene order no longer follows the numbers: the controller orders them.
        auto lines = s.linesController->gameObject()->GetComponentsInChildren<LineBehavior>();
        for (std::size_t i = 0; i < lines.size(); ++i) lines[i]->number = 20 - static_cast<int>(i);
        GameObject* b = GameObject::Create("button", lines[19]->gameObject());  // line number 1
        button1 = b->AddComponent<LineButtonBehavior>();
        GameObject* b7 = GameObject::Create("button", lines[13]->gameObject());  // line number 7
        button7 = b7->AddComponent<LineButtonBehavior>();
        // The first tick starts the scene, so the new numbers and both buttons have to be there
        // before it.
        engine.Tick();
    }
    Engine engine;
    MachineScene s;
    LineButtonBehavior* button1 = nullptr;
    LineButtonBehavior* button7 = nullptr;
};

TEST_F(LinesSelection, TheFirstNLinesByNumberAreSelected) {
    const LinesController* lc = s.linesController;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(lc->Line(i)->number, i + 1);
    EXPECT_EQ(SelectedNumbers(lc).size(), 20u);
    s.controls->SetSelectedLinesCount(10, false);
    EXPECT_EQ(SelectedNumbers(lc), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    s.controls->SetSelectedLinesCount(0, false);
    EXPECT_EQ(SelectedNumbers(lc), (std::vector<int>{1}));
    s.controls->SetSelectedLinesCount(99, false);
    EXPECT_EQ(SelectedNumbers(lc).size(), 20u);
}

TEST_F(LinesSelection, LineButtonsPickTheLineCount) {
    const LinesController* lc = s.linesController;
    s.controls->SetSelectedLinesCount(3, false);
    // A click on an unselected line raises the count to that line's number, here from 3 to 7. A
    // click on a selected one takes it out together with the lines above it, so the second click
    // gives 7 - 1 = 6.
    button7->PointerUp();
    EXPECT_EQ(SelectedNumbers(lc), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    button7->PointerUp();
    EXPECT_EQ(s.controls->SelectedLinesCount(), 6);
    button1->PointerUp();
    EXPECT_EQ(s.controls->SelectedLinesCount(), 1) << "the count never falls below one";
    s.linesController->SetControlActivity(false);
    button7->PointerUp();
    EXPECT_EQ(s.controls->SelectedLinesCount(), 1) << "buttons that are not interactable ignore clicks";
}

TEST_F(LinesSelection, ButtonsShowTheirLinesSelection) {
    auto normal = MakeSprite("n", "sprites/n.svg"), pressed = MakeSprite("p", "sprites/p.svg");
    auto* sr = button7->gameObject()->AddComponent<SpriteRenderer>();
    button7->spriteRenderer = sr;
    button7->SetSprites(normal, pressed);
    EXPECT_EQ(sr->sprite, normal);
    s.controls->SetSelectedLinesCount(1, false);
    s.controls->SetSelectedLinesCount(8, false);
    EXPECT_EQ(sr->sprite, pressed);
    s.controls->SetSelectedLinesCount(6, false);
    EXPECT_EQ(sr->sprite, normal);
}

TEST(LinesControllerTest, PathTextsAreWrittenAndReadAsTheDesignerTypesThem) {
    Engine engine;
    MachineScene s = BuildStarted(engine, LoadDefinition(FixturePath("fixture.json")));
    LineBehavior* line = s.linesController->Line(1);  // the top row
    EXPECT_EQ(line->RaycastersIndexesToString(), "0;0;0;0;0;");
    EXPECT_EQ(line->getRaycastersString, "0;0;0;0;0;");

    LogCapture log;
    line->setRaycastersString = "1;1;1;1;1;";
    EXPECT_TRUE(line->SetRaycastersFromString());
    EXPECT_EQ(line->RaycastersIndexesToString(), "1;1;1;1;1;");
    EXPECT_TRUE(log.Has("indexes count from string : 5"));
    EXPECT_TRUE(log.Has("slot groups count: 5"));

    // The three refused texts differ in kind: a negative index, an index past the last of three
    // cells (0 to 2), and no index at all. Each returns false and keeps the path set before.
    line->setRaycastersString = "1;1;-1;1;1;";
    EXPECT_FALSE(line->SetRaycastersFromString());
    EXPECT_TRUE(log.Has("setRaycastersString: 1;1;-1;1;1; - not falid"));
    line->setRaycastersString = "1;1;3;1;1;";
    EXPECT_FALSE(line->SetRaycastersFromString());
    EXPECT_TRUE(log.Has("not falid index : 3"));
    line->setRaycastersString = "";
    EXPECT_FALSE(line->SetRaycastersFromString());
    EXPECT_EQ(line->RaycastersIndexesToString(), "1;1;1;1;1;") << "rejected texts leave the line alone";

    // Only digits count, optionally followed by a point and zeros, so 0.0 and 1. are read as 0 and
    // 1. A letter, a sign, a leading space, a real fraction or an empty piece is dropped without
    // an error, which turns nine pieces into four indexes.
    EXPECT_EQ(LineBehavior::ParseRaycastersIndexes("2;0.0;1.;x;+1; 1;1.5;;7"),
              (std::vector<int>{2, 0, 1, 7}));
    EXPECT_EQ(LineBehavior::IndexesToString({1, 0, 2}), "1;0;2;");
    line->rayCasters[2].reset();
    EXPECT_EQ(line->RaycastersIndexesToString(), "1;1;-1;1;1;");
}

TEST(LinesControllerTest, DotsAreSpacedAlongEverySegment) {
    // A segment of length L gets round(L / 2 + 1) - 1 intervals, so the one-unit segment has
    // round(1.5) - 1 = 1 and adds just its end. The joint at 5 is placed once: four dots on the
    // first segment plus one make 5.
    const auto dots = DotLineRenderer::DotPositions({{0, 0, 0}, {5, 0, 0}, {6, 0, 0}}, 2);
    // 5 units at 2: round(3.5) - 1 = 3 intervals (halves to even); the short segment gets none inside.
    ASSERT_EQ(dots.size(), 5u);
    EXPECT_FLOAT_EQ(dots[1].x, 5.0f / 3);
    EXPECT_FLOAT_EQ(dots[2].x, 10.0f / 3);
    EXPECT_FLOAT_EQ(dots[3].x, 5);
    EXPECT_FLOAT_EQ(dots[4].x, 6);
    EXPECT_EQ(DotLineRenderer::DotPositions({{0, 0, 0}, {7, 0, 0}}, 2).size(), 4u);  // round(4.5) - 1 = 3
}

TEST(LinesControllerTest, SortingOrderStepsRoundTen) {
    Engine engine;
    // The counter is static and outlives a test, so it is set here to make the sequence start at
    // 1. It passes through eleven values, 0 to 10, before repeating.
    SlotLineRenderer::AddSortingOrder = 0;
    std::vector<int> seen;
    for (int i = 0; i < 12; ++i) seen.push_back(SlotLineRenderer::GetNextAddSortingOrder());
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1}));
}

// Burn and flash behave the same on every renderer; the table runs each through them.
class Renderers : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        MachineDefinition def = LoadDefinition(FixturePath("fixture.json"));
        s = MachineSceneBuilder::Build(def);
        const int kind = GetParam();
        s.linesController->slotLineRendererPrefab = Template("renderer", [kind](GameObject& g) {
            if (kind == 0) g.AddComponent<SolidLineRenderer>();
            if (kind == 1) g.AddComponent<GradientLineRenderer>();
            if (kind == 2)
                g.AddComponent<DotLineRenderer>()->dotSprite = MakeSprite("dot", "sprites/dot.svg");
        });
        s.linesController->burnLinesAtStart = false;
        engine.Tick();
        line = s.linesController->Line(0);
    }
    // Whether every piece of the line's drawing is enabled (true) or none (false); -1 for a mix.
    int Visible() const {
        std::vector<bool> on;
        for (auto* r : line->gameObject()->GetComponentsInChildren<Renderer>(true))
            on.push_back(r->enabled());
        // Needs its own value, because all_of and none_of are both true for an empty list and a
        // line without any drawing would pass as visible.
        if (on.empty()) return -2;
        if (std::all_of(on.begin(), on.end(), [](bool b) { return b; })) return 1;
        if (std::none_of(on.begin(), on.end(), [](bool b) { return b; })) return 0;
        return -1;
    }
    float Alpha() const {
        for (auto* r : line->gameObject()->GetComponentsInChildren<SpriteRenderer>(true)) return r->color.a;
        for (auto* r : line->gameObject()->GetComponentsInChildren<LineRenderer>(true))
            return r->startColor.a;
        return -1;
    }
    Engine engine;
    MachineScene s;
    LineBehavior* line = nullptr;
};

TEST_P(Renderers, BurningShowsTheLineBrieflyAndCallsBack) {
    EXPECT_EQ(Visible(), 0);
    int calls = 0;
    line->LineBurn(true, 0.1f, [&] { ++calls; });
    engine.RunFrames(12);
    EXPECT_NE(Visible(), 0);
    ASSERT_TRUE(engine.RunUntil([&] { return calls > 0; }, 400));
    EXPECT_EQ(Visible(), 0);
    EXPECT_EQ(calls, 1);

    // The stopping call drops both callbacks, its own as well as that of the burn it interrupts,
    // so the count stays at 1 through 300 more frames.
    line->LineBurn(true, 0, [&] { ++calls; });
    engine.RunFrames(3);
    line->LineBurn(false, 0, [&] { ++calls; });
    EXPECT_EQ(Visible(), 0);
    engine.RunFrames(300);
    EXPECT_EQ(calls, 1) << "a burn stopped by another does not call back";

    line->LineBurn(true, 0, [&] { ++calls; });
    engine.RunFrames(5);
    // Unlike a stop through LineBurn(false), a lost selection ends the burn with its callback,
    // which takes the count to 2 within 20 frames.
    line->IsSelected = false;  // deselected behind the burn's back
    ASSERT_TRUE(engine.RunUntil([&] { return calls == 2; }, 20));
}

TEST_P(Renderers, FlashingPulsesTheAlphaAndRestoresIt) {
    line->SetLineVisible(true);
    EXPECT_EQ(Visible(), 1);
    const float start = Alpha();
    line->LineFlashing(true);
    float low = 1;
    for (int f = 0; f < 60; ++f) {
        engine.Tick();
        low = std::min(low, Alpha());
    }
    EXPECT_LT(low, 0.1f);
    // The alpha is checked with no tick in between, so stopping has to restore it at once,
    // wherever in the pulse it was.
    line->LineFlashing(false);
    EXPECT_FLOAT_EQ(Alpha(), start);
    line->SetLineVisible(false);
    EXPECT_EQ(Visible(), 0);
}

// These numbers are the kinds SetUp branches on, and the naming lambda calls everything except 0
// and 1 "Dot", so a new kind needs an entry in both.
INSTANTIATE_TEST_SUITE_P(Kinds, Renderers, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(i.param == 0 ? "Solid" : i.param == 1 ? "Gradient" : "Dot");
                         });

TEST(LinesControllerTest, RenderersDrawThroughTheCellsOrTheCurve) {
    Engine engine;
    MachineScene s = BuildStarted(engine, LoadDefinition(FixturePath("fixture.json")));
    LineBehavior* line = s.linesController->Line(0);  // middle row
    auto* solid = line->GetComponentInChildren<SolidLineRenderer>();
    ASSERT_NE(solid, nullptr);
    const auto pts = solid->lineRenderer->positions;
    ASSERT_EQ(pts.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(pts[i].x, line->rayCasters[i]->transform().position().x);
        EXPECT_NEAR(pts[i].y, 0, 1e-4);
    }
    EXPECT_EQ(solid->lineRenderer->startColor, line->lineInfoColor);

    LogCapture log;
    auto* curve = line->gameObject()->AddComponent<LineCreator>();
    // Extending adds one handle beyond each end, 5 + 2 = 7. The first lies half a cell step before
    // the first cell: with cells at x = 0 and 4 it would be at -2.
    curve->extendLine = true;
    curve->CreateInitialHandles();
    ASSERT_EQ(curve->handlesPositions.size(), 7u);
    EXPECT_FLOAT_EQ(curve->handlesPositions[0].x, pts[0].x - (pts[1].x - pts[0].x) / 2);
    curve->AddPoint(1);
    EXPECT_EQ(curve->handlesPositions.size(), 8u);
    curve->RemovePoint(0);
    EXPECT_TRUE(log.Has("create initial curve") && log.Has("Add point: 1") && log.Has("Remove point: 0"));
    solid->Create(s.linesController, line);
    EXPECT_EQ(solid->lineRenderer->positions.size(), 7u) << "with a curve the renderer follows its handles";
}

TEST(LinesControllerTest, PayLinePicturesPaintTheLinesCells) {
    Engine engine;
    MachineScene s = BuildStarted(engine, LoadDefinition(FixturePath("fixture.json")));
    LineBehavior* line = s.linesController->Line(0);  // the middle row
    line->lineInfoColor = {1, 0, 0, 1};
    GameObject* pic = GameObject::Create("picture");
    auto* helper = pic->AddComponent<PayLineHelper>();
    helper->Create(line, s.reels);
    ASSERT_EQ(helper->Rows().size(), 3u);
    const auto grid = PayLineHelper::GridColors(line, s.reels);
    // The grid is indexed by row, then reel, so a line along the middle row colours all of grid[1]
    // and leaves rows 0 and 2 in the background colour.
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(grid[r][i], r == 1 ? line->lineInfoColor : line->lineInfoBGColor);
    auto cells = helper->Rows()[1]->GetComponentsInChildren<SpriteRenderer>();
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(cells[3]->color, (Color{1, 0, 0, 1}));
}

TEST(LinesControllerTest, WinningLinesShowTheirWinWhileFlashing) {
    Engine engine;
    MachineScene s = MachineSceneBuilder::Build(LoadDefinition(FixturePath("fixture.json")));
    s.linesController->winTextPrefab =
        Template("win text", [](GameObject& g) { g.AddComponent<TextMesh>(); });
    s.linesController->showWinText = true;
    engine.Tick();
    LineBehavior* line = s.linesController->Line(0);
    SetWindow(s, {{1, 0, 1}, {1, 0, 1}, {1, 0, 1}, {1, 1, 1}, {1, 1, 1}});
    s.winController->ResetWin();
    s.winController->SearchWinSymbols();
    ASSERT_TRUE(line->IsWinningLine());
    line->LineFlashing(true);
    ASSERT_TRUE(line->winText);
    EXPECT_EQ(line->winText->text, "5");
    EXPECT_FLOAT_EQ(line->winText->transform().position().x, line->rayCasters[2]->transform().position().x);
    line->LineFlashing(false);
    EXPECT_FALSE(line->winText->gameObject()->activeSelf());
}

}  // namespace
