#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

namespace Norq {

class GameObject;

// The first loading screen: a bar that fills at its own pace (0.1 a second up to 0.9, then 0.03),
// status lines on the way, then the lobby and the run's first interstitial.
class loader : public Component {
public:
    float value = 0;
    // The objects with the status text, the percentage text and the bar (a slider).
    Weak<GameObject> counter;
    Weak<GameObject> percent;
    Weak<GameObject> progress;
    // Still loading.
    bool teste = true;
    // Multiplies the pace (tests that only need the lobby run it faster).
    float speed = 1;

    static constexpr int kLobbyScene = 1;

    // "99 %" at 0.999: the percentage never rounds up to a full bar before it is full.
    static std::string PercentText(float progress);

    void OnValidate() override;
    void Start() override;
    void Update() override;

private:
    void SetStatus(const char* text);
};

}  // namespace Norq
