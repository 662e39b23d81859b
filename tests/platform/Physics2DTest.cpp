/*
 * Asks which colliders cover a point on the screen plane, with shapes that are moved, scaled,
 * turned, disabled or destroyed between queries. The queries follow changes at once without an
 * engine Tick, so most tests alter a transform or a flag and probe again straight away. Probe
 * points lie just inside or just outside an expected edge. The last test covers templates, which
 * build new objects from a function.
 */
#include <gtest/gtest.h>

#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/Engine.h"
#include "platform/Physics2D.h"
#include "platform/Template.h"

using namespace Norq;

namespace {

class Physics2DTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(Physics2DTest, BoxAndCircleFollowTheTransform) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform.localPosition = {10, 0, 0};
    parent->transform.localScale = {2, 2, 1};
    GameObject* boxObj = GameObject::Create("box", parent);
    auto* box = boxObj->AddComponent<BoxCollider2D>();
    box->size = {1, 0.5f};  // 2 x 1 in the world
    GameObject* circObj = GameObject::Create("circle");
    circObj->transform.localPosition = {0, 5, 3};
    auto* circle = circObj->AddComponent<CircleCollider2D>();
    circle->radius = 1;
    circle->offset = {1, 0};

    // The box spans x from 9 to 11 and y from -0.5 to 0.5: its size of 1 by 0.5 doubled by the
    // parent and centred on (10, 0).
    EXPECT_EQ(Physics2D::OverlapPointAll({10.9f, 0.4f}), std::vector<Collider2D*>{box});
    EXPECT_TRUE(Physics2D::OverlapPointAll({11.1f, 0}).empty());
    EXPECT_TRUE(Physics2D::OverlapPointAll({10, 0.6f}).empty());
    // Depth does not matter; the offset does.
    EXPECT_EQ(Physics2D::OverlapPoint({1.9f, 5}), circle);
    // The offset puts the circle's centre at (1, 5), so with radius 1 it spans x from 0 to 2.
    EXPECT_EQ(Physics2D::OverlapPoint({-0.1f, 5}), nullptr);
    // A quarter turn about z makes the box tall.
    boxObj->transform.SetLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0.9f}), box);
    EXPECT_EQ(Physics2D::OverlapPoint({10.9f, 0}), nullptr);
}

TEST_F(Physics2DTest, ShapesTurnedAboutTheHorizontalAxisShrinkAsSeen) {
    GameObject* g = GameObject::Create("cell");
    auto* box = g->AddComponent<BoxCollider2D>();
    box->size = {1, 2};
    g->transform.SetLocalEulerAngles({60, 0, 0});  // seen height 2 * cos 60 = 1
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.45f}), box);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.55f}), nullptr);
    g->transform.SetLocalEulerAngles({90, 0, 0});  // edge-on: covers nothing
    // The probe is the exact centre, which any height above zero would cover, so an edge-on shape
    // has to count as having no area.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    g->transform.SetLocalEulerAngles({180, 0, 0});  // back side still covers its area
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.9f}), box);
}

TEST_F(Physics2DTest, OnlyLiveShapesTakePartInCreationOrder) {
    GameObject* a = GameObject::Create("a");
    auto* ca = a->AddComponent<CircleCollider2D>();
    GameObject* b = GameObject::Create("b");
    auto* cb = b->AddComponent<BoxCollider2D>();
    // Comparing vectors checks the order too: ca was created first and must come first.
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), (std::vector<Collider2D*>{ca, cb}));

    ca->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), std::vector<Collider2D*>{cb});
    ca->SetEnabled(true);
    b->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), std::vector<Collider2D*>{ca});
    b->SetActive(true);
    Destroy(a);
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), std::vector<Collider2D*>{cb})
        << "gone as soon as destroyed";
    engine.Tick();
    EXPECT_EQ(Physics2D::LiveCount(), 1u);
}

TEST_F(Physics2DTest, TemplatesBuildFreshCopiesUnderTheParent) {
    // The function runs for each Instantiate on a new root, so the copies share no objects.
    Template cell("Cell", [](GameObject& root) { root.AddComponent<BoxCollider2D>()->size = {3, 3}; });
    GameObject* parent = GameObject::Create("parent");
    auto* c1 = cell.Instantiate<BoxCollider2D>(parent);
    auto* c2 = cell.Instantiate<BoxCollider2D>(parent);
    ASSERT_TRUE(c1 && c2);
    EXPECT_NE(c1, c2);
    EXPECT_EQ(c1->gameObject()->parent(), parent);
    EXPECT_EQ(c1->gameObject()->name, "Cell");
    // A template without a build function yields null and creates nothing to return.
    EXPECT_EQ(Template{}.Instantiate(parent), nullptr);
}

}  // namespace
