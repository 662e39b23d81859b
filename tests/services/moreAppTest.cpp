/*
 * Tests a panel that advertises another app, described by a JSON document fetched after a delay.
 * The description travels from the local server into the panel's texts and picture, and the
 * download button turns its package name into a store address. Other tests feed descriptions that
 * are switched off, malformed or absent and check that the panel stays hidden. The last one parses
 * descriptions directly, without an engine.
 */
#include <gtest/gtest.h>

#include "services/PromoTestKit.h"
#include "services/moreApp.h"

using namespace Norq;

namespace {

constexpr const char* kIcon =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><circle cx="32" cy="32" r="30" fill="#e0a020"/></svg>)";

class moreAppTest : public Testing::PromoTest {
protected:
    // The component stays on an object of its own; the panel below it is what shows and hides.
    moreApp* MakePanel(const std::string& url) {
        GameObject* holder = GameObject::Create("more apps", canvas);
        holder->AddComponent<UIRect>()->Fill();
        GameObject* p = GameObject::Create("panel", holder);
        p->AddComponent<UIRect>()->Place({0.5f, 0.5f}, {0, 0}, {600, 400});
        // The component is added first and wired afterwards, so its references, address and any
        // changed delay must all be in place before the next frame runs.
        auto* more = holder->AddComponent<moreApp>();
        more->panel = p;
        more->uiTitle = MakeChild(p, "title")->AddComponent<UIText>();
        more->uiDesc = MakeChild(p, "desc")->AddComponent<UIText>();
        more->uiRawImage = MakeChild(p, "picture")->AddComponent<UIImage>();
        more->uiDownload = MakeButton(p, "download", {0, -100});
        more->closeBtn = MakeButton(p, "close", {200, 150});
        more->jsonURL = url;
        more->storePageUrl = "https://apps.example/details?id=";
        return more;
    }
    GameObject* MakeChild(GameObject* parent, const std::string& name) {
        GameObject* g = GameObject::Create(name, parent);
        g->AddComponent<UIRect>()->Place({0.5f, 0.5f}, {0, 150}, {300, 40});
        return g;
    }
    UIButton* MakeButton(GameObject* parent, const std::string& name, Vector2 at) {
        GameObject* g = GameObject::Create(name, parent);
        g->AddComponent<UIRect>()->Place({0.5f, 0.5f}, at, {120, 60});
        g->AddComponent<UIImage>();
        return g->AddComponent<UIButton>();
    }
    bool PanelShown(moreApp* m) { return m->panel->activeSelf(); }
};

TEST_F(moreAppTest, AfterFiftySecondsAnActiveDescriptionOpensThePanel) {
    server.Serve("/icon.svg", 200, kIcon, "image/svg+xml");
    server.Serve("/moreapps.json", 200,
                 R"({"actif": true, "img": ")" + server.Url("/icon.svg") +
                     R"(", "title": "Moon Bingo", "desc": "Daub the moon.", "package": "com.norq.bingo&x"})",
                 "application/json");
    moreApp* more = MakePanel(server.Url("/moreapps.json"));
    EXPECT_FLOAT_EQ(more->delay, 50);
    // 2940 frames make 49 seconds, one short of the default delay, so a request made too early
    // would show up in the hit count.
    engine.RunFrames(49 * 60);
    EXPECT_EQ(server.TotalHits(), 0) << "nothing is asked before the delay";
    EXPECT_FALSE(PanelShown(more));

    // The picture is the last thing to arrive, so once it is there the texts and the panel can be
    // checked as well. The larger frame limit leaves room for the rest of the delay and two
    // downloads in a row.
    ASSERT_TRUE(TickUntil([&] { return more->uiRawImage->sprite != nullptr; }, 6000));
    EXPECT_TRUE(PanelShown(more));
    EXPECT_EQ(more->uiTitle->text, "Moon Bingo");
    EXPECT_EQ(more->uiDesc->text, "Daub the moon.");
    EXPECT_EQ(more->uiRawImage->sprite->width, 64);

    // Screen y grows upwards from the bottom: the button sits 100 below the middle, so it is
    // tapped at 360 - 100 = 260.
    Tap({640, 260});  // DOWNLOAD
    ASSERT_EQ(spawned.size(), 1u);
    // The ampersand in the package name is escaped as %26; left as it is, it would end the id
    // value and begin another parameter.
    EXPECT_EQ(spawned[0][1], "https://apps.example/details?id=com.norq.bingo%26x");
    Tap({840, 510});  // close
    EXPECT_FALSE(PanelShown(more));
    EXPECT_EQ(spawned.size(), 1u);
}

