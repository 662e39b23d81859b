/*
 * Taps three buttons that each open a web page and checks the addresses handed to the recorded
 * page opener. The buttons stand side by side on one canvas, get their addresses before the first
 * tick and are then tapped in turn. The second test expects refused addresses to be logged and an
 * empty one to be passed over silently.
 */
#include <gtest/gtest.h>

#include "platform/UIButton.h"
#include "services/OpenURLButton.h"
#include "services/PromoTestKit.h"
#include "services/RateUsButton.h"
#include "services/SupportButton.h"

using namespace Norq;

namespace {

class PageButtonsTest : public Testing::PromoTest {
protected:
    template <class T>
    T* MakeButton(Vector2 at) {
        GameObject* g = GameObject::Create("button", canvas);
        g->AddComponent<UIRect>()->Place({0.5f, 0.5f}, at, {100, 60});
        g->AddComponent<UIImage>();
        g->AddComponent<UIButton>();
        return g->AddComponent<T>();
    }
};

TEST_F(PageButtonsTest, EachButtonOpensItsPageWhenTapped) {
    auto* rate = MakeButton<RateUsButton>({-300, 0});
    rate->ANDROID_RATE_URL = "https://apps.example/details?id=com.norq.slots";
    rate->IOS_RATE_URL = "https://other.example/rate";
    MakeButton<SupportButton>({0, 0})->SUPPORT_URL = "https://norq.example/support";
    MakeButton<OpenURLButton>({300, 0})->URL = "http://norq.example/news";
    engine.Tick();
    // Positions are offsets from the screen's middle at 640, 360, so the button at -300 is tapped
    // at x 340.
    Tap({340, 360});
    Tap({640, 360});
    Tap({940, 360});
    ASSERT_EQ(spawned.size(), 3u);
    // Entry 0 of the recorded arguments is the program's name and entry 1 the address. The Android
    // address is expected even though the iOS one is set as well.
    EXPECT_EQ(spawned[0][1], "https://apps.example/details?id=com.norq.slots");
    EXPECT_EQ(spawned[1][1], "https://norq.example/support");
    EXPECT_EQ(spawned[2][1], "http://norq.example/news");
}

TEST_F(PageButtonsTest, EmptyOrUnsafeAddressesOpenNothing) {
    MakeButton<RateUsButton>({-300, 0});
    MakeButton<SupportButton>({0, 0})->SUPPORT_URL = "javascript:alert(1)";
    MakeButton<OpenURLButton>({300, 0})->URL = "file:///etc/passwd";
    engine.Tick();
    Tap({340, 360});
    Tap({640, 360});
    Tap({940, 360});
    EXPECT_TRUE(spawned.empty());
    EXPECT_EQ(log.lines.size(), 2u) << "the two refusals; an empty address says nothing";
}

}  // namespace
