#pragma once
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Math3D.h"
#include "platform/Object.h"
#include "platform/UIEventSystem.h"
#include "util/EaseAnim.h"

namespace Norq {

class GuiSlide;
class UIRect;

// A ring of pages (a carousel): paging takes the shortest way round, either way, and wraps from the
// last page to the first and back. Pages are changed by buttons bound to ShowNextSlide/ShowPrevSlide,
// by a sideways swipe over the slider, and every changeTime seconds while autoScroll is on.
class GuiSlider : public Component, public IDragHandler, public IEndDragHandler {
public:
    std::vector<Weak<GuiSlide>> slides;
    Weak<GuiSlide> current;
    // Space pages by their own widths; else by the slider's width.
    bool useSlideWidth = true;
    bool autoScroll = false;
    float changeTime = 3;
    float speed = 1000;
    // The ease of a move's last step (the others run linearly).
    EaseAnim easeSlide = EaseAnim::EaseOutQuad;
    // A swipe pages once it went this many pixels sideways.
    float swipeDistance = 60;
    Weak<UIRect> parent;
    int length = 0;
    bool moving = false;
    int n = 0;

    void OnValidate() override;
    void Start() override;
    // A page that was destroyed leaves the ring.
    void Update() override;

    void ShowGuiSlide(GuiSlide* slide);
    void ShowNextSlide();
    void ShowPrevSlide();
    // Every button and toggle under the slider interactable or not.
    void SetControlActivity(bool activity);

    void OnDrag(PointerEventData&) override {}
    void OnEndDrag(PointerEventData& e) override;

private:
    void Arrange(GuiSlide* from, int count, bool right);
    // k steps forward (k > 0) or back (k < 0), then the completion.
    void MoveSteps(int k, std::function<void()> completion);
    void RunSteps(bool forward, int left, std::function<void()> completion);
    void SingleStep(bool forward, EaseAnim ease, std::function<void()> then);
    void MarkCurrent();
    void LinkRing();
    void DropRemovedPages();
    float SliderWidth() const;
    Routine AutoScroll();

    bool inMove_ = false;
    bool autoStepDone_ = false;
    // Counts moves, so that a move ended early does not go on when its last tweens finish.
    unsigned moveGen_ = 0;
    // Where the current page rests.
    Vector2 restPosition_{};
};

}  // namespace Norq
