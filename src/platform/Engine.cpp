/*
 * Runs the game frame by frame, owns the scene objects and services, and swaps scenes. A frame
 * works from lists of raw component pointers, so Destroy only marks things dead and queues them;
 * FlushDestroys frees them once updates and routines are over, and a swap asked for during the
 * frame comes after that. Swapping unloads the old roots, runs the new scene's builder and limits
 * the next time step. The running engine is reached through one process-wide pointer, which the
 * constructor sets and the destructor clears.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Log.h"

namespace Norq {

namespace {
Engine* g_engine = nullptr;
// The first frame after a scene swap gets at most this much time, however long the build took.
constexpr double kFirstFrameAfterLoad = 1.0 / 30.0;
}  // namespace

Engine::Engine() : clock_(std::make_unique<FixedFrameClock>(1.0 / 60.0)) {
    // Throwing here leaves g_engine on the first engine, since the destructor of an object whose
    // constructor threw does not run.
    if (g_engine) throw std::logic_error("Only one engine may run at a time");
    g_engine = this;
}

Engine::~Engine() {
    // Scene objects go while the services and g_engine still stand, because their OnDestroy may
    // use both.
    UnloadAll(false);
    routines_.Clear();
    // A service's destructor may still use the others, so the newest goes first and each is gone from
    // the look-up before it dies.
    while (!serviceOrder_.empty()) {
        // Taken out of the list before it dies, so a service that its destructor creates is
        // appended cleanly and destroyed by a later pass.
        auto last = std::move(serviceOrder_.back());
        serviceOrder_.pop_back();
        services_.erase(last.first);
        last.second.reset();
    }
    g_engine = nullptr;
}

Engine& Engine::Current() {
    if (!g_engine) throw std::logic_error("No engine is running");
    return *g_engine;
}

bool Engine::Exists() {
    return g_engine != nullptr;
}

void Engine::SetFrameClock(std::unique_ptr<FrameClock> clock) {
    // A null clock is ignored, which keeps clock_ usable for Tick().
    if (clock) clock_ = std::move(clock);
}

void Engine::Tick() {
    Tick(clock_->NextFrameSeconds());
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i) Tick();
}

// The condition is tested before each frame and once more after the last, so maxFrames 0 still
// tests it once. Unlike RunFrames, a quit request does not stop it.
bool Engine::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        Tick();
    }
    return condition();
}

void Engine::CollectFrameList(GameObject* g) {
    g->structureChanged_ = false;
    // Children are listed before the object's own components; this order carries over to Start,
    // Update and LateUpdate.
    for (auto& ch : g->children_) CollectFrameList(ch.get());
    for (auto& c : g->components_) allComponents_.push_back(c.get());
}

void Engine::RefreshComponentList() {
    bool changed = rootsChanged_;
    // Only the roots' flags are read here, so a change deeper in a tree has to be noted on its
    // root to be seen.
    for (const auto& r : roots_) changed = changed || r->structureChanged_;
    if (!changed) return;
    allComponents_.clear();
    for (const auto& r : roots_) CollectFrameList(r.get());
    rootsChanged_ = false;
}

void Engine::Tick(double realSeconds) {
    inFrame_ = true;
    const double elapsedReal = realSeconds;
    if (capNextFrame_) {
        // After a two-second build the frame advances by 1/30 s, while Advance still receives the
        // full 2.0 as its second argument.
        realSeconds = std::min(realSeconds, kFirstFrameAfterLoad);
        capNextFrame_ = false;
    }
    Time::Advance(realSeconds, elapsedReal);
    BeforeUpdateEvent();

    // Only what exists now takes part in this frame; anything added from here on starts next frame.
    // A component under an inactive or dead object is never live, so the filter below leaves out
    // what the walk used to skip, in the same order.
    RefreshComponentList();
    frameList_.clear();
    // Started components without an Update or LateUpdate of their own have nothing to do in it.
    for (Component* c : allComponents_)
        if (c->live_ && c->IsAlive() && !(c->started_ && c->noUpdate_ && c->noLateUpdate_)) frameList_.push_back(c);

    startList_.clear();
    for (Component* c : frameList_)
        if (!c->started_) startList_.push_back(c);
    // The stable sort keeps tree order between components with equal StartOrder.
    std::stable_sort(startList_.begin(), startList_.end(), [](const Component* a, const Component* b) {
        return a->StartOrder() < b->StartOrder();
    });
    for (Component* c : startList_) {
        // Checked again because an earlier Start may have disabled or destroyed this one. A
        // component skipped as inactive stays unstarted and is tried again in a later frame.
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }

    for (Component* c : frameList_)
        if (c->started_ && !c->noUpdate_ && c->isActiveAndEnabled()) c->Update();

    routines_.Resume(false);

    for (Component* c : frameList_)
        if (c->started_ && !c->noLateUpdate_ && c->isActiveAndEnabled()) c->LateUpdate();

    routines_.Resume(true);
    // Dropped before the flush, which frees components these pointers may refer to.
    frameList_.clear();

    FlushDestroys();

    // Takes two frame ends at least: the first raises progress to 0.9, a later one swaps if
    // activation is allowed.
    if (pendingAsync_ && !pendingAsync_->isDone) {
        if (pendingAsync_->progress < 0.9f) {
            pendingAsync_->progress = 0.9f;
        } else if (pendingAsync_->allowSceneActivation) {
            // Moved out first, so the builder can start another asynchronous load without this
            // frame overwriting it.
            auto op = std::move(pendingAsync_);
            pendingScene_ = -1;
            SwapScene(op->sceneNumber);
            op->progress = 1;
            op->isDone = true;
        }
    }
    if (pendingScene_ >= 0) {
        const int n = pendingScene_;
        // Cleared before the swap, so a LoadScene call made by the builder stays pending for the
        // next frame.
        pendingScene_ = -1;
        SwapScene(n);
    }
    // Cleared before the event, so a listener that calls LoadScene gets the swap at once.
    inFrame_ = false;
    AfterFrameEvent();
}

GameObject* Engine::CreateRoot(std::string name) {
    auto obj = std::make_unique<GameObject>(std::move(name));
    obj->scene_ = activeScene_;
    GameObject* raw = obj.get();
    roots_.push_back(std::move(obj));
    rootsChanged_ = true;
    return raw;
}

void Engine::AdoptRoot(std::unique_ptr<GameObject> object) {
    roots_.push_back(std::move(object));
    rootsChanged_ = true;
}

// Hands ownership to the caller, or returns null when the object is not a root.
std::unique_ptr<GameObject> Engine::ReleaseRoot(GameObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == object; });
    if (it == roots_.end()) return nullptr;
    auto out = std::move(*it);
    roots_.erase(it);
    rootsChanged_ = true;
    return out;
}

void Engine::Destroy(GameObject* object, float delay) {
    if (!object || !object->IsAlive() || object->destroyQueued_) return;
    if (delay > 0) {
        // A timed object stays alive and unmarked until it is due: at time 10 with delay 2.5 it
        // goes in the first flush at or after 12.5. It can still be destroyed earlier, which the
        // weak handle allows for.
        pendingObjects_.push_back(PendingDestroy{Weak<GameObject>(object), Time::time() + delay});
        return;
    }
    object->destroyQueued_ = true;
    pendingObjects_.push_back(PendingDestroy{Weak<GameObject>(object), 0});
    // The whole tree counts as dead from here on, though its memory lasts until the flush.
    object->MarkDeadTree();
}

void Engine::Destroy(Component* component) {
    if (!component || !component->IsAlive() || component->destroyQueued_) return;
    component->destroyQueued_ = true;
    pendingComponents_.push_back(Weak<Component>(component));
    component->MarkDead();
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    // The mark goes on the root because UnloadAll looks at roots only, so the whole tree is kept.
    object->root()->dontDestroy_ = true;
}

void Engine::FlushDestroys() {
    // Destructions may queue more destructions; run until only timed ones are left.
    for (;;) {
        // The lists are swapped out before the walk, since OnDisable and OnDestroy may queue more
        // and would otherwise change the vector being walked.
        auto comps = std::exchange(pendingComponents_, {});
        for (auto& w : comps)
            if (Component* c = w.Existing()) DestroyComponentNow(c);

        auto objs = std::exchange(pendingObjects_, {});
        for (auto& p : objs) {
            GameObject* g = p.object.Existing();
            if (!g) continue;  // gone with its parent already
            if (p.due > 0) {
                if (!g->IsAlive() || g->destroyQueued_) continue;
                if (Time::time() < p.due) {
                    pendingObjects_.push_back(p);
                    continue;
                }
                // A timed entry that has come due gets the marking that an immediate Destroy did
                // when it was queued.
                g->destroyQueued_ = true;
                g->MarkDeadTree();
            }
            DestroyNow(g);
        }
        const bool more =
            !pendingComponents_.empty() || std::any_of(pendingObjects_.begin(), pendingObjects_.end(),
                                                       [](const PendingDestroy& p) { return p.due == 0; });
        if (!more) break;
    }
}

namespace {
void RunDestroyCallbacks(GameObject* g) {
    for (std::size_t i = g->childCount(); i-- > 0;)
        if (i < g->childCount()) RunDestroyCallbacks(g->GetChild(i));
    for (std::size_t i = g->componentCount(); i-- > 0;) {
        // The count is read again because a callback may have shortened the list.
        if (i >= g->componentCount()) continue;
        Component* c = g->GetComponentAt(i);
        c->StopAllCoroutines();
        c->StopListening();
        if (c->awoken()) c->OnDestroy();
    }
}
}  // namespace

void Engine::DestroyNow(GameObject* g) {
    // Rest first (OnDisable), then OnDestroy, children first, in reverse order.
    if (g->activeInHierarchy()) g->Deactivate();
    RunDestroyCallbacks(g);
    // Holds the object until the function ends, so its destructor runs after it has left its
    // parent's list or the roots.
    std::unique_ptr<GameObject> holder;
    if (GameObject* p = g->parent_) {
        auto& sib = p->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == g; });
        if (it != sib.end()) {
            holder = std::move(*it);
            sib.erase(it);
            p->NoteStructureChange();
        }
    } else {
        holder = ReleaseRoot(g);
    }
}

void Engine::DestroyComponentNow(Component* c) {
    if (c->live_) {
        // Cleared before OnDisable, so the component no longer counts as live while its callback
        // runs.
        c->live_ = false;
        c->StopAllCoroutines();
        c->OnDisable();
    }
    c->StopAllCoroutines();
    c->StopListening();
    if (c->awoken_) c->OnDestroy();
    auto& list = c->owner_->components_;
    // Searched only after the callbacks, which may change the list and invalidate an earlier
    // iterator.
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    c->owner_->NoteStructureChange();
    c->owner_->Leave(c);
    if (it != list.end()) {
        std::unique_ptr<Component> holder = std::move(*it);
        list.erase(it);
    }
}

void Engine::RegisterScene(int number, std::string name, SceneBuilder builder) {
    scenes_[number] = SceneEntry{std::move(name), std::move(builder)};
}

void Engine::LoadScene(int number) {
    if (!scenes_.count(number)) {
        Log::Error("Scene " + std::to_string(number) + " is not registered");
        return;
    }
    if (inFrame_)
        pendingScene_ = number;
    else
        SwapScene(number);
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int number) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneNumber = number;
    if (!scenes_.count(number)) {
        Log::Error("Scene " + std::to_string(number) + " is not registered");
        // Marked done at once, with progress still 0, so code that waits on isDone does not hang.
        op->isDone = true;
        return op;
    }
    pendingAsync_ = op;
    return op;
}

std::string Engine::ActiveSceneName() const {
    auto it = scenes_.find(activeScene_);
    return it == scenes_.end() ? std::string() : it->second.name;
}

int Engine::SceneNumberByName(const std::string& name) const {
    // The map is ordered, so the lowest number wins when two scenes share a name.
    for (auto& [n, e] : scenes_)
        if (e.name == name) return n;
    return -1;
}

std::vector<int> Engine::SceneNumbers() const {
    std::vector<int> out;
    for (auto& [n, e] : scenes_) out.push_back(n);
    return out;
}

void Engine::UnloadAll(bool keepPersistent) {
    FlushDestroys();
    // Collected first because DestroyNow removes entries from roots_. They are then destroyed
    // newest first.
    std::vector<GameObject*> doomed;
    for (auto& r : roots_)
        if (!keepPersistent || !r->dontDestroy_) doomed.push_back(r.get());
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        GameObject* g = *it;
        if (!g->destroyQueued_) {
            // Marked as queued so that a Destroy call from one of its own callbacks is ignored.
            g->destroyQueued_ = true;
            g->MarkDeadTree();
        }
        DestroyNow(g);
    }
    FlushDestroys();
    // A timed destruction outlives the load when its object does (kept across loads).
    std::erase_if(pendingObjects_, [](const PendingDestroy& p) {
        const GameObject* g = p.object.Existing();
        return !g || !g->IsAlive();
    });
}

void Engine::SwapScene(int number) {
    auto it = scenes_.find(number);
    if (it == scenes_.end()) return;
    UnloadAll(true);
    // Set before the builder runs, because CreateRoot stamps new objects with it.
    activeScene_ = number;
    if (it->second.builder) it->second.builder();
    capNextFrame_ = true;
    SceneLoadedEvent(number);
}

}  // namespace Norq
