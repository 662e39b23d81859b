#include "game/LobbyLayout.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

#include "game/UiBuilder.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "services/AnimateImage.h"
#include "ui/GuiController.h"
#include "widgets/GuiSlide.h"
#include "widgets/GuiSlider.h"

namespace Norq {

namespace {

constexpr Vector2 kCenter{0.5f, 0.5f};
constexpr float kMargin = 16;
constexpr float kArrow = 96;
constexpr float kMinTileWidth = 300, kMaxTileWidth = 360;
constexpr float kMinTileHeight = 300, kMaxTileHeight = 400;
// Landscape: the bottom bar, then the row of page dots under the tiles.
constexpr float kBarHeight = 124;
constexpr float kDotsRow = 40;
// Portrait: the banner's row over the bar, with the arrows and dots beside it.
constexpr float kPortraitBottom = 250;
constexpr float kDotPitch = 28;
// Under the header, the frame-rate readout's row (when it is switched on) at the right.
constexpr float kReadoutRow = 46;
constexpr float kReadoutGap = 12;
// A page crosses the screen in this long.
constexpr float kPageTime = 0.4f;

void Put(GameObject* g, Vector2 anchor, Vector2 position, Vector2 size) {
    if (!g) return;
    if (UIRect* r = g->GetComponent<UIRect>()) r->Place(anchor, position, size, kCenter);
}

int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}

// Where the arrows and dots sit: landscape at the sides of the tiles and under them; portrait on the
// banner's row, left of the banner.
struct PagerPlaces {
    Vector2 previous, next, dots;
};

PagerPlaces PagerFor(const LobbyGrid& g) {
    const float w = g.areaSize.x;
    if (!g.portrait) {
        return {{kMargin + kArrow / 2, g.areaCenter.y},
                {w - kMargin - kArrow / 2, g.areaCenter.y},
                {w / 2, kBarHeight + kDotsRow / 2}};
    }
    const float y = kBarHeight + (kPortraitBottom - kBarHeight) / 2;
    const float right = w - kMargin - 280 - kMargin;
    const Vector2 prev{kMargin + kArrow / 2, y}, next{right - kArrow / 2, y};
    return {prev, next, {(prev.x + next.x) / 2, y}};
}

}  // namespace

Vector2 LobbyGrid::Cell(int i, int count) const {
    count = std::clamp(count, 1, perPage());
    const int usedRows = CeilDiv(count, columns);
    const int usedColumns = CeilDiv(count, usedRows);
    const int r = i / usedColumns, c = i % usedColumns;
    const int inRow = std::min(usedColumns, count - r * usedColumns);
    const float x = (static_cast<float>(c) - static_cast<float>(inRow - 1) * 0.5f) * (tile.x + gap);
    const float y = (static_cast<float>(usedRows - 1) * 0.5f - static_cast<float>(r)) * (tile.y + gap);
    return {x, y};
}

LobbyGrid LobbyGrid::For(const Screen::Size& screen, int tiles) {
    LobbyGrid g;
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    g.portrait = screen.height > screen.width;
    float bottom, top, width;
    if (g.portrait) {
        g.headerHeight = 240;
        bottom = kPortraitBottom + kMargin;
        top = h - g.headerHeight - kReadoutRow;
        width = w - 2 * kMargin;
    } else {
        g.headerHeight = 120;
        bottom = kBarHeight + kDotsRow;
        top = h - g.headerHeight - kReadoutRow;
        // The arrows keep the sides.
        width = w - 2 * (2 * kMargin + kArrow);
    }
    const float height = std::max(top - bottom, kMinTileHeight);
    g.columns = std::max(1, static_cast<int>((width + g.gap) / (kMinTileWidth + g.gap)));
    g.rows = std::max(1, static_cast<int>((height + g.gap) / (kMinTileHeight + g.gap)));
    // Rows that no tile would fill give their height to the others.
    g.rows = std::clamp(CeilDiv(std::max(tiles, 1), g.columns), 1, g.rows);
    g.tile.x = std::min(kMaxTileWidth, (width - g.gap * static_cast<float>(g.columns - 1)) / g.columns);
    g.tile.y = std::min(kMaxTileHeight, (height - g.gap * static_cast<float>(g.rows - 1)) / g.rows);
    g.pages = std::max(1, CeilDiv(std::max(tiles, 1), g.perPage()));
    g.areaCenter = {w / 2, (bottom + top) / 2};
    g.areaSize = {w, height};
    return g;
}

int LobbyCarousel::CurrentPage() const {
    if (GuiSlider* s = slider_.get())
        for (std::size_t i = 0; i < pages_.size(); ++i)
            if (GameObject* p = pages_[i].get(); p && s->current && s->current->gameObject() == p)
                return static_cast<int>(i);
    return 0;
}

