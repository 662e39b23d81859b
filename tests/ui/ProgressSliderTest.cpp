/*
 * Checks two sliders that turn a fill between 0 and 1 into pictures. Setting the fill clamps it at
 * once, while the pictures follow on the next frame, hence the tick before they are read.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "ui/ProgressSlider.h"
#include "ui/SimpleSlider.h"

using namespace Norq;

TEST(ProgressSlider, CapAndBodyFillsThePointerRangeAndTheBodySlides) {
    Engine engine;
    GameObject* g = GameObject::Create("Bar");
    auto* s = g->AddComponent<ProgressSlider>();
    GameObject* l = GameObject::Create("left", g);
    l->AddComponent<UIRect>()->Place({0.5f, 0.5f}, {-100, 0}, {40, 20});
    GameObject* r = GameObject::Create("right", g);
    r->AddComponent<UIRect>()->Place({0.5f, 0.5f}, {0, 0}, {200, 20});
    s->left = l->AddComponent<UIImage>();
    s->right = r->AddComponent<UIImage>();
    s->pointer = GameObject::Create("pointer", g);
    s->minPointerAmount = 0.2f;
    s->maxPointerAmount = 0.8f;
    s->SetEnabled(false);  // the rectangles are taken when the bar is enabled
    s->SetEnabled(true);

    s->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(s->fillAmount, 1);
    s->SetFillAmount(0.5f);
    engine.Tick(0.02);
    EXPECT_FLOAT_EQ(s->left->fillAmount, 0.05f);
    EXPECT_FLOAT_EQ(s->right->fillAmount, 0.45f);
    // The two shares add up to the fill, 0.05 + 0.45 = 0.5. The body moves to -100 - 0.5 * 40 =
    // -120, using the left piece's position and width.
    EXPECT_FLOAT_EQ(r->GetComponent<UIRect>()->anchoredPosition().x, -100 + (0.5f - 1) * 40);
    EXPECT_TRUE(s->pointer->activeSelf());
    s->SetFillAmount(0.9f);
    engine.Tick(0.02);
    EXPECT_FALSE(s->pointer->activeSelf());
    // The lower bound itself belongs to the pointer's range of 0.2 to 0.8.
    s->SetFillAmount(0.2f);
    engine.Tick(0.02);
    EXPECT_TRUE(s->pointer->activeSelf());
}

TEST(SimpleSlider, FollowsItsFillAndReadsThePictureDirectly) {
    Engine engine;
    GameObject* g = GameObject::Create("Bar");
    auto* s = g->AddComponent<SimpleSlider>();
    // Without a picture the value reads as 0.
    EXPECT_EQ(s->value(), 0);
    s->fillImage = g->AddComponent<UIImage>();
    s->SetFillAmount(-2);
    EXPECT_EQ(s->fillAmount, 0);
    s->SetFillAmount(0.25f);
    engine.Tick(0.02);
    EXPECT_FLOAT_EQ(s->value(), 0.25f);
    s->SetValue(0.75f);
    // SetValue writes to the picture directly, so no tick is needed here.
    EXPECT_FLOAT_EQ(s->fillImage->fillAmount, 0.75f);
}
