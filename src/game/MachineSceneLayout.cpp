#include "game/MachineSceneLayout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>

#include "core/LineBehavior.h"
#include "core/LineButtonBehavior.h"
#include "core/LinesController.h"
#include "core/PayLineHelper.h"
#include "core/PaytableSymb.h"
#include "core/SlotGroupBehavior.h"
#include "game/CoinFlight.h"
#include "game/HudBuilder.h"
#include "game/MachineMiniGames.h"
#include "game/MachineCatalogue.h"
#include "game/NewPlayer.h"
#include "game/UiBuilder.h"
#include "game/WinSymbolTemplates.h"
#include "game/WindowTemplates.h"
#include "platform/Assets.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/ClipRect.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/UIRect.h"
#include "progression/SlotPlayer.h"
#include "spin/AutoSpinButtonBehavior.h"
#include "spin/BalanceGUIController.h"
#include "spin/CreatePaytableSymbs.h"
#include "spin/GameMenuButtonBeh.h"
#include "spin/HoldFeature.h"
#include "spin/JackPot.h"
#include "spin/JackPotWin.h"
#include "spin/LevelGUIController.h"
#include "spin/PayTableController.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"
#include "spin/SlotMenuController.h"
#include "spin/SpinButtonBehavior.h"
#include "spin/WinController.h"
#include "spin/WinLinesHighlight.h"
#include "ui/CoinProcAnim.h"
#include "ui/GuiController.h"
#include "ui/GuiFader_v2.h"
#include "ui/LampsController.h"
#include "ui/SceneButton.h"
#include "ui/ShowGuiPopUp.h"
#include "ui/TouchPadMessageTarget.h"
#include "ui/TouchPadS.h"
#include "ui/UIGridLayout.h"
#include "ui/WarningMessController.h"
#include "ui/WinCelebration.h"
#include "widgets/ScreenLayout.h"

namespace Norq {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr Vector2 kCenter{0.5f, 0.5f};
constexpr Color kShade{0.02f, 0.0f, 0.08f, 0.7f};
constexpr Color kLabel{0.85f, 0.8f, 1.0f, 1};

// Sorting orders of the world: behind the reels, the cells, the frame, the lines, the line buttons.
constexpr int kBackgroundOrder = -100;
constexpr int kReelBackOrder = -10;
// The reel hold's toggles use MachineSceneBuilder::kHoldOrder, 25, which falls between the frame
// and the line buttons. A new layer has to be fitted into this same sequence.
constexpr int kFrameOrder = 10;
constexpr int kLineButtonOrder = 30;

// The reel frame picture: 1000 x 560 with five windows 168 wide, 472 high, 188 apart.
constexpr float kFrameW = 1000, kFrameH = 560, kFramePitch = 188, kFrameWindowH = 472;

// Takes a bare picture name such as "cherry", without folder or extension. An empty lookup result
// counts as the picture not being there.
bool HasArt(const std::string& name) {
    return !Assets::Find("sprites/" + name + ".svg").empty();
}

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Cuts the folders first and the extension second, so a dot in a folder name does no harm:
// "sprites/grape.svg" gives "grape". A path without a slash or a dot is kept whole, and an empty
// path gives an empty stem.
std::string Stem(const std::string& path) {
    std::string s = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    if (const auto dot = s.find_last_of('.'); dot != std::string::npos) s.resize(dot);
    return s;
}

// A round line button: a disc of the line's colour with a dark rim, or grey while its line is off.
SpritePtr Disc(Color fill, int px, float ppu) {
    auto s = std::make_shared<Sprite>();
    s->name = "line button";
    s->width = s->height = px;
    s->pixelsPerUnit = ppu;
    s->pixels.resize(static_cast<std::size_t>(px) * px);
    // Distances are measured from the disc's centre to pixel centres, hence the added 0.5 in the
    // loop. The rim takes the outer 14 percent of the diameter: at 30 pixels the radius is 15 and
    // the rim starts 10.8 from the centre.
    const float r = px * 0.5f;
    for (int y = 0; y < px; ++y)
        for (int x = 0; x < px; ++x) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            const float d = std::sqrt(dx * dx + dy * dy);
            Color c = d > r - px * 0.14f ? Color{0.18f, 0.08f, 0.0f, 1} : fill;
            // A lighter top half reads as a raised button.
            if (d <= r - px * 0.14f && dy < 0) c = Color::Lerp(fill, Color::white(), 0.25f);
            // Fades the alpha over one pixel at the edge, from 1 at half a pixel inside the radius
            // to 0 at half a pixel outside, so that the circle has no jagged steps.
            c.a = Clamp01(r - d + 0.5f);
            s->pixels[static_cast<std::size_t>(y) * px + x] = PackRGBA(c);
        }
    return s;
}

// The ring that fills round the spin button while it is held: gold with a light inner edge.
SpritePtr HoldRing(int px) {
    auto s = std::make_shared<Sprite>();
    s->name = "hold ring";
    s->width = s->height = px;
    s->pixels.resize(static_cast<std::size_t>(px) * px);
    // The band is 6 percent of the diameter wide. At 176 pixels it runs from radius 77.44 to 88,
    // which leaves it just outside a button 150 pixels across, whose radius is 75.
    const float outer = px * 0.5f, inner = outer - px * 0.06f;
    for (int y = 0; y < px; ++y)
        for (int x = 0; x < px; ++x) {
            const float dx = x + 0.5f - outer, dy = y + 0.5f - outer;
            const float d = std::sqrt(dx * dx + dy * dy);
            // The white share is 0.6 at the inner edge and falls to nothing three pixels further
            // out, where the plain gold begins.
            Color c = Color::Lerp(UiBuilder::kGold, Color::white(), Clamp01((inner + 3 - d) / 3) * 0.6f);
            // The product of two one-pixel ramps: the first cuts off what lies beyond the outer
            // edge, the second what lies within the inner one. Either factor at 0 makes the pixel
            // transparent.
            c.a = Clamp01(outer - d + 0.5f) * Clamp01(d - inner + 0.5f);
            s->pixels[static_cast<std::size_t>(y) * px + x] = PackRGBA(c);
        }
    return s;
}

// What the reels of a definition take up in the world.
struct WindowGeometry {
    // All three are in world units; callers multiply by their pixels-per-unit scale to get pixels.
    // The pitch is the distance between the centres of neighbouring reels.
    float width = 0, height = 0, pitch = 0;
};

// Measures the reel window that BuildWorld and BuildHoldToggles both scale by. Both must pass the
// layout the machine was built with, or the frame, buttons and toggles no longer meet the reels. A
// definition without reels is measured as one reel of one row, which keeps the sizes above zero
// for the divisions that follow.
WindowGeometry Geometry(const MachineDefinition& def, const MachineSceneBuilder::Layout& layout) {
    WindowGeometry g;
    const int n = std::max<int>(1, static_cast<int>(def.reels.size()));
    int rows = 1;
    for (const ReelDefinition& r : def.reels) rows = std::max(rows, r.rows);
    // The cells sit on a cylinder with slotTilesCount places. The radius is that of a circle
    // inscribed in a polygon whose sides are one tile plus one gap long, so neighbouring cells
    // touch at that spacing.
    const double angle = 2 * kPi / SlotController::slotTilesCount;
    const double radius = (layout.tileSizeY + layout.gapY) * 0.5 / std::tan(angle / 2);
    g.pitch = layout.reelSpacing;
    // From the first reel's centre to the last one's, plus one tile and gap for the two outer
    // halves. With the default layout and five reels this is 4 x 3.6 + 3.13 + 0.35 = 17.88 units.
    g.width = (n - 1) * layout.reelSpacing + layout.tileSizeY + layout.gapY;
    // The tallest reel decides the height. Its outermost rows are turned (rows - 1) / 2 steps away
    // from the middle, and the sine gives their height on the cylinder, which is less than the
    // flat distance because the surface curves away. One row gives sine 0 and leaves just the
    // tile's height.
    g.height = static_cast<float>(2 * radius * std::sin((rows - 1) / 2.0 * angle)) + layout.tileSizeY;
    return g;
}

UIText* Label(GameObject* parent, const std::string& name, const std::string& text, int size, Vector2 anchor,
              Vector2 position, Vector2 box, Color color = Color::white(),
              TextAnchor alignment = TextAnchor::MiddleCenter) {
    UIText* t = UiBuilder::Text(parent, name, text, size, anchor, position, box, alignment, color);
    t->fontStyle = FontStyle::Bold;
    return t;
}

UIImage* Picture(GameObject* parent, const std::string& name, const std::string& art, Vector2 anchor,
                 Vector2 position, Vector2 size) {
    // The picture is requested at the size it is shown at, cut to whole pixels; preserving the
    // aspect keeps art of another shape from being stretched to the box.
    UIImage* image = UiBuilder::Image(parent, name,
                                      UiBuilder::Art(art, static_cast<int>(size.x), static_cast<int>(size.y)),
                                      anchor, position, size);
    image->preserveAspect = true;
    return image;
}

template <class F>
void OnClick(UIButton* b, F&& f) {
    // Handlers passed here stay on the button, so those in this code capture Weak references and
    // test them before the call. A click after the component has gone then does nothing.
    b->onClick.AddPermanent(std::forward<F>(f));
}

// A dialog's skeleton: the shade over the scene and the panel, popping up from the centre.
UIImage* MakeDialog(GameObject& root, Vector2 size) {
    // Expects a bare root: it adds the filling UIRect itself, and the shade and panel become its
    // children. The fader needs both of their rects, which is why it is wired after they exist.
    // Callers put their content under the returned panel, so that it moves and scales with it.
    root.AddComponent<UIRect>()->Fill();
    auto* fader = root.AddComponent<GuiFader_v2>();
    UIImage* shade = UiBuilder::Shade(&root, "background", kShade);
    UIImage* panel = UiBuilder::Panel(&root, "panel", kCenter, {0, 0}, size);
    fader->backGround = shade->gameObject()->GetComponent<UIRect>();
    fader->guiPanel = panel->gameObject()->GetComponent<UIRect>();
    fader->winOptions.instantiatePosition = Position::Center;
    fader->winOptions.inAnim = WinAnimType::Scale;
    fader->winOptions.inScaleAnim = ScaleAnim{ScaleType::CenterXY, 0.25f};
    fader->winOptions.inEase = EaseAnim::EaseOutBack;
    fader->winOptions.outAnim = WinAnimType::AlphaFade;
    fader->winOptions.outFadeAnim = FadeAnim{0.2f};
    return panel;
}

