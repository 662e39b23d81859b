/*
 * Builds and changes the scene tree: creating and finding nodes, moving them between parents,
 * waking and resting them, and attaching components. SetActive, SetParent and Attach compare the
 * activity of the whole chain of parents, not just the object's own flag, and start the lifecycle
 * calls only when that activity calls for it. Activate and Deactivate share the awoken_ and live_
 * flags of each component, so that Awake runs once and OnEnable and OnDisable alternate. Those
 * callbacks may change the tree while it is being walked, which is why the loops go by index and
 * check again after each call. Changes of structure are flagged from the place of the change up to
 * the root.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/ClipRect.h"
#include "platform/Engine.h"
#include "platform/Renderer.h"
#include "platform/UIGraphic.h"
#include "platform/UIRect.h"

namespace Norq {

namespace {
// A routine may start in Awake; if the component did not go on to be enabled (it was disabled,
// deactivated or destroyed meanwhile), the routine must not run on.
void DropRoutinesOfUnlit(Component* c) {
    if (!c->isActiveAndEnabled()) c->StopAllCoroutines();
}
}  // namespace

GameObject::GameObject(std::string name_) : name(std::move(name_)) {}

GameObject::~GameObject() {
    // Children and components go first, in reverse order of creation.
    while (!children_.empty()) children_.pop_back();
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    Engine& engine = Engine::Current();
    if (!parent) return engine.CreateRoot(std::move(name));
    auto obj = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = obj.get();
    raw->parent_ = parent;
    parent->children_.push_back(std::move(obj));
    // The new object starts with structureChanged_ set, so only the chain above it needs marking.
    // It has no components yet, so there is nothing to activate.
    parent->NoteStructureChange();
    return raw;
}

GameObject* GameObject::Find(const std::string& name) {
    struct Walk {
        static GameObject* Go(GameObject* g, const std::string& n) {
            // A destroyed or inactive object hides its whole subtree from the search, even
            // descendants whose own flag is on.
            if (!g->IsAlive() || !g->activeSelf()) return nullptr;
            if (g->name == n) return g;
            for (std::size_t i = 0; i < g->childCount(); ++i)
                if (auto* f = Go(g->GetChild(i), n)) return f;
            return nullptr;
        }
    };
    for (auto& r : Engine::Current().Roots())
        if (auto* f = Walk::Go(r.get(), name)) return f;
    return nullptr;
}

// Takes one name per step: for "A/B" the first pass looks for "A" among the direct children, the
// second for "B" below it. Inactive children are found too, unlike in Find. The first living match
// of each level is final: if two children are called "A" and only the second has a "B", the result
// is null.
GameObject* GameObject::FindChild(const std::string& path) const {
    const GameObject* cur = this;
    std::size_t start = 0;
    while (cur && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->IsAlive() && ch->name == part) {
                next = ch.get();
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

// A root gives 0. Destroyed siblings that are still in the list count towards the index.
int GameObject::GetSiblingIndex() const {
    if (!parent_) return 0;
    for (std::size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    return -1;
}

// An object counts as a child of itself; a null ancestor gives false.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (g == ancestor) return true;
    return false;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->activeSelf_) return false;
    return true;
}

GameObject* GameObject::root() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return const_cast<GameObject*>(g);
}

int GameObject::scene() const {
    return root()->scene_;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    // Under an inactive parent both readings are false, so only the flag changes and no callback
    // runs; the flag takes effect once the parent becomes active.
    const bool was = activeInHierarchy();
    activeSelf_ = value;
    const bool now = activeInHierarchy();
    if (was && !now) {
        // Components see themselves as still active while they are told to rest.
        activeSelf_ = true;
        Deactivate();
        activeSelf_ = false;
    } else if (!was && now) {
        Activate();
    }
}

void GameObject::Activate() {
    // Awake and OnEnable may add components, which can move the vector's storage; an index stays
    // usable where an iterator would not. A component added that way was already woken by Attach,
    // and its flags make this loop pass over it.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->IsAlive()) continue;
        const bool waking = !c->awoken_;
        if (waking) {
            // Set before the call, so that a nested activation from within Awake does not run
            // Awake again.
            c->awoken_ = true;
            c->Awake();
        }
        // Awake may have disabled or destroyed the component or deactivated the object, so
        // everything is asked again before OnEnable.
        if (c->enabled_ && !c->live_ && c->IsAlive() && activeInHierarchy()) {
            c->live_ = true;
            c->OnEnable();
        }
        if (waking) DropRoutinesOfUnlit(c);
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        GameObject* ch = children_[i].get();
        // Asked for each child, because a callback in an earlier child may have switched this
        // object off.
        if (ch->activeSelf_ && ch->IsAlive() && activeInHierarchy()) ch->Activate();
    }
}

void GameObject::Deactivate() {
    for (std::size_t i = children_.size(); i-- > 0;) {
        // OnDisable may have shortened the list since the index was taken.
        if (i >= children_.size()) continue;
        GameObject* ch = children_[i].get();
        if (ch->activeSelf_) ch->Deactivate();
    }
    for (std::size_t i = components_.size(); i-- > 0;) {
        if (i >= components_.size()) continue;
        Component* c = components_[i].get();
        if (!c->live_) continue;
        // Cleared before OnDisable, so that a nested Deactivate does not notify the component
        // twice.
        c->live_ = false;
        c->StopAllCoroutines();
        c->OnDisable();
    }
}

// Only marks; nothing is freed or notified here. Lookups that check IsAlive skip the subtree from
// now on.
void GameObject::MarkDeadTree() {
    MarkDead();
    for (auto& c : components_) c->MarkDead();
    for (auto& ch : children_) ch->MarkDeadTree();
}

void GameObject::NoteStructureChange() {
    // Goes up to the root even past nodes already marked, since a marked node can hang below
    // unmarked ones, as a freshly created one does.
    for (GameObject* g = this; g; g = g->parent_) g->structureChanged_ = true;
}

void GameObject::Join(Component* c) {
    // What a component is never changes: it is asked once, here.
    if (auto* r = dynamic_cast<Renderer*>(c)) drawing_.renderers.push_back(r);
    if (auto* g = dynamic_cast<UIGraphic*>(c)) drawing_.graphics.push_back(g);
    // The component is kept beside its interface pointer, so that Leave can recognise the entry.
    if (auto* m = dynamic_cast<IMeshModifier*>(c)) drawing_.modifiers.emplace_back(c, m);
    if (auto* k = dynamic_cast<ClipRect*>(c)) drawing_.clips.push_back(k);
    if (auto* u = dynamic_cast<UIRect*>(c)) drawing_.rects.push_back(u);
}

void GameObject::Leave(Component* c) {
    auto drop = [c](auto& list) {
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [c](const auto& e) {
                                      // Modifier entries are pairs and match by their component;
                                      // the other lists hold plain pointers, compared as Component
                                      // pointers.
                                      if constexpr (requires { e.first; })
                                          return e.first == c;
                                      else
                                          return static_cast<const Component*>(e) == c;
                                  }),
                   list.end());
    };
    drop(drawing_.renderers);
    drop(drawing_.graphics);
    drop(drawing_.modifiers);
    drop(drawing_.clips);
    drop(drawing_.rects);
}

const ClipRect* GameObject::clipRect() const {
    for (const ClipRect* c : drawing_.clips)
        if (c->IsAlive()) return c;
    return nullptr;
}

const UIRect* GameObject::uiRect() const {
    for (const UIRect* r : drawing_.rects)
        if (r->IsAlive()) return r;
    return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    // Listed before Awake runs, so that Awake already finds the component in the object's drawing
    // lists.
    Join(raw);
    NoteStructureChange();
    // On an inactive object the component stays unwoken; Activate calls its Awake later.
    if (!IsAlive() || !activeInHierarchy()) return;
    raw->awoken_ = true;
    raw->Awake();
    if (raw->enabled_ && !raw->live_ && raw->IsAlive() && activeInHierarchy()) {
        raw->live_ = true;
        raw->OnEnable();
    }
    DropRoutinesOfUnlit(raw);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    Engine& engine = Engine::Current();
    const bool was = activeInHierarchy();
    // Read before the link to the old parent is cut, since world values depend on the chain above.
    const Vector3 wp = transform.position();
    const Quaternion wr = transform.rotation();
    const Vector3 ws = transform.lossyScale();

    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& sib = parent_->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [&](auto& p) { return p.get() == this; });
        // Ownership rests in this local between leaving the old list and joining the new one;
        // otherwise erasing the entry would delete the object.
        self = std::move(*it);
        sib.erase(it);
        parent_->NoteStructureChange();
    } else {
        self = engine.ReleaseRoot(this);
    }
    parent_ = newParent;
    transform.Invalidate();
    // The calls to NoteStructureChange start at the old and new parents, so the moved object marks
    // itself.
    structureChanged_ = true;
    if (newParent) {
        newParent->children_.push_back(std::move(self));
        newParent->NoteStructureChange();
    } else {
        // Only the root's number counts for scene(), so the whole subtree changes scene with this
        // one assignment.
        self->scene_ = engine.ActiveSceneNumber();
        engine.AdoptRoot(std::move(self));
    }
    if (worldPositionStays) {
        transform.SetPosition(wp);
        transform.SetRotation(wr);
        const Vector3 ps = newParent ? newParent->transform.lossyScale() : Vector3::one();
        // World scale 6 under a parent scale of 2 gives a local scale of 3. Under a parent scale
        // of 0 no local value could restore it, so the world value is used as it is.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        transform.localScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    // Compared only after the transform is final, so that Awake and OnEnable see the new place. A
    // move between two active parents runs no callbacks.
    const bool now = activeInHierarchy();
    if (was && !now)
        Deactivate();
    else if (!was && now)
        Activate();
}

// Does nothing for null or when no engine exists; otherwise the engine handles the request.
void Destroy(GameObject* object, float delay) {
    if (object && Engine::Exists()) Engine::Current().Destroy(object, delay);
}
void Destroy(Component* component) {
    if (component && Engine::Exists()) Engine::Current().Destroy(component);
}
void DontDestroyOnLoad(GameObject* object) {
    if (object && Engine::Exists()) Engine::Current().DontDestroyOnLoad(object);
}

}  // namespace Norq
