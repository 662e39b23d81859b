#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math3D.h"
#include "platform/Object.h"
#include "platform/Screen.h"
#include "platform/UIEventSystem.h"

namespace Norq {

class GameObject;
class GuiSlider;
class UIButton;

// Where the lobby's pieces go on a screen of a given shape. Landscape keeps one header row and one
// bottom bar; portrait puts the header on two rows and the promotion banner over the bottom bar,
// with the page arrows beside it where the thumb reaches them.
struct LobbyGrid {
    int columns = 1;
    int rows = 1;
    int pages = 1;
    Vector2 tile{300, 400};
    float gap = 30;
    // The tiles' band on the screen (screen points): centre and size.
    Vector2 areaCenter{640, 377};
    Vector2 areaSize{1280, 426};
    float headerHeight = 120;
    bool portrait = false;

    int perPage() const { return columns * rows; }
    // The centre of the i-th of count tiles on a page, from the band's centre. A page that is not
    // full is laid out balanced (four tiles on a 3x2 page sit 2 and 2).
    Vector2 Cell(int i, int count) const;

    static LobbyGrid For(const Screen::Size& screen, int tiles);
};

// The machine tiles' carousel: the tiles are pages of a GuiSlider ring (several tiles to a page,
// as many as the screen holds), paged by the arrows, by a swipe anywhere over the tiles, and by
// itself after a quiet while. The tiles stay children of the lobby's machine area (the lobby's
// controller keeps them there) and follow their page; a tile is touchable only while it is wholly
// on the screen. Arrange lays everything out again for a new screen, on the page that showed the
// first tile of the page shown before.
class LobbyCarousel : public Component, public IDragHandler, public IEndDragHandler {
public:
    // Seconds without a touch before the carousel turns a page by itself.
    float quietTime = 8;
    std::vector<Weak<GameObject>> tiles;
    Weak<GameObject> previousButton;
    Weak<GameObject> nextButton;
    // The canvas's holder of the page dots.
    Weak<GameObject> dots;

    void Arrange(const LobbyGrid& grid);
    int CurrentPage() const;
    int PageCount() const { return static_cast<int>(pages_.size()); }
    GuiSlider* Slider() const { return slider_.get(); }
    void ShowNext();
    void ShowPrevious();

    void Update() override;
    void LateUpdate() override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    void FollowPages();

    LobbyGrid grid_;
    Weak<GuiSlider> slider_;
    Weak<GameObject> pagesRoot_;
    std::vector<Weak<GameObject>> pages_;
    float quiet_ = 0;
    bool arranged_ = false;
};

class LobbyLayout {
public:
    // Where the builders put the header's pieces (the one-row landscape header); filled on the
    // first ArrangeHeader.
    struct HeaderPlaces {
        std::vector<std::pair<Weak<GameObject>, Vector2>> pieces;
    };

    // The tile's pieces for a tile of this size (its picture, title, jackpot lines and note).
    static void PlaceTile(GameObject* tile, Vector2 size);
    // The header (stretched over the width; two rows in portrait: the wallet, the level and the
    // sound on top, the gift, the title and the daily spin under them).
    static void ArrangeHeader(GameObject* header, const LobbyGrid& grid, HeaderPlaces& places);
    // SHOP at the left, the deal in the middle (landscape) or at the right (portrait), and the
    // promotion banner at the right end (landscape) or over the bar (portrait).
    static void ArrangeBottomBar(GameObject* bar, GameObject* banner, const LobbyGrid& grid);
    // The frame-rate readout just under the header at the right, over the tiles' band.
    static void PlaceReadout(GameObject* readout, const LobbyGrid& grid);
    // A picture made for 1280x720 that covers the whole screen without stretching: it is cut at
    // the sides (portrait) or top and bottom (tall landscape).
    static void Cover(GameObject* picture, const Screen::Size& screen, Vector2 art = {1280, 720});
};

}  // namespace Norq
