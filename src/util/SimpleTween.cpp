/*
 * Runs timed changes of a float or a position out of a pool of reusable records. Value and Move
 * make sure the host object exists, then take an idle record or append a new one. The host's
 * LateUpdate drives Step, which walks the pool; a record's Update computes the value, delivers it
 * and, at the end, runs the completion callbacks and frees or restarts the record. Callbacks may
 * start, cancel or remove tweens meanwhile, so a fresh ID per build shows whether a record still
 * carries the same tween, and counters in the shared Registry keep removed records allocated while
 * callbacks run.
 */
#include "util/SimpleTween.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace Norq {

using Rec = SimpleTween::SimpleTweenObject;

// Marks a callback in progress: records taken out of the pool meanwhile keep their memory, and a
// callback replaced while it runs is kept until it has returned.
struct Rec::DeliveryScope {
    // Two counters, because two things must survive the call: delivering_ protects this record's
    // replaced callbacks, callDepth the records themselves.
    explicit DeliveryScope(Rec& r) : rec(r) {
        ++rec.delivering_;
        ++SimpleTween::R().callDepth;
    }
    ~DeliveryScope() {
        // Retired records are not released here, since rec may be one of them; they wait for the
        // next ReleaseRetired.
        --SimpleTween::R().callDepth;
        if (--rec.delivering_ == 0) {
            rec.retiredUpdate_.clear();
            rec.retiredUpdateV3_.clear();
        }
    }
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;
    Rec& rec;
};

// ---------------------------------------------------------------------------------------------------
// Records

Rec::SimpleTweenObject(GameObject* gO, float start, float end, float time) {
    Build(gO, start, end, time);
}

Rec::SimpleTweenObject(GameObject* gO, Vector3 startPos, Vector3 endPos, float time, bool move) {
    Build(gO, startPos, endPos, time, move);
}

// Leaves currTime, delay and the completion callbacks alone, so a used record must go through
// ClearForRebuild first.
void Rec::Build(GameObject* gO, float start, float end, float time) {
    gameObject = Weak<GameObject>(gO);
    // An empty weak reference cannot tell a tween started without an object from one whose object
    // has since been destroyed; this flag can.
    hasObject_ = gO != nullptr;
    tweenTime = time;
    startValue = start;
    endValue = end;
    // The change is signed while the bounds are ordered: from 5 to 2, dValue is -3, minValue 2 and
    // maxValue 5.
    dValue = end - start;
    currValue = start;
    minValue = std::min(start, end);
    maxValue = std::max(start, end);
    ID = ++SimpleTween::R().lastID;
    EaseFunc = Ease::EaseLinear;
    stt = STT::FloatTween;
    IsFree = false;
    IsCycled = false;
    Replace(UpdateCallBack, retiredUpdate_, nullptr);
}

void Rec::Build(GameObject* gO, Vector3 startPos, Vector3 endPos, float time, bool move) {
    gameObject = Weak<GameObject>(gO);
    hasObject_ = gO != nullptr;
    tweenTime = time;
    startPosition = startPos;
    endPosition = endPos;
    dPosition = endPos - startPos;
    currPosition = startPos;
    ID = ++SimpleTween::R().lastID;
    EaseFunc = Ease::EaseLinear;
    // The type decides whether Deliver also writes the position to the object's transform.
    stt = move ? STT::Vector3TweenMove : STT::Vector3Tween;
    IsFree = false;
    IsCycled = false;
    Replace(UpdateCallBackV3, retiredUpdateV3_, nullptr);
}

void Rec::ClearForRebuild() {
    completing_ = false;
    currTime = 0;
    delay = 0;
    completeCallBack.Clear();
    Replace(UpdateCallBack, retiredUpdate_, nullptr);
    Replace(UpdateCallBackV3, retiredUpdateV3_, nullptr);
}

// F is deduced from the slot alone, so callers can pass nullptr or any matching callable. During a
// delivery the old function moves to the retired list and the slot is left empty, so a new
// function gets its own allocation instead of overwriting the one that is running.
template <class F>
void Rec::Replace(std::unique_ptr<std::function<F>>& slot,
                  std::vector<std::unique_ptr<std::function<F>>>& retired,
                  std::type_identity_t<std::function<F>> callBack) {
    if (delivering_ > 0 && slot) retired.push_back(std::move(slot));
    if (slot)
        *slot = std::move(callBack);  // reuses the allocation of the record's earlier tweens
    else if (callBack)
        slot = std::make_unique<std::function<F>>(std::move(callBack));
}

void Rec::Rebuild(GameObject* gO, float start, float end, float time) {
    ClearForRebuild();
    Build(gO, start, end, time);
}

