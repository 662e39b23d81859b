#pragma once
#include "platform/Component.h"
#include "platform/Object.h"

namespace Norq {

// The hardware back key: from a machine (any scene but the start scene) straight to the lobby, in
// the start scene out of the game. With defaultBehavior the platform's own meaning applies instead
// (leave the game). Escape is the back key on desktops too, so the same keys work there.
class BackButton : public Component {
public:
    bool defaultBehavior = false;
    // Whether the back key is honoured off Android (Escape on a desktop).
    bool desktopBackKey = true;

    static BackButton* Instance() { return InstanceSlot().get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The running engine's one BackButton.
    static Weak<BackButton>& InstanceSlot();
    bool platformLeaves_ = false;
};

}  // namespace Norq
