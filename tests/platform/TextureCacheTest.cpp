#include <gtest/gtest.h>

#include <vector>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RenderBackend.h"
#include "platform/SpriteRenderer.h"

using namespace Norq;

namespace {

// A headless backend showing an asset picture (cherry, 160 pixels wide: drawn as it was loaded) and a
// scaled one (bell, kept ready at its drawn size) through a camera of 100 pixels per world unit.
class TextureCacheReleaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = RenderBackend::Create(RenderOptions{.headless = true});
        ASSERT_TRUE(backend);
        GameObject* cam = GameObject::Create("Camera");
        cam->transform.localPosition = {0, 0, -10};
        auto* camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 3.6f;
        camera->backgroundColor = Color{0.1f, 0.2f, 0.3f, 1};
        AddPictures();
    }
    void AddPictures() {
        cherry = GameObject::Create("cherry");
        cherry->transform.localPosition = {-2, 0, 0};
        cherry->AddComponent<SpriteRenderer>()->sprite = MakeSprite("cherry", "sprites/cherry.svg", 160, 160);
        bell = GameObject::Create("bell");
        bell->transform.localPosition = {2, 0, 0};
        bell->transform.localScale = {0.7f, 0.7f, 1};
        bell->AddComponent<SpriteRenderer>()->sprite = MakeSprite("bell", "sprites/bell.svg", 200, 200);
    }
    void Remove(GameObject*& g) {
        Destroy(g);
        engine.Tick();
        g = nullptr;
    }
    // The screen around both pictures, or only around the cherry.
    static std::vector<Color> Read(const RenderBackend& b, bool cherryOnly = false) {
        std::vector<Color> px;
        for (float y = 250; y < 470; y += 3)
            for (float x = 300; x < (cherryOnly ? 580 : 1000); x += 3) px.push_back(b.ReadPixel({x, y}));
        return px;
    }
    std::vector<Color> Picture(bool cherryOnly = false) {
        backend->Invalidate();
        backend->Render();
        return Read(*backend, cherryOnly);
    }
    void Frames(std::uint64_t n) {
        for (std::uint64_t i = 0; i < n; ++i) backend->Render();
    }

    Engine engine;
    std::unique_ptr<RenderBackend> backend;
    GameObject* cherry = nullptr;
    GameObject* bell = nullptr;
};

bool Same(const std::vector<Color>& a, const std::vector<Color>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) return false;
    return true;
}

}  // namespace

// Pictures let go come back as they were when drawn again, at the same address: nothing that points
// at them dangles, and the pictures kept at their drawn size stay good.
TEST_F(TextureCacheReleaseTest, APictureLetGoAndDrawnAgainComesBackTheSame) {
    for (int i = 0; i < 3; ++i) Picture();
    const std::vector<Color> before = Picture();
    TextureCache& cache = backend->textures();
    const Texture* picture = cache.Load("sprites/cherry.svg", 160, 160);
    ASSERT_NE(picture, nullptr);
    const std::size_t held = cache.bytes();
    const std::uint64_t releases = cache.releases();
    const std::size_t variants = backend->variantCount();
    ASSERT_GT(variants, 0u) << "the scaled bell is kept at its drawn size";
    EXPECT_EQ(cache.LetGoUnseen(0), 0u) << "pictures whose sprites live stay";

    // The scene that showed them goes; a new one shows the same pictures.
    Remove(cherry);
    Remove(bell);
    const std::size_t freed = cache.LetGoUnseen(0);
    EXPECT_EQ(freed, std::size_t{160 * 160 * 4 + 200 * 200 * 4}) << "both pictures let go";
    EXPECT_EQ(cache.bytes(), held - freed);
    EXPECT_EQ(cache.releases(), releases) << "no address was given up, so nothing has to be drawn afresh";
    AddPictures();

    EXPECT_TRUE(Same(Picture(), before));
    EXPECT_GT(backend->lastFrameStats().directCopies, 0) << "copied straight from its pixels, where they are now";
    EXPECT_EQ(cache.Load("sprites/cherry.svg", 160, 160), picture);
    EXPECT_EQ(backend->variantCount(), variants) << "what was made from them stays";
    EXPECT_EQ(cache.bytes(), std::size_t{160 * 160 * 4})
        << "the bell is drawn from its copy at the drawn size; its own pixels come back only if that goes";
}

// A picture that is shown, or that a living sprite may show again at any moment (hidden, not gone),
// keeps its pixels however long; one whose sprites are gone gives them back after a while, and
// comes back as drawn by a backend that never let it go.
TEST_F(TextureCacheReleaseTest, OnlyPicturesNoSceneHoldsAndUnseenForAWhileAreLetGo) {
    TextureCache& cache = backend->textures();
    Frames(2);
    const std::size_t both = cache.bytes();
    Frames(TextureCache::kUnseenFrames + 120);
    EXPECT_EQ(cache.bytes(), both) << "nothing on the screen is let go";
    cherry->SetActive(false);
    Frames(2 * TextureCache::kUnseenFrames);
    EXPECT_EQ(cache.bytes(), both) << "hidden, it may come back at once";
    cherry->SetActive(true);
    Frames(2);

    Remove(cherry);
    Frames(TextureCache::kUnseenFrames / 2);
    EXPECT_EQ(cache.bytes(), both) << "not yet: the next scene may show it at once";
    Frames(TextureCache::kUnseenFrames);
    EXPECT_EQ(cache.bytes(), both - 160 * 160 * 4) << "gone, and unseen long enough";
    EXPECT_EQ(cache.loadedCount(), 1u);

    Remove(bell);
    AddPictures();
    const std::vector<Color> back = Picture(true);
    EXPECT_EQ(cache.bytes(), both);
    auto fresh = RenderBackend::Create(RenderOptions{.headless = true});
    ASSERT_TRUE(fresh);
    fresh->Render();
    EXPECT_TRUE(Same(back, Read(*fresh, true))) << "drawn as by a backend that never let it go";
}
