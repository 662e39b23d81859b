/*
 * Checks that setting a sprite changes the picture at once, but changes the rectangle's size just
 * when resizing is asked for and there is a sprite to take it from.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "ui/ImageExtension.h"

using namespace Norq;

namespace {

TEST(ImageExtensionTest, SetImageSpriteResizesOnlyWhenAskedAndGivenAPicture) {
    Engine engine;
    GameObject* g = GameObject::Create("image");
    UIRect* rect = g->AddComponent<UIRect>();
    // The size differs from the sprite's 300x40 in both directions, so an unwanted resize can't go
    // unnoticed.
    rect->SetSize({10, 10});
    UIImage* image = g->AddComponent<UIImage>();
    const SpritePtr wide = MakeSprite("wide", "sprites/wide.svg", 300, 40);

    ImageExtension::SetImageSprite(image, wide, false);
    EXPECT_EQ(image->sprite, wide);
    EXPECT_EQ(rect->size(), Vector2(10, 10));

    ImageExtension::SetImageSprite(image, wide, true);
    EXPECT_EQ(rect->size(), Vector2(300, 40));

    ImageExtension::SetImageSprite(image, nullptr, true);
    EXPECT_EQ(image->sprite, nullptr);
    EXPECT_EQ(rect->size(), Vector2(300, 40)) << "no picture, no size to take";

    ImageExtension::SetImageSprite(nullptr, wide, true);  // a missing image is skipped
}

}  // namespace