void LobbyCarousel::Arrange(const LobbyGrid& grid) {
    // The page that shows the first tile of the page shown until now.
    const int firstTile = arranged_ ? CurrentPage() * grid_.perPage() : 0;
    arranged_ = true;
    grid_ = grid;
    Put(gameObject(), {0, 0}, grid.areaCenter, grid.areaSize);

    // A new ring for the new shape; the old one goes with its pages and their tweens.
    if (GameObject* old = pagesRoot_.get()) Destroy(old);
    if (GameObject* d = dots.get())
        for (std::size_t i = 0; i < d->childCount(); ++i) Destroy(d->GetChild(i));
    pages_.clear();
    GameObject* root = UiBuilder::FullRect(gameObject(), "pages");
    pagesRoot_ = root;
    const int count = grid.pages;
    const int current = std::min(firstTile / grid.perPage(), count - 1);
    const PagerPlaces pager = PagerFor(grid);
    auto* slider = root->AddComponent<GuiSlider>();
    slider->useSlideWidth = false;
    slider->speed = grid.areaSize.x / kPageTime;
    for (int i = 0; i < count; ++i) {
        // In ring order to the right of the page on show, as the ring itself lays them out.
        const int place = (i - current + count) % count;
        GameObject* page = UiBuilder::Rect(root, "page " + std::to_string(i + 1), kCenter,
                                           {static_cast<float>(place) * grid.areaSize.x, 0}, grid.areaSize);
        auto* slide = page->AddComponent<GuiSlide>();
        if (GameObject* d = dots.get(); d && count > 1) {
            const Vector2 at{pager.dots.x + (static_cast<float>(i) - (count - 1) * 0.5f) * kDotPitch,
                             pager.dots.y};
            UIImage* dim = UiBuilder::Image(d, "dot " + std::to_string(i + 1),
                                            UiBuilder::Art("page_dot", 32, 32), {0, 0}, at, {16, 16});
            dim->color = {0.45f, 0.4f, 0.6f, 0.8f};
            dim->raycastTarget = false;
            UIImage* lit = UiBuilder::Image(dim->gameObject(), "current", UiBuilder::Art("page_dot", 32, 32),
                                            kCenter, {0, 0}, {22, 22});
            lit->raycastTarget = false;
            lit->gameObject()->SetActive(i == current);
            slide->navi = lit->gameObject();
        }
        slider->slides.emplace_back(slide);
        pages_.emplace_back(page);
    }
    slider->current = slider->slides[static_cast<std::size_t>(current)];
    slider_ = slider;

    for (GameObject* arrow : {previousButton.get(), nextButton.get()}) {
        if (!arrow) continue;
        arrow->SetActive(count > 1);
        Put(arrow, {0, 0}, arrow == previousButton.get() ? pager.previous : pager.next, {kArrow, kArrow});
    }
    for (auto& t : tiles)
        if (GameObject* tile = t.get()) LobbyLayout::PlaceTile(tile, grid.tile);
    FollowPages();
}

void LobbyCarousel::FollowPages() {
    const int per = grid_.perPage();
    const float halfWidth = grid_.areaSize.x / 2;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        GameObject* tile = tiles[i].get();
        if (!tile) continue;
        const std::size_t p = i / static_cast<std::size_t>(per);
        GameObject* page = p < pages_.size() ? pages_[p].get() : nullptr;
        const UIRect* pageRect = page ? page->GetComponent<UIRect>() : nullptr;
        UIRect* rect = tile->GetComponent<UIRect>();
        if (!pageRect || !rect) continue;
        const int onPage = static_cast<int>(p) == static_cast<int>(tiles.size() - 1) / per
                               ? static_cast<int>(tiles.size()) - static_cast<int>(p) * per
                               : per;
        const Vector2 at = pageRect->anchoredPosition() +
                           grid_.Cell(static_cast<int>(i % static_cast<std::size_t>(per)), onPage);
        rect->SetAnchoredPosition(at);
        // Only a tile the player sees whole takes a touch.
        const bool whole = std::fabs(at.x) + grid_.tile.x / 2 <= halfWidth + 0.5f;
        if (UIButton* b = tile->GetComponent<UIButton>(); b && b->enabled() != whole) b->SetEnabled(whole);
    }
}

void LobbyCarousel::ShowNext() {
    quiet_ = 0;
    if (GuiSlider* s = slider_.get()) s->ShowNextSlide();
}

void LobbyCarousel::ShowPrevious() {
    quiet_ = 0;
    if (GuiSlider* s = slider_.get()) s->ShowPrevSlide();
}

void LobbyCarousel::Update() {
    GuiSlider* s = slider_.get();
    if (!s || pages_.size() < 2) return;
    // A finger on the screen or a window over the lobby: the player is busy, the carousel waits.
    GuiController* gui = GuiController::Instance();
    if (Input::touchCount() > 0 || Input::GetMouseButton(0) || (gui && !gui->GetAllPopUps().empty())) {
        quiet_ = 0;
        return;
    }
    quiet_ += Time::unscaledDeltaTime();
    if (quiet_ >= quietTime && !s->moving) {
        quiet_ = 0;
        s->ShowNextSlide();
    }
}

void LobbyCarousel::LateUpdate() {
    FollowPages();
}

void LobbyCarousel::OnDrag(PointerEventData&) {
    quiet_ = 0;
}

void LobbyCarousel::OnEndDrag(PointerEventData& e) {
    quiet_ = 0;
    if (GuiSlider* s = slider_.get()) s->OnEndDrag(e);
}

