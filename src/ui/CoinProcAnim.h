#pragma once
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math3D.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Template.h"
#include "util/EaseAnim.h"

namespace Norq {

// A coin fountain: bursts of coins that jump out and fall under gravity, or pop up round the
// fountain and fly to a target (the balance counter, say). The coins are its children and die at the
// end of their jump or flight. Distances are in the parent's units: pixels under a canvas, world
// units in the scene.
class CoinProcAnim : public Component {
public:
    float coinScale = 1;
    int coinsCount = 5;
    float maxDelay = 1;
    float gravity = 9.8f;
    float lifeTime = 4;
    Vector3 V01{1, 2, 0};
    Vector3 V02{1, 2, 0};
    std::vector<Template> coinPrefab;
    float radius = 1;
    bool autoJump = false;
    float autoJumpdelay = 0;
    Weak<GameObject> target;
    float moveTime = 1;
    Vector2 maxOffset{};
    float randomSpeed = 1;
    EaseAnim ease = EaseAnim::EaseLinear;
    Event<> startEvent;
    Event<> endEvent;
    std::vector<Weak<GameObject>> coinsL;

    void Start() override;

    void Jump();
    void MoveToTarget();
    void MoveToTarget(GameObject* source, GameObject* toTarget, float delay, float time,
                      std::function<void()> completeCallBack);
    void MoveRandomTween(GameObject* item, float speed, float rMoveTime);
    static Vector3 RandomRange(Vector3 a, Vector3 b);

private:
    Routine AutoJumpC();
    Routine JumpC(Weak<GameObject> coin, float delay, float life, std::function<void()> completeCallBack);
    std::vector<GameObject*> MakeCoins();
};

}  // namespace Norq
