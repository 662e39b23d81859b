/*
 * Checks where a line's points lie in the world and which colour it has at a given fraction of its
 * length.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/LineRenderer.h"

using namespace Norq;

TEST(LineRendererTest, LocalPointsAndColoursAlongTheLine) {
    Engine engine;
    GameObject* g = GameObject::Create("line");
    g->transform.localPosition = {1, 2, 0};
    g->transform.localScale = {2, 2, 2};
    auto* lr = g->AddComponent<LineRenderer>();
    lr->SetPositions({{0, 0, 0}, {1, 1, 0}});
    EXPECT_EQ(lr->WorldPositions()[1], (Vector3{1, 1, 0}));
    lr->useWorldSpace = false;
    // With local points, (1, 1, 0) is scaled by 2 and moved by (1, 2, 0), giving (3, 4, 0).
    EXPECT_EQ(lr->WorldPositions()[1], (Vector3{3, 4, 0}));

    lr->startColor = {0, 0, 0, 1};
    lr->endColor = {1, 1, 1, 1};
    EXPECT_FLOAT_EQ(lr->ColorAt(0.25f).r, 0.25f);
    lr->colorGradient = Gradient{{{0.5f, {1, 0, 0, 1}}, {0, {0, 0, 1, 1}}}};  // keys out of order
    EXPECT_EQ(lr->ColorAt(0), (Color{0, 0, 1, 1}));
    // Halfway between blue at 0 and red at 0.5, so red is 0.5; beyond the last key its colour
    // holds.
    EXPECT_FLOAT_EQ(lr->ColorAt(0.25f).r, 0.5f);
    EXPECT_EQ(lr->ColorAt(0.9f), (Color{1, 0, 0, 1}));
}