void Rec::Rebuild(GameObject* gO, Vector3 startPos, Vector3 endPos, float time, bool move) {
    ClearForRebuild();
    Build(gO, startPos, endPos, time, move);
}

// Must follow the build, which sets the curve back to linear. Like the other setters it returns
// the record for chaining.
Rec* Rec::SetEase(EaseAnim ease) {
    easeAnim = ease;
    EaseFunc = GetEaseFunction(ease);
    return this;
}

Rec* Rec::SetDelay(float newDelay) {
    delay = newDelay;
    return this;
}

// Called for float tweens only; Deliver passes the values of position tweens to the Vector3
// overload's callback.
Rec* Rec::SetOnUpdate(std::function<void(float)> callBack) {
    Replace(UpdateCallBack, retiredUpdate_, std::move(callBack));
    return this;
}

Rec* Rec::SetOnUpdate(std::function<void(Vector3)> callBack) {
    Replace(UpdateCallBackV3, retiredUpdateV3_, std::move(callBack));
    return this;
}

Rec* Rec::AddCompleteCallBack(std::function<void()> callBack) {
    completeCallBack.AddPermanent(std::move(callBack));
    return this;
}

Rec* Rec::SetCycled() {
    IsCycled = true;
    return this;
}

// Differences and bounds are computed again, so end points changed during a cycle count from the
// next one. The ID stays the same, and when Update calls this the delay is already used up, so
// later cycles start without it.
void Rec::Restart() {
    currTime = 0;
    IsFree = false;
    currValue = startValue;
    currPosition = startPosition;
    dValue = endValue - startValue;
    dPosition = endPosition - startPosition;
    minValue = std::min(startValue, endValue);
    maxValue = std::max(startValue, endValue);
}

// The callbacks stay in place because Cancel still delivers through them after calling this.
void Rec::Free() {
    IsFree = true;
    IsCycled = false;
}

void Rec::Deliver() {
    DeliveryScope scope(*this);
    switch (stt) {
        case STT::FloatTween:
            if (UpdateCallBack && *UpdateCallBack) (*UpdateCallBack)(currValue);
            break;
        case STT::Vector3TweenMove:
            // The object is moved before the callback runs, so the callback sees it in its new
            // place.
            if (GameObject* g = gameObject.get()) g->transform.SetPosition(currPosition);
            [[fallthrough]];
        case STT::Vector3Tween:
            if (UpdateCallBackV3 && *UpdateCallBackV3) (*UpdateCallBackV3)(currPosition);
            break;
    }
}

void Rec::Update(float dt) {
    if (IsFree) return;
    if (ObjectGone()) {
        Free();
        return;
    }
    // The frame that uses up the delay moves nothing: with a delay of 0.5 and steps of 0.3, the
    // first two frames only wait and the third starts the tween at 0.3.
    if (delay > 0) {
        // The rest of the frame beyond the delay is not carried over.
        delay -= dt;
        return;
    }
    currTime += dt;
    // True once the time is up. The end value is then set directly, so it is exact whatever the
    // curve returns, and a tweenTime of zero ends on the first update without reaching the curve.
    timeLeft = currTime >= tweenTime;
    if (stt == STT::FloatTween) {
        // For example, from 10 to 20 over 2 seconds, the linear curve gives 10 + 2.5 = 12.5 at 0.5
        // seconds.
        currValue = timeLeft ? endValue : startValue + EaseFunc(currTime, dValue, tweenTime);
    } else if (timeLeft) {
        currPosition = endPosition;
    } else {
        currPosition = {startPosition.x + EaseFunc(currTime, dPosition.x, tweenTime),
                        startPosition.y + EaseFunc(currTime, dPosition.y, tweenTime),
                        startPosition.z + EaseFunc(currTime, dPosition.z, tweenTime)};
    }

    // Callbacks may cancel this tween or reuse the record for another: then this update is over.
    const int id = ID;
    Deliver();
    if (!timeLeft || ID != id || IsFree) return;
    if (ObjectGone()) {
        Free();
        return;
    }
    {
        DeliveryScope scope(*this);
        // Tells Cancel that the completion is already running.
        completing_ = true;
        completeCallBack();
    }
    // If the record was cancelled and reused inside the callback, its flags belong to the new
    // tween and must not be touched.
    if (ID != id) return;
    completing_ = false;
    // A cycled tween cancelled by its own completion callback must not start again.
    if (IsFree) return;
    if (IsCycled)
        Restart();
    else
        IsFree = true;
}

// The free check comes before the write, so an idle record keeps its values.
void Rec::Cancel(bool OnComplete, float val) {
    if (IsFree) return;
    currValue = val;
    Cancel(OnComplete, CancelCondition::AsIs);
}