std::string Times(int count, const std::string& what) {
    return std::to_string(count) + " " + what;
}

// A machine that plays every path through the window calls its lines ways.
bool PlaysWays(const MachineDefinition& def) {
    return def.createAllPossibleLines;
}

std::string BetPerLine(const MachineDefinition& def) {
    return PlaysWays(def) ? "the bet per way" : "the bet per line";
}

// The scatter rows as a spin pays them: the pay and the free spins times the bet per line (when the
// machine multiplies them), and the multipliers, which apply to the whole spin.
std::string ScatterRule(const MachineDefinition& def) {
    // The scatter's id must be a valid index into the icons, and the definition must have a
    // scatter. PayTableWindow calls this when useScatter is set and the scatter table has rows.
    const std::string& name = def.slotIcons[static_cast<std::size_t>(def.scatter_id)].name;
    std::string text = name + " pays anywhere on the reels.";
    // Two separate switches: a machine may multiply the scatter pay, the free spins, both or
    // neither by the bet. With neither, the sentence about the bet is left out and the pay is
    // written as a plain amount of money.
    const bool pays = def.useLineBetMultiplier, spins = def.useLineBetFreeSpinMultiplier;
    if (pays || spins)
        text += std::string(" Its ") +
                (pays && spins ? "pays and free spins"
                 : pays        ? "pays"
                               : "free spins") +
                " count times " + BetPerLine(def) + ":";
    for (const ScatterPay& s : def.scatterPayTable) {
        // Rows that give neither pay nor free spins are dropped. The line that reads parts[0]
        // relies on this, because a row that passes has put at least one entry in the list.
        if (s.scattersCount <= 0 || (s.pay <= 0 && s.freeSpins <= 0)) continue;
        std::vector<std::string> parts;
        if (s.pay > 0)
            parts.push_back(std::to_string(s.pay) + (pays ? "x" : " " + SlotControls::GetMoneyName(s.pay)));
        if (s.freeSpins > 0) parts.push_back(Times(s.freeSpins, "free spins"));
        // For example, a scatter named Star with count 3, pay 5, 10 free spins and a pay
        // multiplier of 2, on a machine that multiplies the pay, gives "3 Star: 5x and 10 free
        // spins, all wins of the spin x2". A multiplier of 1 changes nothing and is not mentioned.
        std::string row = std::to_string(s.scattersCount) + " " + name + ": " + parts[0];
        if (parts.size() > 1) row += " and " + parts[1];
        if (s.payMult > 1) row += ", all wins of the spin x" + std::to_string(s.payMult);
        if (s.freeSpinsMult > 1) row += ", the spin's free spins x" + std::to_string(s.freeSpinsMult);
        text += "\n" + row;
    }
    return text;
}

// ---------------------------------------------------------------------------------------------------
// What moves when the screen changes shape. Sizes are in design pixels (the reel window as it is on a
// 1280x720 screen); a screen of another shape scales the reels by one factor and moves the panels.

struct WorldButton {
    Weak<GameObject> object;
    Vector2 at;          // design pixels from the window's centre
    float sizePx = 0;    // its design size
    float stepPx = 0;    // the room it has across its column (line buttons) or along its row (toggles)
    bool column = true;  // a line number beside the frame (moves outwards) or a toggle under it
};

struct FitPieces {
    Weak<Camera> camera;
    Weak<GameObject> hall;
    float ppu = 1;
    // The reels' content about the window's centre: frame, line numbers, hold toggles.
    float framePx = 0, frameTopPx = 0, contentBottomPx = 0, windowHalfPx = 0;
    float sideButtonPx = 0;  // the line numbers' size and gap outside the frame, 0 without them
    std::vector<WorldButton> buttons;
    Weak<GameObject> holdMultiplier;
    Vector2 holdMultiplierAt{};  // design pixels from the window's centre

    Weak<UIRect> topBar, balance, title, levelText, levelBar, levelButton, pays, menuButton;
    Vector2 levelTextAt{}, levelBarAt{}, levelButtonAt{};
    Weak<UIRect> panel, lines, bet, total, win, autoGroup;
    Weak<UIRect> spin, hint, freeCaption, freeCount;
    std::vector<Weak<UIRect>> jackpots;
};

// Landscape bands: the top bar's height and the bottom panel's top edge.
constexpr float kTopBarH = 72, kPanelTop = 138;
// Portrait: the top bar's two rows, and the controls' panel from the bottom up.
constexpr float kTopBarTallH = 140, kPanelTallTop = 440;
constexpr Vector2 kJackpotPanel{220, 96};

// ---------------------------------------------------------------------------------------------------
// The world: hall, reels in their frame, paylines and their buttons.

void BuildWorld(const MachineDefinition& def, MachineHud& hud, const MachineSceneBuilder::Layout& layout,
                FitPieces& fit) {
    const WindowGeometry w = Geometry(def, layout);
    const float ppu =
        std::min(MachineSceneLayout::kWindowWidth / w.width, MachineSceneLayout::kWindowHeight / w.height);
    const Vector2 c = MachineSceneLayout::kWindowCenter;

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.localPosition = {(640 - c.x) / ppu, (360 - c.y) / ppu, -40};
    hud.camera = cam->AddComponent<Camera>();
    hud.camera->orthographicSize = 360 / ppu;
    hud.camera->backgroundColor = {0.05f, 0.02f, 0.12f, 1};

    GameObject* hall = GameObject::Create("Hall");
    hall->transform.localPosition = {cam->transform.localPosition.x, cam->transform.localPosition.y, 60};
    auto* hallPicture = hall->AddComponent<SpriteRenderer>();
    hallPicture->sprite = MakeSprite("background", "sprites/background.svg", 1280, 720, ppu);
    hallPicture->sortingOrder = kBackgroundOrder;
    fit.camera = hud.camera;
    fit.hall = hall;
    fit.ppu = ppu;

    GameObject* reelsRoot =
        hud.machine.reels.empty() ? nullptr : hud.machine.reels.front()->gameObject()->parent();
    if (reelsRoot) {
        auto* clip = reelsRoot->AddComponent<ClipRect>();
        clip->size = {w.width, w.height};
    }
    hud.windowCenter = c;
    hud.windowSize = {w.width * ppu, w.height * ppu};

    // A light strip behind every reel, so that the symbols stand on white as in the frame's windows.
    for (SlotGroupBehavior* reel : hud.machine.reels) {
        GameObject* strip = GameObject::Create("Reel back", hud.machine.root);
        const Vector3 at = reel->gameObject()->transform.localPosition;
        strip->transform.localPosition = {at.x, at.y, 30};
        auto* sr = strip->AddComponent<SpriteRenderer>();
        const int px = static_cast<int>(std::lround((layout.tileSizeY + layout.gapY * 0.5f) * ppu));
        sr->sprite = MakeSprite("reel_bg", "sprites/reel_bg.svg", px,
                                static_cast<int>(std::lround(w.height * ppu)), ppu);
        sr->sortingOrder = kReelBackOrder;
    }

    // The frame's windows are made to sit on the reels: its column pitch on the reel spacing and its
    // window height on the rows (five reels; other counts keep only the strips).
    if (def.reels.size() == 5) {
        GameObject* frame = GameObject::Create("Frame", hud.machine.root);
        frame->transform.localPosition = {0, 0, -1};
        const float sx = w.pitch * ppu / kFramePitch, sy = w.height * ppu / kFrameWindowH;
        auto* fr = frame->AddComponent<SpriteRenderer>();
        fr->sprite =
            MakeSprite("reel_frame", "sprites/reel_frame.svg", static_cast<int>(std::lround(kFrameW * sx)),
                       static_cast<int>(std::lround(kFrameH * sy)), ppu);
        fr->sortingOrder = kFrameOrder;
    }
    fit.windowHalfPx = w.height * ppu * 0.5f;
    fit.framePx = def.reels.size() == 5 ? w.pitch * ppu / kFramePitch * kFrameW : w.width * ppu;
    fit.frameTopPx = def.reels.size() == 5 ? w.height * ppu / kFrameWindowH * kFrameH * 0.5f : fit.windowHalfPx;
    fit.contentBottomPx = -fit.frameTopPx;

    // Numbered buttons of the paylines, half of them left of the frame and half right. In the
    // paytable's pictures the cells off the line are a dark violet, so that every line colour shows.
    LinesController* lc = hud.machine.linesController;
    if (lc)
        for (LineBehavior* l : lc->gameObject()->GetComponentsInChildren<LineBehavior>(true))
            l->lineInfoBGColor = {0.22f, 0.16f, 0.36f, 1};
    if (!lc || def.createAllPossibleLines || def.lines.size() > 40) return;
    std::vector<LineBehavior*> lines;
    for (LineBehavior* l : lc->gameObject()->GetComponentsInChildren<LineBehavior>(true)) lines.push_back(l);
    std::sort(lines.begin(), lines.end(), [](auto* a, auto* b) { return a->number < b->number; });
    const int perSide = static_cast<int>((lines.size() + 1) / 2);
    if (perSide == 0) return;
    const float framePx = def.reels.size() == 5 ? w.pitch * ppu / kFramePitch * kFrameW : w.width * ppu;
    const float step = std::min(34.0f, w.height * ppu / perSide);
    const float size = std::min(30.0f, step - 3);
    const int px = static_cast<int>(std::lround(size));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        LineBehavior* line = lines[i];
        const bool left = static_cast<int>(i) < perSide;
        const int slot = left ? static_cast<int>(i) : static_cast<int>(i) - perSide;
        const float yPx = (perSide - 1) * 0.5f * step - slot * step;
        const float xPx = (left ? -1 : 1) * (framePx * 0.5f + size * 0.5f + 6);
        GameObject* b = GameObject::Create("LineButton " + std::to_string(line->number), line->gameObject());
        b->transform.SetPosition({xPx / ppu, yPx / ppu, -2});
        auto* sr = b->AddComponent<SpriteRenderer>();
        sr->sortingOrder = kLineButtonOrder;
        b->AddComponent<BoxCollider2D>()->size = {size / ppu, size / ppu};
        auto* lb = b->AddComponent<LineButtonBehavior>();
        lb->spriteRenderer = sr;
        lb->SetSprites(Disc({0.35f, 0.32f, 0.42f, 1}, px, ppu), Disc(line->lineInfoColor, px, ppu));
        auto* target = b->AddComponent<TouchPadMessageTarget>();
        target->PointerUpEvent.Connect(target, [w = Weak<LineButtonBehavior>(lb)](TouchPadEventArgs&) {
            if (LineButtonBehavior* l = w.get()) l->PointerUp();
        });
        GameObject* number = GameObject::Create("Number", b);
        number->transform.localPosition = {0, 0, -0.1f};
        auto* t = number->AddComponent<TextMesh>();
        t->text = std::to_string(line->number);
        t->characterSize = size * 0.6f / ppu;
        t->color = {0.1f, 0.04f, 0.0f, 1};
        t->sortingOrder = kLineButtonOrder + 1;
        hud.lineButtons.push_back(lb);
        fit.buttons.push_back(WorldButton{b, {xPx, yPx}, size, step, true});
    }
    fit.sideButtonPx = size + 6;
}

