#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/Screen.h"
#include "platform/Time.h"

namespace Norq {

// Progress of a scene load started with LoadSceneAsync. The scene data counts as loaded (progress
// 0.9) one frame after the request; it is swapped in at the end of a frame once activation is allowed.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    int sceneNumber = -1;
};

using SceneBuilder = std::function<void()>;

// The frame loop and owner of every scene object. One engine runs at a time (tests make their own).
// Order of one frame:
//   1. time advances (clamped; the first frame after a load gets no long step)
//   2. input (BeforeUpdateEvent: the input backend feeds pointer and key state here)
//   3. Start of components added before this frame (lower StartOrder first, children before parents)
//   4. Update of every active component
//   5. routines resume (time, frame and condition waits)
//   6. LateUpdate
//   7. end-of-frame routines
//   8. deferred structure changes: due destructions, then a requested scene swap
//   9. drawing (AfterFrameEvent: the renderer draws the finished frame)
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool Exists();

    void SetFrameClock(std::unique_ptr<FrameClock> clock);
    FrameClock& Clock() { return *clock_; }

    // Runs one frame with the clock's step, or with the given real step.
    void Tick();
    void Tick(double realSeconds);
    void RunFrames(int count);
    // Runs frames until the condition holds or maxFrames passed; returns whether it held.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);
    bool InFrame() const { return inFrame_; }

    // Objects.
    GameObject* CreateRoot(std::string name);
    void Destroy(GameObject* object, float delay);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    void AdoptRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject* object);

    // Scenes, by scene number.
    void RegisterScene(int number, std::string name, SceneBuilder builder);
    bool HasScene(int number) const { return scenes_.count(number) > 0; }
    // Loads at the end of the current frame; outside a frame, at once.
    void LoadScene(int number);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int number);
    int ActiveSceneNumber() const { return activeScene_; }
    std::string ActiveSceneName() const;
    // -1 when no scene has that name.
    int SceneNumberByName(const std::string& name) const;
    std::vector<int> SceneNumbers() const;
    // Raised after a new scene was built (argument: its number).
    Event<int> SceneLoadedEvent;

    // Application.
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    RoutineScheduler& Routines() { return routines_; }

    // Per-run state of a service or of a game subsystem (counters, the object behind an Instance()
    // accessor, caches), keyed by its type: made on first use and destroyed with the engine, newest
    // first and after the scene objects, so a new engine starts with none of the old run's state.
    template <class T>
    T& Service() {
        if (T* found = FindService<T>()) return *found;
        auto made = std::make_shared<T>();
        T* raw = made.get();
        services_.emplace(std::type_index(typeid(T)), raw);
        serviceOrder_.emplace_back(std::type_index(typeid(T)), std::move(made));
        return *raw;
    }
    // Null until the service was first used on this engine.
    template <class T>
    T* FindService() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Frame timing of this run (read through Time).
    TimeState& TimeData() { return time_; }
    Screen::State& ScreenData() { return screen_; }

    Event<> BeforeUpdateEvent;
    Event<> AfterFrameEvent;

private:
    friend class GameObject;
    friend class Component;

    void CollectFrameList(GameObject* g);
    // The components of the whole tree in frame order, listed again only after the tree changed.
    void RefreshComponentList();
    void FlushDestroys();
    void DestroyNow(GameObject* g);
    void DestroyComponentNow(Component* c);
    void SwapScene(int number);
    void UnloadAll(bool keepPersistent);

    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    struct PendingDestroy {
        Weak<GameObject> object;
        double due;  // 0: now
    };

    std::unique_ptr<FrameClock> clock_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> frameList_;
    std::vector<Component*> allComponents_;
    bool rootsChanged_ = true;
    std::vector<Component*> startList_;
    std::vector<PendingDestroy> pendingObjects_;
    std::vector<Weak<Component>> pendingComponents_;
    std::map<int, SceneEntry> scenes_;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    std::shared_ptr<AsyncOperation> pendingAsync_;
    bool capNextFrame_ = false;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    RoutineScheduler routines_;
    TimeState time_;
    Screen::State screen_;
    std::unordered_map<std::type_index, void*> services_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> serviceOrder_;
};

}  // namespace Norq
