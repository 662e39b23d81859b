#pragma once
#include <functional>

#include "curves/CRCurve.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math3D.h"
#include "util/EaseAnim.h"

namespace Norq {

class GameObject;
class Transform;

// When the designer's tools draw a path.
enum class DisplayMode { None = 0, Display = 1, DisplaySelected = 2 };

// A path placed in a scene, in its object's local space, along which other objects fly (coins to the
// balance, a bonus symbol to its counter).
class SceneCurve : public Component {
public:
    CRCurve curve;
    DisplayMode displayMode = DisplayMode::Display;
    Color color = Color::white();
    // Set once a curve exists; a curve built with the scene sets it so that it is used as built.
    bool created = false;
    Event<> ChangeCurveEvent;

    bool Created() const { return created; }
    int HandlesCount() const { return created ? curve.HandlesCount() : 0; }
    float Length() const { return created ? curve.Length() : 0.0f; }
    const CRCurve& Curve() const { return curve; }

    void Awake() override;

    // Moves gObject from the start to the end of the path over time seconds with the ease; the path is
    // placed by relativeTo's transform (the curve's own when null).
    void MoveAlongPath(GameObject* gObject, const Transform* relativeTo, float time, float delay,
                       EaseAnim easeAnim, std::function<void()> completeCallBack);
    // Moves gObject along the path with a constant acceleration that takes it from startSpeed to
    // endSpeed (units a second) over the path's length.
    void MoveAlongPath(GameObject* gObject, const Transform* relativeTo, float startSpeed, float endSpeed,
                       float delay, std::function<void()> completeCallBack);

    // The default path: upright through a rectangle's height, or a small arch without one.
    void SetInitial();
    void AddPoint(int selectedIndex);
    void AddPoint(Vector3 position);
    void RemovePoint(int selectedIndex);
    void ChangePoint(int selectedIndex, Vector3 position);
    Vector3 GetHandlePosition(int index) const { return curve.GetHandlePosition(index); }

    // The constant acceleration that turns startSpeed into endSpeed over length.
    static float Acceleration(float startSpeed, float endSpeed, float length);

private:
    Routine MoveAccelerated(Weak<GameObject> target, Weak<GameObject> relativeTo, float startSpeed,
                            float endSpeed, float delay, std::function<void()> completeCallBack);
    void Changed() { ChangeCurveEvent.Invoke(); }
};

}  // namespace Norq