// The reel hold's toggles on the frame's lower rim, one under each reel, lit while held; left of
// them the multiplier that holding puts on the bet.
void BuildHoldToggles(const MachineDefinition& def, MachineHud& hud, const MachineSceneBuilder::Layout& layout,
                      FitPieces& fit) {
    HoldFeature* hold = hud.machine.hold;
    if (!hold || hud.machine.holdButtons.empty()) return;
    const WindowGeometry w = Geometry(def, layout);
    const float ppu =
        std::min(MachineSceneLayout::kWindowWidth / w.width, MachineSceneLayout::kWindowHeight / w.height);
    const float heightPx = 30, widthPx = std::round(w.pitch * ppu * 0.6f);
    const float y = -(w.height * ppu * 0.5f + 27) / ppu;
    const SpritePtr normal = MakeSprite("hold_toggle", "sprites/hold_toggle.svg", static_cast<int>(widthPx),
                                        static_cast<int>(heightPx), ppu);
    const SpritePtr pressed = MakeSprite("hold_toggle_pressed", "sprites/hold_toggle_pressed.svg",
                                         static_cast<int>(widthPx), static_cast<int>(heightPx), ppu);
    const Vector3 origin = hud.machine.root->transform.position();
    for (std::size_t i = 0; i < hud.machine.holdButtons.size() && i < hud.machine.reels.size(); ++i) {
        SceneButton* b = hud.machine.holdButtons[i];
        GameObject* g = b->gameObject();
        const Vector3 reel = hud.machine.reels[i]->gameObject()->transform.position();
        g->transform.SetPosition({reel.x, origin.y + y, origin.z - 2});
        if (auto* box = g->GetComponent<BoxCollider2D>()) box->size = {widthPx / ppu, heightPx / ppu};
        auto* sr = g->GetComponent<SpriteRenderer>();
        sr->sprite = normal;
        b->spriteRenderer = sr;
        b->normalSprite = normal;
        b->pressedSprite = pressed;
        GameObject* label = GameObject::Create("Label", g);
        label->transform.localPosition = {0, 0, -0.1f};
        auto* t = label->AddComponent<TextMesh>();
        t->text = "HOLD";
        t->characterSize = 17 / ppu;
        t->color = {0.1f, 0.04f, 0.0f, 1};
        t->sortingOrder = MachineSceneBuilder::kHoldOrder + 1;
        hud.holdToggles.push_back(b);
        fit.buttons.push_back(
            WorldButton{g, {(reel.x - origin.x) * ppu, y * ppu}, widthPx, w.pitch * ppu, false});
    }
    fit.contentBottomPx = std::min(fit.contentBottomPx, y * ppu - heightPx * 0.5f - 4);
    // The bet multiplier, left of the first toggle.
    GameObject* m = GameObject::Create("Hold multiplier", hud.machine.root);
    const Vector3 first = hud.machine.reels.front()->gameObject()->transform.position();
    m->transform.SetPosition({first.x - (w.pitch * 0.5f) - 58 / ppu, origin.y + y, origin.z - 2});
    auto* caption = GameObject::Create("Caption", m)->AddComponent<TextMesh>();
    caption->gameObject()->transform.localPosition = {-14 / ppu, 0, 0};
    caption->text = "BET x";
    caption->characterSize = 16 / ppu;
    caption->color = {0.85f, 0.8f, 1.0f, 1};
    caption->sortingOrder = MachineSceneBuilder::kHoldOrder;
    auto* number = GameObject::Create("Multiplier", m)->AddComponent<TextMesh>();
    number->gameObject()->transform.localPosition = {26 / ppu, 0, 0};
    number->text = std::to_string(hold->GetMultiplier());
    number->characterSize = 22 / ppu;
    number->color = UiBuilder::kGold;
    number->sortingOrder = MachineSceneBuilder::kHoldOrder;
    hold->multiplierText.emplace_back(number);
    hud.holdMultiplierText = number;
    fit.holdMultiplier = m;
    fit.holdMultiplierAt = {(m->transform.position().x - origin.x) * ppu, y * ppu};
}

// ---------------------------------------------------------------------------------------------------
// The head-up display.

UIButton* RoundButton(GameObject* parent, const std::string& name, const std::string& art, Vector2 anchor,
                      Vector2 position, float size) {
    return UiBuilder::IconButton(parent, name,
                                 UiBuilder::Art(art, static_cast<int>(size), static_cast<int>(size)), anchor,
                                 position, {size, size});
}

void BuildTopBar(GameObject* canvas, MachineHud& hud, const MachineDefinition& def, FitPieces& fit) {
    GameObject* bar = UiBuilder::Rect(canvas, "Top bar", {0.5f, 1}, {0, -36}, {1280, 72});
    fit.topBar = bar->GetComponent<UIRect>();

    // Balance: the coin and the counting number, as one piece that the layout moves.
    GameObject* balanceGroup = UiBuilder::Rect(bar, "balance group", {0, 0.5f}, {240, 0}, {282, 58});
    const HudBuilder::Balance balance = HudBuilder::BalanceCounter(balanceGroup, {0, 0.5f}, {29, 0}, 250);
    hud.balance = balance.controller;
    hud.balanceText = balance.text;
    fit.balance = balanceGroup->GetComponent<UIRect>();

    fit.title = Label(bar, "title", def.title.empty() ? def.machineID : def.title, 30, kCenter, {-60, 0},
                      {300, 44}, UiBuilder::kGold)
                    ->GetComponent<UIRect>();

    // Level: the number and the bar.
    const HudBuilder::Level level = HudBuilder::LevelDisplay(
        bar, {1, 0.5f}, {{-280, 0}, {130, 36}, 24, TextAnchor::MiddleRight}, {-110, 0}, {190, 30});
    hud.level = level.controller;
    hud.levelText = level.text;
    auto keep = [bar](const char* name, Weak<UIRect>& rect, Vector2& at) {
        if (GameObject* g = bar->FindChild(name)) {
            rect = g->GetComponent<UIRect>();
            if (rect) at = rect->anchoredPosition();
        }
    };
    keep("level", fit.levelText, fit.levelTextAt);
    keep("level bar", fit.levelBar, fit.levelBarAt);
    keep("level window button", fit.levelButton, fit.levelButtonAt);
}