void Rec::Cancel(bool OnComplete, Vector3 val) {
    if (IsFree) return;
    currPosition = val;
    Cancel(OnComplete, CancelCondition::AsIs);
}

void Rec::Cancel(bool OnComplete, CancelCondition cancelCondition) {
    if (IsFree) return;
    // Freed before any callback runs: a nested Cancel then returns at once, and a callback that
    // starts a new tween may take this very record.
    Free();
    // Cancelled by one of its own completion callbacks: it has ended already, and running the
    // completion again would, for example, advance a sequence twice.
    if (completing_) return;
    // The object is gone: nothing is left to show the value to, and nobody waits for the end.
    if (ObjectGone()) return;
    switch (cancelCondition) {
        case CancelCondition::SetStartValue:
            currValue = startValue;
            currPosition = startPosition;
            break;
        case CancelCondition::SetEndValue:
            currValue = endValue;
            currPosition = endPosition;
            break;
        case CancelCondition::AsIs:
            break;
    }
    // Remembered because the delivery below may hand the record to another tween.
    const int id = ID;
    Deliver();
    // A callback may have reused the freed record: its completion callbacks are another tween's now.
    if (!OnComplete || ID != id || ObjectGone()) return;
    DeliveryScope scope(*this);
    completeCallBack();
}

// ---------------------------------------------------------------------------------------------------
// Engine

SimpleTween::Registry& SimpleTween::R() {
    return Engine::Current().Service<Registry>();
}

std::vector<std::unique_ptr<SimpleTween::SimpleTweenObject>>& SimpleTween::tweenObjects() {
    return R().tweenObjects;
}

SimpleTween* SimpleTween::Instance() {
    return R().instance.get();
}

// Value and Move call this each time, and it does nothing more once the host exists. Otherwise the
// pool is emptied and numbering starts over, so the first tween gets ID 2. The host outlives scene
// changes.
SimpleTween* SimpleTween::Create() {
    if (SimpleTween* s = Instance()) return s;
    ResetPool();
    R().lastID = 1;
    GameObject* g = GameObject::Create("SimpleTween");
    DontDestroyOnLoad(g);
    SimpleTween* s = g->AddComponent<SimpleTween>();
    R().instance = Weak<SimpleTween>(s);
    return s;
}

void SimpleTween::ResetPool() {
    for (auto& r : tweenObjects()) Retire(std::move(r));
    tweenObjects().clear();
    // Tells a Step in progress that the pool it was walking is gone.
    ++R().poolGeneration;
    ReleaseRetired();
}

// Takes ownership: outside updates and callbacks the record is destroyed as this returns,
// otherwise it is parked until ReleaseRetired.
void SimpleTween::Retire(std::unique_ptr<SimpleTweenObject> record) {
    if (R().updating || R().callDepth > 0) R().retired.push_back(std::move(record));
}

void SimpleTween::ReleaseRetired() {
    if (R().updating || R().callDepth > 0 || R().retired.empty()) return;
    // Destroying a record may run destructors of its callbacks' captures, which may retire more.
    auto doomed = std::move(R().retired);
    R().retired.clear();
    doomed.clear();
}

// The first idle record is reused before the pool grows. The pool holds pointers, so growth does
// not move a record, but a returned pointer may stand for a different tween once this one has
// ended; compare the ID before relying on it.
SimpleTween::SimpleTweenObject* SimpleTween::CreateTweenObject(GameObject* gO, float start, float end,
                                                               float time) {
    for (auto& r : tweenObjects())
        if (r->IsFree) {
            r->Rebuild(gO, start, end, time);
            return r.get();
        }
    tweenObjects().push_back(std::make_unique<SimpleTweenObject>(gO, start, end, time));
    return tweenObjects().back().get();
}

SimpleTween::SimpleTweenObject* SimpleTween::CreateTweenObject(GameObject* gO, Vector3 startPos,
                                                               Vector3 endPos, float time, bool move) {
    for (auto& r : tweenObjects())
        if (r->IsFree) {
            r->Rebuild(gO, startPos, endPos, time, move);
            return r.get();
        }
    tweenObjects().push_back(std::make_unique<SimpleTweenObject>(gO, startPos, endPos, time, move));
    return tweenObjects().back().get();
}

SimpleTween::SimpleTweenObject* SimpleTween::Value(GameObject* gO, float start, float end, float time) {
    Create();
    return CreateTweenObject(gO, start, end, time);
}

SimpleTween::SimpleTweenObject* SimpleTween::Value(GameObject* gO, Vector3 startPos, Vector3 endPos,
                                                   float time) {
    Create();
    return CreateTweenObject(gO, startPos, endPos, time, false);
}

