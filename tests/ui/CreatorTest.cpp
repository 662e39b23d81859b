/*
 * Checks how Creator places, sorts and removes the sprites and prefab copies it makes. The fixture
 * supplies a parent whose local and world coordinates differ and a small tree of renderers, one of
 * them inactive. Tests read positions in world space, follow timed removal by ticking the engine,
 * and end animations by calling the hook themselves.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "ui/AnimCallBack.h"
#include "ui/Creator.h"

using namespace Norq;

namespace {

class CreatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The time scale is static, so it is set here rather than taken over from an earlier test;
        // timed removal below counts on normal speed.
        Time::SetTimeScale(1);
        parent = GameObject::Create("parent");
        // The shift and the scale keep local and world positions apart. World (3, 4, 0) is local
        // ((3 - 10) / 2, 4 / 2, 0) = (-3.5, 2, 0), so a mix-up of the two cannot pass.
        parent->transform.localPosition = {10, 0, 0};
        parent->transform.localScale = {2, 2, 2};
    }
    static void ExpectAt(const GameObject* g, Vector3 p) {
        const Vector3 w = g->transform.position();
        EXPECT_NEAR(w.x, p.x, 1e-5);
        EXPECT_NEAR(w.y, p.y, 1e-5);
        EXPECT_NEAR(w.z, p.z, 1e-5);
    }
    // A root with a sprite, a child with a sprite and an inactive grandchild with a sprite.
    static Template Tree(bool withHook = false) {
        return Template("tree", [withHook](GameObject& root) {
            root.AddComponent<SpriteRenderer>()->sortingOrder = 1;
            GameObject* child = GameObject::Create("child", &root);
            child->AddComponent<SpriteRenderer>()->sortingOrder = 1;
            GameObject* hidden = GameObject::Create("hidden", child);
            hidden->AddComponent<SpriteRenderer>()->sortingOrder = 1;
            // Being inactive, this one is missed by a search that skips inactive objects, which
            // the sorting test depends on.
            hidden->SetActive(false);
            if (withHook) root.AddComponent<AnimCallBack>();
        });
    }
    Engine engine;
    GameObject* parent = nullptr;
};

TEST_F(CreatorTest, CreateSpritePlacesUnderTheParentAtWorldPosition) {
    const SpritePtr cherry = MakeSprite("cherry", "sprites/cherry.svg");
    SpriteRenderer* r = Creator::CreateSprite(parent, cherry, "Lines", {3, 4, 0}, 2, 5);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->gameObject()->parent(), parent);
    ExpectAt(r->gameObject(), {3, 4, 0});
    EXPECT_NEAR(r->transform().lossyScale().x, 2, 1e-5) << "takes the parent's world scale";
    EXPECT_NEAR(r->transform().localScale.x, 1, 1e-5);
    EXPECT_EQ(r->sprite, cherry);
    EXPECT_EQ(r->sortingLayerID, 2);
    EXPECT_EQ(r->sortingOrder, 5);
    EXPECT_EQ(r->material, "Lines");

    SpriteRenderer* plain = Creator::CreateSprite(nullptr, cherry, "", {1, 1, 0}, 0, 0);
    // The expected material is read from a fresh renderer, so the test follows the default if it
    // changes.
    EXPECT_EQ(plain->material, SpriteRenderer().material) << "no material given keeps the default";
    EXPECT_EQ(plain->gameObject()->parent(), nullptr);
    ExpectAt(plain->gameObject(), {1, 1, 0});

    // The shorter overload takes neither a material nor a layer, and a null sprite still gives a
    // usable renderer.
    SpriteRenderer* ordered = Creator::CreateSprite(parent, nullptr, {0, 0, 0}, 7);
    EXPECT_EQ(ordered->sortingOrder, 7);
    EXPECT_EQ(ordered->sortingLayerID, 0);
    EXPECT_EQ(ordered->sprite, nullptr);
}

TEST_F(CreatorTest, InstantiatePrefabWithTimedDestruction) {
    // A time of 0 means the copy is kept, not removed at once; it must outlive the timed one
    // below.
    GameObject* kept = Creator::InstantiatePrefab(Tree(), parent, {5, 5, 0}, 0.0f);
    GameObject* timed = Creator::InstantiatePrefab(Tree(), parent, {5, 5, 0}, 0.5f);
    ASSERT_NE(timed, nullptr);
    EXPECT_EQ(timed->parent(), parent);
    ExpectAt(timed, {5, 5, 0});
    EXPECT_NEAR(timed->transform.lossyScale().y, 2, 1e-5);
    Weak<GameObject> wk(kept), wt(timed);
    // 0.3 s is short of the 0.5 s limit, and the second tick brings the total to 0.6 s.
    engine.Tick(0.3);
    EXPECT_TRUE(wt);
    engine.Tick(0.3);
    EXPECT_FALSE(wt);
    EXPECT_TRUE(wk);
    // An empty template yields null even with a removal time set, so no removal may be scheduled
    // for it.
    EXPECT_EQ(Creator::InstantiatePrefab(Template(), parent, {0, 0, 0}, 1.0f), nullptr);
}

TEST_F(CreatorTest, InstantiatePrefabSortsEveryRendererOfTheCopy) {
    GameObject* copy = Creator::InstantiatePrefab(Tree(), nullptr, {1, 2, 0}, 3, 9);
    ASSERT_NE(copy, nullptr);
    ExpectAt(copy, {1, 2, 0});
    // The argument includes inactive objects: root, child and hidden make three, where a search of
    // active ones would find two.
    const auto renderers = copy->GetComponentsInChildren<SpriteRenderer>(true);
    ASSERT_EQ(renderers.size(), 3u);
    for (SpriteRenderer* r : renderers) {
        EXPECT_EQ(r->sortingLayerID, 3);
        EXPECT_EQ(r->sortingOrder, 9);
    }
    EXPECT_EQ(Creator::InstantiatePrefab(Template(), nullptr, {0, 0, 0}, 3, 9), nullptr);
}

TEST_F(CreatorTest, InstantiateAnimPrefabCompletesWhenTheAnimationEnds) {
    int completed = 0;
    GameObject* copy =
        Creator::InstantiateAnimPrefab(Tree(true), parent, {0, 3, 0}, 4, true, [&] { ++completed; });
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<SpriteRenderer>()->sortingOrder, 4);
    EXPECT_EQ(copy->FindChild("child")->GetComponent<SpriteRenderer>()->sortingOrder, 1) << "only its own";
    EXPECT_EQ(completed, 0);
    Weak<GameObject> w(copy);
    // No animation plays here; the test calls the hook that reports its end. The copy must be gone
    // without a tick in between.
    copy->GetComponent<AnimCallBack>()->EndCallBack();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(w) << "destroyed after play";

    // With the flag false the callback still runs but the copy stays, even after a tick.
    GameObject* stays =
        Creator::InstantiateAnimPrefab(Tree(true), parent, {0, 0, 0}, 4, false, [&] { ++completed; });
    stays->GetComponent<AnimCallBack>()->EndCallBack();
    engine.Tick();
    EXPECT_EQ(completed, 2);
    EXPECT_TRUE(Weak<GameObject>(stays));
}

TEST_F(CreatorTest, InstantiateAnimPrefabWithoutHookOrTemplateCompletesAtOnce) {
    int completed = 0;
    // A copy without the hook has nothing that would report an end, so completion comes during the
    // call and a caller waiting for it is not left hanging.
    GameObject* noHook =
        Creator::InstantiateAnimPrefab(Tree(false), parent, {0, 0, 0}, 4, true, [&] { ++completed; });
    EXPECT_NE(noHook, nullptr);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Creator::InstantiateAnimPrefab(Template(), parent, {0, 0, 0}, 4, true, [&] { ++completed; }),
              nullptr);
    EXPECT_EQ(completed, 2);
    // The callback is optional, so a null one must be skipped rather than called.
    EXPECT_EQ(Creator::InstantiateAnimPrefab(Template(), parent, {0, 0, 0}, 4, true, nullptr), nullptr);
}

}  // namespace