// Every jackpot's name and amount on a small panel in the margin right of the reels, clear of the
// line numbers, the level bar and the spin hint; a ring of lamps round it and two coin fountains under
// it, which the jackpot's win show plays.
void BuildJackpots(GameObject* canvas, MachineHud& hud, FitPieces& fit) {
    constexpr Vector2 kPanel = kJackpotPanel;
    constexpr float kTop = 96, kGap = 16;
    constexpr int kLamps = 14;
    const SpritePtr lampOff = UiBuilder::Art("coin", 32, 32), lampOn = UiBuilder::Art("star", 32, 32);
    for (std::size_t k = 0; k < hud.machine.jackPots.size(); ++k) {
        JackPot* jp = hud.machine.jackPots[k];
        MachineJackpotDisplay show;
        show.jackpot = jp;
        const float y = -(kTop + kPanel.y * 0.5f + (kPanel.y + kGap) * static_cast<float>(k));
        UIImage* panel =
            UiBuilder::Panel(canvas, "Jackpot " + jp->jpName, {1, 1}, {-20 - kPanel.x * 0.5f, y}, kPanel);
        GameObject* p = panel->gameObject();
        show.panel = p;
        fit.jackpots.emplace_back(p->GetComponent<UIRect>());
        std::string name = jp->jpName;
        for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        show.title = Label(p, "title", name, 22, {0.5f, 1}, {0, -26}, {kPanel.x - 30, 28}, UiBuilder::kGold);
        show.amount = Label(p, "amount", "", 30, {0.5f, 0}, {0, 30}, {kPanel.x - 30, 36});
        show.amount->outlineWidth = 2;
        show.amount->outlineColor = UiBuilder::kOutline;
        jp->titleText = show.title;
        jp->amountText = show.amount;

        // Lamps along the rim, clockwise from the top left corner; out until a win lights them.
        GameObject* ring = UiBuilder::FullRect(p, "lamps");
        const float w = kPanel.x - 8, h = kPanel.y - 8, perimeter = 2 * (w + h);
        for (int i = 0; i < kLamps; ++i) {
            float d = perimeter * static_cast<float>(i) / kLamps;
            Vector2 at;
            if (d < w)
                at = {d - w / 2, h / 2};
            else if ((d -= w) < h)
                at = {w / 2, h / 2 - d};
            else if ((d -= h) < w)
                at = {w / 2 - d, -h / 2};
            else
                at = {-w / 2, -h / 2 + (d - w)};
            UIImage* lamp =
                UiBuilder::Image(ring, "lamp " + std::to_string(i + 1), lampOff, kCenter, at, {14, 14});
            lamp->color = {0.45f, 0.35f, 0.2f, 1};
            lamp->preserveAspect = true;
            lamp->raycastTarget = false;
        }
        auto* lamps = ring->AddComponent<LampsController>();
        lamps->lampOn = lampOn;
        lamps->lampFlash = LampsFlash::NoneDisabled;
        show.lamps = lamps;

        for (float x : {-kPanel.x * 0.3f, kPanel.x * 0.3f}) {
            GameObject* f = UiBuilder::Rect(p, "fountain", kCenter, {x, -kPanel.y * 0.5f}, {10, 10});
            auto* fountain = f->AddComponent<CoinProcAnim>();
            fountain->coinPrefab = {WinCelebration::CoinTemplate(30), WinCelebration::CoinTemplate(22)};
            fountain->coinsCount = 8;
            fountain->maxDelay = 0.2f;
            fountain->gravity = 1500;
            fountain->lifeTime = 1.3f;
            fountain->radius = 12;
            // Up to about a panel's height over its bottom edge, and down past it.
            fountain->V01 = {-200, 300, 0};
            fountain->V02 = {200, 560, 0};
            show.fountains.push_back(fountain);
        }

        std::vector<Weak<CoinProcAnim>> fountains;
        for (CoinProcAnim* f : show.fountains) fountains.emplace_back(f);
        jp->fountainCount = static_cast<int>(fountains.size());
        jp->jumpFountain = [fountains](int i) {
            if (i >= 0 && i < static_cast<int>(fountains.size()))
                if (CoinProcAnim* f = fountains[static_cast<std::size_t>(i)].get()) f->Jump();
        };
        jp->flashLamps = [l = Weak<LampsController>(lamps)](bool on) {
            if (l) l->lampFlash = on ? LampsFlash::Sequence : LampsFlash::NoneDisabled;
        };
        jp->jackPotWinPrefab = Template(MachineSceneLayout::kJackpotShow, [](GameObject& g) {
            g.AddComponent<JackPotWin>()->coinsClip = "sounds/win.wav";
        });
        hud.jackpots.push_back(show);
    }
}

// The slide-out menu waits behind the screen's left edge. Its buttons are out of play there: they
// wake when the panel comes on to the screen and sleep again once it has gone.
class OffScreenSleep : public Component {
public:
    void LateUpdate() override {
        const ScreenBox box = GuiFader_v2::BoxOf(gameObject());
        const bool on = std::max(box.left, box.right) > 1 && std::min(box.left, box.right) < Screen::width() - 1;
        if (known_ && on == on_) return;
        known_ = true;
        on_ = on;
        for (std::size_t i = 0; i < gameObject()->childCount(); ++i) gameObject()->GetChild(i)->SetActive(on);
    }

private:
    bool known_ = false, on_ = false;
};

void BuildMenu(GameObject* canvas, MachineHud& hud, const MachineDefinition& def, FitPieces& fit) {
    GameObject* menuRoot = UiBuilder::FullRect(canvas, "Menu");
    hud.menu = menuRoot->AddComponent<SlotMenuController>();
    hud.menu->slot = hud.machine.slot;

    // While the menu is out, a faint shade over everything else takes the touches off it, as an open
    // window does; a tap there closes the menu.
    UIImage* outside = UiBuilder::Shade(menuRoot, "menu outside", {0, 0, 0, 0.3f});
    UIButton* outsideButton = outside->gameObject()->AddComponent<UIButton>();
    outsideButton->pressedColor = Color::white();

    // The panel slides out from behind the left edge to under the menu button, in the margin left of
    // the line numbers.
    const Vector2 open{106, -250};
    UIImage* panel = UiBuilder::Panel(menuRoot, "menu panel", {0, 1}, {-110, open.y}, {196, 340});
    GameObject* openAt = UiBuilder::Rect(menuRoot, "menu open", {0, 1}, open, {10, 10});
    panel->gameObject()->AddComponent<OffScreenSleep>();
    const Weak<SlotMenuController> menu(hud.menu);
    const Vector2 item{172, 62};
    hud.lobbyButton =
        UiBuilder::Button(panel->gameObject(), "lobby", "red", "LOBBY", kCenter, {0, 114}, item);
    OnClick(hud.lobbyButton, [menu] {
        if (menu) menu->Lobby_Click();
    });
    UIButton* pays =
        UiBuilder::Button(panel->gameObject(), "paytable", "blue", "PAYTABLE", kCenter, {0, 38}, item);
    UIButton* settings =
        UiBuilder::Button(panel->gameObject(), "settings", "green", "SETTINGS", kCenter, {0, -38}, item);
    hud.quitButton = UiBuilder::Button(panel->gameObject(), "quit", "grey", "QUIT", kCenter, {0, -114}, item);
    OnClick(hud.quitButton, [menu] {
        if (menu) menu->Quit();
    });
    auto* opener = menuRoot->AddComponent<ShowGuiPopUp>();
    const Template payTable = MachineSceneLayout::PayTableWindow(def);
    OnClick(pays, [o = Weak<ShowGuiPopUp>(opener), payTable] {
        if (o) o->ShowPopUp(payTable);
    });
    OnClick(settings, [o = Weak<ShowGuiPopUp>(opener)] {
        if (o) o->ShowPopUp(WindowTemplates::SettingsWindow());
    });

    hud.menuButton = RoundButton(menuRoot, "menu", "button_menu", {0, 1}, {48, -36}, 62);
    hud.menuSlide = hud.menuButton->gameObject()->AddComponent<GameMenuButtonBeh>();
    hud.menuSlide->menuPanel = panel->gameObject();
    hud.menuSlide->endT = openAt;
    hud.menuSlide->outside = outsideButton;
    OnClick(hud.menuButton, [m = Weak<GameMenuButtonBeh>(hud.menuSlide)] {
        if (m) m->Click();
    });

    // The paytable is also one press away at the top.
    hud.payTableButton =
        UiBuilder::Button(menuRoot, "pays", "blue", "PAYTABLE", {0.5f, 1}, {190, -36}, {170, 52});
    OnClick(hud.payTableButton, [o = Weak<ShowGuiPopUp>(opener), payTable] {
        if (o) o->ShowPopUp(payTable);
    });
    fit.pays = hud.payTableButton->gameObject()->GetComponent<UIRect>();
    fit.menuButton = hud.menuButton->gameObject()->GetComponent<UIRect>();
}

// The controls come in groups (a value with its caption and its minus and plus) that the layout
// spreads along the panel on a wide screen and stacks in rows on an upright one.
void BuildBottomPanel(GameObject* canvas, MachineHud& hud, const MachineDefinition& def, FitPieces& fit) {
    SlotControls* controls = hud.machine.controls;
    // From edge to edge, so that the spin button stands on its right end.
    UIImage* panel = UiBuilder::Panel(canvas, "Bottom panel", {0.5f, 0}, {0, 76}, {1260, 124});
    GameObject* p = panel->gameObject();
    fit.panel = p->GetComponent<UIRect>();
    const Weak<SlotControls> c(controls);

    auto group = [&](const std::string& name, float x, float width) {
        return UiBuilder::Rect(p, name + " group", {0, 0.5f}, {x, 0}, {width, 100});
    };
    // value block: a small caption over a big number.
    auto block = [&](GameObject* g, const std::string& name, const std::string& caption, float width, int size,
                     Color color) {
        Label(g, name + " caption", caption, 20, kCenter, {0, 26}, {width, 26}, kLabel);
        return Label(g, name, "", size, kCenter, {0, -12}, {width, 46}, color);
    };

    // A ways machine always plays all its ways: the count is shown, not chosen.
    GameObject* lines = group("lines", 130, 214);
    if (PlaysWays(def)) {
        hud.linesText = block(lines, "lines", "WAYS", 150, 36, Color::white());
    } else {
        hud.linesMinus = RoundButton(lines, "lines minus", "button_minus", kCenter, {-78, -4}, 58);
        hud.linesText = block(lines, "lines", "LINES", 90, 36, Color::white());
        hud.linesPlus = RoundButton(lines, "lines plus", "button_plus", kCenter, {78, -4}, 58);
        OnClick(hud.linesMinus, [c] {
            if (c) c->LinesMinus_Click();
        });
        OnClick(hud.linesPlus, [c] {
            if (c) c->LinesPlus_Click();
        });
    }
    fit.lines = lines->GetComponent<UIRect>();

    GameObject* bet = group("bet", 368, 214);
    hud.betMinus = RoundButton(bet, "bet minus", "button_minus", kCenter, {-78, -4}, 58);
    hud.lineBetText = block(bet, "bet", "BET", 90, 36, Color::white());
    hud.betPlus = RoundButton(bet, "bet plus", "button_plus", kCenter, {78, -4}, 58);
    OnClick(hud.betMinus, [c] {
        if (c) c->LineBetMinus_Click();
    });
    OnClick(hud.betPlus, [c] {
        if (c) c->LineBetPlus_Click();
    });
    fit.bet = bet->GetComponent<UIRect>();

    GameObject* total = group("total bet", 570, 150);
    hud.totalBetText = block(total, "total bet", "TOTAL BET", 150, 34, Color::white());
    fit.total = total->GetComponent<UIRect>();
    GameObject* win = group("win", 760, 220);
    hud.winText = block(win, "win", "WIN", 220, 42, UiBuilder::kGold);
    fit.win = win->GetComponent<UIRect>();

    // Auto spins: the button stays held while auto mode is on.
    GameObject* autoGroup = group("auto", 960, 156);
    UIButton* autoButton = UiBuilder::IconButton(autoGroup, "auto", UiBuilder::Art("button_auto", 160, 72),
                                                 kCenter, {0, -2}, {156, 70});
    autoButton->pressedSprite = UiBuilder::Art("button_auto_pressed", 160, 72);
    hud.autoSpinButton = autoButton->gameObject()->AddComponent<AutoSpinButtonBehavior>();
    hud.autoSpinButton->slotControls = controls;
    hud.autoSpinsText = Label(autoGroup, "auto spins", "", 17, kCenter, {0, 43}, {156, 20}, UiBuilder::kGold);
    controls->AutoSpinsCountText = hud.autoSpinsText;
    fit.autoGroup = autoGroup->GetComponent<UIRect>();

    controls->LinesCountText = hud.linesText;
    controls->LineBetSumText = hud.lineBetText;
    controls->TotalBetSumText = hud.totalBetText;
    controls->WinAmountText = hud.winText;
    controls->autoSpinButton = hud.autoSpinButton;
}