void LobbyLayout::PlaceTile(GameObject* tile, Vector2 size) {
    if (UIRect* r = tile->GetComponent<UIRect>()) r->SetSize(size);
    int jackpots = 0;
    for (std::size_t i = 0; i < tile->childCount(); ++i)
        if (tile->GetChild(i)->name.rfind("jackpot ", 0) == 0) ++jackpots;
    const float lines = static_cast<float>(jackpots);
    // The jackpot lines take the top of the tile; the picture makes room for them.
    const float art = std::min(size.x - 60, size.y - 120) - 26 * lines;
    Put(tile->FindChild("picture"), kCenter, {0, size.y * 0.1f - 13 * lines}, {art, art});
    Put(tile->FindChild("title"), {0.5f, 0}, {0, 50}, {size.x - 40, 44});
    Put(tile->FindChild("unavailable"), kCenter, {0, size.y * 0.1f}, {size.x - 30, 40});
    int k = 0;
    for (std::size_t i = 0; i < tile->childCount(); ++i) {
        GameObject* c = tile->GetChild(i);
        if (c->name.rfind("jackpot ", 0) != 0) continue;
        Put(c, {0.5f, 1}, {0, -24 - 26 * static_cast<float>(k++)}, {size.x - 30, 26});
    }
}

void LobbyLayout::ArrangeHeader(GameObject* header, const LobbyGrid& grid, HeaderPlaces& places) {
    if (places.pieces.empty())
        for (std::size_t i = 0; i < header->childCount(); ++i) {
            GameObject* c = header->GetChild(i);
            if (const UIRect* r = c->GetComponent<UIRect>())
                places.pieces.emplace_back(c, r->anchoredPosition());
        }
    const float w = grid.areaSize.x;
    if (UIRect* r = header->GetComponent<UIRect>())
        r->Place({0.5f, 1}, {0, -grid.headerHeight / 2}, {w, grid.headerHeight}, kCenter);
    // The gift, the title and the daily spin take the lower row; the wallet, the level and the sound
    // (and whatever else sits at the header's ends) the top one.
    constexpr std::string_view kLowerRow[] = {"time gift", "title", "daily spin"};
    const float rowShift = grid.portrait ? grid.headerHeight / 4 : 0;
    for (auto& [piece, at] : places.pieces) {
        GameObject* g = piece.get();
        UIRect* r = g ? g->GetComponent<UIRect>() : nullptr;
        if (!r) continue;
        const bool top =
            std::find(std::begin(kLowerRow), std::end(kLowerRow), g->name) == std::end(kLowerRow);
        // On a wider landscape screen the gift and the daily spin leave the title more room.
        float x = at.x;
        if (!grid.portrait && !top && g->name != "title")
            x += (x < 0 ? -1 : 1) * std::max(0.0f, w - 1280) / 4;
        r->SetAnchoredPosition({x, at.y + (top ? rowShift : -rowShift)});
    }
}

void LobbyLayout::ArrangeBottomBar(GameObject* bar, GameObject* banner, const LobbyGrid& grid) {
    const float w = grid.areaSize.x;
    if (bar) {
        Put(bar, {0.5f, 0}, {0, kBarHeight / 2}, {w, kBarHeight});
        GameObject* shop = bar->FindChild("shop");
        GameObject* deal = bar->FindChild("deal");
        Put(shop, {0, 0.5f}, {grid.portrait ? kMargin + 115 : 150, 0}, {230, 84});
        if (grid.portrait)
            Put(deal, {1, 0.5f}, {-(kMargin + 190), 0}, {380, 90});
        else
            Put(deal, kCenter, {0, 0}, {380, 90});
    }
    if (UIRect* r = banner ? banner->GetComponent<UIRect>() : nullptr) {
        // The picture that arrives sets the banner's size; only its place follows the screen.
        const Vector2 size = r->size();
        const Vector2 at = grid.portrait
                               ? Vector2{-(kMargin + 140), kBarHeight + (kPortraitBottom - kBarHeight) / 2}
                               : Vector2{-170, 88};
        r->Place({1, 0}, at, size, kCenter);
        // The bob swings about the new place.
        if (auto* bob = banner->GetComponent<AnimateImage>())
            bob->initialPosition = r->transform().localPosition;
    }
}

void LobbyLayout::PlaceReadout(GameObject* readout, const LobbyGrid& grid) {
    UIRect* r = readout ? readout->GetComponent<UIRect>() : nullptr;
    if (!r) return;
    const Vector2 size = r->size();
    r->Place({1, 1}, {-14 - size.x / 2, -(grid.headerHeight + kReadoutGap) - size.y / 2}, size, kCenter);
}

void LobbyLayout::Cover(GameObject* picture, const Screen::Size& screen, Vector2 art) {
    UIRect* r = picture ? picture->GetComponent<UIRect>() : nullptr;
    if (!r) return;
    const float s =
        std::max(static_cast<float>(screen.width) / art.x, static_cast<float>(screen.height) / art.y);
    r->Place(kCenter, {0, 0}, {art.x * s, art.y * s}, kCenter);
}

}  // namespace Norq
