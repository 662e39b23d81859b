/*
 * Opens the game's windows one at a time over the lobby, on each shape in kShapes, and measures
 * them once they have settled. SetUp plays from the start scene to the lobby and closes what is
 * open there; a test then goes through Open, Faults and CloseAll for each window. Faults returns
 * its findings as text, so an empty string means the window fits. Further tests swap the screen's
 * sides under an open window and measure the fortune wheel, which is placed on a separate canvas.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/AchievementTemplates.h"
#include "game/ChestTemplates.h"
#include "game/DailyRewardTemplates.h"
#include "game/GameApp.h"
#include "game/GameScenes.h"
#include "game/LevelTemplates.h"
#include "game/PromoTemplates.h"
#include "game/ShopTemplates.h"
#include "game/WheelTemplates.h"
#include "game/WindowTemplates.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/InputSystem.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"
#include "support/LayoutCheck.h"
#include "ui/GuiController.h"
#include "ui/GuiFader_v2.h"

using namespace Norq;

namespace {
// Portrait phones from 9:21 to the 3:4 tablet, landscape from 4:3 to 21:9, and the design's size.
const Testing::ScreenShape kShapes[] = {{"portrait phone", 1080, 2340}, {"tall portrait phone", 1080, 2520},
                         {"portrait 9:16", 720, 1280},   {"portrait tablet", 1536, 2048},
                         {"landscape 4:3", 2048, 1536},  {"landscape 16:9", 1920, 1080},
                         {"landscape 21:9", 2520, 1080}, {"design", 1280, 720}};

// Holds a maker instead of a finished template, so a window's template is built when the test
// opens it, after SetUp has set the screen and loaded the lobby.
struct WindowCase {
    const char* name;
    std::function<Template()> make;
};

// The names label failures and are also the keys by which the turning test picks its windows. A
// name changed here must be changed there too, because one that matches nothing is passed over in
// silence.
std::vector<WindowCase> Windows() {
    return {
        {"settings", [] { return WindowTemplates::SettingsWindow(); }},
        {"menu", [] { return WindowTemplates::MainMenu([] {}); }},
        {"message box", [] { return WindowTemplates::MessageBox(); }},
        {"big win", [] { return WindowTemplates::BigWin(); }},
        {"free games", [] { return WindowTemplates::FreeGames(); }},
        {"epic win", [] { return WindowTemplates::WinTierCelebration(3); }},
        {"free spins total", [] { return WindowTemplates::FreeSpinsTotal(); }},
        {"jackpot", [] { return WindowTemplates::JackpotWin("grand"); }},
        {"shop", [] { return ShopTemplates::ShopWindow(); }},
        {"deal sale", [] { return ShopTemplates::DealSaleWindow(); }},
        {"no money", [] { return ShopTemplates::NoMoneyWindow([] {}); }},
        {"daily reward", [] { return DailyRewardTemplates::Window(); }},
        {"achievements", [] { return AchievementTemplates::AchievementsWindow(); }},
        {"chest", [] { return ChestTemplates::ChestMiniGame(); }},
        {"level", [] { return LevelTemplates::LevelWindow(); }},
        {"about", [] { return PromoTemplates::AboutWindow(); }},
    };
}

// The casts cut towards zero, so an edge at -1.4 prints as -1.
std::string Describe(const ScreenBox& b) {
    return "[" + std::to_string(int(b.left)) + "," + std::to_string(int(b.bottom)) + " - " +
           std::to_string(int(b.right)) + "," + std::to_string(int(b.top)) + "]";
}

class WindowFitTest : public ::testing::TestWithParam<Testing::ScreenShape> {
protected:
    void SetUp() override {
        Screen::SetPixels(GetParam().width, GetParam().height);
        input.Attach(engine);
        SettingsStore::UseMemory();
        GameSceneOptions scenes = GameApp::PlayerScenes();
        // The consent panel waits for a click, which would keep the run from reaching the lobby by
        // itself.
        scenes.askConsent = false;
        scenes.loaderSpeed = 40;
        GameScenes::Register(engine, scenes);
        engine.LoadScene(GameScenes::kStartScene);
        // A fatal failure in SetUp makes googletest skip the test body, so no window is opened
        // without a lobby behind it.
        ASSERT_TRUE(engine.RunUntil([&] { return engine.ActiveSceneNumber() == GameScenes::kLobbyScene; }, 1200));
        // Windows that come up during these frames are closed by CloseAll, so that a test starts
        // with none.
        engine.RunFrames(60);
        CloseAll();
    }
    void TearDown() override { input.Detach(); }

    // Asks each window to close, then runs up to 240 frames until the controller reports none
    // left. It must return void because it uses ASSERT_NE.
    void CloseAll() {
        GuiController* gui = GuiController::Instance();
        ASSERT_NE(gui, nullptr);
        for (PopUpsController* w : gui->GetAllPopUps()) w->CloseWindow();
        engine.RunUntil([&] { return gui->HasNoPopUp(); }, 240);
    }
    PopUpsController* Open(const Template& t) {
        PopUpsController* w = GuiController::Instance()->ShowPopUp(t);
        engine.RunFrames(90);  // past the opening animation
        return w;
    }
    // What is wrong with an open window: an element of it off the screen or on another one, or its
    // panel off the screen, or a backdrop that leaves part of the screen uncovered.
    std::string Faults(PopUpsController* w) {
        std::string out;
        // The window's own elements (a notice may have none: it closes by itself).
        std::vector<Testing::Touchable> items;
        // TouchablesOnScreen also reports what lies outside the window, such as the lobby behind
        // it. Keeping only the descendants of w stops those from counting as collisions. A null w
        // leaves the list empty.
        for (const Testing::Touchable& t : Testing::TouchablesOnScreen())
            if (w && Testing::IsAncestor(w->gameObject(), t.object)) items.push_back(t);
        for (const std::string& f : Testing::LayoutFaults(items)) out += "\n  " + f;
        const float W = float(Screen::width()), H = float(Screen::height());
        // A window without a fader is judged by its touch elements alone; likewise a panel or
        // backdrop that is not set is passed over.
        if (auto* fader = w ? w->GetComponent<GuiFader_v2>() : nullptr) {
            if (UIRect* panel = fader->guiPanel.get()) {
                const ScreenBox b = GuiFader_v2::BoxOf(panel->gameObject());
                if (b.left < -1 || b.bottom < -1 || b.right > W + 1 || b.top > H + 1)
                    out += "\n  panel " + Describe(b) + " leaves the screen";
            }
            if (UIRect* shade = fader->backGround.get()) {
                const ScreenBox b = GuiFader_v2::BoxOf(shade->gameObject());
                // The reverse of the panel's test: the backdrop has to reach each edge. With W at
                // 1080 a right edge of 1079.5 passes, while 1078.5 is reported as a bare strip.
                if (b.left > 1 || b.bottom > 1 || b.right < W - 1 || b.top < H - 1)
                    out += "\n  backdrop " + Describe(b) + " leaves part of the screen bare";
            }
        }
        return out;
    }

    Engine engine;
    InputSystem input;
};

}  // namespace

TEST_P(WindowFitTest, EveryWindowFitsTheScreenWithItsButtonsApart) {
    for (const WindowCase& c : Windows()) {
        PopUpsController* w = Open(c.make());
        // A null window ends the whole loop, whereas a fault found below is noted and the
        // remaining windows are still tried.
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(Faults(w), "") << c.name << " at " << GetParam().name;
        CloseAll();
    }
}

// A window open while the screen turns follows it, both ways.
TEST_P(WindowFitTest, AnOpenWindowFollowsTheScreenTurningRound) {
    for (const char* name : {"daily reward", "achievements", "chest", "shop"}) {
        for (const WindowCase& c : Windows()) {
            // The std::string makes this compare characters; two const char pointers would compare
            // addresses.
            if (c.name != std::string(name)) continue;
            PopUpsController* w = Open(c.make());
            ASSERT_NE(w, nullptr) << name;
            // Width and height change places: 1080 by 2340 becomes 2340 by 1080. The window stays
            // open and gets five frames to follow.
            Screen::SetPixels(GetParam().height, GetParam().width);
            engine.RunFrames(5);
            EXPECT_EQ(Faults(w), "") << name << " turned from " << GetParam().name;
            // Turning back tests the second direction and also restores the shape for the next
            // window in the list.
            Screen::SetPixels(GetParam().width, GetParam().height);
            engine.RunFrames(5);
            EXPECT_EQ(Faults(w), "") << name << " turned back to " << GetParam().name;
            CloseAll();
        }
    }
}

// The fortune wheel stands on a canvas of its own; the hint arrow beside it goes under it where the
// screen is too narrow for it.
TEST_P(WindowFitTest, TheWheelAndItsArrowStayOnTheScreen) {
    GameObject* canvas = GameObject::Create("wheel canvas");
    canvas->AddComponent<Canvas>()->sortingOrder = 150;
    GameObject* wheel = WheelTemplates::FortuneWheel().Instantiate(canvas);
    engine.RunFrames(3);
    const float W = float(Screen::width()), H = float(Screen::height());
    for (const char* part : {"wheel/rim", "wheel/arrow", "wheel/spin"}) {
        GameObject* g = wheel->FindChild(part);
        ASSERT_NE(g, nullptr) << part;
        const ScreenBox b = GuiFader_v2::BoxOf(g);
        // Taking the smaller and larger of each pair keeps the test right whichever edge comes
        // first: left 300 and right 200 still give the range 200 to 300. There is no pixel of
        // slack here.
        EXPECT_TRUE(std::min(b.left, b.right) >= 0 && std::min(b.bottom, b.top) >= 0 &&
                    std::max(b.left, b.right) <= W && std::max(b.bottom, b.top) <= H)
            << part << " " << Describe(b) << " at " << GetParam().name;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowFitTest, ::testing::ValuesIn(kShapes), Testing::ShapeName);
