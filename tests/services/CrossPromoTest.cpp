/*
 * Runs a cross-promotion banner against a local web server that hands out its picture and its link
 * text. Each test builds the banner, ticks until the downloads have been answered, then taps the
 * middle of the screen and looks at what the page opener recorded. Failed downloads and empty
 * addresses are covered too, through the error log and the server's hit counts.
 */
#include <gtest/gtest.h>

#include "services/CrossPromo.h"
#include "services/PromoTestKit.h"

using namespace Norq;

namespace {

constexpr const char* kBanner =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="240" height="80"><rect width="240" height="80" fill="#2050c0"/></svg>)";

class CrossPromoTest : public Testing::PromoTest {
protected:
    // The banner in the middle of the screen, where a tap finds it.
    CrossPromo* MakeBanner(const std::string& image, const std::string& link) {
        // The picture, button and rectangle go on before the promo component, whose references to
        // them are read by a test before any frame has run. The addresses are set afterwards,
        // still ahead of the first tick.
        GameObject* b = GameObject::Create("promo", canvas);
        b->AddComponent<UIRect>()->Place({0.5f, 0.5f}, {0, 0}, {100, 100});
        b->AddComponent<UIImage>();
        b->AddComponent<UIButton>();
        auto* promo = b->AddComponent<CrossPromo>();
        promo->promoImageUrl = image;
        promo->promoLinkTxtUrl = link;
        return promo;
    }
};

TEST_F(CrossPromoTest, PictureAndLinkArriveAndATapOpensTheTrimmedLink) {
    server.Serve("/promo.svg", 200, kBanner, "image/svg+xml");
    server.Serve("/link.txt", 200, "  https://example.org/other-game\r\n");
    CrossPromo* promo = MakeBanner(server.Url("/promo.svg"), server.Url("/link.txt"));
    UIImage* image = promo->promoImage.get();
    ASSERT_TRUE(image);
    ASSERT_TRUE(promo->promoButton);
    EXPECT_FALSE(image->enabled()) << "no empty rectangle before the picture";

    // The two downloads are separate and may finish in either order, so the wait needs both
    // results.
    ASSERT_TRUE(TickUntil([&] { return image->sprite && !promo->realPromoLink.empty(); }));
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(image->sprite->width, 240);
    EXPECT_EQ(promo->gameObject()->GetComponent<UIRect>()->sizeDelta, (Vector2{240, 80}))
        << "sized to the picture's own size";
    EXPECT_EQ(promo->realPromoLink, "https://example.org/other-game");

    Tap({640, 360});
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", "https://example.org/other-game"}));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(CrossPromoTest, FailedDownloadsLeaveTheBannerAsItWasWithTheErrorsLogged) {
    server.Serve("/bad.svg", 200, "not a picture");
    CrossPromo* promo = MakeBanner(server.Url("/bad.svg"), server.Url("/missing.txt"));
    ASSERT_TRUE(TickUntil([&] { return log.Errors().size() == 2; }));
    EXPECT_FALSE(promo->promoImage->sprite);
    EXPECT_FALSE(promo->promoImage->enabled());
    EXPECT_TRUE(promo->realPromoLink.empty());
    // The order of the two errors is not fixed, so each is recognised by how its line begins and
    // counted; one of each kind must turn up.
    int image = 0, link = 0;
    for (const std::string& e : log.Errors()) {
        image += e.rfind("Image load failed: ", 0) == 0;
        link += e.rfind("Link load failed: the server answered HTTP 404", 0) == 0;
    }
    EXPECT_EQ(image, 1);
    EXPECT_EQ(link, 1);
    // The button is still there to be tapped, but with no link received the tap must open nothing.
    Tap({640, 360});
    EXPECT_TRUE(spawned.empty());
    EXPECT_EQ(server.Hits("/missing.txt"), 1) << "nothing is retried";
}

TEST_F(CrossPromoTest, EmptyAddressesAskForNothingAndSayNothing) {
    MakeBanner("", "");
    engine.RunFrames(30);
    EXPECT_EQ(server.TotalHits(), 0);
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