// Differs from the Vector3 form of Value only in the move flag.
SimpleTween::SimpleTweenObject* SimpleTween::Move(GameObject* gO, Vector3 startPos, Vector3 endPos,
                                                  float time) {
    Create();
    return CreateTweenObject(gO, startPos, endPos, time, true);
}

// Takes a snapshot, because cancelling runs callbacks that may change the pool. Callers keep
// callDepth raised while they use the pointers and compare the ID again, which skips records
// reused in the meantime.
template <class Match>
std::vector<SimpleTween::Pending> SimpleTween::Collect(Match match) {
    std::vector<Pending> out;
    for (auto& r : tweenObjects())
        if (!r->IsFree && match(*r)) out.push_back(Pending{r.get(), r->ID});
    return out;
}

void SimpleTween::Cancel(GameObject* gO, bool OnComplete, CancelCondition cancelCondition) {
    CancelOf(gO, [&](SimpleTweenObject& r) { r.Cancel(OnComplete, cancelCondition); });
}

void SimpleTween::Cancel(GameObject* gO, bool OnComplete, float val) {
    CancelOf(gO, [&](SimpleTweenObject& r) { r.Cancel(OnComplete, val); });
}

void SimpleTween::Cancel(GameObject* gO, bool OnComplete, Vector3 val) {
    CancelOf(gO, [&](SimpleTweenObject& r) { r.Cancel(OnComplete, val); });
}

// An ID that is unknown or whose tween has already ended does nothing.
void SimpleTween::Cancel(int id, bool OnComplete, CancelCondition cancelCondition) {
    ++R().callDepth;
    for (auto& p : Collect([id](const SimpleTweenObject& r) { return r.ID == id; }))
        if (p.record->ID == p.id) p.record->Cancel(OnComplete, cancelCondition);
    --R().callDepth;
    ReleaseRetired();
}

// No completion runs. Tweens started by callbacks during the sweep are not in the snapshot and
// keep running.
void SimpleTween::ForceCancelAll() {
    ++R().callDepth;
    for (auto& p : Collect([](const SimpleTweenObject&) { return true; }))
        if (p.record->ID == p.id) p.record->Cancel(false);
    --R().callDepth;
    ReleaseRetired();
}

// Takes the record out without running any of its callbacks, whether it is active or idle.
void SimpleTween::Remove(int id) {
    for (std::size_t i = tweenObjects().size(); i-- > 0;)
        if (tweenObjects()[i]->ID == id) {
            auto record = std::move(tweenObjects()[i]);
            tweenObjects().erase(tweenObjects().begin() + static_cast<std::ptrdiff_t>(i));
            Retire(std::move(record));
            return;
        }
}

void SimpleTween::Step(float dt) {
    Registry& reg = R();
    auto& pool = reg.tweenObjects;
    // A callback that calls Step must not advance the tweens a second time within the same pass.
    if (reg.updating) return;
    // The count at the start of the frame also decides the trim: 60 idle records shrink by one per
    // frame and stay at 50 after ten frames.
    length = static_cast<int>(pool.size());
    if (length == 0) return;
    freeInd = -1;
    const std::uint64_t generation = reg.poolGeneration;
    {
        // Clears the flag on leaving the block even if a callback throws; otherwise later calls
        // would return at once.
        struct Updating {
            bool& flag;
            explicit Updating(bool& f) : flag(f) { flag = true; }
            ~Updating() { flag = false; }
        } updating(reg.updating);
        // Records appended by callbacks wait for the next frame; Remove() may shorten the pool meanwhile.
        for (int i = 0; i < length && i < static_cast<int>(pool.size()); ++i) {
            pool[i]->Update(dt);
            // A callback reset the pool, and whatever it holds now belongs to a new generation.
            if (reg.poolGeneration != generation) break;
            // Update may have removed records, so the index is checked again. The last idle slot
            // seen wins.
            if (i < static_cast<int>(pool.size()) && pool[i]->IsFree) freeInd = i;
        }
    }
    // Trim one idle record per frame from a large pool. A callback later in the frame may have reused
    // the record seen free: then it is running and stays.
    if (reg.poolGeneration == generation && length >= 51 && freeInd >= 0 &&
        freeInd < static_cast<int>(pool.size()) && pool[freeInd]->IsFree)
        pool.erase(pool.begin() + freeInd);
    // Has to come after the block above, since nothing is released while the updating flag is set.
    ReleaseRetired();
}

void SimpleTween::LateUpdate() {
    Step(Time::deltaTime());
}

void SimpleTween::OnDestroy() {
    // A newer engine object may have taken over already; its pool is not ours to clear.
    if (!R().instance.Is(this)) return;
    // With the instance cleared, the next Value or Move creates a new host.
    R().instance.reset();
    ResetPool();
}

}  // namespace Norq
