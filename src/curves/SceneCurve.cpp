#include "curves/SceneCurve.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/UIRect.h"
#include "util/SimpleTween.h"

namespace Norq {

namespace {
Vector3 PlaceOnPath(const GameObject* relativeTo, Vector3 local) {
    return relativeTo ? relativeTo->transform.TransformPoint(local) : local;
}
}  // namespace

void SceneCurve::Awake() {
    if (!created) SetInitial();
}

void SceneCurve::SetInitial() {
    std::vector<Vector3> handles;
    if (const UIRect* r = GetComponent<UIRect>()) {
        const float h = r->size().y;
        handles = {{0, -h / 2, 0}, {0, -h / 6, 0}, {0, h / 6, 0}, {0, h / 2, 0}};
    } else {
        handles = {{-1, 0, 0}, {0, -1, 0}, {1, 0, 0}};
    }
    curve = CRCurve(std::move(handles));
    Changed();
    created = true;
    Log::Info("created True");
}

void SceneCurve::AddPoint(int selectedIndex) {
    curve.AddPoint(selectedIndex);
    Changed();
}

void SceneCurve::AddPoint(Vector3 position) {
    curve.AddPoint(position);
    Changed();
}

void SceneCurve::RemovePoint(int selectedIndex) {
    curve.RemovePoint(selectedIndex);
    Changed();
}

void SceneCurve::ChangePoint(int selectedIndex, Vector3 position) {
    curve.ChangePoint(selectedIndex, position);
    Changed();
}

void SceneCurve::MoveAlongPath(GameObject* gObject, const Transform* relativeTo, float time, float delay,
                               EaseAnim easeAnim, std::function<void()> completeCallBack) {
    if (!gObject) return;
    Weak<SceneCurve> self(this);
    Weak<GameObject> target(gObject);
    Weak<GameObject> frame(relativeTo ? relativeTo->gameObject() : gameObject());
    auto* t = SimpleTween::Value(gObject, 0, curve.Length(), time)->SetEase(easeAnim)->SetDelay(delay);
    t->SetOnUpdate([self, target, frame](float value) {
        if (!self || !target) return;
        target->transform.SetPosition(PlaceOnPath(frame.get(), self->curve.GetPosition(value)));
    });
    if (completeCallBack) t->AddCompleteCallBack(std::move(completeCallBack));
}

float SceneCurve::Acceleration(float startSpeed, float endSpeed, float length) {
    // From v² = v0² + 2·a·L, so that the object leaves the path at endSpeed; this also slows it down
    // when endSpeed is the lower one.
    if (!(length > 0)) return 0;
    return (endSpeed * endSpeed - startSpeed * startSpeed) / (2 * length);
}

void SceneCurve::MoveAlongPath(GameObject* gObject, const Transform* relativeTo, float startSpeed,
                               float endSpeed, float delay, std::function<void()> completeCallBack) {
    Weak<GameObject> frame(relativeTo ? relativeTo->gameObject() : gameObject());
    StartCoroutine(MoveAccelerated(Weak<GameObject>(gObject), frame, startSpeed, endSpeed, delay,
                                   std::move(completeCallBack)));
}

Routine SceneCurve::MoveAccelerated(Weak<GameObject> target, Weak<GameObject> relativeTo, float startSpeed,
                                    float endSpeed, float delay, std::function<void()> completeCallBack) {
    if (delay > 0) co_await WaitForSeconds{delay};
    // Negative speeds would run the object backwards off the path, never to arrive.
    startSpeed = std::max(startSpeed, 0.0f);
    endSpeed = std::max(endSpeed, 0.0f);
    const float length = curve.Length();
    const float a = Acceleration(startSpeed, endSpeed, length);
    float dt = 0;
    float d = 0;
    while (d < length) {
        {
            std::ostringstream line;
            line << "move: " << d;
            Log::Info(line.str());
        }
        dt += Time::deltaTime();
        const float speedNow = startSpeed + a * dt;
        const float next = startSpeed * dt + a * dt * dt / 2;
        // Slowing down to a stop exactly at the end, or standing still from the start, would leave
        // the distance a rounding error short of the end for ever.
        const bool stalled = (startSpeed <= 0 && a <= 0) || (a < 0 && (speedNow <= 0 || next < d));
        d = stalled ? length : next;
        // The path starts again past its end; the object stops at the end instead.
        const float shown = std::min(d, length);
        if (target) target->transform.SetPosition(PlaceOnPath(relativeTo.get(), curve.GetPosition(shown)));
        co_await WaitForEndOfFrame{};
    }
    if (completeCallBack) completeCallBack();
}

}  // namespace Norq
