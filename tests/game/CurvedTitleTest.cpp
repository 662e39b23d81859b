#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "game/CurvedTitle.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RenderBackend.h"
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
