#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Math3D.h"
#include "platform/Object.h"
#include "util/EaseAnim.h"

namespace Norq {

// The game's one tween engine: a component on a persistent object named "SimpleTween", made on first
// use. Every running tween is a pooled record; the engine advances them all once per frame (after the
// routines of the frame have resumed) in pool order.
//
// A tween that belongs to a scene object ends quietly (no more update or completion callbacks) as
// soon as that object is destroyed; tweens of an inactive object keep running. A tween made with no
// object runs until it completes or is cancelled.
//
// Record pointers returned by Value/Move stay valid while the record is in the pool, also when the
// pool grows during callbacks. A record is reused for later tweens once it is free, so keep its ID,
// not the pointer, to refer to a tween after the frame in which it was made.
class SimpleTween : public Component {
public:
    enum class CancelCondition { SetStartValue = 0, SetEndValue = 1, AsIs = 2 };

    class SimpleTweenObject {
    public:
        enum class STT { FloatTween = 0, Vector3Tween = 1, Vector3TweenMove = 2 };

        SimpleTweenObject(GameObject* gO, float start, float end, float time);
        SimpleTweenObject(GameObject* gO, Vector3 startPosition, Vector3 endPosition, float time, bool move);
        SimpleTweenObject(const SimpleTweenObject&) = delete;
        SimpleTweenObject& operator=(const SimpleTweenObject&) = delete;

        // Builds the record anew for another tween (pool reuse): new id, no delay, no callbacks.
        void Rebuild(GameObject* gO, float start, float end, float time);
        void Rebuild(GameObject* gO, Vector3 startPosition, Vector3 endPosition, float time, bool move);

        // Numbers outside 1..30 select the linear curve.
        SimpleTweenObject* SetEase(EaseAnim ease);
        SimpleTweenObject* SetEase(int ease) { return SetEase(static_cast<EaseAnim>(ease)); }
        SimpleTweenObject* SetDelay(float newDelay);
        SimpleTweenObject* SetOnUpdate(std::function<void(float)> callBack);
        SimpleTweenObject* SetOnUpdate(std::function<void(Vector3)> callBack);
        // Appends; an empty callback is ignored.
        SimpleTweenObject* AddCompleteCallBack(std::function<void()> callBack);
        SimpleTweenObject* SetCycled();

        void Cancel(bool OnComplete) { Cancel(OnComplete, CancelCondition::AsIs); }
        void Cancel(bool OnComplete, float val);
        void Cancel(bool OnComplete, Vector3 val);
        void Cancel(bool OnComplete, CancelCondition cancelCondition);
        void Restart();

        // Whether the record was made for a scene object that has been destroyed since.
        bool ObjectGone() const { return hasObject_ && !gameObject; }

        // State of the tween; read it, change it only through the operations above.
        Weak<GameObject> gameObject;
        int ID = 0;
        EaseAnim easeAnim = EaseAnim::EaseLinear;
        bool IsFree = false;
        bool IsCycled = false;
        float startValue = 0, endValue = 0, dValue = 0, currValue = 0;
        Vector3 startPosition, endPosition, dPosition, currPosition;
        float tweenTime = 0, currTime = 0, delay = 0;
        Event<> completeCallBack;
        // On the heap so that a callback replaced while it runs stays where it is until it returns.
        std::unique_ptr<std::function<void(float)>> UpdateCallBack;
        std::unique_ptr<std::function<void(Vector3)>> UpdateCallBackV3;
        EaseFunction EaseFunc = Ease::EaseLinear;
        float minValue = 0, maxValue = 0;
        STT stt = STT::FloatTween;
        bool timeLeft = false;

    private:
        friend class SimpleTween;
        struct DeliveryScope;

        void Build(GameObject* gO, float start, float end, float time);
        void Build(GameObject* gO, Vector3 startPosition, Vector3 endPosition, float time, bool move);
        void ClearForRebuild();
        void Update(float dt);
        // Hands the current value to the update callback (and, for a move, to the object).
        void Deliver();
        void Free();
        template <class F>
        void Replace(std::unique_ptr<std::function<F>>& slot,
                     std::vector<std::unique_ptr<std::function<F>>>& retired,
                     std::type_identity_t<std::function<F>> callBack);