void BuildSpinButton(GameObject* canvas, MachineHud& hud, FitPieces& fit) {
    SlotControls* controls = hud.machine.controls;
    UIButton* spin = UiBuilder::IconButton(canvas, "spin", UiBuilder::Art("button_spin", 150, 150), {1, 0},
                                           {-106, 100}, {150, 150});
    spin->pressedSprite = UiBuilder::Art("button_spin_pressed", 150, 150);
    hud.spinButton = spin->gameObject()->AddComponent<SpinButtonBehavior>();
    hud.spinButton->slotControls = controls;
    // A gold ring round the button sweeps full while SPIN is held towards auto play.
    UIImage* ring =
        UiBuilder::Image(spin->gameObject(), "hold ring", HoldRing(176), kCenter, {0, 0}, {176, 176});
    ring->type = UIImage::Type::Filled;
    ring->fillMethod = UIImage::FillMethod::Radial360;
    ring->fillOrigin = 2;
    ring->raycastTarget = false;
    hud.spinButton->holdRing = ring;
    hud.spinHoldRing = ring;
    // Over the button, clear of the panel and of the screen's edges.
    hud.hintText =
        Label(canvas, "spin hint", "Hold for AutoSpin", 17, {1, 0}, {-106, 194}, {170, 24}, kLabel);
    hud.spinButton->autoText = hud.hintText;
    controls->spinButton = hud.spinButton;
    controls->spinButtonBehavior = hud.spinButton;

    // Free spins left, in the hint's place while there are any: auto mode has nothing to do then.
    UIText* freeCaption =
        Label(canvas, "free spins caption", "", 22, {1, 0}, {-106, 226}, {120, 28}, UiBuilder::kGold);
    hud.freeSpinsText = Label(canvas, "free spins", "", 30, {1, 0}, {-106, 196}, {120, 34}, UiBuilder::kGold);
    controls->FreeSpinText = freeCaption;
    controls->FreeSpinCountText = hud.freeSpinsText;
    fit.spin = spin->gameObject()->GetComponent<UIRect>();
    fit.hint = hud.hintText->gameObject()->GetComponent<UIRect>();
    fit.freeCaption = freeCaption->gameObject()->GetComponent<UIRect>();
    fit.freeCount = hud.freeSpinsText->gameObject()->GetComponent<UIRect>();
    controls->ChangeFreeSpinsEvent.AddPermanent([hint = Weak<UIText>(hud.hintText)](std::int32_t left) {
        if (hint) hint->gameObject()->SetActive(left <= 0);
    });
}

// ---------------------------------------------------------------------------------------------------
// Fitting the scene to the screen's shape.

// The reels' content at a scale: half its width, its top and its bottom in screen pixels about the
// window's centre. Below the design size the line numbers and hold toggles keep their own size as
// far as their rows leave room, so that their labels stay readable.
struct ContentBox {
    float halfWidth = 0, top = 0, bottom = 0;
};

float SideButtonScreenSize(const WorldButton& b, float s) {
    if (s >= 1) return b.sizePx * s;
    return std::max(b.sizePx * s, std::min(b.sizePx, b.stepPx * s - 3));
}

float ToggleScale(const WorldButton& b, float s) {
    if (s >= 1) return 1;
    return std::min(1 / s, 0.9f * b.stepPx / std::max(1.0f, b.sizePx));
}

constexpr float kToggleHeight = 30, kToggleGap = 12, kMultiplierRow = 30;

ContentBox Content(const FitPieces& f, float s, bool tall) {
    ContentBox box;
    float side = 0;
    float bottom = -f.frameTopPx * s;
    for (const WorldButton& b : f.buttons) {
        if (b.column) {
            side = std::max(side, SideButtonScreenSize(b, s) + 6);
        } else {
            const float k = ToggleScale(b, s);
            const float h = kToggleHeight * k * s;
            float low = -(f.windowHalfPx * s + kToggleGap * std::max(1.0f, s)) - h - 4;
            if (tall && f.holdMultiplier) low -= kMultiplierRow * std::max(1.0f, s);
            bottom = std::min(bottom, low);
        }
    }
    box.halfWidth = f.framePx * s * 0.5f + side;
    if (!tall && f.holdMultiplier) box.halfWidth = std::max(box.halfWidth, -f.holdMultiplierAt.x * s + 60 * s);
    box.top = f.frameTopPx * s;
    box.bottom = bottom;
    return box;
}

// The largest scale at which the content fits the room, found by a few rounds of scaling: the
// content's size is nearly proportional to the scale.
float FitScale(const FitPieces& f, float roomW, float roomH, bool tall) {
    float s = 1;
    for (int i = 0; i < 8; ++i) {
        const ContentBox b = Content(f, s, tall);
        const float w = 2 * b.halfWidth, h = b.top - b.bottom;
        if (w <= 0 || h <= 0) break;
        s *= std::min(roomW / w, roomH / h);
    }
    return std::clamp(s, 0.2f, 4.0f);
}

void PlaceWorld(FitPieces& f, float s, Vector2 window, const Screen::Size& screen, bool tall) {
    Camera* cam = f.camera.get();
    if (!cam) return;
    const float W = static_cast<float>(screen.width), H = static_cast<float>(screen.height);
    const float unit = s * f.ppu;  // screen pixels per world unit
    Transform& ct = cam->gameObject()->transform;
    ct.localPosition = {(W * 0.5f - window.x) / unit, (H * 0.5f - window.y) / unit, ct.localPosition.z};
    cam->orthographicSize = H * 0.5f / unit;
    // The hall covers the whole view at its own proportions: scaled up until neither side shows an edge.
    if (GameObject* hall = f.hall.get()) {
        hall->transform.localPosition = {ct.localPosition.x, ct.localPosition.y, hall->transform.localPosition.z};
        const float k = std::max(W / 1280.0f, H / 720.0f) / s * 1.01f;
        hall->transform.localScale = {k, k, 1};
    }
    float toggleY = 0, toggleK = 1;
    for (WorldButton& b : f.buttons) {
        GameObject* g = b.object.get();
        if (!g) continue;
        const float z = g->transform.position().z;
        Vector2 at = b.at;
        float k = 1;
        if (b.column) {
            const float size = SideButtonScreenSize(b, s);
            k = size / (b.sizePx * s);
            const float sign = b.at.x < 0 ? -1.0f : 1.0f;
            at.x = sign * (f.framePx * 0.5f + (size * 0.5f + 6) / s);
        } else {
            k = ToggleScale(b, s);
            const float h = kToggleHeight * k * s;
            at.y = -(f.windowHalfPx * s + kToggleGap * std::max(1.0f, s) + h * 0.5f) / s;
            toggleY = at.y;
            toggleK = k;
        }
        g->transform.localScale = {k, k, 1};
        g->transform.SetPosition({at.x / f.ppu, at.y / f.ppu, z});
    }
    if (GameObject* m = f.holdMultiplier.get()) {
        const float z = m->transform.position().z;
        Vector2 at = f.holdMultiplierAt;
        float k = 1;
        if (tall) {
            // Upright, the reels take the whole width: the multiplier goes under the toggles.
            k = std::max(1.0f, 1 / s);
            at = {0, toggleY - (kToggleHeight * toggleK * 0.5f + kMultiplierRow * 0.5f * std::max(1.0f, s) / s)};
        } else {
            at.y = toggleY;
        }
        m->transform.localScale = {k, k, 1};
        m->transform.SetPosition({at.x / f.ppu, at.y / f.ppu, z});
    }
}

void Put(const Weak<UIRect>& r, Vector2 anchor, Vector2 at, float scale = 1) {
    UIRect* rect = r.get();
    if (!rect) return;
    rect->anchorMin = rect->anchorMax = anchor;
    rect->SetAnchoredPosition(at);
    rect->gameObject()->transform.localScale = {scale, scale, 1};
}

