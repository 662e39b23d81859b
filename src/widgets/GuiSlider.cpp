/*
 * Pages through a ring of slides by sliding them all together. A request becomes a signed number
 * of steps in ShowGuiSlide, or one step in AutoScroll; MoveSteps claims the slider, RunSteps
 * chains the steps, and SingleStep lays out the ring, tweens the pages and then changes current.
 * inMove_ covers the whole move and moving covers one step, and a new request is turned away while
 * either is set. Start must link the ring before anything can page, and Update repairs it when a
 * page disappears.
 */
#include "widgets/GuiSlider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UIButton.h"
#include "platform/UIRect.h"
#include "platform/UIToggle.h"
#include "util/ParallelTween.h"
#include "util/SimpleTween.h"
#include "widgets/GuiSlide.h"

namespace Norq {

void GuiSlider::OnValidate() {
    changeTime = std::max(changeTime, 0.0f);
    // SingleStep divides by speed, so it must stay above 0.
    speed = std::max(speed, 1.0f);
    swipeDistance = std::max(swipeDistance, 1.0f);
}

float GuiSlider::SliderWidth() const {
    const UIRect* r = parent.get();
    return r ? r->size().x : 0.0f;
}

void GuiSlider::Start() {
    OnValidate();
    parent = GetComponent<UIRect>();
    length = static_cast<int>(slides.size());
    if (length < 2) return;
    LinkRing();
    if (!current) {
        current = slides.front();
        for (auto& w : slides)
            if (GuiSlide* s = w.get()) s->SetCurrentEvent.Invoke(s == current.get());
    }
    MarkCurrent();
    // Kept so that the current page can be put back here if a move is broken off halfway.
    if (GuiSlide* c = current.get()) restPosition_ = c->AnchoredPosition();
    Arrange(current.get(), length - 1, true);
    StartCoroutine(AutoScroll());
}

// The modulo closes the ring: with 3 pages, page 0 gets Prev (0 + 3 - 1) % 3 = 2 and page 2 gets
// Next 3 % 3 = 0.
void GuiSlider::LinkRing() {
    for (int i = 0; i < length; ++i) {
        GuiSlide* s = slides[static_cast<std::size_t>(i)].get();
        if (!s) continue;
        s->Prev = slides[static_cast<std::size_t>((i + length - 1) % length)];
        s->Next = slides[static_cast<std::size_t>((i + 1) % length)];
    }
}

void GuiSlider::Update() {
    if (length < 2) return;
    for (auto& w : slides)
        if (!w) {
            DropRemovedPages();
            // The call has shrunk slides, so the loop over it must not go on.
            return;
        }
}

void GuiSlider::DropRemovedPages() {
    std::erase_if(slides, [](const Weak<GuiSlide>& w) { return !w; });
    length = static_cast<int>(slides.size());
    // The removed page's tweens were cancelled without completing, so a running move would wait for
    // ever with the controls off: end it here and lay the ring out afresh.
    const bool wasMoving = moving || inMove_;
    // A completion still pending from the old move carries the old number and returns without
    // touching the new state.
    ++moveGen_;
    moving = false;
    inMove_ = false;
    // Releases AutoScroll, which may be waiting for a completion that will not come.
    autoStepDone_ = true;
    if (wasMoving)
        for (auto& w : slides)
            if (GuiSlide* s = w.get()) SimpleTween::Cancel(s->gameObject(), false);
    // If the current page was the one removed, the first remaining page takes its place.
    if (!current && !slides.empty()) current = slides.front();
    if (length >= 2) {
        LinkRing();
    } else if (GuiSlide* only = current.get()) {
        only->Prev = nullptr;
        only->Next = nullptr;
    }
    if (GuiSlide* c = current.get()) {
        c->SetAnchoredPosition(restPosition_);
        Arrange(c, length - 1, true);
    }
    MarkCurrent();
    for (auto& w : slides)
        if (GuiSlide* s = w.get()) s->SetCurrentEvent.Invoke(s == current.get());
    // The broken-off move no longer reaches the completion that would have turned the controls on.
    if (wasMoving) SetControlActivity(true);
}

void GuiSlider::MarkCurrent() {
    for (auto& w : slides)
        if (GuiSlide* s = w.get())
            if (GameObject* nav = s->navi.get()) nav->SetActive(s == current.get());
}

// Places count pages one after another beside from, which stays put. With widths of 400 and from
// at 0, two pages go to 400 and 800, or to -400 and -800 when right is false.
void GuiSlider::Arrange(GuiSlide* from, int count, bool right) {
    GuiSlide* page = from;
    for (int i = 0; i < count && page; ++i) {
        GuiSlide* next = right ? page->Next.get() : page->Prev.get();
        if (!next) break;
        const float step =
            useSlideWidth ? (right ? next->GetDistToPrev() : next->GetDistToNext()) : SliderWidth();
        const Vector2 at = page->AnchoredPosition();
        next->SetAnchoredPosition({right ? at.x + step : at.x - step, at.y});
        page = next;
    }
}

void GuiSlider::ShowGuiSlide(GuiSlide* slide) {
    GuiSlide* from = current.get();
    // This also turns away requests during an automatic step, which leaves the buttons
    // interactable.
    if (moving || inMove_ || !slide || !from || slide == from) return;
    int steps = 0;
    GuiSlide* fwd = from;
    GuiSlide* back = from;
    // Walks both ways at once, so the nearer way is found first. In a ring of 5, going from page 0
    // to page 4 gives -1; in a ring of 4, page 2 is equally far both ways and forward wins with 2.
    for (int k = 1; k <= length && steps == 0; ++k) {
        fwd = fwd ? fwd->Next.get() : nullptr;
        back = back ? back->Prev.get() : nullptr;
        if (fwd == slide)
            steps = k;
        else if (back == slide)
            steps = -k;
    }
    if (steps == 0) return;
    Log::Info("steps: " + std::to_string(steps));
    SetControlActivity(false);
    Weak<GuiSlider> self(this);
    MoveSteps(steps, [self] {
        if (self) self->SetControlActivity(true);
    });
}

void GuiSlider::ShowNextSlide() {
    if (GuiSlide* c = current.get()) ShowGuiSlide(c->Next.get());
}

void GuiSlider::ShowPrevSlide() {
    if (GuiSlide* c = current.get()) ShowGuiSlide(c->Prev.get());
}

void GuiSlider::SetControlActivity(bool activity) {
    for (UIButton* b : gameObject()->GetComponentsInChildren<UIButton>(true)) b->SetInteractable(activity);
    for (UIToggle* t : gameObject()->GetComponentsInChildren<UIToggle>(true)) t->SetInteractable(activity);
}

void GuiSlider::OnEndDrag(PointerEventData& e) {
    // Measured from press to release, so a drag that returns to its start does not page.
    const float dx = e.position.x - e.pressPosition.x;
    if (std::fabs(dx) < swipeDistance) return;
    // Pages follow the finger: a swipe to the left brings in the page on the right.
    if (dx < 0)
        ShowNextSlide();
    else
        ShowPrevSlide();
}

void GuiSlider::MoveSteps(int k, std::function<void()> completion) {
    // A busy slider skips the request but still completes it, so AutoScroll does not hang when its
    // turn falls into another move.
    if (inMove_ || k == 0) {
        if (completion) completion();
        return;
    }
    inMove_ = true;
    RunSteps(k > 0, std::abs(k), std::move(completion));
}

// Calls itself from each step's completion with one step fewer. Three steps run as two linear ones
// and a last one with easeSlide; inMove_ is cleared before the completion, which may therefore
// start a new move.
void GuiSlider::RunSteps(bool forward, int left, std::function<void()> completion) {
    if (left <= 0) {
        inMove_ = false;
        if (completion) completion();
        return;
    }
    Weak<GuiSlider> self(this);
    SingleStep(forward, left == 1 ? easeSlide : EaseAnim::EaseLinear, [self, forward, left, completion] {
        if (self) self->RunSteps(forward, left - 1, completion);
    });
}

void GuiSlider::SingleStep(bool forward, EaseAnim ease, std::function<void()> then) {
    GuiSlide* from = current.get();
    GuiSlide* to = from ? (forward ? from->Next.get() : from->Prev.get()) : nullptr;
    if (moving || !from || !to) {
        // Nothing to move to (a page was removed): end the move rather than leave it waiting for ever.
        if (then) then();
        return;
    }
    moving = true;
    // Lines up the other pages on the side the target comes from, so a page that wrapped round
    // enters from there too.
    Arrange(from, length - 1, forward);
    const Vector2 a = from->AnchoredPosition(), b = to->AnchoredPosition();
    // The shift that brings the target to the current page's place: from 0 and 400 it is -400,
    // which takes 0.4 s at speed 1000. The resting place thus stays the same from step to step.
    const Vector2 d{a.x - b.x, a.y - b.y};
    const float time = d.magnitude() / speed;
    ParallelTween all;
    for (auto& w : slides) {
        if (!w) continue;
        Weak<GuiSlide> page = w;
        all.Add([page, d, time, ease](std::function<void()> cont) {
            if (page)
                page->Move(d, time, 0, ease, cont);
            else
                cont();
        });
    }
    Weak<GuiSlider> self(this);
    Weak<GuiSlide> target(to);
    const unsigned gen = moveGen_;
    all.Start([self, target, then, gen] {
        if (!self || self->moveGen_ != gen) return;
        // Cleared before then runs, because the next SingleStep gives up while moving is set.
        self->moving = false;
        if (target) self->current = target;
        self->MarkCurrent();
        for (auto& w : self->slides)
            if (GuiSlide* s = w.get()) s->SetCurrentEvent.Invoke(s == self->current.get());
        if (then) then();
    });
}

Routine GuiSlider::AutoScroll() {
    co_await WaitForSeconds{0.5};
    for (;;) {
        if (autoScroll && length >= 2) {
            co_await WaitForSeconds{changeTime};
            // Must be cleared before MoveSteps, which can complete at once; clearing it afterwards
            // would wipe that out and leave the wait below hanging.
            autoStepDone_ = false;
            Weak<GuiSlider> self(this);
            MoveSteps(1, [self] {
                if (self) self->autoStepDone_ = true;
            });
            co_await WaitUntil{[this] { return autoStepDone_; }};
            ++n;
        }
        // Gives up the frame on each pass; with autoScroll off, the loop would otherwise never
        // yield.
        co_await WaitForEndOfFrame{};
    }
}

}  // namespace Norq
