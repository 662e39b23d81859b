/*
 * Checks how a jackpot amount is read from the settings and how its display follows change events.
 */
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/UIText.h"
#include "progression/GameEvents.h"
#include "spin/JackPot.h"
#include "spin/JackPotInfo.h"
#include "support/EngineTest.h"

using namespace Norq;

namespace {
class JackPotInfoTest : public Testing::EngineTest {};
}  // namespace

// The stored key joins machine ID and jackpot name, and the larger of stored amount and default
// wins: 1234567 against 2000000 gives 2000000. Events must match both machine and name, including
// case, so "Mega" is ignored. The default number format shows 5 as "05".
TEST_F(JackPotInfoTest, ShowsTheStoredAmountAndFollowsOnlyItsOwnMachinesJackpot) {
    SettingsStore::SetString("m1_nq_slot_jackpot_mega", "1234567");
    SettingsStore::SetString("m2_nq_slot_jackpot_mini", "not a number");
    EXPECT_EQ(JackPot::GetJPAmount("m1", "mega", 100), 1234567);
    EXPECT_EQ(JackPot::GetJPAmount("m1", "mega", 2000000), 2000000) << "never below the default";
    EXPECT_EQ(JackPot::GetJPAmount("m2", "mini", 5), 5) << "a stored text that is no number is nothing";
    auto* text = GameObject::Create("amount")->AddComponent<UIText>();
    auto* info = text->gameObject()->AddComponent<JackPotInfo>();
    info->machineID = "m1";
    info->jpName = "mega";
    info->amountText = text;
    engine.Tick(0.02);
    EXPECT_EQ(text->text, "1,234,567");
    GameEvents::RaiseChangeJackpot("m2", "mega", 9);
    GameEvents::RaiseChangeJackpot("m1", "Mega", 9);
    EXPECT_EQ(info->Amount(), 1234567);
    GameEvents::RaiseChangeJackpot("m1", "mega", 5);
    EXPECT_EQ(text->text, "05");
}
