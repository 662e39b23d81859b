/*
 * Watches the start screen, the loading screens and the menu windows frame by frame as a player
 * would see them. The loading test works out on each frame which texts are really visible, then
 * checks that titles don't double, texts don't overlap and something still moves while the bar is
 * full. The other two tests wait for the lobby, open a window and check its wording or the line-up
 * of its rows. Settings are kept in memory, and the static load counter is put back around each
 * test, so one test does not affect the next.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/GameScenes.h"
#include "game/WindowTemplates.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/InputSystem.h"
#include "platform/SettingsStore.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "support/LogCapture.h"
#include "ui/GuiController.h"
#include "ui/GuiFader_v2.h"
#include "ui/LobbyController.h"
#include "ui/SceneLoader.h"
#include "ui/WarningMessController.h"

using namespace Norq;

namespace {

const std::string kLobbyAssets = std::string(NORQ_FIXTURE_DIR) + "/lobby";

// Takes the nearest canvas, starting from the object itself and going up. With no canvas at all
// the result is the lowest int, so any canvas with a higher order counts as drawn above it.
int CanvasOrder(const GameObject* g) {
    for (const GameObject* p = g; p; p = p->parent())
        if (const Canvas* c = p->GetComponent<Canvas>()) return c->sortingOrder;
    return INT_MIN;
}

// Being active is not enough: a graphic faded to an alpha of 0.01 or less counts as gone, so the
// old text of a fade doesn't clash with the new one.
bool Shown(const UIGraphic* g) {
    return g->isActiveAndEnabled() && g->drawColor().a > 0.01f;
}

// The texts a player can read this frame: drawn, not see-through, and under no opaque picture that
// covers the whole screen from a canvas drawn later.
std::vector<const UIText*> VisibleTexts(Engine& engine) {
    // Covers and texts are gathered from all roots before they are compared, because a cover may
    // belong to a root that comes after the text it hides.
    std::vector<const UIImage*> covers;
    std::vector<const UIText*> texts;
    for (auto& root : engine.Roots()) {
        for (const UIImage* i : root->GetComponentsInChildren<UIImage>()) {
            const ScreenBox b = GuiFader_v2::BoxOf(i->gameObject());
            // A cover has to be practically opaque and span the whole 1280 x 720 screen; a
            // half-faded one leaves the texts below it readable.
            if (Shown(i) && i->drawColor().a >= 0.99f && b.left <= 0 && b.bottom <= 0 && b.right >= 1280 &&
                b.top >= 720)
                covers.push_back(i);
        }
        for (const UIText* t : root->GetComponentsInChildren<UIText>())
            if (Shown(t) && !t->text.empty()) texts.push_back(t);
    }
    std::vector<const UIText*> out;
    for (const UIText* t : texts) {
        bool covered = false;
        // Only a strictly higher canvas order hides a text. A full-screen background on the text's
        // own canvas, or on one of equal order, does not.
        for (const UIImage* c : covers)
            covered = covered || CanvasOrder(c->gameObject()) > CanvasOrder(t->gameObject());
        if (!covered) out.push_back(t);
    }
    return out;
}

class StartAndMenuScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsStore::UseMemory();
        // This counter is static and outlives a scene or a test, so it is set here and again in
        // TearDown.
        LobbyController::loadsCounter = 1;
        input.Attach(engine);
        options.assetDir = kLobbyAssets;
        options.buildMachineScene = [](const std::string& id) { GameObject::Create("machine " + id); };
        GameScenes::Register(engine, options);
        engine.LoadScene(GameScenes::kStartScene);
    }
    void TearDown() override {
        input.Detach();
        LobbyController::loadsCounter = 1;
    }
    // Clicks the middle of the object's screen box and runs two frames for the handlers. The click
    // is aimed at a position, so whatever lies on top there may receive it.
    void Click(const GameObject* target) {
        ASSERT_NE(target, nullptr);
        const Vector3 c = GuiFader_v2::BoxOf(target).center();
        input.InjectClick({c.x, c.y});
        engine.RunFrames(2);
    }
    // Runs frame by frame until the scene is in, checking what the player sees on the way.
    // The start scene's own loading screen has no loading window: only the machines' loads wait at a
    // full bar.
    void WatchLoadInto(int scene, bool throughLoadingWindow = true) {
        std::set<std::string> looksWhileFull;
        int frames = 0;
        // Gives up after 600 frames; the scene check after the loop then reports the failure.
        for (; frames < 60 * 10 && engine.ActiveSceneNumber() != scene; ++frames) {
            engine.Tick();
            const std::vector<const UIText*> shown = VisibleTexts(engine);
            int titles = 0;
            std::string look;
            for (const UIText* t : shown) {
                // The comparison adds 1 for each visible text that equals the title.
                titles += t->text == "NORQ SLOTS";
                look += t->text + "|";
            }
            EXPECT_LE(titles, 1) << "frame " << frames;
            for (std::size_t i = 0; i < shown.size(); ++i)
                for (std::size_t j = i + 1; j < shown.size(); ++j) {
                    const ScreenBox a = GuiFader_v2::BoxOf(shown[i]->gameObject());
                    const ScreenBox b = GuiFader_v2::BoxOf(shown[j]->gameObject());
                    // The comparisons are strict, so boxes that merely share an edge pass. Each
                    // pair is tested once, since j starts after i.
                    const bool overlap =
                        a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
                    EXPECT_FALSE(overlap) << "frame " << frames << ": \"" << shown[i]->text
                                          << "\" runs into \"" << shown[j]->text << "\"";
                }
            SceneLoader* loader = SceneLoader::Instance();
            // Only frames with a full bar are recorded. Their texts may all be the same, so the
            // height scale of each picture in the loading window is added in percent: a scale of
            // 1.04 becomes "104,".
            if (loader && loader->loadProgress >= 0.99f) {
                GuiController* gui = GuiController::Instance();
                if (PopUpsController* w =
                        gui ? gui->GetPopUpWindowByDescription(WindowTemplates::kLoadingWindow) : nullptr)
                    for (const UIImage* i : w->gameObject()->GetComponentsInChildren<UIImage>())
                        look +=
                            std::to_string(std::lround(i->gameObject()->transform.localScale.y * 100)) + ",";
                // A set keeps each look once, so its size tells how many different pictures the
                // player saw, and a frozen screen would leave just one.
                looksWhileFull.insert(look);
            }
        }
        ASSERT_EQ(engine.ActiveSceneNumber(), scene);
        // The last wait before the switch is about a second: something moves in it.
        if (throughLoadingWindow) {
            EXPECT_GE(looksWhileFull.size(), 4u);
        }
    }

    Engine engine;
    InputSystem input;
    GameSceneOptions options;
    Testing::LogCapture quiet;
};

}  // namespace

TEST_F(StartAndMenuScreensTest, TheStartAndTheLoadsShowOneTitleAtATimeAndKeepMovingWhileTheyWait) {
    WatchLoadInto(GameScenes::kLobbyScene, false);
    // Gives the lobby 40 frames to settle before its tile is clicked.
    engine.RunFrames(40);
    Click(GameObject::Find("machines")->FindChild("machine diamond_rush"));
    // Scene 4 is the one the diamond_rush tile opens. It holds only the stub object from SetUp, as
    // the load itself is what is being watched.
    WatchLoadInto(4);
}

TEST_F(StartAndMenuScreensTest, TheResetBoxNamesTheLevelAResetPlayerStartsAt) {
    ASSERT_TRUE(engine.RunUntil([&] { return engine.ActiveSceneNumber() == GameScenes::kLobbyScene; }, 600));
    engine.RunFrames(40);
    Click(GameObject::Find("header")->FindChild("menu"));
    engine.RunFrames(40);
    GuiController* gui = GuiController::Instance();
    PopUpsController* menu = gui->GetPopUpWindowByDescription(WindowTemplates::kMainMenu);
    ASSERT_NE(menu, nullptr);
    // This press only brings up the question; the test reads its text and never confirms the
    // reset.
    Click(menu->gameObject()->FindChild("panel/reset"));
    engine.RunFrames(40);
    auto* box =
        dynamic_cast<WarningMessController*>(gui->GetPopUpWindowByDescription(WindowTemplates::kMessageBox));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Message(), "Start again with the first balance at level 0?");
}

// Each label stands level with its control, the labels share one left edge and the controls one right edge.
TEST_F(StartAndMenuScreensTest, TheSettingsLabelsLineUpWithTheirSwitches) {
    ASSERT_TRUE(engine.RunUntil([&] { return engine.ActiveSceneNumber() == GameScenes::kLobbyScene; }, 600));
    engine.RunFrames(40);
    // Opened directly rather than through the menu, since only the layout is of interest.
    GuiController::Instance()->ShowPopUp(WindowTemplates::SettingsWindow());
    engine.RunFrames(40);
    PopUpsController* settings =
        GuiController::Instance()->GetPopUpWindowByDescription(WindowTemplates::kSettings);
    ASSERT_NE(settings, nullptr);
    GameObject* panel = settings->gameObject()->FindChild("panel");
    struct Row {
        const char* label;
        const char* control;
    };
    const Row rows[] = {{"Sound", "Sound switch"}, {"Music", "Music switch"}, {"Volume", "volume"}};
    // The first row is the yardstick for both edges, so its own edge checks hold trivially and the
    // other two rows are measured against it.
    const ScreenBox first = GuiFader_v2::BoxOf(panel->FindChild(rows[0].label));
    const ScreenBox firstControl = GuiFader_v2::BoxOf(panel->FindChild(rows[0].control));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        const ScreenBox label = GuiFader_v2::BoxOf(panel->FindChild(r.label));
        const ScreenBox control = GuiFader_v2::BoxOf(panel->FindChild(r.control));
        EXPECT_NEAR(label.center().y, control.center().y, 1);
        EXPECT_NEAR(label.left, first.left, 1);
        EXPECT_NEAR(control.right, firstControl.right, 1);
        // The label's box must end before its control begins.
        EXPECT_LT(label.right, control.left);
        const UIText* text = panel->FindChild(r.label)->GetComponent<UIText>();
        // The boxes lining up is not enough: text centred in boxes of equal left edge would still
        // start at different places.
        EXPECT_EQ(text->alignment, TextAnchor::MiddleLeft);
    }
}
