/*
 * Lays out the consent and loading screens, the house ad and the more games panel on each shape in
 * Testing::kScreenShapes and looks for elements that leave the screen or collide. TextFaults and
 * TouchFaults give back a string with one entry per fault, so comparing it with "" both fails the
 * test and prints what is wrong. The screen size is set in SetUp, before a test builds its
 * objects, and a few frames are run before boxes are measured.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameApp.h"
#include "game/GameScenes.h"
#include "game/PromoTemplates.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/InputSystem.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"
#include "platform/UIText.h"
#include "support/LayoutCheck.h"
#include "ui/GuiFader_v2.h"

using namespace Norq;

namespace {
// What is wrong with the texts under a root: one that leaves the screen, or two that run into each
// other (a text inside another one's element does not count).
std::string TextFaults(const GameObject* root) {
    std::vector<std::pair<const UIText*, ScreenBox>> shown;
    // Inactive and empty texts are left out, so a check means something only once the part it is
    // about is showing.
    for (const UIText* t : root->GetComponentsInChildren<UIText>())
        if (t->isActiveAndEnabled() && !t->text.empty())
            shown.emplace_back(t, GuiFader_v2::BoxOf(t->gameObject()));
    const float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
    std::string out;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const ScreenBox& a = shown[i].second;
        // One pixel of slack on each side: with W at 1280 a right edge of 1280.8 passes and one of
        // 1281.5 is reported.
        if (a.left < -1 || a.bottom < -1 || a.right > W + 1 || a.top > H + 1)
            out += "\n  \"" + shown[i].first->text + "\" leaves the screen";
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const ScreenBox& b = shown[j].second;
            // Two boxes collide when they overlap by more than a pixel on both axes. With a.right
            // at 100, a neighbour starting at 99.5 passes and one starting at 98 does not. Since j
            // starts at i + 1, a pair is reported once.
            if (a.left < b.right - 1 && b.left < a.right - 1 && a.bottom < b.top - 1 && b.bottom < a.top - 1)
                out += "\n  \"" + shown[i].first->text + "\" runs into \"" + shown[j].first->text + "\"";
        }
    }
    return out;
}

std::string TouchFaults() {
    std::string out;
    for (const std::string& f : Testing::LayoutFaults(Testing::TouchablesOnScreen())) out += "\n  " + f;
    return out;
}

class StartScreensFitTest : public ::testing::TestWithParam<Testing::ScreenShape> {
protected:
    void SetUp() override {
        Screen::SetPixels(GetParam().width, GetParam().height);
        SettingsStore::UseMemory();
        input.Attach(engine);
    }
    void TearDown() override { input.Detach(); }

    // Declared before input, so it is destroyed after it.
    Engine engine;
    InputSystem input;
};

}  // namespace

TEST_P(StartScreensFitTest, TheConsentAndTheLoadingScreenFitTheScreen) {
    GameSceneOptions scenes = GameApp::PlayerScenes();
    scenes.askConsent = true;
    GameScenes::Register(engine, scenes);
    engine.LoadScene(GameScenes::kStartScene);
    engine.RunFrames(3);
    GameObject* canvas = GameObject::Find("Start canvas");
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(canvas->FindChild("gpdr"), nullptr);
    // The consent panel stands over the subtitle by design; what it says must be readable.
    EXPECT_EQ(TextFaults(canvas->FindChild("gpdr")), "");
    EXPECT_EQ(TouchFaults(), "");

    // The answer shows the loading screen, whose texts stand apart from the title's.
    const ScreenBox yes = GuiFader_v2::BoxOf(canvas->FindChild("gpdr/consent"));
    // BoxOf and InjectClick share screen coordinates, so the middle of the box is the middle of
    // the button: edges at 100 and 300 give 200.
    input.InjectClick({(yes.left + yes.right) / 2, (yes.bottom + yes.top) / 2});
    engine.RunFrames(3);
    // TextFaults skips inactive texts, so without this check a loader that never appeared would
    // pass the next line.
    ASSERT_TRUE(canvas->FindChild("loader")->activeInHierarchy());
    EXPECT_EQ(TextFaults(canvas), "");
}

TEST_P(StartScreensFitTest, TheHouseAdsCardFitsTheScreen) {
    GameObject* stage = GameObject::Create("Ad stage");
    stage->AddComponent<Canvas>();
    GameScenes::BuildHouseAd(stage, AdService::Format::Rewarded);
    engine.RunFrames(2);
    const GameObject* card = stage->FindChild("card");
    ASSERT_NE(card, nullptr);
    const ScreenBox box = GuiFader_v2::BoxOf(card);
    EXPECT_GE(box.left, 0);
    EXPECT_LE(box.right, Screen::width());
    EXPECT_EQ(TextFaults(stage), "");
    // The art covers the screen at its own proportions.
    const ScreenBox art = GuiFader_v2::BoxOf(stage->FindChild("art"));
    // To cover a 720 by 1280 screen at 1280:720, the art must be at least 1280 high and so about
    // 2276 wide; the sides then hang over the edges.
    EXPECT_LE(art.left, 0);
    EXPECT_LE(art.bottom, 0);
    EXPECT_GE(art.right, Screen::width());
    EXPECT_GE(art.top, Screen::height());
    EXPECT_NEAR((art.right - art.left) / (art.top - art.bottom), 1280.0f / 720.0f, 1e-3f);
}

TEST_P(StartScreensFitTest, TheMoreGamesPanelFitsTheScreen) {
    GameObject* canvas = GameObject::Create("More apps canvas");
    canvas->AddComponent<Canvas>();
    PromoTemplates::MoreAppsPanel(canvas, PromoSettings{});
    engine.RunFrames(2);
    GameObject* panel = canvas->FindChild("more apps/panel");
    ASSERT_NE(panel, nullptr);
    panel->FindChild("box/title")->GetComponent<UIText>()->text = "Moonlit Ways";
    panel->FindChild("box/desc")->GetComponent<UIText>()->text =
        "Wolves, owls and a full moon: 243 ways to win under the night sky, with wilds that grow.";
    // The long texts are set before the panel is shown, so the frames that follow lay it out with
    // them.
    panel->SetActive(true);
    engine.RunFrames(2);
    EXPECT_EQ(TouchFaults(), "");
    EXPECT_EQ(TextFaults(panel), "");
}

INSTANTIATE_TEST_SUITE_P(Shapes, StartScreensFitTest, ::testing::ValuesIn(Testing::kScreenShapes), Testing::ShapeName);
