/*
 * Checks that a text's colour follows the selection state of the line above it, starting from
 * either state. The first frame sets the colour from the line's current state, and later changes
 * arrive through the line's selection event.
 */
#include <gtest/gtest.h>

#include "core/LineBehavior.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/UIText.h"
#include "spin/ChangeTextColor.h"

using namespace Norq;

namespace {

constexpr Color kOff{0.5f, 0.5f, 0.5f, 1};
constexpr Color kOn{1, 0.8f, 0.1f, 1};

TEST(ChangeTextColorTest, ATextUnderASelectedLineShowsTheSelectedColourAndFollowsTheLine) {
    Engine engine;
    for (bool selectedAtStart : {true, false}) {
        auto* line = GameObject::Create("line")->AddComponent<LineBehavior>();
        line->IsSelected = selectedAtStart;
        // The label sits two levels below the line, so the line has to be found further up than
        // the direct parent.
        GameObject* label = GameObject::Create("number", GameObject::Create("holder", line->gameObject()));
        auto* text = label->AddComponent<UIText>();
        auto* colour = label->AddComponent<ChangeTextColor>();
        colour->color1 = kOff;
        colour->color2 = kOn;
        engine.RunFrames(1);
        EXPECT_EQ(text->color, selectedAtStart ? kOn : kOff);
        line->ChangeSelectionEvent(!selectedAtStart);
        // No frame runs between the event and this check, so the recolouring must happen within
        // the call.
        EXPECT_EQ(text->color, selectedAtStart ? kOff : kOn);
        Destroy(line->gameObject());
        engine.RunFrames(1);
    }
}

}  // namespace
