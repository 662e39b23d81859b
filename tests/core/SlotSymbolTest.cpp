/*
 * Drives a reel cell through engine ticks and checks which picture, win animation and particles it
 * shows. The tests set an icon, move or tag the cell, tick the engine and then read the renderer
 * or the child objects. A cell with a sprite renderer swaps sprites, while one with the deformer
 * draws through a mesh. Speed and mesh shape follow from the cell's position, so they are read
 * after a tick.
 */
#include <gtest/gtest.h>

#include "core/IconSpriteDeformerMesh.h"
#include "core/MachineTestKit.h"
#include "core/SlotSymbol.h"
#include "platform/MeshRenderer.h"

using namespace Norq;
using namespace Norq::TestKit;

namespace {

// Without blur, iconBlur stays unset, which is the case where a fast cell has to fall back to
// iconSprite.
SlotIconPtr Icon(const std::string& name, bool blur) {
    auto icon = std::make_shared<SlotIcon>(MakeSprite(name, "sprites/" + name + ".svg"),
                                           std::vector<WinSymbolPrefab>{}, true);
    if (blur) icon->iconBlur = MakeSprite(name + " blur", "sprites/" + name + "_blur.svg");
    return icon;
}

TEST(SlotSymbolTest, FastCellsShowTheBlurredPicture) {
    Engine engine;
    GameObject* g = GameObject::Create("cell");
    auto* sr = g->AddComponent<SpriteRenderer>();
    auto* cell = g->AddComponent<SlotSymbol>();
    const auto plain = Icon("plum", false), blurred = Icon("bell", true);
    cell->SetIcon(blurred, 6);
    EXPECT_EQ(cell->IconID, 6);
    EXPECT_EQ(sr->sprite, blurred->iconSprite);
    // One tick at rest comes before the move, so the next tick sees a step of exactly 1 unit; at
    // 1/60 second a tick that is a speed of 60.
    engine.Tick();
    g->transform.localPosition = {0, 1, 0};  // 60 units a second
    engine.Tick();
    EXPECT_NEAR(cell->speed, 60, 1e-3);
    EXPECT_EQ(sr->sprite, blurred->iconBlur);
    // No tick has passed since the move, so the cell still counts as fast here and only the
    // missing blur picture decides the sprite.
    cell->SetIcon(plain, 3);
    EXPECT_EQ(sr->sprite, plain->iconSprite) << "a symbol without a blurred picture shows its own";
    engine.Tick();
    EXPECT_EQ(cell->speed, 0);
    cell->SetIcon(blurred, 6);
    EXPECT_EQ(sr->sprite, blurred->iconSprite);
    EXPECT_EQ(cell->ToString(), "bell");
    cell->HideSymbol();
    EXPECT_FALSE(sr->enabled());
    cell->ShowSymbol();
    EXPECT_TRUE(sr->enabled());
    sr->sortingOrder = 4;
    EXPECT_EQ(cell->GetSortingOrder(), 4);
}

TEST(SlotSymbolTest, WinAnimationsComeFromTheSymbolFirstThenTheMachine) {
    Engine engine;
    MachineScene s = BuildStarted(engine, LoadDefinition(FixturePath("fixture.json")));
    // The template builds nothing, so the object's name is the only sign of which list an
    // animation came from.
    auto tagged = [](const char* tag, const char* name) {
        return WinSymbolPrefab{tag, Template(name, [](GameObject&) {})};
    };
    // One entry can serve several tags, split by semicolons. "glow" stands in both lists to show
    // that the symbol's own entry wins, and "spritescale" only here to show the fallback.
    s.slot->winSymbolBehaviors = {tagged("spritescale;glow", "machine win")};
    s.slot->slotIcons[0]->privateWinBehaviors = {tagged("glow", "own glow")};
    SlotSymbol* cell = s.reels[0]->slotSymbols[3].get();
    int shown = 0, cancelled = 0;
    cell->WinShowEvent.AddPermanent([&](SlotSymbol*) { ++shown; });
    cell->WinShowCancelEvent.AddPermanent([&](SlotSymbol*) { ++cancelled; });

    cell->SetIcon(s.slot->slotIcons[0], 0);
    cell->ShowWinPrefab("glow");
    ASSERT_TRUE(cell->wsb);
    EXPECT_EQ(cell->wsb->name, "own glow");
    EXPECT_EQ(cell->wsb->parent(), cell->gameObject());
    cell->ShowWinPrefab("spritescale");
    ASSERT_TRUE(cell->wsb);
    EXPECT_EQ(cell->wsb->name, "machine win");
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(cancelled, 1) << "the previous animation was removed first";
    // A tag found in neither list still removes the running animation, so the cancel count goes up
    // and wsb ends empty.
    cell->ShowWinPrefab("nothing");
    EXPECT_FALSE(cell->wsb);
    EXPECT_EQ(cancelled, 2);

    Template stars("stars", [](GameObject&) {});
    cell->ShowParticles(true, stars);
    ASSERT_TRUE(cell->particles);
    EXPECT_EQ(cell->particles->parent(), cell->gameObject()->parent());
    // Switching on twice and off once must leave nothing behind; a second star object left over
    // would make the child count 31.
    cell->ShowParticles(true, stars);
    cell->ShowParticles(false, stars);
    EXPECT_FALSE(cell->particles);
    engine.Tick();
    EXPECT_EQ(cell->gameObject()->parent()->childCount(), 30u) << "only the cells are left";
}

TEST(SlotSymbolTest, TheDeformerSqueezesTowardsTheReelEdges) {
    Engine engine;
    GameObject* reel = GameObject::Create("reel");
    reel->AddComponent<SlotGroupBehavior>();
    GameObject* g = GameObject::Create("cell", reel);
    auto* d = g->AddComponent<IconSpriteDeformerMesh>();
    auto* cell = g->AddComponent<SlotSymbol>();
    const auto icon = Icon("lemon", false);
    cell->SetIcon(icon, 1);
    auto* mr = g->GetComponent<MeshRenderer>();
    ASSERT_NE(mr, nullptr);
    EXPECT_EQ(mr->texture, icon->iconSprite);
    ASSERT_TRUE(mr->mesh->Valid());
    // A grid of 10 by 3 vertices has 9 x 2 quads, each of 2 triangles with 3 indices: 108 in all.
    EXPECT_EQ(mr->mesh->vertices.size(), 30u);
    EXPECT_EQ(mr->mesh->triangles.size(), 9u * 2 * 2 * 3);

    // At the centre the squeeze grows with a vertex's height up to 10 units: y = 5 gives t = 0.5,
    // so x shrinks to 0.9 and y to 0.85 of the base.
    d->Deform({0, 0, 0});
    for (std::size_t i = 0; i < d->BaseVertices().size(); ++i) {
        const Vector3 v = d->BaseVertices()[i];
        const float t = std::min(1.0f, std::fabs(v.y) / 10);
        EXPECT_FLOAT_EQ(mr->mesh->vertices[i].x, v.x * (1 - 0.2f * t));
        EXPECT_FLOAT_EQ(mr->mesh->vertices[i].y, v.y * (1 - 0.3f * t));
    }
    g->transform.localPosition = {0, 20, 0};  // far above the reel's centre: fully squeezed
    // Deform is not called by hand here; the ticks must apply it. The result is measured against
    // the base vertices, so repeated squeezes must not add up.
    engine.Tick();
    engine.Tick();
    EXPECT_FLOAT_EQ(mr->mesh->vertices[0].x, d->BaseVertices()[0].x * 0.8f);
    EXPECT_FLOAT_EQ(mr->mesh->vertices[0].y, d->BaseVertices()[0].y * 0.7f);
    cell->HideSymbol();
    EXPECT_FALSE(mr->enabled()) << "without a sprite renderer the mesh is the symbol";
}

}  // namespace
