/*
 * Checks the scene-object helpers on small object trees built under a live Engine. One test lists
 * descendants in depth-first order, one fetches a component or adds it when missing, and one looks
 * components up by an abstract interface type. Names() turns object lists into strings so that a
 * whole walk can be compared in one go. The helpers are static and take the object as an argument,
 * so the null cases are called like the normal ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "support/LogCapture.h"
#include "ui/SceneObjectExtensions.h"

using namespace Norq;

namespace {

struct Marker : Component {};

// Abstract because of Click(). InterfaceLookUps finds Clicker objects through this type, while the
// concrete Marker and Clicker are refused as look-up types.
struct IClickable {
    virtual ~IClickable() = default;
    virtual void Click() = 0;
};
struct Clicker : Component, IClickable {
    void Click() override {}
};

std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> out;
    for (auto* g : objects) out.push_back(g->name);
    return out;
}

TEST(SceneObjectExtensionsTest, GetChildsWalksDepthFirstAndAppends) {
    Engine engine;
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject::Create("a1", a);
    GameObject* a2 = GameObject::Create("a2", a);
    GameObject::Create("a2x", a2);
    GameObject* b = GameObject::Create("b", root);
    GameObject::Create("b1", b);
    b->SetActive(false);
    GameObject* gone = GameObject::Create("gone", root);

    // The list starts with root because GetChilds appends and does not add the object it is given.
    // The whole branch of a comes before b, and b is listed although it is inactive.
    std::vector<GameObject*> list{root};
    SceneObjectExtensions::GetChilds(root, list);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"root", "a", "a1", "a2", "a2x", "b", "b1", "gone"}));

    Destroy(gone);
    list.clear();
    SceneObjectExtensions::GetChilds(root, list);
    // The six are a, a1, a2, a2x, b and b1. Root is absent because the list was cleared first, and
    // no frame has to pass before the destroyed object drops out.
    EXPECT_EQ(list.size(), 6u) << "an object destroyed this frame is no longer listed";
    SceneObjectExtensions::GetChilds(nullptr, list);
    EXPECT_EQ(list.size(), 6u);
}

TEST(SceneObjectExtensionsTest, GetOrAddComponentAddsOnlyWhenMissing) {
    Engine engine;
    GameObject* g = GameObject::Create("g");
    Marker* first = SceneObjectExtensions::GetOrAddComponent<Marker>(g);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(SceneObjectExtensions::GetOrAddComponent<Marker>(g), first);
    EXPECT_EQ(g->GetComponents<Marker>().size(), 1u);
    EXPECT_EQ(SceneObjectExtensions::GetOrAddComponent<Marker>(nullptr), nullptr);
}

TEST(SceneObjectExtensionsTest, InterfaceLookUps) {
    Engine engine;
    GameObject* root = GameObject::Create("root");
    Clicker* own = root->AddComponent<Clicker>();
    root->AddComponent<Marker>();
    GameObject* child = GameObject::Create("child", root);
    Clicker* inChild = child->AddComponent<Clicker>();
    GameObject* hidden = GameObject::Create("hidden", root);
    hidden->AddComponent<Clicker>();
    hidden->SetActive(false);

    EXPECT_EQ(SceneObjectExtensions::GetInterface<IClickable>(root), own);
    EXPECT_EQ(SceneObjectExtensions::GetInterfaces<IClickable>(root).size(), 1u);
    EXPECT_EQ(SceneObjectExtensions::GetInterfaceInChildren<IClickable>(child), inChild);
    // Unlike GetChilds, this look-up leaves out the inactive object, so two of the three Clickers
    // come back, the root's own first.
    EXPECT_EQ(SceneObjectExtensions::GetInterfacesInChildren<IClickable>(root),
              (std::vector<IClickable*>{own, inChild}));
    EXPECT_EQ(SceneObjectExtensions::GetInterface<IClickable>(nullptr), nullptr);

    Testing::LogCapture log;
    EXPECT_EQ(SceneObjectExtensions::GetInterface<Marker>(root), nullptr);
    EXPECT_TRUE(SceneObjectExtensions::GetInterfaces<Marker>(root).empty());
    EXPECT_EQ(SceneObjectExtensions::GetInterfaceInChildren<Clicker>(root), nullptr);
    EXPECT_TRUE(SceneObjectExtensions::GetInterfacesInChildren<int>(root).empty());
    // One error per refused call: Marker twice, Clicker once, int once.
    EXPECT_EQ(log.Errors(), std::vector<std::string>(4, "Specified type is not an interface!"));
}

}  // namespace
