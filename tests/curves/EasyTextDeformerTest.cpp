/*
 * Builds the mesh of a one-line text on a headless backend, lets the deformer change it, and
 * compares letter corners before and after. The fixture generates each mesh afresh from the text's
 * current settings, so tests set up text, path and spacing first and then ask for a deformed mesh.
 * Letters are found through the text's own list of glyph quads, which also tells shadow quads from
 * letter quads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "curves/EasyTextDeformer.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RenderBackend.h"
#include "platform/UIText.h"
#include "support/LogCapture.h"

using namespace Norq;

namespace {

// A text on a headless backend; meshes are built as the renderer builds them, then deformed.
class EasyTextDeformerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        backend = RenderBackend::Create(RenderOptions{.headless = true}, &error);
        ASSERT_TRUE(backend) << error;
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* g = GameObject::Create("Title", canvas);
        rect = g->AddComponent<UIRect>();
        rect->Place({0.5f, 0.5f}, {0, 0}, {600, 80});
        text = g->AddComponent<UIText>();
        text->text = "AB CD";
        text->fontSize = 32;
        text->wrap = false;
        text->alignment = TextAnchor::MiddleLeft;
        deformer = g->AddComponent<EasyTextDeformer>();
    }
    // Builds the undeformed mesh, the reference the tests compare with. It also runs inside
    // Deformed(), so both meshes come from the same text, rectangle and fonts.
    UIMesh Generate() {
        UIMesh mesh;
        UIDrawContext context{backend->textures(), backend->fonts()};
        text->PopulateMesh(mesh, rect->rect(), context);
        return mesh;
    }
    UIMesh Deformed() {
        UIMesh mesh = Generate();
        deformer->ModifyMesh(mesh);
        return mesh;
    }
    // Bottom left and bottom right of the i-th letter quad of the last pass.
    Vector3 BL(const UIMesh& m, int i) const {
        // A quad's first vertex is its bottom left corner, and the one three further on its bottom
        // right.
        return m.vertices[static_cast<std::size_t>(Quad(i))].position;
    }
    Vector3 BR(const UIMesh& m, int i) const {
        return m.vertices[static_cast<std::size_t>(Quad(i)) + 3].position;
    }
    // Returns the first vertex of the i-th letter, counting only quads of the last pass, since
    // shadow quads come earlier in the list. Spaces have no quad, so in "AB CD" index 2 is the C.
    // The list belongs to the text, not to the mesh passed to BL or BR, so that mesh must come
    // from the same text and settings. The text must have a quad, and i must be below the number
    // of letters, as -1 is no usable index.
    int Quad(int i) const {
        const auto& q = text->glyphQuads();
        const int last = q.back().pass;
        int seen = 0;
        for (const auto& g : q)
            if (g.pass == last && seen++ == i) return g.firstVertex;
        return -1;
    }
    // Compares x and y only; z is left out.
    static void ExpectNear(Vector3 a, Vector3 b, float tol) {
        EXPECT_NEAR(a.x, b.x, tol);
        EXPECT_NEAR(a.y, b.y, tol);
    }

    // Declared first, the engine is built before the backend and destroyed after it. The raw
    // pointers below own nothing.
    Engine engine;
    std::unique_ptr<RenderBackend> backend;
    GameObject* canvas = nullptr;
    UIRect* rect = nullptr;
    UIText* text = nullptr;
    EasyTextDeformer* deformer = nullptr;
};

}  // namespace

TEST_F(EasyTextDeformerTest, WithoutSpacingOrCurveTheTextIsLeftAsGenerated) {
    deformer->useCurve = false;
    const UIMesh before = Generate();
    // No tolerance is allowed here: with nothing to do, the deformer must not even round a
    // position.
    const UIMesh after = Deformed();
    ASSERT_EQ(before.vertices.size(), after.vertices.size());
    for (std::size_t i = 0; i < before.vertices.size(); ++i)
        EXPECT_EQ(before.vertices[i].position, after.vertices[i].position);
}

TEST_F(EasyTextDeformerTest, TheFirstCurveLiesUnderTheLineAndKeepsLettersInPlace) {
    Testing::LogCapture log;
    const UIMesh before = Generate();
    // No path has been set, so this first pass has to make one, with four handles, before it
    // places the letters.
    const UIMesh after = Deformed();
    EXPECT_TRUE(deformer->curveCreated);
    ASSERT_EQ(deformer->HandlesCount(), 4);
    ASSERT_EQ(deformer->lines.size(), 1u);
    // The space has no letter: four letters, six vertices each.
    EXPECT_EQ(deformer->lines[0].CharsToString(), "ABCD");
    EXPECT_EQ(deformer->vList.size(), 24u);
    for (int i = 0; i < 4; ++i) ExpectNear(BL(after, i), BL(before, i), 0.3f);
    const auto all = log.All();
    EXPECT_EQ(std::count(all.begin(), all.end(), "create initial curve"), 1);
}

TEST_F(EasyTextDeformerTest, LettersPastTheEndGoOnAlongTheEndTangent) {
    const UIMesh before = Generate();
    const Vector3 a = BL(before, 0);
    // A short rising path: it ends after 20 units, the letters go on up the 45° line.
    deformer->handlesPositions = {a, a + Vector3{10, 10, 0}, a + Vector3{20, 20, 0}};
    // Marks the path as made; otherwise the pass would set up its initial curve, as in the test
    // above.
    deformer->curveCreated = true;
    const UIMesh after = Deformed();
    for (int i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Vector3 p = BL(after, i);
        // A letter's distance along the path is its distance from the first letter in the plain
        // line.
        const float along = BL(before, i).x - a.x;
        // Equal steps in x and y put the letter on the 45° line, and the hypotenuse gives its
        // distance. A letter 30 units along lands about 21.2 to the right and 21.2 up.
        EXPECT_NEAR(p.x - a.x, p.y - a.y, 0.5f);
        EXPECT_NEAR(std::hypot(p.x - a.x, p.y - a.y), along, 0.5f);
    }
}

TEST_F(EasyTextDeformerTest, TurnedLettersFollowTheDirection) {
    const UIMesh before = Generate();
    const Vector3 a = BL(before, 0);
    deformer->handlesPositions = {a, a + Vector3{0, 100, 0}, a + Vector3{0, 200, 0}};
    deformer->curveCreated = true;
    deformer->rotateSymbols = true;
    const UIMesh after = Deformed();
    for (int i = 0; i < 4; ++i) {
        // On a path straight up, a bottom edge that pointed right must point up: no width left,
        // and a positive height.
        const Vector3 edge = BR(after, i) - BL(after, i);
        EXPECT_NEAR(edge.x, 0, 0.05f);
        EXPECT_GT(edge.y, 0);
        EXPECT_NEAR(BL(after, i).x, a.x, 0.3f);
    }
}

TEST_F(EasyTextDeformerTest, SpacingKeepsTheAlignedPointOfTheLine) {
    deformer->useCurve = false;
    deformer->m_Spacing = 6;
    for (TextAnchor align : {TextAnchor::MiddleLeft, TextAnchor::MiddleCenter, TextAnchor::MiddleRight}) {
        text->alignment = align;
        const UIMesh b = Generate();
        const UIMesh m = Deformed();
        SCOPED_TRACE(static_cast<int>(align));
        // The gap between the first two letters grows by the spacing whatever the alignment; the
        // alignment only decides which point of the line stays put.
        EXPECT_NEAR(BL(m, 1).x - BL(m, 0).x, BL(b, 1).x - BL(b, 0).x + 6, 1e-3f);
        if (align == TextAnchor::MiddleLeft) {
            EXPECT_NEAR(BL(m, 0).x, BL(b, 0).x, 1e-3f);
        } else if (align == TextAnchor::MiddleRight) {
            EXPECT_NEAR(BR(m, 3).x, BR(b, 3).x, 1e-3f);
        } else {
            // The sum of the outer edges is twice the middle of the line, so equal sums mean that
            // the centre has not moved.
            EXPECT_NEAR(BL(m, 0).x + BR(m, 3).x, BL(b, 0).x + BR(b, 3).x, 1e-3f);
        }
    }
}

TEST_F(EasyTextDeformerTest, ShadowsFollowTheirLettersAndOtherMeshesAreLeftAlone) {
    text->shadowColor = {0, 0, 0, 1};
    text->shadowOffset = {2, -2};
    const UIMesh before = Generate();
    const Vector3 a = BL(before, 0);
    // The path runs straight up, so each letter makes a quarter turn counterclockwise.
    deformer->handlesPositions = {a, a + Vector3{0, 100, 0}, a + Vector3{0, 200, 0}};
    deformer->curveCreated = true;
    deformer->rotateSymbols = true;
    const UIMesh after = Deformed();
    // The shadow's quad of the first letter is the first quad of the mesh; turned with its letter,
    // its offset (2, -2) turns into (2, 2).
    const Vector3 off = after.vertices[0].position - BL(after, 0);
    // That turn takes (x, y) to (-y, x), so (2, -2) becomes (2, 2). A shadow that was moved but
    // not turned would still be at (2, -2).
    EXPECT_NEAR(off.x, 2, 0.05f);
    EXPECT_NEAR(off.y, 2, 0.05f);

    // This single rectangle was not generated from the text, so the text's quad list does not
    // describe it and the deformer has to leave it as it is.
    UIMesh other;
    other.AddRect(Rect{0, 0, 10, 10}, Color::white());
    const UIMesh copy = other;
    deformer->ModifyMesh(other);
    EXPECT_EQ(other.vertices[2].position, copy.vertices[2].position);
}

TEST_F(EasyTextDeformerTest, ScreenshotOfACurvedTitle) {
    text->alignment = TextAnchor::MiddleCenter;
    text->text = "NORQ SLOTS";
    text->fontSize = 48;
    rect->Place({0.5f, 0.5f}, {0, 0}, {700, 200});
    // A symmetric arch: the inner handles lie 70 units above the outer ones.
    deformer->handlesPositions = {{-260, -60, 0}, {-90, 10, 0}, {90, 10, 0}, {260, -60, 0}};
    deformer->curveCreated = true;
    deformer->rotateSymbols = true;
    deformer->m_Spacing = 4;
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "curves_curved_title.png";
    // Only the saving is checked here; the shape is checked on the mesh below.
    ASSERT_TRUE(backend->SaveScreenshot(out.string()));
    // The middle letters stand higher than the outer ones.
    const UIMesh m = Deformed();
    // Without the space, letter 4 is the S of SLOTS, close to the top of the arch, while letter 0
    // starts at its low left end. The margin of 20 is well under the 70 between the handles.
    EXPECT_GT(BL(m, 4).y, BL(m, 0).y + 20);
}
