#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "ui/SceneObjectExtensions.h"

using namespace Norq;

namespace {

struct Marker : Component {};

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

    std::vector<GameObject*> list{root};
    SceneObjectExtensions::GetChilds(root, list);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"root", "a", "a1", "a2", "a2x", "b", "b1", "gone"}));

    Destroy(gone);
    list.clear();
    SceneObjectExtensions::GetChilds(root, list);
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

}  // namespace
