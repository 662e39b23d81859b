#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/CurvedTitle.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RenderBackend.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "ui/GuiFader_v2.h"

using namespace Norq;

namespace {

// The lobby's title, its mesh built as the renderer builds it and then laid on the arch.
class CurvedTitleTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        backend = RenderBackend::Create(RenderOptions{.headless = true}, &error);
        ASSERT_TRUE(backend) << error;
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* g = GameObject::Create("title", canvas);
        rect = g->AddComponent<UIRect>();
        rect->Place({0.5f, 0.5f}, {0, 0}, {300, 80}, {0.5f, 0.5f});
        text = g->AddComponent<UIText>();
        text->text = "NORQ SLOTS";
        text->fontSize = 46;
        text->fontStyle = FontStyle::Bold;
        text->wrap = false;
        text->alignment = TextAnchor::MiddleCenter;
        title = g->AddComponent<CurvedTitle>();
    }
    UIMesh Deformed() {
        UIMesh mesh;
        UIDrawContext context{backend->textures(), backend->fonts()};
        text->PopulateMesh(mesh, rect->rect(), context);
        title->ModifyMesh(mesh);
        return mesh;
    }
    // Bottom left and bottom right of the i-th letter of the letters' own pass.
    Vector3 Corner(const UIMesh& m, int i, int corner) const {
        const auto& q = text->glyphQuads();
        int seen = 0;
        for (const auto& g : q)
            if (g.pass == q.back().pass && seen++ == i)
                return m.vertices[static_cast<std::size_t>(g.firstVertex + corner)].position;
        ADD_FAILURE() << "no letter " << i;
        return {};
    }

    Engine engine;
    std::unique_ptr<RenderBackend> backend;
    UIRect* rect = nullptr;
    UIText* text = nullptr;
    CurvedTitle* title = nullptr;
};

}  // namespace

TEST_F(CurvedTitleTest, TheLettersStandOnAnArchAndLeanWithIt) {
    const UIMesh m = Deformed();
    // Nine letters (the space has none): N O R Q S L O T S.
    const Vector3 first = Corner(m, 0, 0), middle = Corner(m, 4, 0), last = Corner(m, 8, 0);
    const Vector3 firstRight = Corner(m, 0, 3), lastRight = Corner(m, 8, 3);
    EXPECT_GT(middle.y, first.y + 8) << "the middle rises";
    EXPECT_NEAR(first.y, lastRight.y, 1.5f) << "both ends at one height";
    // A letter's bottom edge follows the arch: up on the left, down on the right.
    EXPECT_GT(firstRight.y, first.y + 1);
    EXPECT_LT(lastRight.y, last.y - 1);
    // The line keeps its width about the middle: the arch is centred on the text.
    EXPECT_NEAR(first.x + lastRight.x, 0, 6);
}

TEST_F(CurvedTitleTest, ADenserScreenGetsLargerGlyphsDrawnAtTheSameSize) {
    struct Case {
        Screen::Size logical, pixels;
        int font;
    };
    const Case cases[] = {{{1280, 720}, {1280, 720}, 46},
                          {{1280, 720}, {1920, 1080}, 69},
                          {{720, 1560}, {1080, 2340}, 69},
                          {{1280, 720}, {640, 360}, 46}};
    for (const Case& c : cases) {
        title->Fit(c.logical, c.pixels);
        EXPECT_EQ(text->fontSize, c.font) << c.pixels.width;
        const ScreenBox box = GuiFader_v2::BoxOf(rect->gameObject());
        EXPECT_NEAR(box.right - box.left, 300, 0.5f) << "the title takes the same room at " << c.pixels.width;
        EXPECT_NEAR(box.top - box.bottom, 80, 0.5f);
        // The arch is made again for the new glyphs, so it still fits the line.
        const UIMesh m = Deformed();
        EXPECT_GT(Corner(m, 4, 0).y, Corner(m, 0, 0).y);
    }
}

// Dressed as in the lobby (gold over a dark outline and shadow), the title must look the same when
// only a part of the screen is drawn again: a box edge that runs through the letters' outlines but
// not their fills once left the cut outline pieces painted over the gold.
TEST_F(CurvedTitleTest, ATitleDrawnAgainInPartLooksAsDrawnWhole) {
    text->color = Color{1.0f, 0.84f, 0.3f, 1};
    text->outlineWidth = 3;
    text->shadowColor = {0, 0, 0, 0.45f};
    title->Fit({1280, 720}, {1280, 720});
    GameObject* cam = GameObject::Create("Camera");
    cam->tag = "MainCamera";
    cam->transform.localPosition = {0, 0, -10};
    cam->AddComponent<Camera>()->backgroundColor = Color{0.25f, 0.1f, 0.45f, 1};
    // A speck left of the title: where it moves, the box drawn again spans from it to the corner.
    GameObject* speck = GameObject::Create("speck", rect->gameObject()->parent());
    auto* speckRect = speck->AddComponent<UIRect>();
    speck->AddComponent<UIImage>()->color = Color{0.2f, 0.6f, 1, 1};
    auto putSpeck = [&](float x, float y) { speckRect->Place({0, 1}, {x, -y}, {3, 3}, {0, 1}); };
    putSpeck(1270, 710);
    backend->Render();
    constexpr int x0 = 470, x1 = 810, y0 = 300, y1 = 420;
    auto gold = [&](int x, int y) {
        const Color c = backend->ReadPixel({x + 0.5f, y + 0.5f});
        return c.r > 0.8f && c.g > 0.6f && c.b < 0.5f;
    };
    // The inside of the letters' fill (gold for two pixels all round), where no pixel may turn: a turned
    // glyph cut into other triangles may sample its rim a texel apart, as any resampled edge does.
    auto goldAround = [&](int x, int y) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (!gold(x + dx, y + dy)) return false;
        return true;
    };
    std::vector<std::pair<int, int>> inside;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (goldAround(x, y)) inside.emplace_back(x, y);
    ASSERT_GT(inside.size(), 500u) << "the letters are drawn in gold";

    // Every height from above the arch to the letters' middle, for the box's top edge.
    for (int top = y0; top < 370; top += 2) {
        putSpeck(x0 - 8, static_cast<float>(top));
        backend->Render();
        ASSERT_FALSE(backend->lastFrameStats().fullRedraw);
        int lost = 0;
        for (const auto& [x, y] : inside) lost += !gold(x, y);
        EXPECT_EQ(lost, 0) << "gold pixels gone dark with the box's top at " << top;
        putSpeck(1270, 710);
        backend->Render();
    }
}
