#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Transform.h"

namespace Norq {

class ClipRect;
class IMeshModifier;
class Renderer;
class UIGraphic;
class UIRect;

// A node of the scene tree. Children are owned by their parent, components by their object; roots by
// the engine. Order of the lifecycle over a tree:
//   activation runs parents before children (Awake/OnEnable);
//   Start runs children before parents, once per component;
//   deactivation and destruction run children first, in reverse order (OnDisable, then OnDestroy).
// Destroy() is deferred to the end of the frame; handles (Weak) read empty as soon as it is called.
class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    // Creates an object in the running engine: under parent, or as a root of the active scene.
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    // First active object with this name in the loaded scenes, or null.
    static GameObject* Find(const std::string& name);

    std::string name;
    std::string tag = "Untagged";
    Transform transform{this};

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    GameObject* GetChild(std::size_t index) const { return children_[index].get(); }
    // A direct child by name, or a path of names separated by '/'.
    GameObject* FindChild(const std::string& path) const;
    int GetSiblingIndex() const;
    bool IsChildOf(const GameObject* ancestor) const;

    // Activity.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetOrAddComponent() {
        if (auto* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    // Depth first, the object itself first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_) {
            if (!ch->IsAlive() || (!includeInactive && !ch->activeSelf_)) continue;
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    std::size_t componentCount() const { return components_.size(); }
    Component* GetComponentAt(std::size_t i) const { return components_[i].get(); }

    // What of this object draws, listed as components join and leave it, in component order, so
    // that a frame's walk finds them without asking every component what it is. Entries may be
    // destroyed already (IsAlive false) until the end of the frame.
    struct Drawing {
        std::vector<Renderer*> renderers;
        std::vector<UIGraphic*> graphics;
        std::vector<std::pair<Component*, IMeshModifier*>> modifiers;
        std::vector<ClipRect*> clips;
        std::vector<UIRect*> rects;
    };
    const Drawing& drawing() const { return drawing_; }
    // The first living clip rectangle or interface rectangle, as GetComponent would find it.
    const ClipRect* clipRect() const;
    const UIRect* uiRect() const;

    // Scene membership.
    int scene() const;
    bool dontDestroyOnLoad() const { return root()->dontDestroy_; }
    GameObject* root() const;

private:
    friend class Engine;
    friend class Component;

    void Attach(std::unique_ptr<Component> c);
    void Join(Component* c);
    void Leave(Component* c);
    Drawing drawing_;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!IsAlive() || (!includeInactive && !activeSelf_)) return;
        for (auto& c : components_)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
    }
    // Brings components to life or to rest after a change of the hierarchy's activity.
    void Activate();
    void Deactivate();
    void MarkDeadTree();

    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    // Children or components were added, removed or moved here or below since the engine last
    // listed the tree; set on the whole chain up to the root.
    bool structureChanged_ = true;
    void NoteStructureChange();
    bool dontDestroy_ = false;
    bool destroyQueued_ = false;
    int scene_ = -1;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

// Destroys an object (with its children) or a component at the end of the frame, or after delay
// seconds of game time. Destroying twice, or destroying null, is harmless.
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component);
// Keeps a root object (or the root of the object) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace Norq
