/*
 * Changes the screen size between frames and checks how widgets refit: scale, offset, picture,
 * camera and layout. Most tests set a widget's fields, call the fixture's Screen, which stores a
 * size and runs one tick, and then read the result from the transform or component. Several
 * widgets work on a line through two width-to-height ratios, so the expected numbers come from t =
 * (ratio - first) / (second - first), which may fall below 0 or above 1. Some tests tick without a
 * new size, to see that a changed field is picked up or that nothing is redone.
 */
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/UIImage.h"
#include "support/LogCapture.h"
#include "widgets/AutoOffset.h"
#include "widgets/CanvasSetCam.h"
#include "widgets/RatioTableImage.h"
#include "widgets/SceneScaler.h"
#include "widgets/ScreenLayout.h"
#include "widgets/ScreenSize.h"

using namespace Norq;

namespace {

// Each test gets its own fixture and so its own engine.
class ScreenFittingTest : public ::testing::Test {
protected:
    // The screen changes between frames, as when a window is resized or a phone is turned.
    void Screen(int w, int h) {
        ScreenSize::Set(w, h);
        engine.Tick(0.02);
    }
    Engine engine;
};

}  // namespace

// In these cases Height_Width blends two answers, with r the screen ratio divided by the base
// ratio: 0 gives the smaller of 1 and r, and 1 the larger. For 480x1280 the ratio is 0.375, so r =
// 0.5, and a setting of 0.5 lands midway between 0.5 and 1, at 0.75.
TEST_F(ScreenFittingTest, SceneScalerBaseScale) {
    struct Case {
        float heightWidth;
        int w, h;
        float scale;
    };
    // Designed for 3:4 (0.75).
    const Case cases[] = {
        {1, 960, 1280, 1},        {0, 960, 1280, 1},   // at the base ratio
        {0.5f, 480, 1280, 0.75f},                      // half as wide: halfway between keeping and shrinking
        {0, 480, 1280, 0.5f},     {1, 480, 1280, 1},   // narrower: shrinks in proportion, or keeps
        {0, 1920, 1280, 1},       {1, 1920, 1280, 2},  // wider: keeps, or grows in proportion
    };
    GameObject* g = GameObject::Create("Board");
    auto* s = g->AddComponent<SceneScaler>();
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.heightWidth << " " << k.w << "x" << k.h);
        // The same component serves all cases. The second case changes this field alone and keeps
        // the screen size.
        s->Height_Width = k.heightWidth;
        Screen(k.w, k.h);
        EXPECT_NEAR(g->transform.localScale.x, k.scale, 1e-5f);
        EXPECT_EQ(g->transform.localScale.x, g->transform.localScale.z);
    }
}

TEST_F(ScreenFittingTest, SceneScalerWorksOnlyWhenSomethingChanged) {
    GameObject* g = GameObject::Create("Board");
    auto* s = g->AddComponent<SceneScaler>();
    s->Height_Width = 0;
    // The clamped value is written back to the field, as the check on additionalScale below shows.
    s->additionalScale = 3;  // clamped to 1
    Screen(480, 1280);
    EXPECT_FLOAT_EQ(s->sc, 0.5f);
    EXPECT_EQ(s->additionalScale, 1);
    // Left alone while nothing changes...
    g->transform.localScale = {7, 7, 7};
    Screen(480, 1280);
    EXPECT_EQ(g->transform.localScale.x, 7);
    // ...and fitted again on the frame the screen turns.
    Screen(1280, 480);
    EXPECT_FLOAT_EQ(g->transform.localScale.x, 1);
    // The size stays the same here, so the refit has to come from the changed field alone: 1 *
    // 0.5.
    s->additionalScale = 0.5f;
    engine.Tick(0.02);
    EXPECT_FLOAT_EQ(g->transform.localScale.x, 0.5f);
}

