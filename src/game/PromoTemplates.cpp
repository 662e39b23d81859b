/*
 * Builds the lobby's promotion and the about window as trees of interface objects, and derives the
 * promotion's web addresses from one base. The addresses travel in one PromoSettings: AddToLobby
 * hands it to Banner and MoreAppsPanel, which copy the ones they need into the CrossPromo and
 * moreApp components. The code here makes no request itself; it lays out the objects and connects
 * those components to their widgets. The more-apps panel starts hidden and has one layout for
 * portrait and one for landscape.
 */
#include "game/PromoTemplates.h"

#include <algorithm>

#include "game/DialogKit.h"
#include "game/UiBuilder.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/PageOpener.h"
#include "platform/UIRect.h"
#include "services/AnimateImage.h"
#include "services/CrossPromo.h"
#include "services/moreApp.h"
#include "services/review.h"
#include "ui/AboutPopUp.h"
#include "widgets/ScreenLayout.h"

#ifndef NORQ_GAME_VERSION
#define NORQ_GAME_VERSION "0.1.0"
#endif

namespace Norq {

namespace {

constexpr Vector2 kCenter{0.5f, 0.5f};
// Over the lobby's own interface, under its windows.
constexpr int kBannerOrder = 20;
constexpr int kMoreAppsOrder = 60;
constexpr Color kShade{0.02f, 0.0f, 0.08f, 0.62f};

}  // namespace

// Trailing slashes are stripped first, so "site" and "site//" both give "site/promo.svg". An empty
// base still gives addresses such as "/promo.svg", so promotion stays off through a default
// PromoSettings, not through an empty base. rateUrl and iosRateUrl stay empty, which sends
// RatePage() to the store page.
PromoSettings PromoSettings::FromBase(const std::string& base) {
    std::string b = base;
    while (!b.empty() && b.back() == '/') b.pop_back();
    PromoSettings s;
    s.promoImageUrl = b + "/promo.svg";
    s.promoLinkTxtUrl = b + "/promo-link.txt";
    s.moreAppsJsonUrl = b + "/moreapps.json";
    s.storePageUrl = b + "/details?id=";
    s.supportUrl = b + "/support.html";
    return s;
}

// A set rateUrl wins. Otherwise both the store address and the package are needed; with either
// missing the result is empty, which a caller must take as no page to open.
std::string PromoSettings::RatePage() const {
    if (!rateUrl.empty()) return rateUrl;
    if (storePageUrl.empty() || package.empty()) return {};
    return storePageUrl + PageOpener::EncodeComponent(package);
}

GameObject* PromoTemplates::AddToLobby(const PromoSettings& settings) {
    GameObject* canvas = GameObject::Create("Promotion canvas");
    canvas->AddComponent<Canvas>()->sortingOrder = kBannerOrder;
    canvas->AddComponent<UIRect>()->Fill();
    GameObject* banner = Banner(canvas, settings);
    // A second canvas, because the sorting order belongs to a whole canvas and the panel needs a
    // higher one than the banner.
    GameObject* over = GameObject::Create("More apps canvas");
    over->AddComponent<Canvas>()->sortingOrder = kMoreAppsOrder;
    over->AddComponent<UIRect>()->Fill();
    MoreAppsPanel(over, settings);
    GameObject::Create("review")->AddComponent<review>();
    return banner;
}

GameObject* PromoTemplates::Banner(GameObject* canvas, const PromoSettings& settings) {
    // The picture decides the banner's size when it arrives; until then it is an empty spot.
    GameObject* banner = UiBuilder::Rect(canvas, "cross promo", {1, 0}, {-170, 88}, {280, 110});
    banner->AddComponent<UIImage>();
    banner->AddComponent<UIButton>();
    // The image and the button are already on the object when CrossPromo is attached, but its
    // addresses are set only afterwards, so it cannot read them while being attached.
    auto* promo = banner->AddComponent<CrossPromo>();
    promo->promoImageUrl = settings.promoImageUrl;
    promo->promoLinkTxtUrl = settings.promoLinkTxtUrl;
    // A gentle bob: the corner leaves no room for the full swing.
    auto* bob = banner->AddComponent<AnimateImage>();
    bob->amplitude = 8;
    bob->animationSpeed = 2;
    return banner;
}

GameObject* PromoTemplates::MoreAppsPanel(GameObject* canvas, const PromoSettings& settings) {
    GameObject* holder = UiBuilder::FullRect(canvas, "more apps");
    // Sits on the holder, not on the panel it controls: hiding the panel would otherwise
    // deactivate the component's own object too.
    auto* more = holder->AddComponent<moreApp>();
    GameObject* root = UiBuilder::FullRect(holder, "panel");
    UiBuilder::Shade(root, "shade", kShade);
    GameObject* panel = UiBuilder::Panel(root, "box", kCenter, {0, 0}, {720, 520})->gameObject();
    DialogKit::Bold(panel, "caption", "MORE GAMES", 38, {0.5f, 1}, {0, -48}, {640, 56}, UiBuilder::kGold);
    UIImage* picture = UiBuilder::Image(panel, "picture", nullptr, {0, 0.5f}, {150, 30}, {200, 200});
    picture->preserveAspect = true;
    picture->SetEnabled(false);
    UIText* title = DialogKit::Bold(panel, "title", "", 34, {0, 0.5f}, {480, 95}, {380, 50}, Color::white());
    UIText* desc = UiBuilder::Text(panel, "desc", "", 24, {0, 0.5f}, {480, 10}, {380, 110},
                                   TextAnchor::UpperLeft, Color::white());
    UIButton* download =
        UiBuilder::Button(panel, "download", "green", "DOWNLOAD", {0.5f, 0}, {-130, 70}, {240, 78});
    UIButton* close = UiBuilder::Button(panel, "close", "grey", "CLOSE", {0.5f, 0}, {130, 70}, {200, 78});
    more->panel = root;
    // Hidden from the first frame: the panel only shows once a description says so.
    root->SetActive(false);
    more->uiRawImage = picture;
    more->uiTitle = title;
    more->uiDesc = desc;
    more->uiDownload = download;
    more->closeBtn = close;
    more->jsonURL = settings.moreAppsJsonUrl;
    more->storePageUrl = settings.storePageUrl;
    // A portrait screen stacks the picture over the title and the description in a narrower box.
    auto* layout = holder->AddComponent<ScreenLayout>();
    layout->arrange = [box = Weak<GameObject>(panel)](const Screen::Size& size) {
        GameObject* b = box.get();
        if (!b) return;
        const bool portrait = size.height > size.width;
        // Keeps 20 units free on each side in portrait: a screen width of 720 gives a box of 680
        // and text lines of 600, while from 760 up the box stays at 720.
        const float w = portrait ? std::min(720.0f, static_cast<float>(size.width) - 40) : 720;
        // A null name stands for the box itself. Children are found by the names they were created
        // with, and a name that matches none is skipped silently, so a rename has to be made in
        // both places.
        auto put = [b](const char* name, Vector2 anchor, Vector2 at, Vector2 sz) {
            GameObject* g = name ? b->FindChild(name) : b;
            if (UIRect* r = g ? g->GetComponent<UIRect>() : nullptr) r->Place(anchor, at, sz, kCenter);
        };
        put(nullptr, kCenter, {0, 0}, {w, portrait ? 760.0f : 520.0f});
        put("caption", {0.5f, 1}, {0, -48}, {w - 80, 56});
        if (portrait) {
            put("picture", kCenter, {0, 170}, {200, 200});
            put("title", kCenter, {0, 25}, {w - 80, 50});
            put("desc", kCenter, {0, -90}, {w - 80, 150});
        } else {
            // Repeats the positions the widgets were created with, so that turning back from
            // portrait restores them.
            put("picture", {0, 0.5f}, {150, 30}, {200, 200});
            put("title", {0, 0.5f}, {480, 95}, {380, 50});
            put("desc", {0, 0.5f}, {480, 10}, {380, 110});
        }
        put("download", {0.5f, 0}, {-130, 70}, {240, 78});
        put("close", {0.5f, 0}, {130, 70}, {200, 78});
    };
    layout->Refresh();
    return holder;
}

std::string PromoTemplates::Version() {
    return NORQ_GAME_VERSION;
}

Template PromoTemplates::AboutWindow() {
    return Template(kAbout, [](GameObject& root) {
        // Created before the dialog's contents because the CLOSE button needs the window it
        // closes.
        auto* window = root.AddComponent<AboutPopUp>();
        DialogKit::Dialog d = DialogKit::Make(root, {560, 420}, "ABOUT");
        DialogKit::Bold(d.panel, "name", kGameName, 44, kCenter, {0, 60}, {480, 60}, Color::white());
        UiBuilder::Text(d.panel, "version", "Version " + Version(), 28, kCenter, {0, 0}, {480, 40},
                        TextAnchor::MiddleCenter, UiBuilder::kGold);
        UiBuilder::Text(d.panel, "note", "Coins are for play only.", 22, kCenter, {0, -45}, {480, 34});
        DialogKit::CloseButton(d.panel, window, "CLOSE");
    });
}

}  // namespace Norq
