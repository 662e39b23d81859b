#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace Norq {

class GameObject;
class Transform;

// Behaviour attached to a scene object. The engine calls the lifecycle in this order:
//   Awake      once, when the component first becomes active (at creation on an active object);
//   OnEnable   each time it becomes active and enabled;
//   Start      once, before its first Update, in the frame after it was added; lower StartOrder first;
//   Update, LateUpdate every frame while active and enabled;
//   OnDisable  each time it stops being active and enabled (deactivation, disabling, destruction);
//   OnDestroy  once, at the end of the frame in which it (or its object) was destroyed.
// Routines started by a component stop when it is disabled or destroyed; connections made with
// Listen() are left when it is destroyed.
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Asked of every component twice a frame: kept inline.
    bool isActiveAndEnabled() const { return live_ && IsAlive(); }
    bool started() const { return started_; }
    bool awoken() const { return awoken_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Most components have nothing to do every frame: the first call of these tells the engine so, and
    // it stops calling them.
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Clamps configuration after it was edited (from a machine file, a builder or a test).
    virtual void OnValidate() {}
    // Components with a lower order start first among those starting in the same frame.
    virtual int StartOrder() const { return 0; }

    RoutineScheduler::Id StartCoroutine(Routine routine);
    void StopCoroutine(RoutineScheduler::Id id);
    void StopAllCoroutines();
    bool IsRoutineRunning(RoutineScheduler::Id id) const;

    // Joins an event for the life of this component.
    // A component destroyed during a raise is not called again by it, even before the frame ends.
    template <class... A, class F>
    void Listen(Event<A...>& event, F&& handler) {
        connections_.push_back(
            event.Connect([self = Weak<Component>(this), h = std::forward<F>(handler)](A... args) mutable {
                if (self) h(args...);
            }));
    }
    void StopListening() { connections_.clear(); }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

private:
    friend class GameObject;
    friend class Engine;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // between OnEnable and OnDisable
    bool started_ = false;
    bool destroyQueued_ = false;
    bool noUpdate_ = false;      // its Update is the one above
    bool noLateUpdate_ = false;  // its LateUpdate is the one above
    std::vector<Connection> connections_;
};

}  // namespace Norq