        bool hasObject_ = false;
        bool completing_ = false;
        int delivering_ = 0;
        // Callbacks replaced while they were running; dropped once the delivery returns.
        std::vector<std::unique_ptr<std::function<void(float)>>> retiredUpdate_;
        std::vector<std::unique_ptr<std::function<void(Vector3)>>> retiredUpdateV3_;
    };

    static constexpr float PI = 3.1415927f;
    static constexpr float PId2 = 1.5707964f;

    // The running engine's pool, in creation order.
    static std::vector<std::unique_ptr<SimpleTweenObject>>& tweenObjects();
    // The running engine's tween object, or null before the first tween.
    static SimpleTween* Instance();

    // Pool size at the start of the current frame update, and the last free record seen in it.
    int length = 0;
    int freeInd = -1;

    // Makes the running engine's tween object when it has none (each engine has its own; with no
    // engine running this throws). A new tween object starts with an empty pool and ids from 2 again.
    static SimpleTween* Create();

    static SimpleTweenObject* Value(GameObject* gO, float start, float end, float time);
    static SimpleTweenObject* Value(GameObject* gO, Vector3 startPosition, Vector3 endPosition, float time);
    // Also sets gO's world position every frame.
    static SimpleTweenObject* Move(GameObject* gO, Vector3 startPosition, Vector3 endPosition, float time);

    static void Cancel(GameObject* gO, bool OnComplete) { Cancel(gO, OnComplete, CancelCondition::AsIs); }
    static void Cancel(GameObject* gO, bool OnComplete, CancelCondition cancelCondition);
    static void Cancel(GameObject* gO, bool OnComplete, float val);
    static void Cancel(GameObject* gO, bool OnComplete, Vector3 val);
    static void Cancel(int id, bool OnComplete) { Cancel(id, OnComplete, CancelCondition::AsIs); }
    static void Cancel(int id, bool OnComplete, CancelCondition cancelCondition);
    static void ForceCancel(GameObject* gO) { Cancel(gO, false); }
    static void ForceCancelAll();
    static void Remove(int id);

    // The frame update; the engine calls it once per frame with the frame's duration.
    void Step(float dt);

    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Pending {
        SimpleTweenObject* record;
        int id;
    };
    template <class Match>
    static std::vector<Pending> Collect(Match match);
    static SimpleTweenObject* CreateTweenObject(GameObject* gO, float start, float end, float time);
    static SimpleTweenObject* CreateTweenObject(GameObject* gO, Vector3 startPosition, Vector3 endPosition,
                                                float time, bool move);
    // Takes records out of use; their memory stays until no callback can still be running in them.
    static void Retire(std::unique_ptr<SimpleTweenObject> record);
    static void ResetPool();
    static void ReleaseRetired();
    // Cancelling runs callbacks, which may cancel, reuse or remove other records of the list: a record
    // whose id changed meanwhile belongs to another tween and is left alone.
    template <class Fn>
    static void CancelOf(GameObject* gO, Fn&& cancel) {
        if (!gO) return;
        ++R().callDepth;
        for (auto& p : Collect([gO](const SimpleTweenObject& r) { return r.gameObject.Is(gO); }))
            if (p.record->ID == p.id) cancel(*p.record);
        --R().callDepth;
        ReleaseRetired();
    }

    // Everything the tweens of one engine run share; it goes with the engine.
    struct Registry {
        std::vector<std::unique_ptr<SimpleTweenObject>> tweenObjects;
        Weak<SimpleTween> instance;
        std::vector<std::unique_ptr<SimpleTweenObject>> retired;
        int callDepth = 0;
        bool updating = false;
        std::uint64_t poolGeneration = 0;
        int lastID = 1;
    };
    static Registry& R();
};

using SimpleTweenObject = SimpleTween::SimpleTweenObject;

}  // namespace Norq
