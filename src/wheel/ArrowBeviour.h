#pragma once
#include <optional>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "util/EaseAnim.h"
#include "util/TweenSeq.h"

namespace NorqFW {

// The hint arrow that blinks at the spin button when the wheel may be spun.
class ArrowBeviour : public Norq::Component {
public:
    bool showArrow = true;
    Norq::EaseAnim ease = Norq::EaseAnim::EaseInElastic;
    float fadeTime = 0.25f;
    float stayTime = 0.8f;
    // The arrow picture (a sprite or an interface image); its own object when unset.
    Norq::Weak<Norq::GameObject> sR;

    // count blinks, each after delay: fade in, stay, fade out. Ignored while a blink sequence runs.
    void Show(int count, float delay);
    void CancelTween();
    bool Blinking() const { return tS_.has_value(); }
    void OnDestroy() override;

private:
    std::optional<Norq::TweenSeq> tS_;
};

}  // namespace NorqFW
