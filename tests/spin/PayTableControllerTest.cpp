/*
 * Drives the paytable window in two ways: stepping through its tabs, and filling its grid with one
 * picture for each payline of a running machine. The fixture gives each test a fresh engine and a
 * window with three tabs, and ActiveTab reads back which one is shown. For the pictures, the
 * machine is built and run for two frames first, because the window takes its lines from the
 * scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/LineBehavior.h"
#include "core/LinesController.h"
#include "core/PayLineHelper.h"
#include "game/MachineSceneBuilder.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SpriteRenderer.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"
#include "spin/PayTableController.h"

using namespace Norq;

namespace {

class PayTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<Engine>();
        Log::SetSink([](LogLevel, std::string_view) {});
        window = GameObject::Create("PayTable")->AddComponent<PayTableController>();
        for (int i = 0; i < 3; ++i)
            window->tabs.emplace_back(GameObject::Create("Tab", window->gameObject()));
    }
    void TearDown() override { engine.reset(); }
    // Returns the index of the tab that is shown, or -1 when none is. Entries that test as null
    // are skipped, so it still works after a page was destroyed, and a second active tab fails the
    // test.
    int ActiveTab() const {
        int active = -1;
        for (std::size_t i = 0; i < window->tabs.size(); ++i)
            if (window->tabs[i] && window->tabs[i]->activeSelf()) {
                EXPECT_EQ(active, -1) << "two tabs shown";
                active = static_cast<int>(i);
            }
        return active;
    }

    std::unique_ptr<Engine> engine;
    PayTableController* window = nullptr;
};

TEST_F(PayTableTest, TabsWrapBothWaysAndIndexesClamp) {
    window->SetActiveTab(window->currTabIndex);
    EXPECT_EQ(ActiveTab(), 0);
    // Stepping wraps: back from 0 gives 2, and forward from 2 gives 0.
    window->PrevTab_Click();
    EXPECT_EQ(window->currTabIndex, 2);
    EXPECT_EQ(ActiveTab(), 2);
    window->NextTab_Click();
    EXPECT_EQ(ActiveTab(), 0);
    window->NextTab_Click();
    EXPECT_EQ(ActiveTab(), 1);
    // Direct indexes are clamped instead of wrapped: 9 ends at 2 and -4 at 0.
    window->SetActiveTab(9);
    EXPECT_EQ(ActiveTab(), 2);
    window->SetActiveTab(-4);
    EXPECT_EQ(ActiveTab(), 0);

    // A missing page is skipped; no pages at all, nothing happens.
    Destroy(window->tabs[1].get());
    window->SetActiveTab(1);
    EXPECT_EQ(ActiveTab(), -1);
    window->tabs.clear();
    window->NextTab_Click();
    window->PrevTab_Click();
}

TEST_F(PayTableTest, OnePictureForEveryPaylineInNumberOrder) {
    auto scene =
        MachineSceneBuilder::BuildFromFile(std::string(NORQ_FIXTURE_DIR) + "/machines/spin_cycle.json");
    ASSERT_TRUE(scene);
    // Names that a plain text order would put as 1, 10, 2.
    for (int n = 4; n <= 10; ++n) scene->linesController->CreateLine({}, n);
    engine->RunFrames(2);

    GameObject* grid = GameObject::Create("Grid", window->gameObject());
    window->payLinesGridParent = grid;
    window->payLineHelperPrefab = Template("Picture", [](GameObject& g) {
        g.AddComponent<UIRect>();
        GameObject* number = GameObject::Create("number", &g);
        number->AddComponent<UIText>();
        auto* helper = GameObject::Create("cells", &g)->AddComponent<PayLineHelper>();
        helper->cellSize = 20;
        helper->cellPrefab = Template("cell", [](GameObject& c) {
            c.AddComponent<UIRect>();
            c.AddComponent<UIImage>();
        });
    });
    window->RefreshWindow();
    window->RefreshWindow();  // shown again: the pictures are made anew, not doubled
    engine->RunFrames(1);

    std::vector<std::string> numbers;
    // Only live children count, as pictures of the first refresh may still hang under the grid.
    for (std::size_t i = 0; i < grid->childCount(); ++i)
        if (GameObject* p = grid->GetChild(i); p->IsAlive())
            numbers.push_back(p->FindChild("number")->GetComponent<UIText>()->text);
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));

    // Line 1 runs through the middle row: the picture's middle row is in the line's colour.
    GameObject* first = grid->GetChild(0);
    auto* helper = first->GetComponentInChildren<PayLineHelper>();
    ASSERT_EQ(helper->Rows().size(), 3u);
    const LineBehavior* line1 = PayTableController::SortedSceneLines().front();
    for (int row = 0; row < 3; ++row) {
        GameObject* r = helper->Rows()[row].get();
        ASSERT_EQ(r->childCount(), 5u);
        const Color c = r->GetChild(0)->GetComponent<UIImage>()->color;
        const Color want = row == 1 ? line1->lineInfoColor : line1->lineInfoBGColor;
        EXPECT_EQ(c.r, want.r);
        EXPECT_EQ(c.b, want.b);
        // The cell is coloured through its UIImage, so no SpriteRenderer may turn up on it.
        EXPECT_FALSE(r->GetChild(0)->GetComponent<SpriteRenderer>());
    }
}

}  // namespace
