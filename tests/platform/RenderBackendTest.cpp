/*
 * Draws small scenes without a window and checks them by reading pixels back, and also tests the
 * texture cache, glyph pages, letter-boxing, screen size and draw list used in drawing. Many tests
 * share one fixture: they put objects into the engine's scene, call Render and compare colours at
 * points worked out by hand. Where hand-made values would not do, a second backend draws the same
 * scene as the reference. The counters of the last frame tell which drawing path was taken, so
 * they have to be read before the next Render. Log sinks and environment variables that a test
 * replaces are put back within that test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/DrawList.h"
#include "platform/ClipRect.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/Log.h"
#include "platform/RenderBackend.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"

using namespace Norq;

namespace {

// The defaults give 4 by 4 pixels at 4 pixels a unit, so a square of one world unit, or 100 screen
// pixels a side under the fixture's camera. All pixels share one colour, so scaling cannot change
// what is seen inside the edges.
SpritePtr Solid(Color c, int w = 4, int h = 4, float ppu = 4) {
    auto s = std::make_shared<Sprite>();
    s->name = "solid";
    s->width = w;
    s->height = h;
    s->pixelsPerUnit = ppu;
    s->pixels.assign(static_cast<std::size_t>(w) * h, PackRGBA(c));
    return s;
}

// Compares red, green and blue and leaves alpha out. Each channel must differ by less than the
// tolerance: at 0.06 a value of 0.95 still passes for 1, while 0.9 does not.
bool Near(Color a, Color b, float tol = 0.06f) {
    return std::fabs(a.r - b.r) < tol && std::fabs(a.g - b.g) < tol && std::fabs(a.b - b.b) < tol;
}

const Color kBackground{0, 0, 0, 1};
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};

// A headless backend and a camera that shows 100 logical pixels per world unit, centred on 0,0.
class RenderBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The error text goes into the assertion's message, so a backend that cannot be created
        // says why.
        std::string error;
        backend = RenderBackend::Create(RenderOptions{.headless = true}, &error);
        ASSERT_TRUE(backend) << error;
        GameObject* cam = GameObject::Create("Camera");
        cam->tag = "MainCamera";
        // Ten units from the plane z = 0 on which the sprites stand; the test that maps screen
        // points to the world relies on this distance.
        cam->transform.localPosition = {0, 0, -10};
        camera = cam->AddComponent<Camera>();
        // This is half the visible height in world units: 720 / (2 * 3.6) = 100 pixels a unit.
        // World (x, y) therefore lands on screen (640 + 100x, 360 + 100y), with y upwards, and the
        // sample points in the tests come from that.
        camera->orthographicSize = 3.6f;
        camera->backgroundColor = kBackground;
    }
    // The colour goes into the picture's pixels, not into the renderer's own color, which stays at
    // its default. The returned pointer lets a test swap the picture, move the object or change
    // its order before the next Render.
    SpriteRenderer* AddSprite(Vector3 at, Color c, int order = 0) {
        GameObject* g = GameObject::Create("sprite");
        g->transform.localPosition = at;
        auto* r = g->AddComponent<SpriteRenderer>();
        r->sprite = Solid(c);
        r->sortingOrder = order;
        return r;
    }
    Color At(float x, float y) { return backend->ReadPixel({x, y}); }

    // Declared before the backend, so it is constructed first and destroyed last; the backend
    // never outlives the engine whose scene it draws.
    Engine engine;
    std::unique_ptr<RenderBackend> backend;
    Camera* camera = nullptr;
};

TEST_F(RenderBackendTest, DrawsASpriteAndALineWhereTheCameraSeesThem) {
    AddSprite({-2, 0, 0}, kRed);  // one unit square: 100x100 pixels around (440, 360)
    GameObject* g = GameObject::Create("line");
    auto* line = g->AddComponent<LineRenderer>();
    // From x 740 to 940 at y 260. With a width of 20 pixels the line fills y 250 to 270, so the
    // sample at 260 is in its middle and the one at 275 is just above it.
    line->SetPositions({{1, -1, 0}, {3, -1, 0}});
    line->startWidth = line->endWidth = 0.2f;  // 20 pixels
    line->startColor = line->endColor = kGreen;
    // The frame comes from the engine's tick here, not from a direct Render call, so this also
    // covers the link between the two.
    backend->Attach(engine);
    engine.Tick();

    EXPECT_TRUE(Near(At(440, 360), kRed));
    // The square spans x 390 to 490 and y 310 to 410, so this point is 5 pixels inside its lower
    // left corner, and x 380 is 10 pixels outside.
    EXPECT_TRUE(Near(At(395, 315), kRed));
    EXPECT_TRUE(Near(At(380, 360), kBackground)) << "the sprite is one unit wide";
    EXPECT_TRUE(Near(At(840, 260), kGreen));
    EXPECT_TRUE(Near(At(840, 275), kBackground)) << "the line is 0.2 units wide";
    EXPECT_TRUE(Near(At(640, 360), kBackground));
    EXPECT_GE(backend->lastFrameStats().worldItems, 2);
}

TEST_F(RenderBackendTest, TurnedQuadIsForeshortenedAndHiddenWhenFacingAway) {
    SpriteRenderer* s = AddSprite({0, 0, 0}, kRed);
    // The 100 pixel height shrinks to 100 * cos 60 = 50, so the sprite fills y 335 to 385: 380 is
    // inside and 395 outside. The width stays at x 590 to 690, which still holds 685.
    s->transform().SetLocalEulerAngles({60, 0, 0});  // turned about the horizontal axis: half height
    backend->Render();
    EXPECT_TRUE(Near(At(640, 360 + 20), kRed));
    EXPECT_TRUE(Near(At(640, 360 + 35), kBackground)) << "cos 60 of 100 pixels is 50";
    EXPECT_TRUE(Near(At(640 + 45, 360), kRed)) << "the width is not turned";

    // Past 90 degrees the cosine is negative and the quad shows its back. Taking only its size
    // would give 50 pixels again, so the centre must be empty for the facing to count.
    s->transform().SetLocalEulerAngles({120, 0, 0});  // the back of the cell faces the camera
    backend->Render();
    EXPECT_TRUE(Near(At(640, 360), kBackground));
}

TEST_F(RenderBackendTest, SortsByLayerThenOrderAndDrawsTheInterfaceLast) {
    struct Case {
        int redLayer, redOrder, blueLayer, blueOrder;
        Color expect;
    };
    // The first two cases differ only in order within one layer. The last two set layer against
    // order: red on layer 1 with order 0 beats blue on layer 0 with order 5, and blue on layer 1
    // with order -3 beats red with order 9.
    const Case cases[] = {{0, 1, 0, 0, kRed}, {0, 0, 0, 1, kBlue}, {1, 0, 0, 5, kRed}, {0, 9, 1, -3, kBlue}};
    SpriteRenderer* red = AddSprite({0, 0, 0}, kRed);
    // Blue is shifted by 20 pixels, so red covers x 590 to 690 and blue 610 to 710. The sample at
    // 650 lies in both and shows whichever was drawn last.
    SpriteRenderer* blue = AddSprite({0.2f, 0, 0}, kBlue);
    for (const Case& c : cases) {
        red->sortingLayerID = c.redLayer;
        red->sortingOrder = c.redOrder;
        blue->sortingLayerID = c.blueLayer;
        blue->sortingOrder = c.blueOrder;
        backend->Render();
        EXPECT_TRUE(Near(At(650, 360), c.expect)) << c.redLayer << c.redOrder << c.blueLayer << c.blueOrder;
    }
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = GameObject::Create("panel", canvas);
    panel->AddComponent<UIRect>()->Place({0.5f, 0.5f}, {0, 0}, {40, 40});
    panel->AddComponent<UIImage>()->color = kGreen;
    // Even a very high order must not lift a world sprite above the interface.
    red->sortingOrder = 1000;
    backend->Render();
    EXPECT_TRUE(Near(At(640, 360), kGreen));
    // Blue still has the higher layer from the last case, but it starts at x 610. At 600 only red
    // is present, and the panel does not reach that far either.
    EXPECT_TRUE(Near(At(600, 330), kRed));
}

TEST_F(RenderBackendTest, InterfaceTextAndWorldTextLeaveInk) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* label = GameObject::Create("label", canvas);
    // Hung from the top left corner, 20 pixels in and 20 down: the label's box is x 20 to 320 and
    // y 640 to 700, the same area that is counted below.
    label->AddComponent<UIRect>()->Place({0, 1}, {20, -20}, {300, 60}, {0, 1});
    auto* text = label->AddComponent<UIText>();
    text->text = "WIN 1,250";
    text->fontSize = 40;
    text->fontStyle = FontStyle::Bold;
    text->color = Color::white();
    GameObject* world = GameObject::Create("worldText");
    world->transform.localPosition = {3, -2, 0};
    auto* mesh = world->AddComponent<TextMesh>();
    mesh->text = "7";
    mesh->characterSize = 1.5f;
    backend->Render();
    // Looks at every second pixel in both directions, so a count of 50 stands for about 200 lit
    // pixels. The red channel is enough to tell bright text from the black background.
    auto inked = [&](float x0, float y0, float x1, float y1) {
        int n = 0;
        for (float y = y0; y < y1; y += 2)
            for (float x = x0; x < x1; x += 2) n += At(x, y).r > 0.5f ? 1 : 0;
        return n;
    };
    EXPECT_GT(inked(20, 640, 320, 700), 50) << "the label is in the top left corner";
    // The object at (3, -2) is at screen (940, 160), and the counted area surrounds that point.
    EXPECT_GT(inked(900, 80, 1000, 220), 30) << "the world text is centred on its object";
    // An area holding neither text, to show that the ink is confined to its places.
    EXPECT_EQ(inked(400, 400, 600, 500), 0);
}

TEST_F(RenderBackendTest, SavesTheFrameAsPng) {
    AddSprite({0, 0, 0}, kRed);
    // The process id in the name keeps test runs going on at the same time from writing over each
    // other's picture.
    const auto path =
        std::filesystem::temp_directory_path() / ("norq_shot_" + std::to_string(::getpid()) + ".png");
    // No Render comes before this call. The checks below look at the file's signature and its
    // size, not at its pixels.
    ASSERT_TRUE(backend->SaveScreenshot(path.string()));
    std::ifstream in(path, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    // A PNG file starts with one byte above the ASCII range followed by the letters PNG, hence the
    // step over the first byte.
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    std::filesystem::remove(path);
    int errors = 0;
    // The sink refers to the local counter, so the old one has to be back before this test ends.
    // The comparison adds 1 for an error and 0 for other levels.
    auto old = Log::SetSink([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
    EXPECT_FALSE(backend->SaveScreenshot("/nonexistent-folder/x.png"));
    Log::SetSink(old);
    EXPECT_EQ(errors, 1);
}

TEST_F(RenderBackendTest, CameraMapsScreenPointsToTheWorldAndBack) {
    camera->transform().localPosition = {2, 1, -10};
    // The point is 100 pixels right of and above the centre, so one unit each way from a camera at
    // (2, 1): world (3, 2). A depth of 10 from z = -10 gives z = 0.
    const Vector3 w = camera->ScreenToWorldPoint(Vector3{740, 460, 10});
    EXPECT_NEAR(w.x, 3, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    EXPECT_NEAR(w.z, 0, 1e-4);
    const Vector3 s = camera->WorldToScreenPoint(w);
    EXPECT_NEAR(s.x, 740, 1e-3);
    EXPECT_NEAR(s.y, 460, 1e-3);
    EXPECT_NEAR(s.z, 10, 1e-4);
    // The tag given in SetUp is what marks this camera as the main one.
    EXPECT_EQ(Camera::main(), camera);
}

TEST(TextureCacheTest, LoadsOurSvgAtTheAskedSizeAndRefusesBadNames) {
    Engine engine;
    auto backend = RenderBackend::Create(RenderOptions{.headless = true});
    ASSERT_TRUE(backend);
    TextureCache& cache = backend->textures();
    const Texture* cherry = cache.Load("sprites/cherry.svg", 120, 120);
    ASSERT_NE(cherry, nullptr);
    EXPECT_EQ(cherry->width(), 120);
    // The same pointer must come back, not just an equal picture: name and size together find the
    // texture already loaded.
    EXPECT_EQ(cache.Load("sprites/cherry.svg", 120, 120), cherry) << "loaded once";
    int w = 0, h = 0;
    ASSERT_TRUE(TextureCache::ImageSize("sprites/button_auto.svg", w, h));
    EXPECT_GT(w, h);

    std::vector<std::string> errors;
    // Only errors are collected, so other log lines cannot upset the count below. The sink refers
    // to the local vector and must be replaced before that goes away.
    auto old = Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    EXPECT_EQ(cache.Load("sprites/no_such_picture.svg"), nullptr);
    // Names that climb out of the assets or start at the root are refused with null like a missing
    // picture, and each one is logged.
    EXPECT_EQ(cache.Load("../../etc/passwd"), nullptr);
    EXPECT_EQ(cache.Load("/etc/passwd"), nullptr);
    // The second request for the same missing name still gives null but logs nothing more: four
    // calls, three errors.
    EXPECT_EQ(cache.Load("sprites/no_such_picture.svg"), nullptr);
    Log::SetSink(old);
    ASSERT_EQ(errors.size(), 3u) << "each bad name is reported once";
    EXPECT_NE(errors[0].find("not found"), std::string::npos);
}

TEST(LetterBoxTest, TheLogicalScreenTakesTheWindowsShapeWithoutBars) {
    struct Case {
        int w, h;       // output pixels
        int lw, lh;     // logical screen
        float scale;
    };
    // In each case the scale is the smaller of longer side / 1280 and shorter side / 720, and the
    // logical size is the output divided by it. For 2520 x 1080 that is min(1.97, 1.5) = 1.5,
    // giving 1680 x 720; for 640 x 720 it is min(0.5625, 0.89), giving 1138 x 1280.
    const Case cases[] = {{1280, 720, 1280, 720, 1},     {1920, 1080, 1280, 720, 1.5f},
                          {2520, 1080, 1680, 720, 1.5f}, {2048, 1536, 1280, 960, 1.6f},
                          {1000, 1000, 1280, 1280, 0.78125f}, {720, 1280, 720, 1280, 1},
                          {1080, 2340, 720, 1560, 1.5f}, {1536, 2048, 960, 1280, 1.6f},
                          {640, 720, 1138, 1280, 0.5625f}};
    for (const Case& c : cases) {
        const LetterBox b = LetterBox::Fit(c.w, c.h);
        EXPECT_EQ(b.logicalWidth, c.lw) << c.w << "x" << c.h;
        EXPECT_EQ(b.logicalHeight, c.lh) << c.w << "x" << c.h;
        EXPECT_NEAR(b.scale, c.scale, 1e-3) << c.w << "x" << c.h;
        // Less than a whole pixel may remain, because the logical size is rounded: 640 / 0.5625 is
        // 1137.8 and becomes 1138, which is 640.125 output pixels wide.
        EXPECT_LT(std::abs(b.offsetX) + std::abs(b.offsetY), 1.0f) << "no bars at " << c.w << "x" << c.h;
        // The logical screen's corners land on the output's corners.
        const Vector2 topLeft = b.ToOutput({0, static_cast<float>(c.lh)});
        // The logical screen counts y upwards and the output counts it downwards, so logical y =
        // height has to come out as output y = 0.
        EXPECT_NEAR(topLeft.x, 0, 1);
        EXPECT_NEAR(topLeft.y, 0, 1);
        const Vector2 bottomRight = b.ToOutput({static_cast<float>(c.lw), 0});
        EXPECT_NEAR(bottomRight.x, c.w, 1);
        EXPECT_NEAR(bottomRight.y, c.h, 1);
        // An uneven point, so exchanged axes or a missing flip of y would not cancel out on the
        // way back.
        const Vector2 back = b.ToScreen(b.ToOutput({321, 123}));
        EXPECT_NEAR(back.x, 321, 1e-3);
        EXPECT_NEAR(back.y, 123, 1e-3);
    }
    // A fixed logical screen in a window of another shape still letter-boxes.
    const LetterBox wide = LetterBox::Fit(2000, 720, 1280, 720);
    // The height fits at scale 1 and the width has 2000 - 1280 = 720 pixels to spare, half of them
    // on each side. Output x 100 is therefore logical x -260.
    EXPECT_FLOAT_EQ(wide.offsetX, 360);
    EXPECT_FALSE(wide.InsideLogical(wide.ToScreen({100, 300}))) << "a point on the bar is off the screen";
    // An output without any size gives a scale of zero rather than a failure.
    EXPECT_EQ(LetterBox::Fit(0, 0).scale, 0);
}

TEST(ScreenTest, TheEnginesScreenFollowsItsOutputAndCountsChanges) {
    // Has to come before the engine is created, since it checks the size that holds without one.
    EXPECT_EQ(Screen::width(), 1280) << "without an engine the screen is the design's";
    Engine engine;
    const unsigned v0 = Screen::version();
    // A tall phone-like output: min(2340 / 1280, 1080 / 720) = 1.5, so the logical screen becomes
    // 720 x 1560. Pixels() keeps the output's own size.
    Screen::SetPixels(1080, 2340);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1560);
    EXPECT_TRUE(Screen::portrait());
    EXPECT_EQ(Screen::Pixels().width, 1080);
    const unsigned v1 = Screen::version();
    EXPECT_NE(v1, v0);
    Screen::SetPixels(1080, 2340);
    EXPECT_EQ(Screen::version(), v1) << "the same size is no change";
    // Both values are below one pixel, and the width read back is 1, so code that divides by it
    // never meets zero.
    Screen::SetPixels(0, -5);
    EXPECT_EQ(Screen::Pixels().width, 1) << "sizes below a pixel count as one";
}

TEST(RenderBackendWindowTest, WithoutADisplayTheWindowReportsItClearly) {
    // An optional keeps a variable that was not set apart from one set to an empty text; only
    // those that were set are put back.
    std::optional<std::string> saved[3];
    const char* names[3] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    for (int i = 0; i < 3; ++i) {
        // The text is copied before the variable is removed, because the pointer from getenv need
        // not stay valid after that.
        if (const char* v = std::getenv(names[i])) saved[i] = v;
        ::unsetenv(names[i]);
    }
    std::string error;
    auto backend = RenderBackend::Create(RenderOptions{}, &error);
    // Restored before the expectations, so later tests in this process find the environment as it
    // was whatever the result here.
    for (int i = 0; i < 3; ++i)
        if (saved[i]) ::setenv(names[i], saved[i]->c_str(), 1);
    EXPECT_FALSE(backend);
    EXPECT_NE(error.find("No display"), std::string::npos) << error;
}

}  // namespace

// Only what changed is drawn again; every frame drawn in part must equal the same frame drawn whole
// by a second backend, whatever changed: a move, a colour, a swap of order, a hidden or a turned item.
TEST_F(RenderBackendTest, AFrameDrawnInPartEqualsTheFrameDrawnWhole) {
    SpriteRenderer* a = AddSprite({-1, 0, 0}, kRed);
    // Half transparent and overlapping the first sprite, so a region that is not cleared before it
    // is drawn again would blend twice and show a different colour.
    SpriteRenderer* b = AddSprite({-0.6f, 0.3f, 0}, Color{0, 0, 1, 0.5f});
    SpriteRenderer* c = AddSprite({2, -1, 0}, kGreen);
    GameObject* g = GameObject::Create("line");
    auto* line = g->AddComponent<LineRenderer>();
    line->SetPositions({{-3, 2, 0}, {3, 1.5f, 0}});
    line->startWidth = line->endWidth = 0.1f;
    line->startColor = line->endColor = Color{1, 1, 0, 0.7f};
    // Equal to the first line in shape and colour, and translucent. The last step moves only the
    // first line, so its old place must then show exactly one of the two, not both and not none.
    auto* twin = GameObject::Create("the same line again")->AddComponent<LineRenderer>();
    twin->SetPositions({{-3, 2, 0}, {3, 1.5f, 0}});
    twin->startWidth = twin->endWidth = 0.1f;
    twin->startColor = twin->endColor = Color{1, 1, 0, 0.7f};
    // Gives the steps a frame to build on; without it the first step could not find that nothing
    // had changed.
    backend->Render();

    // The steps add up, each starting from the scene the previous one left. In the fourth both
    // orders are 0, so the swap changes nothing and the -1 then puts the blue sprite below the red
    // one.
    const std::function<void()> steps[] = {
        [] {},
        [&] { b->transform().localPosition = {-0.2f, 0.1f, 0}; },
        [&] { a->color = Color{1, 0.5f, 0, 1}; },
        [&] { std::swap(a->sortingOrder, b->sortingOrder), b->sortingOrder = -1; },
        [&] { c->SetEnabled(false); },
        [&] { c->SetEnabled(true), c->transform().SetLocalEulerAngles({50, 0, 0}); },
        [&] { line->SetPositions({{-3, 1, 0}, {3, -1.2f, 0}}); },
    };
    for (std::size_t s = 0; s < std::size(steps); ++s) {
        steps[s]();
        backend->Render();
        const RenderBackend::FrameStats stats = backend->lastFrameStats();
        if (s == 0) {
            EXPECT_EQ(stats.redrawnPixels, 0) << "nothing changed";
        }
        if (s == 1) {
            // The old and new places of the blue sprite together span 140 x 120 = 16800 pixels,
            // far below the limit of 230400.
            EXPECT_LT(stats.redrawnPixels, 1280 * 720 / 4) << "a small move draws a small box";
        }
        // A new backend for each step has no earlier frame to reuse, so it must draw everything.
        auto whole = RenderBackend::Create(RenderOptions{.headless = true});
        ASSERT_TRUE(whole);
        whole->Render();
        for (float y = 0; y < 720; y += 3)
            for (float x = 0; x < 1280; x += 3)
                ASSERT_TRUE(Near(backend->ReadPixel({x, y}), whole->ReadPixel({x, y}), 0.02f))
                    << "step " << s << " at " << x << "," << y;
    }
}

// Every face shares one set of glyph pages; glyphs of all sizes and styles pack without overlapping.
TEST_F(RenderBackendTest, FacesShareTheGlyphPagesWithoutOverlap) {
    FontCache& fonts = backend->fonts();
    struct Box {
        const Texture* page;
        float u0, v0, u1, v1;
    };
    // Collects the texture area of every glyph from all faces before comparing, because an overlap
    // may be between glyphs of different faces.
    std::vector<Box> boxes;
    for (int size : {10, 16, 24, 40, 64, 96})
        for (FontStyle style : {FontStyle::Normal, FontStyle::Bold})
            for (int outline : {0, 2}) {
                FontFace* face = fonts.Get(size, style, outline);
                ASSERT_NE(face, nullptr);
                // A glyph without a page takes no room on one and is skipped; the same holds for
                // the tinted glyph below, whose pointer may also be null.
                for (char32_t cp : std::u32string(U"0123456789 WIN,.$gjQ"))
                    if (const FontFace::Glyph& g = face->GetGlyph(cp); g.page)
                        boxes.push_back({g.page, g.u0, g.v0, g.u1, g.v1});
                if (const FontFace::Glyph* t = face->GetTintedGlyph(U'7', 0xffcc00))
                    if (t->page) boxes.push_back({t->page, t->u0, t->v0, t->u1, t->v1});
            }
    // Six sizes, two styles and two outlines make the twenty-four faces.
    EXPECT_LE(fonts.atlas().pageCount(), 2u) << "twenty-four faces, not a page each";
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& a = boxes[i];
            const Box& b = boxes[j];
            // Two areas are apart if they lie on different pages or if one ends before the other
            // begins on either axis. Sharing an edge is allowed, hence the comparisons with
            // equality.
            const bool apart = a.page != b.page || a.u1 <= b.u0 || b.u1 <= a.u0 || a.v1 <= b.v0 || b.v1 <= a.v0;
            ASSERT_TRUE(apart) << "glyphs " << i << " and " << j << " overlap";
        }
}

namespace {
// Always one world unit wide, since its pixels per unit equal its width. Red grows to the right
// and green downwards, and the right half has alpha 0.5, so a flip or a shift shows in the
// samples. Both sizes must be above 1, or the divisions by w - 1 and h - 1 break down.
SpritePtr GradientPicture(int w, int h) {
    auto s = std::make_shared<Sprite>();
    s->name = "gradient";
    s->width = w;
    s->height = h;
    s->pixelsPerUnit = static_cast<float>(w);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s->pixels.push_back(PackRGBA(Color{x / (w - 1.0f), y / (h - 1.0f), 1, x < w / 2 ? 1.0f : 0.5f}));
    return s;
}
}  // namespace

// A picture drawn scaled, tinted or flipped is kept ready after being seen twice; what the kept copy
// draws must look like the picture drawn afresh, and a new colour, size or flip must not reuse it.
TEST_F(RenderBackendTest, PicturesKeptAtTheirDrawnSizeAndColourLookAsDrawnAfresh) {
    // Not black, so the half transparent part of the picture mixes with a colour that can be seen.
    camera->backgroundColor = Color{0.2f, 0.6f, 0.3f, 1};
    auto* r = GameObject::Create("picture")->AddComponent<SpriteRenderer>();
    r->sprite = GradientPicture(8, 8);  // one world unit: drawn 100 pixels wide from 8
    r->transform().localScale = {1.5f, 1.5f, 1};
    // The picture first covers x 565 to 715 and y 285 to 435. The samples start 5 pixels outside
    // it, so its edges are compared as well as its inside.
    auto sample = [&] {
        std::vector<Color> px;
        for (float y = 280; y < 440; y += 7)
            for (float x = 560; x < 720; x += 7) px.push_back(At(x, y));
        return px;
    };
    // These add up too: the last size is drawn with the colour and the flip of the earlier changes
    // still in place.
    const std::function<void()> changes[] = {
        [] {},
        [&] { r->color = Color{1, 0.5f, 0.25f, 0.8f}; },
        [&] { r->flipX = true; },
        [&] { r->transform().localScale = {1.2f, 0.9f, 1}; },
    };
    for (std::size_t s = 0; s < std::size(changes); ++s) {
        changes[s]();
        // An unchanged scene would redraw nothing, so each frame has to be made a whole one for
        // the picture to be drawn and counted again.
        backend->Invalidate();
        backend->Render();
        EXPECT_EQ(backend->lastFrameStats().variantCopies, 0) << "change " << s << ": not seen before";
        // Taken while no kept copy is in use, which makes these samples the reference for the
        // frames that follow.
        const std::vector<Color> fresh = sample();
        for (int frame = 0; frame < 3; ++frame) {
            backend->Invalidate();
            backend->Render();
        }
        EXPECT_GT(backend->lastFrameStats().variantCopies, 0) << "change " << s;
        const std::vector<Color> kept = sample();
        ASSERT_EQ(kept.size(), fresh.size());
        for (std::size_t i = 0; i < kept.size(); ++i)
            ASSERT_TRUE(Near(kept[i], fresh[i], 0.02f)) << "change " << s << " sample " << i;
    }
    // Copies may pile up over the four changes, but their total size has to stay within the
    // budget.
    EXPECT_GT(backend->variantCount(), 0u);
    EXPECT_LE(backend->variantBytes(), backend->variantBudget());
}

// Texts keep their layout between frames; a changed text, size or alignment is laid out anew.
TEST_F(RenderBackendTest, AChangedTextIsLaidOutAnew) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* label = GameObject::Create("label", canvas);
    label->AddComponent<UIRect>()->Place({0, 1}, {20, -20}, {600, 60}, {0, 1});
    auto* text = label->AddComponent<UIText>();
    text->text = "I";
    text->fontSize = 40;
    auto* world = GameObject::Create("worldText")->AddComponent<TextMesh>();
    world->transform().localPosition = {3, -2, 0};
    world->text = "I";
    world->characterSize = 1.5f;
    auto inked = [&](float x0, float y0, float x1, float y1) {
        int n = 0;
        for (float y = y0; y < y1; y += 2)
            for (float x = x0; x < x1; x += 2) n += At(x, y).r > 0.5f ? 1 : 0;
        return n;
    };
    // Two frames of the same text, so a layout stored by the first can be used by the second
    // before the texts change.
    backend->Render();
    backend->Render();
    // The counts of the single thin letter serve as the measure. An old layout left in use would
    // give about the same count again and miss the factors below.
    const int label1 = inked(20, 640, 620, 700), world1 = inked(850, 80, 1050, 220);
    text->text = "WWWWWWWW";
    world->text = "WW";
    backend->Render();
    EXPECT_GT(inked(20, 640, 620, 700), 3 * label1);
    EXPECT_GT(inked(850, 80, 1050, 220), 2 * world1);
    text->alignment = TextAnchor::UpperRight;
    backend->Render();
    // The label's box starts at x 20 and is 600 wide; its first 40 pixels must be empty once the
    // text hangs at the right edge.
    EXPECT_EQ(inked(20, 640, 60, 700), 0) << "the text moved to the right edge";
}

// An opaque picture copied over others hides them: what lies under it is left out, and the rest of
// them is still drawn around it, in whatever shape the cover leaves.
TEST_F(RenderBackendTest, WhatAnOpaquePictureCoversIsLeftOutAndTheRestStillDrawn) {
    auto place = [&](Vector3 at, Color c, int px, int order) {
        SpriteRenderer* r = AddSprite(at, c, order);
        // Replaces the small default picture so that one picture pixel is one screen pixel and no
        // scaling is involved.
        r->sprite = Solid(c, px, px, 100);  // drawn at its own size: 100 pixels a unit
    };
    // Screen points, y up.
    place({0, 0, 0}, kRed, 200, 0);                        // x 540..740, y 260..460
    place({0.5f, 0.5f, 0}, Color{0, 0, 1, 0.5f}, 100, 1);  // x 640..740, y 360..460
    place({0.8f, 0.2f, 0}, kGreen, 100, 2);                // x 670..770, y 330..430, over both
    auto in = [](float x, float y, float x0, float y0, float x1, float y1) {
        return x >= x0 && x < x1 && y >= y0 && y < y1;
    };
    // Tested from the topmost picture down, and the first hit decides. The blue one lies wholly
    // inside the red, so at alpha 0.5 it always gives half of each: (0.5, 0, 0.5).
    auto expected = [&](float x, float y) {
        if (in(x, y, 670, 330, 770, 430)) return kGreen;
        if (in(x, y, 640, 360, 740, 460)) return Color{0.5f, 0, 0.5f, 1};
        if (in(x, y, 540, 260, 740, 460)) return kRed;
        return kBackground;
    };
    // Points closer than 2 pixels to an edge are left out, as rounding or smoothing there may mix
    // two colours.
    auto nearEdge = [](float v, std::initializer_list<float> edges) {
        for (float e : edges)
            if (std::fabs(v - e) < 2) return true;
        return false;
    };
    for (int frame = 0; frame < 3; ++frame) {
        // Without this the second and third frames would have nothing to redraw and the covering
        // would be worked out only once.
        backend->Invalidate();
        backend->Render();
        for (float y = 200; y < 520; y += 3)
            for (float x = 480; x < 800; x += 3) {
                if (nearEdge(x, {540, 640, 670, 740, 770}) || nearEdge(y, {260, 330, 360, 430, 460})) continue;
                ASSERT_TRUE(Near(At(x, y), expected(x, y), 0.05f))
                    << "frame " << frame << " at " << x << "," << y << ": " << At(x, y).r << " " << At(x, y).g << " "
                    << At(x, y).b;
            }
    }
}

// Plain copies drawn straight into the output picture by their pixel runs look as the renderer's own
// copies do: soft edges, covering pictures, clip boxes, pictures across the screen's edge, the
// interface over the world, whole frames and frames drawn in part.
TEST_F(RenderBackendTest, PlainCopiesDrawnStraightIntoThePictureLookAsTheRendererDrawsThem) {
    auto soft = [](int px) {
        // A disc with a soft rim: opaque inside, fading out, empty in the corners.
        auto s = std::make_shared<Sprite>();
        s->name = "disc";
        s->width = s->height = px;
        s->pixelsPerUnit = 100;
        s->pixels.resize(static_cast<std::size_t>(px) * px);
        for (int y = 0; y < px; ++y)
            for (int x = 0; x < px; ++x) {
                // Distance of the pixel's centre from the disc's centre as a share of the radius:
                // 0 in the middle, 1 at the rim.
                const float d = std::hypot(x + 0.5f - px / 2.0f, y + 0.5f - px / 2.0f) / (px / 2.0f);
                // Opaque up to 0.75 of the radius, then falling to zero at the rim: at 0.9 the
                // alpha is 0.4. For a disc of 120 pixels the soft band is 15 pixels wide.
                const float a = std::clamp((1.0f - d) * 4.0f, 0.0f, 1.0f);
                s->pixels[static_cast<std::size_t>(y) * px + x] = PackRGBA(Color{0.9f, 0.4f * x / px, 0.2f, a});
            }
        return s;
    };
    auto build = [&] {
        std::vector<SpriteRenderer*> made;
        // The second disc overlaps the first. The third is centred at screen (10, 700) and the
        // fourth at (1260, 30), so with a radius of 60 they cross the left and top and the right
        // and bottom edges.
        const Vector3 places[] = {{0, 0, 0}, {0.6f, 0.3f, 0}, {-6.3f, 3.4f, 0}, {6.2f, -3.3f, 0}, {-1, -1, 0}};
        int order = 0;
        for (const Vector3& at : places) {
            SpriteRenderer* r = AddSprite(at, kRed, order++);
            r->sprite = soft(120);
            made.push_back(r);
        }
        // An opaque square over the lower left part of the last disc. It is not added to the
        // returned list, so index 5 there is the clipped disc.
        SpriteRenderer* cover = AddSprite({-1.2f, -1.2f, 0}, kGreen, order++);
        cover->sprite = Solid(kGreen, 80, 80, 100);
        GameObject* clipped = GameObject::Create("clipped");
        clipped->transform.localPosition = {3, 1, 0};
        // The box is 90 x 50 pixels and the disc inside it 100 pixels wide, so at first the disc
        // is cut on every side.
        clipped->AddComponent<ClipRect>()->size = {0.9f, 0.5f};
        GameObject* inside = GameObject::Create("inside", clipped);
        auto* r = inside->AddComponent<SpriteRenderer>();
        r->sprite = soft(100);
        r->sortingOrder = order++;
        made.push_back(r);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* img = GameObject::Create("image", canvas);
        auto* rect = img->AddComponent<UIRect>();
        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
        rect->sizeDelta = {120, 120};
        rect->SetAnchoredPosition({-150, 120});
        img->AddComponent<UIImage>()->sprite = soft(120);
        return made;
    };
    std::vector<SpriteRenderer*> sprites = build();
    // The reference: it looks at the same scene with direct copies turned off.
    auto plain = RenderBackend::Create(RenderOptions{.headless = true, .directCopies = false});
    ASSERT_TRUE(plain);
    const std::function<void()> steps[] = {
        [] {},
        [&] { sprites[1]->transform().localPosition = {0.4f, 0.2f, 0}; },
        [&] { sprites[0]->transform().localPosition = {-0.3f, 0.1f, 0}; },
        [&] { sprites[5]->transform().localPosition = {3.2f, 0.9f, 0}; },
        // The walk hands world values down: a child follows its moved parent.
        [&] { sprites[5]->gameObject()->parent()->transform.localPosition = {2.5f, 1.5f, 0}; },
    };
    // Summed over all steps, because a single step may redraw too little to need such a copy.
    int direct = 0;
    for (std::size_t s = 0; s < std::size(steps); ++s) {
        steps[s]();
        backend->Render();
        direct += backend->lastFrameStats().directCopies;
        // The reference draws every frame whole while the tested backend redraws only what
        // changed, so this comparison covers both the copies and the partial frames.
        plain->Invalidate();
        plain->Render();
        for (float y = 0; y < 720; y += 2)
            for (float x = 0; x < 1280; x += 2)
                ASSERT_TRUE(Near(backend->ReadPixel({x, y}), plain->ReadPixel({x, y}), 3.0f / 255))
                    << "step " << s << " at " << x << "," << y;
    }
    EXPECT_GT(direct, 0) << "the copies went straight into the picture";
    EXPECT_EQ(plain->lastFrameStats().directCopies, 0);
}

// Quads are known as they are added: a rectangle goes out as a plain copy, while two loose
// triangles of the same shape or a turned quad stay triangles.
TEST(DrawListTest, RectanglesAreTheQuadsAddedAsSuchAndNothingElse) {
    DrawList list;
    list.BeginItem(nullptr);
    // Adds the corners in a fixed order around the rectangle, starting at (x0, y0), where v is 1.
    // Quads and loose triangles get the same corners this way and differ only in how they are
    // added.
    auto corners = [&](float x0, float y0, float x1, float y1) {
        return std::array<int, 4>{list.AddVertex({x0, y0}, kRed, {0, 1}), list.AddVertex({x0, y1}, kRed, {0, 0}),
                                  list.AddVertex({x1, y1}, kRed, {1, 0}), list.AddVertex({x1, y0}, kRed, {1, 1})};
    };
    // The edges are rounded, not the size: 10.4 and 50.4 become 10 and 50, 20.6 and 80.6 become 21
    // and 81, hence 40 x 60 at (10, 21).
    auto q = corners(10.4f, 20.6f, 50.4f, 80.6f);
    list.AddQuad(q[0], q[1], q[2], q[3]);
    auto loose = corners(100, 100, 140, 140);
    list.AddTriangle(loose[0], loose[1], loose[2]);
    list.AddTriangle(loose[0], loose[2], loose[3]);
    // Four corners of a tilted rectangle: it goes in through AddQuad like the first one, but no
    // side is parallel to an axis.
    const int t0 = list.AddVertex({200, 200}, kRed, {0, 1}), t1 = list.AddVertex({190, 240}, kRed, {0, 0});
    const int t2 = list.AddVertex({230, 250}, kRed, {1, 0}), t3 = list.AddVertex({240, 210}, kRed, {1, 1});
    list.AddQuad(t0, t1, t2, t3);  // turned
    // RectAt takes a position in the index list. Each quad or pair of triangles uses six indices,
    // so the three shapes start at 0, 6 and 12, and 3 is the middle of the first.
    const DrawList::Quad* r = list.RectAt(0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->x, 10);
    EXPECT_EQ(r->y, 21);
    EXPECT_EQ(r->w, 40);
    EXPECT_EQ(r->h, 60);
    EXPECT_EQ(r->u0, 0);
    EXPECT_EQ(r->u1, 1);
    EXPECT_EQ(r->v0, 1) << "the texture at the top edge";
    EXPECT_EQ(r->v1, 0);
    EXPECT_EQ(list.RectAt(3), nullptr) << "the quad's second triangle starts no quad";
    EXPECT_EQ(list.RectAt(6), nullptr) << "loose triangles are not guessed into a rectangle";
    EXPECT_EQ(list.RectAt(12), nullptr) << "a turned quad is no rectangle";
    list.Clear();
    EXPECT_EQ(list.RectAt(0), nullptr);
}

// A picture turned about its horizontal axis (a reel's cell on its drum) is drawn at another height
// every frame: kept at its drawn width and stretched to each height, it looks as the renderer draws
// it afresh at that height.
TEST_F(RenderBackendTest, ATurnedPictureStretchedFromItsKeptCopyLooksAsDrawnAfresh) {
    auto s = std::make_shared<Sprite>();
    s->name = "stripes";
    s->width = s->height = 200;
    s->pixelsPerUnit = 100;  // drawn at 200 pixels: the kept copy is the picture made smaller
    // Stripes 10 rows high make a wrong vertical stretch visible, the green ramp does the same
    // across, and the half transparent left tenth brings blending into it.
    s->pixels.resize(200 * 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            s->pixels[static_cast<std::size_t>(y) * 200 + x] =
                PackRGBA(Color{(y / 10) % 2 ? 1.0f : 0.2f, x / 200.0f, 0.5f, x < 20 ? 0.5f : 1.0f});
    SpriteRenderer* r = AddSprite({0, 0, 0}, kRed);
    r->sprite = s;
    r->transform().localScale = {0.6f, 0.6f, 1};  // 120 pixels wide
    auto plain = RenderBackend::Create(RenderOptions{.headless = true, .directCopies = false});
    ASSERT_TRUE(plain);
    // The drawn heights are 120 times the cosine: about 113, 101 and 82 pixels.
    for (float degrees : {20.0f, 33.0f, 47.0f}) {
        r->transform().SetLocalEulerAngles({degrees, 0, 0});
        int direct = 0;
        for (int frame = 0; frame < 3; ++frame) {
            backend->Invalidate();
            backend->Render();
            // Overwritten in each round, so the check looks at the third frame, when the picture
            // has been seen often enough to be kept.
            direct = backend->lastFrameStats().directCopies;
            plain->Invalidate();
            plain->Render();
        }
        EXPECT_GT(direct, 0) << degrees << " degrees: stretched from the kept copy";
        double sum = 0;
        float worst = 0;
        int n = 0;
        for (float y = 290; y < 430; y += 1)
            for (float x = 570; x < 710; x += 1) {
                const Color a = backend->ReadPixel({x, y}), b = plain->ReadPixel({x, y});
                // The largest difference of the three channels, so an error in one colour is not
                // thinned out by the other two.
                const float d = std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
                sum += d;
                worst = std::max(worst, d);
                ++n;
            }
        // Two limits work together: the mean keeps the picture as a whole close, while the looser
        // worst case allows single pixels at a stripe's edge to differ.
        EXPECT_LT(sum / n, 3.0 / 255) << degrees << " degrees";
        EXPECT_LT(worst, 0.35f) << degrees << " degrees: only stripe edges may shift by a pixel's part";
    }
}

// A backdrop stretched far past the screen is kept at once, from its part on the screen only; that
// part must show the same stretch of the picture as drawing the whole would.
TEST_F(RenderBackendTest, APictureStretchedFarPastTheScreenShowsTheRightPart) {
    auto s = std::make_shared<Sprite>();
    s->name = "wide gradient";
    s->width = 64;
    s->height = 36;
    s->pixelsPerUnit = 2;  // 32 x 18 world units: 3200 x 1800 pixels, the screen sees the middle
    for (int y = 0; y < s->height; ++y)
        for (int x = 0; x < s->width; ++x) s->pixels.push_back(PackRGBA(Color{x / 63.0f, y / 35.0f, 0.5f, 1}));
    GameObject::Create("backdrop")->AddComponent<SpriteRenderer>()->sprite = s;
    backend->Render();
    // The other kept pictures need to be seen more than once; this one has to be ready in its very
    // first frame.
    EXPECT_GT(backend->lastFrameStats().variantCopies, 0) << "kept on its first frame";
    for (float y = 10; y < 720; y += 70)
        for (float x = 10; x < 1280; x += 90) {
            // Where the screen point falls in the picture, sampled between pixel centres (the world's
            // up is the picture's first row).
            const float u = (x + 0.5f + 960) / 3200 * 64 - 0.5f, v = (y + 0.5f + 540) / 1800 * 36 - 0.5f;
            // The offsets 960 and 540 are what is cut off on the left and at the bottom: (3200 -
            // 1280) / 2 and (1800 - 720) / 2. At x = 10, u is 970.5 / 3200 * 64 - 0.5 = 18.91, so
            // red is 0.30; at y = 10, v is 10.51 and green is (35 - 10.51) / 35 = 0.70.
            const Color want{u / 63, (35 - v) / 35, 0.5f, 1};
            ASSERT_TRUE(Near(At(x, y), want, 0.03f)) << "at " << x << "," << y;
        }
}
