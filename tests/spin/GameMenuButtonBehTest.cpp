/*
 * Checks that a click slides the menu panel to its end point and a second click brings it back,
 * with the button locked during the slide.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "spin/GameMenuButtonBeh.h"

using namespace Norq;

TEST(GameMenuButtonBeh, SlidesThePanelOutAndBackWithTheButtonLockedWhileItMoves) {
    Engine engine;
    GameObject* menu = GameObject::Create("Menu");
    GameObject* panel = GameObject::Create("Panel", menu);
    panel->transform.localPosition = {-300, 0, 0};
    GameObject* end = GameObject::Create("Open", menu);
    end->transform.localPosition = {100, 0, 0};
    GameObject* buttonObj = GameObject::Create("Button", menu);
    buttonObj->AddComponent<UIRect>();
    buttonObj->AddComponent<UIImage>();
    auto* button = buttonObj->AddComponent<UIButton>();
    auto* beh = buttonObj->AddComponent<GameMenuButtonBeh>();
    beh->menuPanel = panel;
    beh->endT = end;
    engine.Tick(0.02);

    beh->Click();
    EXPECT_FALSE(button->interactable);
    // The menu counts as open from the click on, while the panel is still moving.
    EXPECT_TRUE(beh->IsOpen());
    // Eight ticks are 0.16 s, enough for the slide to finish. The menu sits at the origin, so
    // world and local positions agree.
    for (int i = 0; i < 8; ++i) engine.Tick(0.02);
    EXPECT_FLOAT_EQ(panel->transform.position().x, 100);
    EXPECT_TRUE(button->interactable);

    beh->Click();
    for (int i = 0; i < 8; ++i) engine.Tick(0.02);
    EXPECT_FLOAT_EQ(panel->transform.position().x, -300);
    EXPECT_FALSE(beh->IsOpen());
}
