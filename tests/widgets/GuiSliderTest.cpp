/*
 * Plays a five-page carousel (one or two pages in some tests) frame by frame and checks which page
 * is current, where pages sit and which moves were taken. Build makes the scene and runs the first
 * tick; Tap and Swipe feed pointer events with a tick after each, and Settle lets a move finish
 * before the checks. Results come back three ways: the slider's own state, the page numbers that
 * SetCurrentEvent pushes into shown, and the step counts that Steps reads from the captured log.
 * Since a move spans many ticks, checks made straight after a Tap see the slider in motion, and
 * those after Settle see it at rest.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/ClipRect.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/InputSystem.h"
#include "platform/RenderBackend.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "support/LogCapture.h"
#include "widgets/GuiSlide.h"
#include "widgets/GuiSlider.h"

using namespace Norq;

namespace {

// A 400x200 carousel in the middle of the screen with five pages, a dot per page, and Prev/Next
// buttons under it, played through the input system.
class GuiSliderTest : public ::testing::Test {
protected:
    // Builds the scene and leaves it one tick old. Slides, dots and buttons are all in place
    // before that tick, so tests can check the ring and the layout as soon as this returns. Call
    // it once, first, in a test.
    void Build(int pages, bool autoScroll = false) {
        input.Attach(engine);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* s = GameObject::Create("Machines", canvas);
        s->AddComponent<UIRect>()->Place({0.5f, 0.5f}, {0, 60}, {400, 200});
        s->AddComponent<UIImage>()->color = {0.1f, 0.1f, 0.2f, 1};
        // Pages show only inside the carousel; the buttons sit under it.
        GameObject* view = GameObject::Create("View", s);
        view->AddComponent<UIRect>()->Fill();
        view->AddComponent<ClipRect>();
        slider = s->AddComponent<GuiSlider>();
        slider->autoScroll = autoScroll;
        slider->changeTime = 1;
        const Color colors[] = {{0.8f, 0.2f, 0.2f, 1},
                                {0.2f, 0.7f, 0.2f, 1},
                                {0.2f, 0.3f, 0.9f, 1},
                                {0.8f, 0.7f, 0.1f, 1},
                                {0.6f, 0.2f, 0.7f, 1}};
        for (int i = 0; i < pages; ++i) {
            GameObject* p = GameObject::Create("Page" + std::to_string(i), view);
            // Pages all start at the same spot in the middle; spreading them 400 apart is left to
            // the slider.
            p->AddComponent<UIRect>()->Place({0.5f, 0.5f}, {0, 0}, {400, 200});
            p->AddComponent<UIImage>()->color = colors[i % 5];
            auto* label = GameObject::Create("Label", p);
            label->AddComponent<UIRect>()->Fill();
            auto* t = label->AddComponent<UIText>();
            t->text = "Machine " + std::to_string(i + 1);
            t->fontSize = 36;
            t->alignment = TextAnchor::MiddleCenter;
            auto* page = p->AddComponent<GuiSlide>();
            // The handler is called with both true and false; recording just true keeps one entry
            // per page that becomes current. The index is captured by value because the handler
            // outlives the loop pass.
            page->SetCurrentEvent.AddPermanent([this, i](bool on) {
                if (on) shown.push_back(i);
            });
            GameObject* dot = GameObject::Create("Dot" + std::to_string(i), canvas);
            // With five pages the dots run from x -60 to 60 in steps of 30, in the gap between the
            // carousel's lower edge and the buttons.
            dot->AddComponent<UIRect>()->Place({0.5f, 0.5f}, {-60.0f + 30.0f * i, -60}, {16, 16});
            dot->AddComponent<UIImage>();
            page->navi = dot;
            slider->slides.push_back(page);
            // The parameter pages hides the member of the same name, so this-> is needed to reach
            // the list.
            this->pages.push_back(page);
        }
        prev = AddButton(s, "Prev", {-150, -160});
        next = AddButton(s, "Next", {150, -160});
        prev->onClick.AddPermanent([this] { slider->ShowPrevSlide(); });
        next->onClick.AddPermanent([this] { slider->ShowNextSlide(); });
        engine.Tick(dt);
    }
    UIButton* AddButton(GameObject* parent, const std::string& name, Vector2 at) {
        GameObject* b = GameObject::Create(name, parent);
        b->AddComponent<UIRect>()->Place({0.5f, 0.5f}, at, {120, 60});
        b->AddComponent<UIImage>();
        return b->AddComponent<UIButton>();
    }
    // Press and release fall on separate ticks, so a tap costs two frames (0.04 s).
    // Timing-sensitive tests have to count them.
    void Tap(Vector2 at) {
        input.InjectPointerDown(at);
        engine.Tick(dt);
        input.InjectPointerUp(at);
        engine.Tick(dt);
    }
    // Drags from the middle of the carousel in four equal moves, then releases where the last one
    // ended. For dx = 150 the pointer passes x 677.5, 715, 752.5 and 790, still inside the
    // carousel, whose right edge is at 840. Height stays fixed, so the drag is purely sideways.
    void Swipe(float dx) {
        const Vector2 from{640, 420};
        input.InjectPointerDown(from);
        engine.Tick(dt);
        for (int i = 1; i <= 4; ++i) {
            input.InjectPointerMove({from.x + dx * i / 4, from.y});
            engine.Tick(dt);
        }
        input.InjectPointerUp({from.x + dx, from.y});
        engine.Tick(dt);
    }
    // The default 60 frames are 1.2 s, three times the 0.4 s that a one-page move takes.
    void Settle(int frames = 60) {
        for (int i = 0; i < frames; ++i) engine.Tick(dt);
    }
    // Gives the creation index of the current page, or -1 if it is none of them. It compares
    // addresses without reading through them, so a destroyed page may stay in the list and the
    // others keep their numbers.
    int Current() const {
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (slider->current.get() == pages[i]) return static_cast<int>(i);
        return -1;
    }
    // Collects the signed step count of each move in order, from log lines that begin with "steps:
    // ". Those are seven characters, hence substr(7). A positive count goes on to the next pages,
    // a negative one goes back.
    std::vector<int> Steps() const {
        std::vector<int> out;
        for (const std::string& line : log.All())
            if (line.rfind("steps: ", 0) == 0) out.push_back(std::stoi(line.substr(7)));
        return out;
    }
    // Screen middle (640, 360), plus the carousel's offset of 60 up, plus the button's own offset
    // within the carousel: (490, 260). Change this together with the positions in Build.
    Vector2 PrevAt() const { return {640 - 150, 360 + 60 - 160}; }
    Vector2 NextAt() const { return {640 + 150, 360 + 60 - 160}; }

    static constexpr double dt = 0.02;
    // Members are destroyed in reverse order, so the engine outlives the input system attached to
    // it.
    Engine engine;
    InputSystem input;
    Testing::LogCapture log;
    GuiSlider* slider = nullptr;
    std::vector<GuiSlide*> pages;
    UIButton* prev = nullptr;
    UIButton* next = nullptr;
    std::vector<int> shown;
};

}  // namespace

TEST_F(GuiSliderTest, StartLinksARingAndLaysItOutToTheRight) {
    Build(5);
    EXPECT_EQ(Current(), 0);
    // The links close into a ring, but the starting positions do not: page 4 is the one before
    // page 0, yet it begins at x = 1600.
    EXPECT_EQ(pages[0]->Prev.get(), pages[4]);
    EXPECT_EQ(pages[4]->Next.get(), pages[0]);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(pages[static_cast<std::size_t>(i)]->AnchoredPosition().x, 400.0f * i);
        EXPECT_EQ(pages[static_cast<std::size_t>(i)]->navi->activeSelf(), i == 0);
    }
    EXPECT_EQ(shown, std::vector<int>{0});
}

TEST_F(GuiSliderTest, ButtonsPageBothWaysAndWrap) {
    Build(5);
    Tap(PrevAt());
    Settle();
    EXPECT_EQ(Current(), 4) << "back from the first page is the last";
    EXPECT_EQ(pages[4]->AnchoredPosition().x, 0);
    EXPECT_TRUE(pages[4]->navi->activeSelf());
    EXPECT_FALSE(pages[0]->navi->activeSelf());
    Tap(NextAt());
    Settle();
    Tap(NextAt());
    Settle();
    EXPECT_EQ(Current(), 1) << "on from the last page is the first";
    EXPECT_EQ(pages[1]->AnchoredPosition().x, 0);
    // From 0 one step back to 4, one on to 0, one on to 1. The log shows the steps taken and shown
    // the pages reached, so a move the long way round would pass the page checks and fail here.
    EXPECT_EQ(Steps(), (std::vector<int>{-1, 1, 1}));
    EXPECT_EQ(shown, (std::vector<int>{0, 4, 0, 1}));
}

TEST_F(GuiSliderTest, SwipesPageBothWaysAndWrap) {
    Build(5);
    Swipe(150);  // to the right: the page on the left comes in
    Settle();
    EXPECT_EQ(Current(), 4);
    // On from 4 to 0; the next swipe goes on to 1.
    Swipe(-150);
    Settle();
    Swipe(-150);
    Settle();
    EXPECT_EQ(Current(), 1);
    Swipe(-20);  // too short to page
    Settle();
    EXPECT_EQ(Current(), 1);
}

TEST_F(GuiSliderTest, ShortestWayRound) {
    Build(5);
    slider->ShowGuiSlide(pages[4]);
    Settle();
    EXPECT_EQ(Current(), 4);
    // From 4 to 1 is two steps on (4, 0, 1) or three back, so 2 is expected. The earlier jump from
    // 0 to 4 was one step back rather than four on.
    slider->ShowGuiSlide(pages[1]);
    Settle();
    EXPECT_EQ(Current(), 1);
    slider->ShowGuiSlide(pages[1]);  // already there
    Settle();
    EXPECT_EQ(Steps(), (std::vector<int>{-1, 2}));
    EXPECT_EQ(pages[1]->AnchoredPosition().x, 0);
}

TEST_F(GuiSliderTest, PressesDuringAMoveChangeNothing) {
    Build(5);
    input.InjectPointerDown(NextAt());
    engine.Tick(dt);
    input.InjectPointerUp(NextAt());
    engine.Tick(dt);
    // The checks below mean something only while the move is under way, so the test stops here if
    // it has not begun.
    ASSERT_TRUE(slider->moving);
    EXPECT_FALSE(next->IsInteractable()) << "the controls are off while pages move";
    Tap(NextAt());
    Tap(PrevAt());
    // Asks the slider directly, past the disabled buttons, so the slider itself must turn the
    // request down. The two taps before it take four frames, well within the 0.4 s move.
    slider->ShowGuiSlide(pages[3]);
    Settle();
    EXPECT_EQ(Current(), 1);
    EXPECT_TRUE(next->IsInteractable());
    EXPECT_EQ(Steps(), std::vector<int>{1});
}

TEST_F(GuiSliderTest, APageRemovedDuringAMoveLeavesAWorkingRing) {
    Build(5);
    Tap(NextAt());
    ASSERT_TRUE(slider->moving);
    // Page 2 is neither the page being left nor the one coming in, so the ring must close from 1
    // to 3 around it. Its pointer stays in pages and must not be used from here on.
    Destroy(pages[2]->gameObject());
    Settle();
    EXPECT_FALSE(slider->moving);
    EXPECT_TRUE(next->IsInteractable());
    EXPECT_EQ(slider->length, 4);
    EXPECT_EQ(pages[1]->Next.get(), pages[3]);
    // Which page is current is left open; what counts is that another press still changes it and
    // brings the new one to x = 0.
    const int before = Current();
    Tap(NextAt());
    Settle();
    EXPECT_NE(Current(), before);
    EXPECT_EQ(slider->current->AnchoredPosition().x, 0);
}

TEST_F(GuiSliderTest, AutomaticScrollStepsOnAndWraps) {
    Build(2, true);
    // 0.5 s first, then a step every changeTime plus the move (400 px at 1000 px/s).
    Settle(static_cast<int>((0.5 + 1 + 0.4 + 0.1) / dt));
    EXPECT_EQ(Current(), 1);
    EXPECT_EQ(slider->n, 1);
    Settle(static_cast<int>((1 + 0.4 + 0.1) / dt));
    EXPECT_EQ(Current(), 0);
    EXPECT_EQ(slider->n, 2);
    EXPECT_TRUE(next->IsInteractable()) << "automatic steps leave the controls on";
}

TEST_F(GuiSliderTest, OnePageNeverMoves) {
    Build(1, true);
    Tap(NextAt());
    Swipe(-150);
    // Six seconds, enough for several automatic steps if a single page were allowed any.
    Settle(300);
    EXPECT_EQ(slider->n, 0);
    EXPECT_FALSE(slider->moving);
    EXPECT_EQ(pages[0]->AnchoredPosition().x, 0);
}

TEST_F(GuiSliderTest, ScreenshotMidMove) {
    std::string error;
    auto backend = RenderBackend::Create(RenderOptions{.headless = true}, &error);
    ASSERT_TRUE(backend) << error;
    Build(5);
    Tap(NextAt());
    // Eight ticks are 0.16 s of a 0.4 s move, so the first picture is taken with the pages between
    // their places. The test checks that the pictures are saved, not what they show.
    for (int i = 0; i < 8; ++i) engine.Tick(dt);
    const auto out = std::filesystem::temp_directory_path() / "curves_carousel_mid_move.png";
    ASSERT_TRUE(backend->SaveScreenshot(out.string()));
    Settle();
    ASSERT_TRUE(backend->SaveScreenshot(
        (std::filesystem::temp_directory_path() / "curves_carousel_page2.png").string()));
}