TEST_F(ScreenFittingTest, SceneScalerOnALine) {
    GameObject* g = GameObject::Create("Board");
    auto* s = g->AddComponent<SceneScaler>();
    // On this path the scale runs through 1 at baseRatio and lerpScale at lerpRatio, and is not
    // clamped at either end. Ratio 2.25 gives t = 2 and scale 3; ratio 0.375 gives t = -0.5 and
    // scale 0.5.
    s->useLerpScale = true;
    s->baseRatio = 0.75f;
    s->lerpRatio = 1.5f;
    s->lerpScale = 2;
    s->additionalScale = 0.5f;  // not used on the line
    for (auto [w, h, scale] :
         {std::tuple{750, 1000, 1.0f}, {1500, 1000, 2.0f}, {2250, 1000, 3.0f}, {375, 1000, 0.5f}}) {
        Screen(w, h);
        EXPECT_NEAR(g->transform.localScale.y, scale, 1e-5f) << w << "x" << h;
    }
    // Two equal ratios give no line: the scale stays as it was.
    s->lerpRatio = 0.75f;
    Screen(1500, 1000);
    EXPECT_NEAR(g->transform.localScale.y, 0.5f, 1e-5f);
}

// The offset is zero at baseRatio and lerpOffset at lerpRatio, and it keeps growing beyond. At
// 1920x1080 the ratio is about 1.778, so t is about 1.37 and x about 137.
TEST_F(ScreenFittingTest, AutoOffsetFollowsTheRatio) {
    GameObject* g = GameObject::Create("Panel");
    auto* o = g->AddComponent<AutoOffset>();
    o->baseRatio = 0.75f;
    o->lerpRatio = 1.5f;
    o->lerpOffset = {100, 20};
    Screen(750, 1000);
    EXPECT_EQ(g->transform.localPosition, Vector3::zero());
    Screen(1500, 1000);
    EXPECT_NEAR(g->transform.localPosition.x, 100, 1e-4f);
    EXPECT_NEAR(g->transform.localPosition.y, 20, 1e-4f);
    Screen(1920, 1080);
    EXPECT_NEAR(g->transform.localPosition.x, 100 * (1920.0f / 1080 - 0.75f) / 0.75f, 1e-3f);
    // A new offset is picked up without a new screen size. With t still about 1.37, x becomes
    // about -55; just the sign is checked.
    o->lerpOffset = {-40, 0};
    engine.Tick(0.02);
    EXPECT_LT(g->transform.localPosition.x, 0);
}

TEST_F(ScreenFittingTest, RatioTableContinuesBeyondItsEnds) {
    auto narrow = MakeSprite("narrow", "", 50, 80);
    auto wide = MakeSprite("wide", "", 120, 80);
    GameObject* g = GameObject::Create("Backdrop");
    auto* img = g->AddComponent<UIImage>();
    g->AddComponent<UIRect>();
    auto* b = g->AddComponent<ImageAspectRatioBehavior>();
    b->updateSprites = true;
    // The rows are given widest first, so the result must not depend on their order.
    b->ratios = {RatioToImage(0.75f, 2, {10, 0, 0}, wide), RatioToImage(0.5f, 1, {0, 0, 0}, narrow)};
    struct Case {
        int w, h;
        float scale, x;
        const char* sprite;
    };
    // Scale is 1 + t and x is 10 * t, with t = (ratio - 0.5) / 0.25. At 0.45 t is -0.2, giving 0.8
    // and -2; at 1.0 it is 2, giving 3 and 20. The picture is not blended but taken from the row
    // with the nearer ratio: 0.6 lies 0.1 from narrow and 0.15 from wide.
    const Case cases[] = {
        {450, 1000, 0.8f, -2, "narrow"},  // 0.45: on the line through 0.5 and 0.75, the nearer picture
        {600, 1000, 1.4f, 4, "narrow"},   // 0.6: t = 0.4
        {700, 1000, 1.8f, 8, "wide"},     // 0.7: t = 0.8
        {1000, 1000, 3, 20, "wide"},      // 1.0: beyond the wide end
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.w);
        Screen(k.w, k.h);
        EXPECT_NEAR(g->transform.localScale.x, k.scale, 1e-4f);
        EXPECT_NEAR(g->transform.localPosition.x, k.x, 1e-4f);
        ASSERT_TRUE(img->sprite);
        EXPECT_EQ(img->sprite->name, k.sprite);
        // The element takes the width of the picture chosen, 50 or 120.
        EXPECT_EQ(g->GetComponent<UIRect>()->size().x, img->sprite->width);
    }
    // A changed row applies on the next frame, with the current screen.
    b->ratios[0].lScale = 4;
    engine.Tick(0.02);
    EXPECT_NEAR(g->transform.localScale.x, 1 + 3 * 2.0f, 1e-4f);
}