// Lays the machine scene out for the screen: on a wide screen the bars run from edge to edge and
// the reels sit centred between them, as large as the room allows (never below the design size); on
// an upright screen the reels take the width, the top bar two rows above them and the controls rows
// below them, with SPIN large in the lower right corner, where a thumb rests.
void Arrange(FitPieces& f, const Screen::Size& screen) {
    const float W = static_cast<float>(screen.width), H = static_cast<float>(screen.height);
    const bool tall = H > W;
    const float barH = tall ? kTopBarTallH : kTopBarH;
    const float row = tall ? 34.0f : 0.0f;  // the top bar's rows about its middle

    // The top bar.
    if (UIRect* bar = f.topBar.get()) bar->Place({0.5f, 1}, {0, -barH * 0.5f}, {W, barH}, {0.5f, 0.5f});
    Put(f.balance, {0, 0.5f}, {240, row});
    Put(f.title, tall ? Vector2{0, 0.5f} : Vector2{0.5f, 0.5f}, tall ? Vector2{170, -row} : Vector2{-60, 0});
    Put(f.levelText, {1, 0.5f}, {f.levelTextAt.x, f.levelTextAt.y - row});
    Put(f.levelBar, {1, 0.5f}, {f.levelBarAt.x, f.levelBarAt.y - row});
    Put(f.levelButton, {1, 0.5f}, {f.levelButtonAt.x, f.levelButtonAt.y - row});
    Put(f.pays, tall ? Vector2{1, 1} : Vector2{0.5f, 1}, tall ? Vector2{-105, -36} : Vector2{190, -36});
    Put(f.menuButton, {0, 1}, {48, -36});

    // The jackpots: a row under the top bar where there is height to spare, else beside the reels.
    const std::size_t n = f.jackpots.size();
    const bool jackpotRow = n > 0 && (tall || H >= Screen::kDesignShort + kJackpotPanel.y + 24);
    const float band = jackpotRow ? kJackpotPanel.y + 16 : 0;
    for (std::size_t k = 0; k < n; ++k) {
        const float i = static_cast<float>(k);
        if (jackpotRow)
            Put(f.jackpots[k], {0.5f, 1},
                {(i - (static_cast<float>(n) - 1) * 0.5f) * (kJackpotPanel.x + 16),
                 -(barH + 8 + kJackpotPanel.y * 0.5f)});
        else
            Put(f.jackpots[k], {1, 1}, {-20 - kJackpotPanel.x * 0.5f, -(96 + kJackpotPanel.y * 0.5f + (kJackpotPanel.y + 16) * i)});
    }

    // The controls.
    if (!tall) {
        if (UIRect* panel = f.panel.get()) panel->Place({0.5f, 0}, {0, 76}, {W - 20, 124}, {0.5f, 0.5f});
        // The groups spread over the panel left of the spin button as the screen widens.
        const float spread = std::max(1.0f, (W - 242) / 1038);
        const std::pair<Weak<UIRect>*, float> groups[] = {
            {&f.lines, 130}, {&f.bet, 368}, {&f.total, 570}, {&f.win, 760}, {&f.autoGroup, 960}};
        for (auto [g, x] : groups) Put(*g, {0, 0.5f}, {x * spread, 0});
        Put(f.spin, {1, 0}, {-106, 100});
        Put(f.hint, {1, 0}, {-106, 194});
        Put(f.freeCaption, {1, 0}, {-106, 226});
        Put(f.freeCount, {1, 0}, {-106, 196});
    } else {
        if (UIRect* panel = f.panel.get())
            panel->Place({0.5f, 0}, {0, kPanelTallTop * 0.5f + 5}, {W - 16, kPanelTallTop - 10}, {0.5f, 0.5f});
        // Panel coordinates from its bottom left corner, at (8, 10) on the screen.
        const float rowB = 372 - 10, rowC = 150 - 10;
        Put(f.lines, {0, 0}, {122, rowB});
        Put(f.bet, {0, 0}, {W * 0.5f - 8, rowB});
        Put(f.total, {0, 0}, {W - 108, rowB});
        Put(f.win, {0, 0}, {122, rowC});
        Put(f.autoGroup, {0, 0}, {W - 367, rowC});
        constexpr float kBigSpin = 1.35f;
        Put(f.spin, {1, 0}, {-150, 150}, kBigSpin);
        Put(f.hint, {1, 0}, {-150, 272});
        Put(f.freeCaption, {1, 0}, {-150, 310});
        Put(f.freeCount, {1, 0}, {-150, 276});
    }

    // The reels in the room between the bars.
    const float roomTop = H - barH - band - (tall ? 8.0f : 0.0f);
    // Reels grown on a 4:3 screen reach out over the spin button's corner: they stay above its hint
    // and the free spins counter there.
    const float roomBottom = tall ? kPanelTallTop + 8 : H > Screen::kDesignShort ? 244.0f : kPanelTop + 24;
    const float side = tall ? 12.0f : (n > 0 && !jackpotRow ? 250.0f : 12.0f);
    float s = FitScale(f, W - 2 * side, roomTop - roomBottom, tall);
    // Wide screens never shrink the reels; only extra height (4:3) enlarges them.
    if (!tall) s = H <= Screen::kDesignShort ? 1.0f : std::max(1.0f, s);
    const ContentBox box = Content(f, s, tall);
    const float middle = (roomTop + roomBottom) * 0.5f;
    PlaceWorld(f, s, {W * 0.5f, middle - (box.top + box.bottom) * 0.5f}, screen, tall);
}

// The paytable's measures for the screen it opens on: the wide window of the design, or on an
// upright screen one as wide as the screen allows, with its grids in fewer columns.
struct PayTableMetrics {
    bool tall = false;
    Vector2 panel{1160, 640};
    Vector2 page{1080, 480};
    int symbolColumns = 5;
    int lineColumns(int count) const { return tall ? std::max(2, static_cast<int>((page.x + 14) / 230)) : (count > 20 ? 6 : 5); }

    static PayTableMetrics For(const Screen::Size& screen) {
        PayTableMetrics m;
        if (screen.height <= screen.width) return m;
        m.tall = true;
        m.panel = {std::min(1160.0f, static_cast<float>(screen.width) - 20),
                   std::min(1240.0f, static_cast<float>(screen.height) - 60)};
        m.page = {m.panel.x - 40, m.panel.y - 250};
        m.symbolColumns = std::max(2, static_cast<int>((m.page.x - 20 + 10) / 210));
        return m;
    }
};

// The number of paths through the window: one cell on every reel.
std::int64_t WaysCount(const MachineDefinition& def) {
    std::int64_t n = 1;
    // Five reels of three rows give 3 x 3 x 3 x 3 x 3 = 243. The product is capped at each step,
    // so the 64-bit multiplication cannot overflow and the result fits the casts to int made by
    // the callers. A reel with fewer than one row counts as one.
    for (const ReelDefinition& r : def.reels) n = std::min<std::int64_t>(n * std::max(1, r.rows), INT32_MAX);
    return n;
}

// How the ways pay, with an example: a symbol on the first three reels, one cell each, and the ways
// through those cells that it pays on.
void BuildWaysPage(GameObject* page, const MachineDefinition& def, const PayTableMetrics& pm) {
    const int reels = static_cast<int>(def.reels.size());
    std::string product;
    for (const ReelDefinition& r : def.reels)
        product += (product.empty() ? "" : " x ") + std::to_string(r.rows);
    std::string text =
        "Every way takes one cell on each reel:\n" + product + " = " +
        Times(static_cast<int>(WaysCount(def)), "ways") +
        ", all played at every spin.\n\nA way wins when it shows one symbol on adjacent reels from "
        "the left. Every winning way is paid, times the bet per way.";

    // The example's symbol: the one of the first row of the paytable that starts with a symbol.
    int symbol = -1;
    for (const PayLine& l : def.payTable)
        if (!l.line.empty() && l.line[0] >= 0 && l.line[0] < static_cast<int>(def.slotIcons.size())) {
            symbol = l.line[0];
            break;
        }
    const int run = std::min(3, reels);
    if (reels > run && symbol >= 0) {
        std::string rest;
        std::int64_t ways = 1;
        for (int i = run; i < reels; ++i) {
            const int rows = std::max(1, def.reels[static_cast<std::size_t>(i)].rows);
            rest += (rest.empty() ? "" : " x ") + std::to_string(rows);
            ways *= rows;
        }
        text += "\n\nThree in a row win on every way through their cells: here " + rest + " = " +
                Times(static_cast<int>(ways), "ways") + " pay.";
    }

    int rowsMax = 1;
    for (const ReelDefinition& r : def.reels) rowsMax = std::max(rowsMax, r.rows);
    const float cell = std::min(64.0f, 300.0f / std::max(rowsMax, reels));
    const float gap = 6;
    // Upright, the example stands over the text; wide, beside it.
    const Vector2 origin = pm.tall ? Vector2{0, pm.page.y * 0.25f} : Vector2{-300, -6};
    for (int reel = 0; reel < reels; ++reel) {
        const int rows = std::max(1, def.reels[static_cast<std::size_t>(reel)].rows);
        for (int row = 0; row < rows; ++row) {
            const Vector2 at{origin.x + (reel - (reels - 1) * 0.5f) * (cell + gap),
                             origin.y + ((rows - 1) * 0.5f - row) * (cell + gap)};
            // The reels after the run may show anything: every one of their cells makes a way.
            UIImage* back = UiBuilder::Image(page, "way cell", nullptr, kCenter, at, {cell, cell});
            back->color = reel < run ? Color{0.12f, 0.05f, 0.25f, 1} : Color{0.3f, 0.22f, 0.5f, 1};
            if (reel < run && symbol >= 0 && row == (reel * 2 + 1) % rows) {
                const IconDefinition& icon = def.slotIcons[static_cast<std::size_t>(symbol)];
                UiBuilder::Image(page, "way symbol", MakeSprite(icon.name, icon.sprite, 96, 96), kCenter, at,
                                 {cell - 6, cell - 6})
                    ->preserveAspect = true;
            }
        }
    }
    Label(page, "way example", Times(run, "in a row from the left"), 22, kCenter,
          {origin.x, origin.y - (rowsMax * 0.5f) * (cell + gap) - 22}, {400, 28}, kLabel);
    UIText* t = pm.tall ? Label(page, "ways", text, 24, kCenter, {0, -pm.page.y * 0.22f},
                                {pm.page.x - 40, pm.page.y * 0.5f}, Color::white(), TextAnchor::MiddleLeft)
                        : Label(page, "ways", text, 24, kCenter, {210, -6}, {560, 380}, Color::white(),
                                TextAnchor::MiddleLeft);
    t->wrap = true;
}

