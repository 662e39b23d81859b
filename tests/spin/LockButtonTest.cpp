/*
 * Gives a level lock a player without stored data and expects the button to be usable for required
 * levels 0 and 1 but not 2.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/UIButton.h"
#include "progression/SlotPlayer.h"
#include "spin/LockButton.h"

using namespace Norq;

TEST(LockButton, OpensFromItsLevelOn) {
    for (int needed : {0, 1, 2}) {
        // A new engine for each level replaces the previous pass's scene.
        Engine engine;
        GameObject::Create("Player")->AddComponent<SlotPlayer>();  // level 1 without stored data
        GameObject* g = GameObject::Create("Button");
        auto* b = g->AddComponent<UIButton>();
        g->AddComponent<LockButton>()->level = needed;
        engine.Tick(0.02);
        EXPECT_EQ(b->interactable, needed <= 1) << needed;
    }
}