TEST_F(ScreenFittingTest, RatioTableOnASpriteAndWithOneRow) {
    auto pic = MakeSprite("only", "");
    GameObject* g = GameObject::Create("Logo");
    auto* sr = g->AddComponent<SpriteRenderer>();
    auto* b = g->AddComponent<ImageAspectRatioBehavior>();
    b->updateSprites = true;
    // One row gives no line, so its values apply unchanged even though the screen's ratio, 0.5, is
    // far from 1.2.
    b->ratios = {RatioToImage(1.2f, 0.5f, {1, 2, 0}, pic)};
    Screen(500, 1000);
    EXPECT_EQ(sr->sprite, pic);
    EXPECT_EQ(g->transform.localScale.x, 0.5f);
    EXPECT_EQ(g->transform.localPosition, (Vector3{1, 2, 0}));
    // The short constructor fills in scale 1 and position (1, 1, 1), not zero, and a null sprite
    // is printed in words.
    EXPECT_EQ(RatioToImage(0.5f, nullptr).ToString(),
              "ratio: 0.5 ;sprite: none sprite ;scale: 1 ;position(1, 1, 1)");
}

TEST_F(ScreenFittingTest, CanvasTakesTheMainCameraOnceThereIsOne) {
    Testing::LogCapture log;
    GameObject* ui = GameObject::Create("Canvas");
    auto* canvas = ui->AddComponent<Canvas>();
    canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    ui->AddComponent<CanvasSetCam>();
    // Two ticks with no camera must give one message, not one per frame, while the component goes
    // on looking.
    engine.Tick(0.02);
    engine.Tick(0.02);
    auto all = log.All();
    EXPECT_EQ(std::count(all.begin(), all.end(), "Camera not set to canvas, canvas component not found"), 1);
    GameObject* cam = GameObject::Create("Camera");
    // The camera is found by this tag, which is in place before the next tick.
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    engine.Tick(0.02);
    engine.Tick(0.02);
    EXPECT_EQ(canvas->worldCamera.get(), camera);
    all = log.All();
    EXPECT_EQ(std::count(all.begin(), all.end(), "Camera set complete"), 1);
}

TEST_F(ScreenFittingTest, ScreenLayoutArrangesOnStartAndOnEveryChangeOfSize) {
    std::vector<std::pair<int, int>> seen;
    GameObject* g = GameObject::Create("layout");
    g->AddComponent<ScreenLayout>()->arrange = [&](const Norq::Screen::Size& s) {
        seen.emplace_back(s.width, s.height);
    };
    engine.Tick(0.02);
    engine.Tick(0.02);
    Screen(1080, 2340);
    engine.Tick(0.02);
    Screen(2520, 1080);
    // The sizes handed over are scaled so that the shorter side is 720: 1080x2340 times 2/3 is
    // 720x1560, and 2520x1080 becomes 1680x720. The first entry comes from the opening tick at
    // 1280x720.
    const std::vector<std::pair<int, int>> want = {{1280, 720}, {720, 1560}, {1680, 720}};
    EXPECT_EQ(seen, want) << "once at the start, then once per new size, never on a quiet frame";
}