TEST_F(moreAppTest, DescriptionsThatMustNotShowLeaveThePanelHidden) {
    // The first body is valid but switched off, and it names a picture so that a needless download
    // would be counted. The rest are an object without keys, text that is not JSON, a flag of the
    // wrong type and an array in place of an object.
    const std::vector<std::pair<std::string, std::string>> bodies = {
        {"/off.json", R"({"actif": false, "title": "Hidden", "img": ")" + server.Url("/never.svg") + "\"}"},
        {"/empty.json", "{}"},
        {"/notjson.json", "<html>maintenance</html>"},
        {"/wrongtype.json", R"({"actif": "yes"})"},
        {"/array.json", "[true]"},
    };
    for (auto& [path, body] : bodies) {
        server.Serve(path, 200, body);
        moreApp* more = MakePanel(server.Url(path));
        more->delay = 0;
        // A hit means only that the request reached the server; the frames after it give the
        // component time to handle the answer.
        ASSERT_TRUE(TickUntil([&] { return server.Hits(path) == 1; })) << path;
        engine.RunFrames(20);
        EXPECT_FALSE(PanelShown(more)) << path;
        // An empty title shows that nothing from the description was copied into the panel, not
        // just that the panel is hidden.
        EXPECT_EQ(more->uiTitle->text, "") << path;
        // Each panel is removed before the next one is built, and the tick lets the removal take
        // effect.
        Destroy(more->gameObject());
        engine.Tick();
    }
    EXPECT_EQ(server.Hits("/never.svg"), 0) << "no picture is asked for a hidden app";
}

TEST_F(moreAppTest, AMissingDescriptionOrPictureLeavesItAsItWas) {
    moreApp* more = MakePanel(server.Url("/gone.json"));
    more->delay = 0;
    // Nothing is served at this address, so the request is counted but brings back no description.
    ASSERT_TRUE(TickUntil([&] { return server.Hits("/gone.json") == 1; }));
    engine.RunFrames(20);
    EXPECT_FALSE(PanelShown(more));
    EXPECT_FALSE(more->data());

    server.Serve("/nopic.json", 200,
                 R"({"actif": true, "title": "T", "img": ")" + server.Url("/nopic.png") + "\"}");
    moreApp* other = MakePanel(server.Url("/nopic.json"));
    other->delay = 0;
    ASSERT_TRUE(TickUntil([&] { return server.Hits("/nopic.png") == 1; }));
    engine.RunFrames(20);
    // The panel opens on the description alone; a picture that fails to load leaves its place
    // empty and does not close it.
    EXPECT_TRUE(PanelShown(other));
    EXPECT_FALSE(other->uiRawImage->sprite);
}

TEST(DataTest, MissingKeysKeepTheirDefaults) {
    auto d = Data::FromJson(R"({"title": "Only a title", "extra": 3})");
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->actif);
    EXPECT_EQ(d->title, "Only a title");
    EXPECT_EQ(d->img, "");
    EXPECT_EQ(d->package, "");
    EXPECT_FALSE(Data::FromJson("not json"));
    // Unlike a missing key, a key of the wrong type makes the whole description fail to parse.
    EXPECT_FALSE(Data::FromJson(R"({"title": 5})"));
}

}  // namespace
