#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/UIText.h"
#include "util/EaseAnim.h"

namespace Norq {

// A text that rises by distance over flyTime and then goes (a reward amount leaving a button).
class GUIFlyer : public Component {
public:
    Weak<UIText> text;
    float distance = 300;
    float flyTime = 1.5f;
    EaseAnim ease = EaseAnim::EaseOutCubic;
    float delay = 0;
    bool destroy = true;
    Event<> StartEvent;
    Event<> EndEvent;

    void Start() override { Fly(); }

    // A copy of this flyer under parent with the given text; it flies once it starts.
    GUIFlyer* CreateFlyer(GameObject* parent, const std::string& flyerText) const;
    void Fly();
    void Fly(const std::string& flyerText);

private:
    std::string pendingText_;
    bool hasPendingText_ = false;
};

}  // namespace Norq
