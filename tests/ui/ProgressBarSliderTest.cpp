/*
 * Checks how many segments of a bar light up for a given fill, including out-of-range fills and a
 * list with a missing segment.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "ui/ProgressBarSlider.h"

using namespace Norq;

TEST(ProgressBarSlider, OneSegmentPerTenthAndMissingSegmentsSkipped) {
    Engine engine;
    GameObject* g = GameObject::Create("Bar");
    auto* bar = g->AddComponent<ProgressBarSlider>();
    for (int i = 0; i < 10; ++i)
        bar->full.emplace_back(GameObject::Create("seg", g)->AddComponent<UIImage>());
    bar->full.insert(bar->full.begin() + 3, Weak<UIImage>());  // a gap in the list counts as a segment
    auto lit = [&] {
        int n = 0;
        for (auto& w : bar->full)
            if (w && w->enabled()) ++n;
        return n;
    };
    // The gap sits at index 3 of 11 slots. A fill of 0.7 covers seven slots, indices 0 to 6, and
    // one of them is the gap, so six light up.
    struct Case {
        float fill;
        int shown;
    } cases[] = {{0, 0}, {0.09f, 0}, {0.1f, 1}, {0.3f, 3}, {0.7f, 6}, {0.99f, 8}, {1, 9}, {-1, 0}};
    for (const Case& c : cases) {
        bar->SetFillAmount(c.fill);
        EXPECT_EQ(lit(), c.shown) << c.fill;
    }
    bar->full.erase(bar->full.begin() + 3);
    bar->SetFillAmount(0.7f);
    EXPECT_EQ(lit(), 7);
}