// The machine's sounds, from our generator's clips: the reels' hum while they turn and a thump as
// each one lands, a chime for a coin win, a bell run for free spins and a soft fall for a loss; and
// the notices of a big win and of free spins won.
void SetSoundsAndNotices(MachineScene& machine) {
    // Sets paths and templates and plays or shows nothing itself. Build calls it right after the
    // machine is made, while slot and reels are already filled.
    SlotController* slot = machine.slot;
    slot->spinSound = "sounds/spin.wav";
    slot->winCoinsSound = "sounds/win.wav";
    slot->winFreeSpinSound = "sounds/free_spins.wav";
    slot->looseSound = "sounds/lose.wav";
    for (SlotGroupBehavior* reel : machine.reels) reel->stopSound = "sounds/reel_stop.wav";
    // A win of the player's big-win size gets its own notice (with its fanfare) instead of the chime.
    slot->BigWinPrefab = WindowTemplates::BigWin();
    // Free spins won from a paid spin are announced; they start once the player closes the notice.
    slot->FreeGamesPUPrefab = WindowTemplates::FreeGames();
    // Wins big for the bet get their tier's celebration; free games close with what they paid.
    for (int tier = 1; tier <= 3; ++tier)
        slot->winTierPrefabs[static_cast<std::size_t>(tier - 1)] = WindowTemplates::WinTierCelebration(tier);
    slot->FreeSpinsTotalPrefab = WindowTemplates::FreeSpinsTotal();
}

// The level-up box: the reward arrives as plain digits and shows with its thousands grouped.
class LevelUpRewardBox : public WarningMessController {
public:
    void RefreshWindow() override {
        const std::string digits = Caption();
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return;
        SetCaption(BalanceGUIController::FormatCoins(std::stoll(digits), "0,0"));
    }
};

}  // namespace

// ---------------------------------------------------------------------------------------------------

MachineDefinition MachineSceneLayout::WithOurArt(const MachineDefinition& def) {
    // Works on a copy, so the caller's definition keeps its own paths. Two passes: the first
    // matches icons by their role or name, the second fills those left over from the pool. Filling
    // at once could give away a picture that a later icon asks for by name.
    MachineDefinition out = def;
    static const char* const kPool[] = {"cherry", "lemon", "orange", "plum", "grape",   "watermelon",
                                        "bell",   "bar",   "seven",  "star", "diamond", "coin"};
    static const std::pair<const char*, const char*> kAliases[] = {
        {"grapes", "grape"}, {"melon", "watermelon"}, {"7", "seven"}, {"gem", "diamond"}};
    std::set<std::string> used;
    std::vector<int> pending;
    auto assign = [&](IconDefinition& icon, const std::string& art) {
        icon.sprite = "sprites/" + art + ".svg";
        // The blur is replaced together with the sprite. Without a blurred picture of the same
        // name the path is emptied, so that the blur of the icon's former art does not remain.
        icon.blur = HasArt(art + "_blur") ? "sprites/" + art + "_blur.svg" : "";
        used.insert(art);
    };
    for (std::size_t i = 0; i < out.slotIcons.size(); ++i) {
        IconDefinition& icon = out.slotIcons[i];
        // An icon whose own picture can be found keeps it, and its blur too. Its stem is marked as
        // used, so icons handled after it are not given the same picture.
        if (!icon.sprite.empty() && !Assets::Find(icon.sprite).empty()) {
            used.insert(Stem(icon.sprite));
            continue;
        }
        const int id = static_cast<int>(i);
        std::vector<std::string> candidates;
        // The order of the candidates is their rank: the role as wild or scatter, then the file's
        // stem, then the icon's name, an alias following the word it stands for. A sprite path
        // "art/Grapes.png" gives "grapes" and then "grape".
        if (def.useWild && id == def.wild_id) candidates.push_back("wild");
        if (def.useScatter && id == def.scatter_id) candidates.push_back("scatter");
        const std::string stem = Lower(Stem(icon.sprite)), name = Lower(icon.name);
        for (const std::string& n : {stem, name}) {
            candidates.push_back(n);
            for (auto [from, to] : kAliases)
                if (n == from) candidates.push_back(to);
        }
        bool done = false;
        for (const std::string& cnd : candidates)
            if (!cnd.empty() && !used.count(cnd) && HasArt(cnd)) {
                assign(icon, cnd);
                done = true;
                break;
            }
        if (!done) pending.push_back(id);
    }
    for (int id : pending) {
        IconDefinition& icon = out.slotIcons[static_cast<std::size_t>(id)];
        // Takes the first free picture in the pool's order. Once the pool is used up, the icon
        // keeps the path it came with, although nothing was found under it.
        for (const char* art : kPool)
            if (!used.count(art) && HasArt(art)) {
                assign(icon, art);
                break;
            }
    }
    return out;
}

MachineHud MachineSceneLayout::Build(const MachineDefinition& original) {
    const MachineDefinition def = WithOurArt(original);
    if (!SlotPlayer::Instance()) NewPlayer::Apply(*GameObject::Create("Player")->AddComponent<SlotPlayer>());
    if (!TouchPadS::Instance()) GameObject::Create("TouchPad")->AddComponent<TouchPadS>();

    MachineHud hud;
    MachineSceneBuilder::Layout layout;
    hud.machine = MachineSceneBuilder::Build(def, nullptr, layout);
    SetSoundsAndNotices(hud.machine);
    WinSymbolTemplates::Apply(hud.machine, def, layout.tileSizeY);
    auto fit = std::make_shared<FitPieces>();
    BuildWorld(def, hud, layout, *fit);
    BuildHoldToggles(def, hud, layout, *fit);

    // The display hangs under the controls, so that they lock its buttons during spins.
    GameObject* canvas = GameObject::Create("HUD", hud.machine.controls->gameObject());
    canvas->AddComponent<Canvas>()->sortingOrder = 0;
    hud.canvas = canvas;
    BuildTopBar(canvas, hud, def, *fit);
    BuildBottomPanel(canvas, hud, def, *fit);
    BuildSpinButton(canvas, hud, *fit);
    BuildJackpots(canvas, hud, *fit);
    BuildMenu(canvas, hud, def, *fit);
    // A win paid into the balance sends coins from the WIN counter up to the balance's coin.
    GameObject* balanceCoin = hud.balance ? hud.balance->gameObject()->FindChild("coin") : nullptr;
    hud.coinFlight = CoinFlight::Create(canvas, balanceCoin ? balanceCoin->GetComponent<UIRect>() : nullptr,
                                        hud.winText->gameObject()->GetComponent<UIRect>());
    // Every change of the screen's shape lays the scene out again; it moves only what is drawn, so a
    // spin or a win show under way goes on as it was.
    canvas->AddComponent<ScreenLayout>()->arrange = [fit](const Screen::Size& size) { Arrange(*fit, size); };
    hud.machine.controls->menuController = hud.menu;
    hud.miniGames = MachineMiniGamesBuilder::Build(hud.machine.root);
    auto* highlight = hud.machine.root->AddComponent<WinLinesHighlight>();
    highlight->slot = hud.machine.slot;
    highlight->winController = hud.machine.winController;
    return hud;
}

std::optional<MachineHud> MachineSceneLayout::BuildFromFile(const std::string& path) {
    MachineFileResult r = MachineFile::Load(path);
    // A file that did not load ends here, before Build has made an object, so a failed attempt
    // leaves no half-built scene.
    if (!r.ok()) return std::nullopt;
    return Build(*r.machine);
}

bool MachineSceneLayout::BuildMachineScene(const std::string& machineID) {
    const std::string path = MachineCatalogue::MachineFilePath(machineID);
    // The returned hud is dropped, and the caller learns just whether the machine was built. On
    // failure the log names the machine's ID.
    if (BuildFromFile(path)) return true;
    Log::Error("The machine could not be built: " + machineID);
    return false;
}

Template MachineSceneLayout::LevelUpBox() {
    return Template(kLevelUp, [](GameObject& root) {
        auto* box = root.AddComponent<LevelUpRewardBox>();
        UIImage* panel = MakeDialog(root, {600, 380});
        GameObject* p = panel->gameObject();
        Label(p, "title", "LEVEL UP!", 52, {0.5f, 1}, {0, -58}, {520, 70}, UiBuilder::kGold)->outlineWidth =
            3;
        Label(p, "reached", "You reached level", 26, kCenter, {-30, 50}, {340, 36}, Color::white(),
              TextAnchor::MiddleRight);
        box->message = Label(p, "level", "", 40, kCenter, {210, 50}, {110, 48}, UiBuilder::kGold,
                             TextAnchor::MiddleLeft);
        Picture(p, "coin", "coin", kCenter, {-100, -24}, {64, 64});
        box->caption = Label(p, "reward", "", 44, kCenter, {60, -24}, {240, 56}, UiBuilder::kGold,
                             TextAnchor::MiddleLeft);
        const Weak<WarningMessController> self(box);
        UIButton* collect =
            UiBuilder::Button(p, "collect", "green", "COLLECT", {0.5f, 0}, {0, 64}, {240, 78});
        OnClick(collect, [self] {
            if (self) self->Yes_Click();
        });
        box->yesButton = collect;
    });
}

