/*
 * Builds machines from their definition files without the game's display and compares the result
 * with the file. Each catalogue machine is built, started, checked and destroyed in one engine. A
 * broken file and the choice of the asset folder have tests of their own.
 */
#include <gtest/gtest.h>

#include "../core/MachineTestKit.h"
#include "core/LineBehavior.h"
#include "core/LinesController.h"
#include "game/MachineCatalogue.h"
#include "game/MachineSceneBuilder.h"
#include "platform/BoxCollider2D.h"
#include "platform/Engine.h"
#include "spin/SlotControls.h"

using namespace Norq;
using namespace Norq::TestKit;

namespace {

TEST(MachineSceneBuilderTest, BuildsWhatTheFileSays) {
    Engine engine;
    for (const std::string& file : MachineCatalogue::MachineFiles()) {
        const MachineDefinition def = LoadDefinition(file);
        MachineScene s = BuildStarted(engine, def);
        ASSERT_EQ(s.reels.size(), def.reels.size()) << file;
        for (std::size_t i = 0; i < def.reels.size(); ++i) {
            EXPECT_EQ(s.reels[i]->rayCasters.size(), static_cast<std::size_t>(def.reels[i].rows));
            EXPECT_EQ(s.reels[i]->symbOrder, def.reels[i].symbOrder);
            // Each reel carries 30 symbol objects, however long its strip is.
            EXPECT_EQ(s.reels[i]->slotSymbols.size(), 30u);
            EXPECT_NE(s.reels[i]->slotSymbols[0]->GetComponent<BoxCollider2D>(), nullptr);
        }
        int expectedLines = static_cast<int>(def.lines.size());
        if (def.createAllPossibleLines) {
            expectedLines = 1;
            // One line for each choice of a row on each reel: five reels of three rows give 3 x 3
            // x 3 x 3 x 3 = 243.
            for (const auto& r : def.reels) expectedLines *= r.rows;
        }
        EXPECT_EQ(s.linesController->LinesCount(), expectedLines) << file;
        EXPECT_EQ(s.controls->SelectedLinesCount(), expectedLines) << file;
        EXPECT_EQ(s.controls->LineBet(), def.controls.defLineBet);
        EXPECT_EQ(s.slot->slotIcons.size(), def.slotIcons.size());
        EXPECT_EQ(s.slot->slotIcons[0]->iconSprite->path, def.slotIcons[0].sprite);
        for (int l = 0; l < static_cast<int>(def.lines.size()); ++l)
            EXPECT_EQ(s.linesController->Line(l)->RaycastersIndexesToString(),
                      LineBehavior::IndexesToString(def.lines[l]));
        // The tick lets the destruction take effect before the next machine is built.
        Destroy(s.root);
        engine.Tick();
    }
}

TEST(MachineSceneBuilderTest, ABrokenFileBuildsNothing) {
    Engine engine;
    LogCapture log;
    EXPECT_FALSE(MachineSceneBuilder::BuildFromFile(FixturePath("bad_empty_strip.json")).has_value());
    // Nothing half built may stay in the scene after a failure.
    EXPECT_TRUE(engine.Roots().empty());
    EXPECT_TRUE(log.Has("the strip is empty"));
    EXPECT_TRUE(MachineSceneBuilder::BuildFromFile(FixturePath("fixture.json")).has_value());
}

TEST(MachineSceneBuilderTest, TheAssetFolderIsFound) {
    Engine engine;
    EXPECT_FALSE(MachineCatalogue::Root().empty());
    // The root is shared by the whole program, so the end of the test sets it back for the tests
    // that follow.
    MachineCatalogue::SetRoot(NORQ_FIXTURE_DIR);
    EXPECT_EQ(MachineCatalogue::MachineFilePath("fixture"),
              std::string(NORQ_FIXTURE_DIR) + "/machines/fixture.json");
    EXPECT_GE(MachineCatalogue::MachineFiles().size(), 10u);
    MachineCatalogue::SetRoot("");
    EXPECT_EQ(MachineCatalogue::Root(), NORQ_ASSET_DIR);
}

}  // namespace
