/*
 * Checks the level display: the level number, the progress bar and the box that offers a reward
 * after a level-up. One player lives through a whole test while OpenScene and CloseScene build and
 * destroy displays around it, so levels can be gained with or without a display present. The
 * reward is credited through the box's yes button, not by the level-up itself.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/GameScenes.h"
#include "game/WindowTemplates.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "progression/SlotPlayer.h"
#include "spin/LevelGUIController.h"
#include "ui/GuiController.h"
#include "ui/WarningMessController.h"

using namespace Norq;

namespace {

// The player lives for the whole test; each "scene" is a window layer and a level display that the
// test builds and tears down, as a scene load would.
class LevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<Engine>();
        Log::SetSink([](LogLevel, std::string_view) {});
        engine->SetFrameClock(std::make_unique<FixedFrameClock>(0.05));
        player = GameObject::Create("Player")->AddComponent<SlotPlayer>();
        player->defCoinsCount = 1000;
        player->levelUpReward = 500;
        // Lets the player finish its start before any scene exists, so a display finds it ready
        // with level 1.
        engine->RunFrames(2);
    }
    void TearDown() override { engine.reset(); }

    // A scene with a level display (or only its window layer).
    void OpenScene(bool withDisplay = true) {
        // Everything a scene creates hangs under this root, so destroying it removes the scene.
        // The player is not under it and survives.
        sceneRoot = GameObject::Create("Scene");
        GameObject* gui = GameScenes::BuildWindowLayer();
        // The returned window layer may itself sit under a parent. In that case the parent is
        // moved, so that it too goes away with the scene.
        gui->parent() ? gui->parent()->SetParent(sceneRoot) : gui->SetParent(sceneRoot);
        // Cleared first, so a scene without a display does not keep a pointer to the destroyed
        // one.
        level = nullptr;
        if (withDisplay) {
            GameObject* hud = GameObject::Create("Level", sceneRoot);
            number = GameObject::Create("Number", hud)->AddComponent<UIText>();
            GameObject* bar = GameObject::Create("Bar", hud);
            fill = GameObject::Create("Fill", bar)->AddComponent<UIImage>();
            fill->type = UIImage::Type::Filled;
            auto* slider = bar->AddComponent<ProgressSlider>();
            slider->left = fill;
            slider->leftSize = 1;
            level = hud->AddComponent<LevelGUIController>();
            level->LevelNumberText = number;
            level->progressSlider = slider;
            level->levelNumberPrefix = "LEVEL ";
            level->LevelUpCongratulationPrefab = WindowTemplates::MessageBox();
        }
        engine->RunFrames(3);
    }
    void CloseScene() {
        Destroy(sceneRoot);
        engine->RunFrames(2);
    }
    // Counts message boxes among the open pop-ups and gives an empty list when there is no
    // GuiController.
    std::vector<WarningMessController*> Boxes() const {
        std::vector<WarningMessController*> out;
        if (GuiController* g = GuiController::Instance())
            for (PopUpsController* w : g->GetAllPopUps())
                if (auto* m = dynamic_cast<WarningMessController*>(w)) out.push_back(m);
        return out;
    }

    std::unique_ptr<Engine> engine;
    SlotPlayer* player = nullptr;
    GameObject* sceneRoot = nullptr;
    LevelGUIController* level = nullptr;
    UIText* number = nullptr;
    UIImage* fill = nullptr;
};

// A rise is animated: after two frames the bar lies between 0 and 0.4, and ten frames later it has
// reached 40 of 100. A fall to 10 shows as 0.1 after a single frame.
TEST_F(LevelTest, ShowsTheLevelAndTweensTheBarUpButJumpsBack) {
    OpenScene();
    EXPECT_EQ(number->text, "LEVEL 1");
    player->AddLevelProgress(40);
    engine->RunFrames(2);
    EXPECT_GT(fill->fillAmount, 0.0f);
    EXPECT_LT(fill->fillAmount, 0.4f);
    engine->RunFrames(10);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.4f);
    player->SetLevelProgress(10);
    engine->RunFrames(1);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.1f);
}

TEST_F(LevelTest, ALevelUpShowsTheRewardBoxOnceAndYesCreditsIt) {
    OpenScene();
    EXPECT_TRUE(Boxes().empty());  // the first scene of the run only records the level
    player->AddLevelProgress(100);
    engine->RunFrames(2);
    EXPECT_EQ(number->text, "LEVEL 2");
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The caption carries the reward, one level at 500, and the message carries the new level. Yes
    // is the only one of the three buttons shown.
    EXPECT_EQ(boxes[0]->Caption(), "500");
    EXPECT_EQ(boxes[0]->Message(), "2");
    EXPECT_TRUE(boxes[0]->yesButton->gameObject()->activeSelf());
    EXPECT_FALSE(boxes[0]->noButton->gameObject()->activeSelf());
    EXPECT_FALSE(boxes[0]->cancelButton->gameObject()->activeSelf());
    engine->RunFrames(20);
    // Read after the level-up, so the later gain of 500 can come from nothing but the click.
    const std::int64_t before = player->Coins();
    boxes[0]->Yes_Click();
    engine->RunFrames(20);
    EXPECT_EQ(player->Coins(), before + 500);
    EXPECT_TRUE(Boxes().empty());

    // Back in the lobby: the level was seen, no second box.
    CloseScene();
    OpenScene();
    // The display that saw level 2 was destroyed with its scene, so the seen level has to be
    // remembered outside of it.
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(LevelTest, ClosingTheBoxOtherwiseCreditsNothing) {
    OpenScene();
    player->AddLevel(1);
    engine->RunFrames(20);
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    const std::int64_t before = player->Coins();
    boxes[0]->CloseWindow();
    engine->RunFrames(20);
    EXPECT_EQ(player->Coins(), before);
}

// The first scene records level 1. Three levels gained without a display lead to level 4, and the
// next display offers them in one box: (4 - 1) x 500 = 1500.
TEST_F(LevelTest, LevelsGainedWithoutADisplayAreOfferedTogetherAtTheNextStart) {
    OpenScene();
    CloseScene();
    OpenScene(false);
    player->AddLevel(3);
    engine->RunFrames(2);
    EXPECT_TRUE(Boxes().empty());
    CloseScene();
    OpenScene();
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->Caption(), "1500");
    EXPECT_EQ(boxes[0]->Message(), "4");
}

TEST_F(LevelTest, NoRewardBoxWhenTheWalletOffersNone) {
    // Switches off the offer but not the level-up, so the number still changes to 3.
    player->useLevelUpReward = false;
    OpenScene();
    player->AddLevel(2);
    engine->RunFrames(2);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(number->text, "LEVEL 3");
}

}  // namespace
