/*
 * Checks the slot menu's coin word, the lock on its buttons and its lobby click. The tests with
 * objects make the engine first and create the menu under it. They then run frames, so that starts
 * and scene changes have happened before the result is read.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/UIButton.h"
#include "spin/SlotMenuController.h"

using namespace Norq;

namespace {

TEST(SlotMenu, MoneyNames) {
    // Zero and negative amounts take the singular as well as 1; the plural is checked from 2.
    EXPECT_EQ(SlotMenuController::GetMoneyName(0), "coin");
    EXPECT_EQ(SlotMenuController::GetMoneyName(1), "coin");
    EXPECT_EQ(SlotMenuController::GetMoneyName(-3), "coin");
    EXPECT_EQ(SlotMenuController::GetMoneyName(2), "coins");
}

TEST(SlotMenu, ControlActivityLocksTheMenuButtonsEvenWhenSetBeforeStart) {
    Engine engine;
    GameObject* menu = GameObject::Create("Menu");
    auto* controller = menu->AddComponent<SlotMenuController>();
    auto* b1 = GameObject::Create("Lobby", menu)->AddComponent<UIButton>();
    auto* b2 = GameObject::Create("Info", menu)->AddComponent<UIButton>();
    // Called before the first frame, so the lock has to outlast the start and reach both child
    // buttons.
    controller->SetControlActivity(false);
    engine.RunFrames(1);
    EXPECT_FALSE(controller->ControlActivity());
    EXPECT_FALSE(b1->interactable);
    EXPECT_FALSE(b2->interactable);
    controller->SetControlActivity(true);
    EXPECT_TRUE(b1->interactable);
    EXPECT_TRUE(b2->interactable);
}

TEST(SlotMenu, LobbyClickLoadsTheLobbyEvenWithoutALoader) {
    Engine engine;
    bool lobbyBuilt = false;
    engine.RegisterScene(1, "Lobby", [&] { lobbyBuilt = true; });
    // The scene holds a bare menu, so the click has no loader to rely on.
    engine.RegisterScene(2, "Machine",
                         [] { GameObject::Create("Menu")->AddComponent<SlotMenuController>(); });
    engine.LoadScene(2);
    engine.RunFrames(1);
    GameObject::Find("Menu")->GetComponent<SlotMenuController>()->Lobby_Click();
    engine.RunFrames(1);
    EXPECT_TRUE(lobbyBuilt);
    EXPECT_EQ(engine.ActiveSceneNumber(), 1);
}

}  // namespace