Template MachineSceneLayout::PayTableWindow(const MachineDefinition& original) {
    const MachineDefinition def = WithOurArt(original);
    return Template(kPayTable, [def](GameObject& root) {
        const PayTableMetrics pm = PayTableMetrics::For(Screen::Logical());
        auto* window = root.AddComponent<PayTableController>();
        UIImage* panel = MakeDialog(root, pm.panel);
        // Laid out for the screen it opens on; should the screen change shape while it is open, it
        // shrinks as far as it must to stay whole on the screen (the next opening lays it out anew).
        root.AddComponent<ScreenLayout>()->arrange = [rect = Weak<UIRect>(panel->gameObject()->GetComponent<UIRect>()),
                                                      size = pm.panel, first = true](const Screen::Size& screen) mutable {
            const float k = std::min({1.0f, (static_cast<float>(screen.width) - 16) / size.x,
                                      (static_cast<float>(screen.height) - 16) / size.y});
            const bool opening = first;
            first = false;
            UIRect* r = rect.get();
            if (!r || (opening && k >= 1)) return;
            r->gameObject()->transform.localScale = {k, k, 1};
        };
        GameObject* p = panel->gameObject();
        Label(p, "caption", "PAYTABLE", 40, {0.5f, 1}, {0, -44}, {600, 56}, UiBuilder::kGold)->outlineWidth =
            2;
        SlotController* slot = SlotController::CurrentSlot();
        window->slot = slot;

        auto page = [&](const std::string& name, const std::string& subtitle) {
            GameObject* g = UiBuilder::Rect(p, name, kCenter, {0, pm.tall ? 20.0f : -8.0f}, pm.page);
            UIText* sub = Label(g, "subtitle", subtitle, 26, {0.5f, 1}, {0, pm.tall ? -22.0f : -6.0f},
                                {std::min(900.0f, pm.page.x - 20), pm.tall ? 66.0f : 34.0f}, kLabel);
            sub->wrap = pm.tall;
            window->tabs.emplace_back(g);
            return g;
        };

        // Page 1: what each symbol pays, five, four and three in a row from the left.
        GameObject* pays = page("symbols", "Symbols in a row from the left reel, times " + BetPerLine(def));
        GameObject* rows = UiBuilder::Rect(pays, "rows", kCenter, {0, pm.tall ? -40.0f : -24.0f},
                                           {pm.page.x - 20, pm.page.y - (pm.tall ? 90 : 60)});
        auto* grid = rows->AddComponent<UIGridLayout>();
        grid->cellSize = {200, 196};
        grid->spacing = {10, 12};
        grid->columns = pm.symbolColumns;
        auto* builder = pays->AddComponent<CreatePaytableSymbs>();
        builder->prefab = Template("Row", [](GameObject& g) {
            g.AddComponent<UIRect>()->SetSize({200, 196});
            auto* row = g.AddComponent<PaytableSymb>();
            UIImage* back = UiBuilder::Image(&g, "back", UiBuilder::Art("bar_track", 400, 48), kCenter,
                                             {0, 0}, {196, 192});
            back->type = UIImage::Type::Sliced;
            back->sliceBorder = {22, 22, 22, 22};
            row->image = Picture(&g, "symbol", "cherry", {0.5f, 1}, {0, -50}, {86, 86});
            const char* counts[3] = {"5", "4", "3"};
            Weak<UIText>* texts[3] = {&row->pay5x, &row->pay4x, &row->pay3x};
            for (int k = 0; k < 3; ++k) {
                const float y = -110 - 26.0f * k;
                Label(&g, std::string("x") + counts[k], counts[k], 24, {0.5f, 1}, {-52, y}, {30, 26},
                      UiBuilder::kGold);
                *texts[k] = Label(&g, std::string("pay") + counts[k], "", 24, {0.5f, 1}, {14, y}, {110, 26},
                                  Color::white(), TextAnchor::MiddleLeft);
            }
        });
        builder->parent = rows;
        builder->slotController = slot;
        if (slot) {
            for (std::size_t i = 0; i < slot->slotIcons.size(); ++i) {
                const bool paysInLines = std::any_of(
                    slot->payTable.begin(), slot->payTable.end(),
                    [&](const PayLine& l) { return !l.line.empty() && l.line[0] == static_cast<int>(i); });
                if (paysInLines && slot->slotIcons[i])
                    builder->sprites.push_back(slot->slotIcons[i]->iconSprite);
            }
            builder->Create();
        }

        // Page 2: the paylines, or on a ways machine how the ways pay.
        const bool drawLines = !PlaysWays(def) && !def.lines.empty() && def.lines.size() <= 40;
        int rowsPerReel = 1;
        for (const ReelDefinition& r : def.reels) rowsPerReel = std::max(rowsPerReel, r.rows);
        const int reels = static_cast<int>(def.reels.size());
        if (PlaysWays(def)) {
            BuildWaysPage(page("ways", Times(static_cast<int>(WaysCount(def)), "ways to win")), def, pm);
        } else {
            GameObject* linesPage =
                page("paylines", drawLines ? "Paylines: a win counts on a selected line"
                                           : Times(static_cast<int>(def.lines.size()),
                                                   "paylines: a win counts on a selected line"));
            // The pictures fill the room between the subtitle and the buttons under the page.
            const Vector2 room{pm.page.x - 20, pm.page.y - 64};
            GameObject* linesGrid =
                UiBuilder::Rect(linesPage, "grid", kCenter, {0, pm.tall ? -30.0f : -6.0f}, room);
            const int count = static_cast<int>(def.lines.size());
            const int columns = pm.lineColumns(count);
            const int gridRows = std::max(1, (count + columns - 1) / columns);
            const Vector2 spacing{14, 10};
            const float fitHigh = ((room.y - (gridRows - 1) * spacing.y) / gridRows - 12) / rowsPerReel;
            const float fitWide = ((room.x - (columns - 1) * spacing.x) / columns - 56) / std::max(1, reels);
            const float cell = std::floor(std::min({22.0f, fitHigh, fitWide}));
            auto* lg = linesGrid->AddComponent<UIGridLayout>();
            lg->columns = columns;
            lg->cellSize = {cell * reels + 56, cell * rowsPerReel + 12};
            lg->spacing = spacing;
            window->payLinesGridParent = linesGrid;
            window->payLineHelperPrefab =
                Template("PayLinePicture", [cell, reels, rowsPerReel](GameObject& g) {
                    const Vector2 size{cell * reels + 56, cell * rowsPerReel + 12};
                    g.AddComponent<UIRect>()->SetSize(size);
                    UIImage* back = g.AddComponent<UIImage>();
                    back->color = {0.12f, 0.05f, 0.25f, 1};
                    Label(&g, "number", "", 20, {0, 0.5f}, {22, 0}, {40, 26}, UiBuilder::kGold);
                    GameObject* cells = GameObject::Create("cells", &g);
                    cells->AddComponent<UIRect>()->Place(
                        kCenter, {48 - size.x * 0.5f + cell * 0.5f, (rowsPerReel - 1) * cell * 0.5f}, {0, 0});
                    auto* helper = cells->AddComponent<PayLineHelper>();
                    helper->cellSize = cell;
                    helper->rowPrefab = Template("row", [](GameObject& r) {
                        r.AddComponent<UIRect>()->SetSize({0, 0});
                    });
                    helper->cellPrefab = Template("cell", [cell](GameObject& c) {
                        c.AddComponent<UIRect>()->SetSize({cell - 3, cell - 3});
                        c.AddComponent<UIImage>();
                    });
                });
        }
        window->createPayLinesAuto = drawLines;

        // Page 3: wild, scatter and free spins.
        GameObject* rules = page("rules", "Special symbols");
        // Rows from under the subtitle down, each as high as its text needs (taller on a narrow page).
        float top = pm.tall ? pm.page.y * 0.5f - 80 : 190;
        const float textW = pm.tall ? pm.page.x - 160 : 760;
        const float symbolX = pm.tall ? -pm.page.x * 0.5f + 64 : -380;
        const float textX = pm.tall ? symbolX + 64 + textW * 0.5f : 80;
        const float rowScale = pm.tall ? 1.7f : 1.0f;
        auto ruleRow = [&](int id, const std::string& text, float height) {
            if (id < 0 || id >= static_cast<int>(def.slotIcons.size())) return;
            height *= rowScale;
            const IconDefinition& icon = def.slotIcons[static_cast<std::size_t>(id)];
            const float y = top - height * 0.5f;
            UiBuilder::Image(rules, "rule symbol", MakeSprite(icon.name, icon.sprite, 96, 96), kCenter,
                             {symbolX, y}, {96, 96})
                ->preserveAspect = true;
            UIText* t = Label(rules, "rule", text, 24, kCenter, {textX, y}, {textW, height}, Color::white(),
                              TextAnchor::MiddleLeft);
            t->wrap = true;
            top -= height + 20;
        };
        if (def.useWild)
            ruleRow(def.wild_id,
                    def.slotIcons[static_cast<std::size_t>(def.wild_id)].name +
                        " is wild: it stands in for every other symbol on a " +
                        (PlaysWays(def) ? "way." : "line."),
                    96);
        if (def.useScatter && !def.scatterPayTable.empty()) ruleRow(def.scatter_id, ScatterRule(def), 200);
        UIText* note = Label(
            rules, "note",
            PlaysWays(def)
                ? "Every winning way is paid times the bet per way; the highest win of each way counts."
                : "Line wins are paid times the bet per line; the highest win of each line counts.",
            22, kCenter, {0, pm.tall ? -pm.page.y * 0.5f + 50 : -190.0f},
            {std::min(960.0f, pm.page.x - 40), pm.tall ? 60.0f : 30.0f}, kLabel);
        note->wrap = pm.tall;

        // Leafing and closing.
        // Upright, CLOSE gets a row of its own under the leafing, which the narrow panel cannot spare
        // beside it.
        const float leafY = pm.tall ? 136.0f : 56.0f;
        UIText* pageNumber = Label(p, "page", "", 24, {0.5f, 0}, {0, leafY}, {120, 30}, kLabel);
        const Weak<PayTableController> self(window);
        const Weak<UIText> pageText(pageNumber);
        auto showPage = [self, pageText] {
            if (self && pageText)
                pageText->text =
                    std::to_string(self->currTabIndex + 1) + " / " + std::to_string(self->tabs.size());
        };
        showPage();
        UIButton* prev = UiBuilder::Button(p, "prev", "blue", "<", {0.5f, 0}, {-130, leafY}, {100, 62});
        UIButton* next = UiBuilder::Button(p, "next", "blue", ">", {0.5f, 0}, {130, leafY}, {100, 62});
        OnClick(prev, [self, showPage] {
            if (self) self->PrevTab_Click();
            showPage();
        });
        OnClick(next, [self, showPage] {
            if (self) self->NextTab_Click();
            showPage();
        });
        UIButton* close = pm.tall ? UiBuilder::Button(p, "close", "green", "CLOSE", {0.5f, 0}, {0, 56}, {180, 62})
                                  : UiBuilder::Button(p, "close", "green", "CLOSE", {1, 0}, {-120, 56}, {180, 62});
        OnClick(close, [self] {
            if (self) self->CloseWindow();
        });
    });
}

}  // namespace Norq
