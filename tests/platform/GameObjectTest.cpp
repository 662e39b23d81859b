/*
 * Pins down the rules of the object tree: the order of lifecycle calls, when destruction takes
 * effect, what survives a scene load, and how kept values and lists follow changes. Most tests put
 * Recorder components on objects, run frames with engine.Tick and compare the shared g_log with
 * the expected sequence. Others hold Weak handles across a destruction or compare world matrices
 * with ones worked out afresh. The log is usually cleared just before the step of interest, so
 * that the comparison shows that step alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ClipRect.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/SpriteRenderer.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"

using namespace Norq;

namespace {

// Shared by the recorders and longer lived than a test, which is why SetUp empties it.
std::vector<std::string> g_log;

// Writes "id.Callback" for each lifecycle call it gets, so a test can compare the order of calls
// across objects. StartOrder returns the number given at creation; lower numbers start first.
struct Recorder : Component {
    std::string id;
    int order = 0;
    explicit Recorder(std::string i = "", int o = 0) : id(std::move(i)), order(o) {}
    void Awake() override { g_log.push_back(id + ".Awake"); }
    void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
    void Start() override { g_log.push_back(id + ".Start"); }
    void Update() override { g_log.push_back(id + ".Update"); }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
    int StartOrder() const override { return order; }
};

class GameObjectTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    // Googletest makes a new fixture for each test, so each begins with a fresh engine.
    // GameObject::Create takes no engine argument, yet the objects it makes turn up in this one's
    // Roots.
    Engine engine;
};

TEST_F(GameObjectTest, LifecycleOrderOverATree) {
    GameObject* root = GameObject::Create("root");
    // Awake and OnEnable run inside AddComponent, so the root's pair is logged before the child
    // exists. Start waits for the next Tick.
    root->AddComponent<Recorder>("root");
    GameObject* child = GameObject::Create("child", root);
    child->AddComponent<Recorder>("child");
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));

    g_log.clear();
    engine.Tick();
    // Start runs children before parents, then updates.
    EXPECT_EQ(g_log, (std::vector<std::string>{"child.Start", "root.Start", "child.Update", "root.Update"}));

    g_log.clear();
    // Switching off reports children first, switching on reports the parent first, and both happen
    // within the call. Awake and Start are not repeated when the tree comes back.
    root->SetActive(false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"child.OnDisable", "root.OnDisable"}));
    g_log.clear();
    engine.Tick();
    EXPECT_TRUE(g_log.empty());
    root->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"root.OnEnable", "child.OnEnable"}));

    g_log.clear();
    Destroy(root);
    EXPECT_TRUE(g_log.empty()) << "destruction is deferred to the end of the frame";
    engine.Tick();
    // Only the last four entries are compared, as the same tick may update the objects before
    // removing them. Both OnDisable calls come before the first OnDestroy.
    const std::vector<std::string> tail(g_log.end() - 4, g_log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"child.OnDisable", "root.OnDisable", "child.OnDestroy",
                                              "root.OnDestroy"}));
    EXPECT_TRUE(engine.Roots().empty());
}

TEST_F(GameObjectTest, StartOrderAndComponentsAddedDuringAFrameStartNextFrame) {
    GameObject* g = GameObject::Create("g");
    // The two orders differ on purpose: Start follows StartOrder, so -5 goes before 10, while
    // Update follows the order in which the components were added.
    g->AddComponent<Recorder>("late", 10);
    g->AddComponent<Recorder>("early", -5);
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            // Without this guard each frame would add another component.
            if (done) return;
            done = true;
            gameObject()->AddComponent<Recorder>("spawned");
        }
    };
    g->AddComponent<Spawner>();
    g_log.clear();
    engine.Tick();
    EXPECT_EQ(g_log, (std::vector<std::string>{"early.Start", "late.Start", "late.Update", "early.Update",
                                               "spawned.Awake", "spawned.OnEnable"}));
    g_log.clear();
    engine.Tick();
    // The new component's Start comes before any Update of that frame, so it heads the log.
    EXPECT_EQ(g_log.front(), "spawned.Start");
}

TEST_F(GameObjectTest, WeakHandlesReadEmptyAndDoubleDestroyIsHarmless) {
    GameObject* g = GameObject::Create("g");
    auto* c = g->AddComponent<Recorder>("c");
    Weak<GameObject> wg(g);
    Weak<Recorder> wc(c);
    engine.Tick();
    // The second call and the call on a component of the same object must change nothing:
    // OnDestroy is counted once at the end. The handles read empty straight after Destroy, before
    // the tick that removes the object.
    Destroy(g);
    Destroy(g);
    Destroy(c);
    EXPECT_FALSE(wg);
    EXPECT_FALSE(wc);
    engine.Tick();
    EXPECT_FALSE(wg);
    EXPECT_EQ(wc.get(), nullptr);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "c.OnDestroy"), 1);
}

TEST_F(GameObjectTest, DestroyDuringUpdateOfAnotherObjectIsSafe) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    struct Killer : Component {
        Weak<GameObject> victim;
        void Update() override { Destroy(victim.get()); }
    };
    // The object a was created first and is updated first, so b is destroyed before its own turn
    // in the same frame.
    a->AddComponent<Killer>()->victim = b;
    b->AddComponent<Recorder>("b");
    engine.Tick();
    // b was destroyed during a's update: it gets no update after that point, and is gone after the frame.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "b.Update"), 0);
    EXPECT_EQ(engine.Roots().size(), 1u);
}

TEST_F(GameObjectTest, TimedDestroy) {
    // The time scale is set through a static call, so a value left by another test could shift the
    // timing.
    Time::SetTimeScale(1);
    GameObject* g = GameObject::Create("g");
    Weak<GameObject> w(g);
    Destroy(g, 0.5f);
    // The delay is 0.5: after 0.3 the object is still there, after 0.6 it is gone.
    engine.Tick(0.3);
    EXPECT_TRUE(w);
    engine.Tick(0.3);
    EXPECT_FALSE(w);
}

TEST_F(GameObjectTest, WorldTransformsThroughParents) {
    GameObject* p = GameObject::Create("p");
    p->transform.localPosition = {10, 0, 0};
    p->transform.localScale = {2, 2, 2};
    p->transform.localRotation = Quaternion::Euler(0, 0, 90);
    GameObject* c = GameObject::Create("c", p);
    c->transform.localPosition = {1, 0, 0};
    // The parent's scale, turn and offset apply in that order: (1, 0, 0) becomes (2, 0, 0), then
    // (0, 2, 0), then (10, 2, 0).
    const Vector3 w = c->transform.position();
    EXPECT_NEAR(w.x, 10, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    // The same path backwards: (10, 4, 0) less the parent's offset is (0, 4, 0), turned back it is
    // (4, 0, 0), and halved by the scale it is (2, 0, 0).
    c->transform.SetPosition({10, 4, 0});
    EXPECT_NEAR(c->transform.localPosition.x, 2, 1e-5);
    EXPECT_NEAR(c->transform.localPosition.y, 0, 1e-5);
    // By default a change of parent keeps the place in the world, so y stays 4 and the parent's
    // scale of 2 is still seen.
    c->SetParent(nullptr);
    EXPECT_NEAR(c->transform.position().y, 4, 1e-5);
    EXPECT_NEAR(c->transform.lossyScale().x, 2, 1e-5);
    const Vector3 e = Transform(nullptr).localEulerAngles();
    EXPECT_EQ(e, Vector3(0, 0, 0));
}

TEST_F(GameObjectTest, LookupsInChildrenAndParents) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", a);
    auto* rb = b->AddComponent<Recorder>("b");
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rb);
    EXPECT_EQ(root->FindChild("a/b"), b);
    // With a switched off, b below it is inactive too; the search passes over it unless true is
    // given.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), rb);
    // The search upwards begins with the object itself.
    EXPECT_EQ(rb->GetComponentInParent<Recorder>(), rb);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 1u);
}

TEST_F(GameObjectTest, ScenesKeepPersistentObjects) {
    int built1 = 0;
    engine.RegisterScene(0, "Start", [] { GameObject::Create("fromStart"); });
    engine.RegisterScene(1, "Lobby", [&] {
        ++built1;
        GameObject::Create("fromLobby");
    });
    engine.LoadScene(0);
    GameObject* keep = GameObject::Create("keep");
    DontDestroyOnLoad(keep);
    Weak<GameObject> wk(keep);
    Weak<GameObject> ws(GameObject::Find("fromStart"));
    // The load takes effect within the call: without a tick in between, the unmarked object is
    // gone and the new scene's object can be found.
    engine.LoadScene(1);
    EXPECT_EQ(engine.ActiveSceneNumber(), 1);
    EXPECT_EQ(engine.ActiveSceneName(), "Lobby");
    EXPECT_TRUE(wk);
    EXPECT_FALSE(ws);
    EXPECT_NE(GameObject::Find("fromLobby"), nullptr);

    auto op = engine.LoadSceneAsync(0);
    // While activation is held back, progress stops at 0.9 and the operation does not finish,
    // however many frames pass. The first tick after it is allowed completes the load.
    op->allowSceneActivation = false;
    engine.Tick();
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    engine.Tick();
    EXPECT_FALSE(op->isDone);
    op->allowSceneActivation = true;
    engine.Tick();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine.ActiveSceneNumber(), 0);
    EXPECT_EQ(engine.SceneNumberByName("Lobby"), 1);
    // The lobby's builder ran for its own load only, not for the return to scene 0.
    EXPECT_EQ(built1, 1);
}

TEST_F(GameObjectTest, TimedDestroyOfAKeptObjectSurvivesASceneLoad) {
    Time::SetTimeScale(1);
    engine.RegisterScene(0, "Start", [] {});
    engine.RegisterScene(1, "Lobby", [] {});
    engine.LoadScene(0);
    GameObject* keep = GameObject::Create("keep");
    DontDestroyOnLoad(keep);
    GameObject* keptChild = GameObject::Create("keptChild", keep);
    GameObject* sceneOnly = GameObject::Create("sceneOnly");
    Weak<GameObject> wk(keep), wc(keptChild);
    Destroy(keep, 1.0f);
    Destroy(keptChild, 0.5f);
    // This object goes with the load, before its delay is over, so its pending entry must do no
    // harm when the time comes.
    Destroy(sceneOnly, 0.5f);
    engine.LoadScene(1);
    engine.Tick();  // the first frame after a load is short anyway
    // The ticks add up to 0.3, 0.6, 0.9 and 1.2 after the short first frame. The child, due at
    // 0.5, goes on the second and its root, due at 1.0, on the fourth. The first frame must stay
    // under 0.1, or the root would already be gone at 0.9.
    engine.Tick(0.3);
    EXPECT_TRUE(wk);
    EXPECT_TRUE(wc);
    engine.Tick(0.3);
    EXPECT_TRUE(wk);
    EXPECT_FALSE(wc) << "a timed destruction under a kept root still runs after the load";
    engine.Tick(0.3);
    EXPECT_TRUE(wk);
    engine.Tick(0.3);
    EXPECT_FALSE(wk);
}

}  // namespace

namespace {
TEST_F(GameObjectTest, ListenerDestroyedDuringARaiseIsNotCalledByIt) {
    Event<> evt;
    int calledB = 0;
    struct L : Component {};
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    Weak<GameObject> wb(b);
    // This listener is connected first and so runs first. It destroys b while the event is still
    // going through its listeners, and b's own must then be skipped.
    a->AddComponent<L>()->Listen(evt, [&] { Destroy(wb.get()); });
    b->AddComponent<L>()->Listen(evt, [&] { ++calledB; });
    evt();
    EXPECT_EQ(calledB, 0);
    engine.Tick();
    // Once the tick has removed b its connection is gone as well, which leaves the one belonging
    // to a.
    EXPECT_EQ(evt.ListenerCount(), 1u);
}
}  // namespace

namespace {
// The world matrix worked out the long way, level by level, without any cached value.
Matrix34 WorldTheLongWay(const GameObject* g) {
    const Matrix34 local = Matrix34::TRS(g->transform.localPosition, g->transform.localRotation,
                                         g->transform.localScale);
    // The parent's world matrix stands on the left, so the local transform is applied first. A
    // root's local matrix is its world matrix.
    return g->parent() ? WorldTheLongWay(g->parent()) * local : local;
}

void ExpectSameWorld(const GameObject* g, const char* when) {
    const Matrix34 want = WorldTheLongWay(g);
    const Matrix34& got = g->transform.localToWorldMatrix();
    // The values are compared exactly, without a tolerance, so the kept matrix has to be worked
    // out by the same steps in the same order as above.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) ASSERT_EQ(got.m[i][j], want.m[i][j]) << when << " [" << i << "][" << j << "]";
}
}  // namespace

// World values are kept between reads; every kind of change above an object must still reach it.
TEST_F(GameObjectTest, KeptWorldValuesFollowEveryChangeAboveThem) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a);
    GameObject* c = GameObject::Create("c", b);
    c->transform.localPosition = {1, 2, 3};
    // This read fills the kept value. Each later step changes one thing and reads again, so a
    // value that was not refreshed would show up at that step.
    ExpectSameWorld(c, "first read");
    a->transform.localPosition = {5, 0, 0};
    ExpectSameWorld(c, "root moved");
    a->transform.localRotation = Quaternion::Euler(30, 0, 10);
    ExpectSameWorld(c, "root turned");
    b->transform.localScale = {2, 1, 0.5f};
    ExpectSameWorld(c, "parent scaled");
    c->transform.localRotation = Quaternion::Euler(0, 45, 0);
    ExpectSameWorld(c, "own turn");
    // Rotations combine from the root down, with the parent's on the left.
    const Quaternion want = a->transform.localRotation * b->transform.localRotation * c->transform.localRotation;
    EXPECT_EQ(c->transform.rotation().x, want.x);
    EXPECT_EQ(c->transform.rotation().w, want.w);

    // A new parent, then one that takes the place in memory of a destroyed one.
    GameObject* d = GameObject::Create("d");
    d->transform.localPosition = {-3, 7, 1};
    // With false the local values stay as they are and the world place changes, so the kept matrix
    // must be worked out again.
    c->SetParent(d, false);
    ExpectSameWorld(c, "moved to another parent");
    // Moved away before d is destroyed, as c would otherwise be destroyed along with its parent.
    c->SetParent(b, false);
    Destroy(d);
    // Destruction waits for the end of the frame, so this tick is needed before the memory of d
    // can be used again.
    engine.Tick();
    GameObject* e = GameObject::Create("e");
    e->transform.localPosition = {9, 9, 9};
    c->SetParent(e, false);
    ExpectSameWorld(c, "moved to a new parent");
    c->SetParent(nullptr, false);
    ExpectSameWorld(c, "made a root");
}

// The engine keeps its list of components between frames; changes to the tree must reach it.
TEST_F(GameObjectTest, TheFrameListFollowsChangesToTheTree) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->AddComponent<Recorder>("A");
    Recorder* rb = b->AddComponent<Recorder>("B");
    // This tick uses up the Start calls, so the next one logs updates alone.
    engine.Tick();
    g_log.clear();
    engine.Tick();
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.Update", "B.Update"}));

    b->SetParent(a);  // children update before their parent
    g_log.clear();
    engine.Tick();
    EXPECT_EQ(g_log, (std::vector<std::string>{"B.Update", "A.Update"}));

    GameObject* hidden = GameObject::Create("hidden", a);
    hidden->SetActive(false);
    // A component on an inactive object gets neither Start nor Update, so the next frame's log is
    // unchanged.
    hidden->AddComponent<Recorder>("H");
    g_log.clear();
    engine.Tick();
    EXPECT_EQ(g_log, (std::vector<std::string>{"B.Update", "A.Update"}));
    hidden->SetActive(true);
    g_log.clear();
    engine.Tick();
    // The new component starts before the updates. Then the children of a follow in the order they
    // were attached, B before H, and their parent comes last.
    EXPECT_EQ(g_log, (std::vector<std::string>{"H.Start", "B.Update", "H.Update", "A.Update"}));

    // Destroys the component only; its object stays in the tree but no longer has anything to
    // update.
    Destroy(rb);
    engine.Tick();
    g_log.clear();
    engine.Tick();
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "B.Update"), 0);
    Destroy(hidden);
    engine.Tick();
    g_log.clear();
    engine.Tick();
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.Update"}));
}

// What draws joins its object's lists as it is added and leaves them when destroyed, so that the
// frame's walk neither misses a new one nor reaches one that is gone.
TEST_F(GameObjectTest, WhatDrawsJoinsItsObjectsListsAndLeavesThemWhenDestroyed) {
    struct Bend : Component, IMeshModifier {
        void ModifyMesh(UIMesh&) override {}
    };
    GameObject* g = GameObject::Create("g");
    auto* sprite = g->AddComponent<SpriteRenderer>();
    auto* line = g->AddComponent<LineRenderer>();
    // Draws nothing, and must not appear in the lists although it was added between components
    // that do.
    g->AddComponent<Recorder>("plain");
    auto* image = g->AddComponent<UIImage>();
    auto* bend = g->AddComponent<Bend>();
    auto* rect = g->AddComponent<UIRect>();
    auto* clip = g->AddComponent<ClipRect>();
    // A reference to the object's own lists, so the checks after the tick read their current state
    // without fetching them again.
    const GameObject::Drawing& d = g->drawing();
    // The renderers are listed in the order they were added.
    EXPECT_EQ(d.renderers, (std::vector<Renderer*>{sprite, line}));
    EXPECT_EQ(sprite->kind(), RendererKind::Sprite);
    EXPECT_EQ(line->kind(), RendererKind::Line);
    EXPECT_EQ(d.graphics, (std::vector<UIGraphic*>{image}));
    ASSERT_EQ(d.modifiers.size(), 1u);
    EXPECT_EQ(d.modifiers[0].first, bend);
    EXPECT_EQ(g->uiRect(), rect);
    EXPECT_EQ(g->clipRect(), clip);

    Destroy(sprite);
    Destroy(bend);
    Destroy(rect);
    EXPECT_EQ(g->uiRect(), nullptr) << "a destroyed rectangle is not found, even before it goes";
    // Until this tick the destroyed components may still be in the lists; after it they must be
    // gone.
    engine.Tick();
    EXPECT_EQ(d.renderers, (std::vector<Renderer*>{line}));
    EXPECT_TRUE(d.modifiers.empty());
    EXPECT_TRUE(d.rects.empty());
    // A rectangle added after the old one has left is found in its place, and the clip rectangle
    // is untouched by the exchange.
    auto* again = g->AddComponent<UIRect>();
    EXPECT_EQ(g->uiRect(), again);
    EXPECT_EQ(g->clipRect(), clip);
}
