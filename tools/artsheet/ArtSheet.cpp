// Draws every picture of assets/sprites onto one 1280x720 sheet with its name under it, headless,
// and saves it as PNG, so that the art can be checked by eye.
// Usage: norq_artsheet OUTPUT.png [FOLDER=sprites] [CELL=120] [PAGE=0]
//        norq_artsheet OUTPUT.png --machine [TURN=0]   a five-reel machine mock-up with the pictures in place
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Assets.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RenderBackend.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextureCache.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"

using namespace Norq;

namespace {

// The name serves as object name, sprite name and file name, so it must match an .svg in the
// sprites folder. The picture is made at the size of its rectangle.
GameObject* Image(GameObject* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject* g = GameObject::Create(name, parent);
    g->AddComponent<UIRect>()->Place(anchor, pos, size);
    g->AddComponent<UIImage>()->sprite = MakeSprite(name, std::string("sprites/") + name + ".svg",
                                                    static_cast<int>(size.x), static_cast<int>(size.y));
    return g;
}

// Gives every label the same bold, centred, outlined look and returns the text component, so that
// a caller can change single settings afterwards, as the win amount does with its colour and the
// coin count with its alignment.
UIText* Label(GameObject* parent, const std::string& text, Vector2 anchor, Vector2 pos, Vector2 size,
              int fontSize) {
    GameObject* g = GameObject::Create("label", parent);
    g->AddComponent<UIRect>()->Place(anchor, pos, size);
    auto* t = g->AddComponent<UIText>();
    t->text = text;
    t->fontSize = fontSize;
    t->fontStyle = FontStyle::Bold;
    t->alignment = TextAnchor::MiddleCenter;
    t->outlineWidth = 2;
    t->outlineColor = Color{0.2f, 0.05f, 0.3f, 1};
    return t;
}

// Five reel drums of symbols seen by an orthographic camera, a frame over them and the controls.
int Machine(const char* out, float turn) {
    // The backend is created before the engine. Locals are destroyed in reverse order, so the
    // engine goes first and the backend is still there while it does.
    auto backend = RenderBackend::Create(RenderOptions{.headless = true});
    if (!backend) return 1;
    Engine engine;
    GameObject* cam = GameObject::Create("Camera");
    cam->transform.localPosition = {0, 0, -20};
    // 3.6 is half of 7.2, which is the 720 of the background's height divided by its scale of 100.
    cam->AddComponent<Camera>()->orthographicSize = 3.6f;
    const char* names[] = {"cherry", "lemon", "orange", "plum",    "grape", "watermelon", "bell",
                           "bar",    "seven", "star",   "diamond", "wild",  "scatter"};
    GameObject* bg = GameObject::Create("Background");
    bg->transform.localPosition = {0, 0, 10};
    auto* bgr = bg->AddComponent<SpriteRenderer>();
    bgr->sprite = MakeSprite("background", "sprites/background.svg", 1280, 720, 100);
    bgr->sortingOrder = -10;
    for (int r = 0; r < 5; ++r) {
        // Centres the row on reel 2: the reels stand at -3.534, -1.767, 0, 1.767 and 3.534.
        const float x = (-2 + r) * 1.767f;
        GameObject* strip = GameObject::Create("ReelBack");
        strip->transform.localPosition = {x, 0.4f, 5};
        auto* sr = strip->AddComponent<SpriteRenderer>();
        sr->sprite = MakeSprite("reel_bg", "sprites/reel_bg.svg", 168, 472, 100);
        sr->sortingOrder = -5;
        GameObject* reel = GameObject::Create("Reel");
        reel->transform.localPosition = {x, 0.4f, 0};
        reel->transform.SetLocalEulerAngles({turn * (r + 1), 0, 0});
        // 16 cells at 22.5 degrees close the full circle of 360, so a change to one number needs a
        // change to the other.
        for (int i = 0; i < 16; ++i) {
            GameObject* cell = GameObject::Create("Cell", reel);
            cell->transform.SetLocalEulerAngles({i * 22.5f, 0, 0});
            // Turning the vector by the cell's own rotation puts the cell on a circle of radius
            // 3.1 and keeps it facing outwards. The rotation must be set first, since it is read
            // here. Cell 0 lands at z = -3.1, the side nearest the camera.
            cell->transform.localPosition = cell->transform.localRotation * Vector3{0, 0, -3.1f};
            // 13 is the length of names. Steps of 3 share no factor with it, so each picture
            // appears once before the first repeats. Reel 0 begins with cherry, plum, bell; reel 1
            // starts five names later, with watermelon.
            const char* n = names[(i * 3 + r * 5) % 13];
            auto* s = cell->AddComponent<SpriteRenderer>();
            // Any turn other than 0 shows the reels as if spinning, with files such as
            // sprites/cherry_blur.svg.
            const bool blur = turn != 0;
            s->sprite =
                MakeSprite(n, std::string("sprites/") + n + (blur ? "_blur" : "") + ".svg", 120, 120, 100);
        }
    }
    GameObject* frame = GameObject::Create("Frame");
    frame->transform.localPosition = {0, 0.4f, -1};
    auto* fr = frame->AddComponent<SpriteRenderer>();
    fr->sprite = MakeSprite("reel_frame", "sprites/reel_frame.svg", 1000, 560, 106.4f);
    fr->sortingOrder = 5;

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* hud = Image(canvas, "panel", {0.5f, 0}, {0, 62}, {1240, 112});
    hud->GetComponent<UIImage>()->type = UIImage::Type::Sliced;
    hud->GetComponent<UIImage>()->sliceBorder = {40, 40, 40, 40};
    // Replaces the sprite that Image made at 1240 x 112. The sliced type needs the panel in its
    // own proportions, 400 x 300, so that the 40-wide borders keep their shape while the middle is
    // stretched.
    hud->GetComponent<UIImage>()->sprite = MakeSprite("panel", "sprites/panel.svg", 400, 300);
    Image(canvas, "button_spin", {0.5f, 0}, {520, 70}, {130, 130});
    Image(canvas, "button_auto", {0.5f, 0}, {340, 62}, {160, 70});
    Image(canvas, "button_minus", {0.5f, 0}, {-330, 62}, {64, 64});
    Image(canvas, "button_plus", {0.5f, 0}, {-150, 62}, {64, 64});
    Image(canvas, "button_menu", {0, 1}, {50, -40}, {64, 64});
    Image(canvas, "coin", {0, 1}, {130, -40}, {56, 56});
    Label(canvas, "BET", {0.5f, 0}, {-240, 86}, {120, 30}, 20);
    Label(canvas, "25", {0.5f, 0}, {-240, 52}, {120, 40}, 34);
    Label(canvas, "WIN", {0.5f, 0}, {90, 86}, {200, 30}, 20);
    Label(canvas, "1,250", {0.5f, 0}, {90, 52}, {200, 40}, 34)->color = Color{1, 0.85f, 0.2f, 1};
    auto* coins = Label(canvas, "120,500", {0, 1}, {250, -40}, {200, 44}, 30);
    coins->alignment = TextAnchor::MiddleLeft;
    Label(canvas, "LINES 20", {0.5f, 0}, {-520, 62}, {180, 40}, 26);
    // Nothing else advances the engine here, so this one tick has to come before the screenshot.
    engine.Tick();
    return backend->SaveScreenshot(out) ? 0 : 1;
}

}  // namespace

// Exit code 2 means missing arguments, 1 a failure of the backend or of saving, 0 a written sheet.
int main(int argc, char** argv) {
    // Has to come before the sheet arguments are read, because --machine stands where FOLDER
    // would. A TURN that is not a number is read as 0 and gives the still machine.
    if (argc >= 3 && std::string(argv[2]) == "--machine")
        return Machine(argv[1], argc > 3 ? std::strtof(argv[3], nullptr) : 0);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png [FOLDER] [CELL] [PAGE]\n", argv[0]);
        return 2;
    }
    const std::string folder = argc > 2 ? argv[2] : "sprites";
    // atoi gives 0 for text that is not a number, so such a CELL becomes 16, not the default 120.
    // Without the lower limit a negative size could make the divisors below zero.
    const int cell = argc > 3 ? std::max(16, std::atoi(argv[3])) : 120;
    const int page = argc > 4 ? std::max(0, std::atoi(argv[4])) : 0;
    std::string error;
    auto backend = RenderBackend::Create(RenderOptions{.headless = true}, &error);
    if (!backend) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    Engine engine;
    GameObject* root = GameObject::Create("Sheet");
    root->AddComponent<Canvas>();
    GameObject* bg = GameObject::Create("Background", root);
    bg->AddComponent<UIRect>()->Fill();
    bg->AddComponent<UIImage>()->color = Color{0.16f, 0.17f, 0.22f, 1};

    const int pad = 14, label = 18;
    // With cells of 120 this gives 1266 / 134 = 9 columns and 706 / 152 = 4 rows, so 36 pictures a
    // page. A cell above 674 leaves no room for a row, and the sheet stays empty.
    const int cols = (1280 - pad) / (cell + pad);
    const int rows = (720 - pad) / (cell + label + pad);
    const auto names = Assets::List(folder);
    // Pages count from 0: with 36 places, page 1 starts at name 36.
    const std::size_t first = static_cast<std::size_t>(page) * cols * rows;
    int shown = 0;
    for (std::size_t i = first; i < names.size() && shown < cols * rows; ++i) {
        const std::string& n = names[i];
        // compare returns 0 on a match, so a name is skipped when neither ending fits. The length
        // is tested first because size() - 4 would wrap around for shorter names.
        if (n.size() < 4 || (n.compare(n.size() - 4, 4, ".svg") && n.compare(n.size() - 4, 4, ".png")))
            continue;
        // cy is the top edge of the cell, measured from the bottom of the sheet. For picture 10 in
        // nine columns, column 1 and row 1 give cx = 14 + 134 = 148 and cy = 706 - 152 = 554.
        const int cx = pad + (shown % cols) * (cell + pad),
                  cy = 720 - pad - (shown / cols) * (cell + label + pad);
        GameObject* g = GameObject::Create(n, root);
        auto* r = g->AddComponent<UIRect>();
        r->Place({0, 0}, {static_cast<float>(cx), static_cast<float>(cy - cell)},
                 {static_cast<float>(cell), static_cast<float>(cell)}, {0, 0});
        auto* img = g->AddComponent<UIImage>();
        // The square cell remains in use when the size of the picture cannot be read.
        int w = cell, h = cell;
        if (TextureCache::ImageSize(n, w, h) && w > 0 && h > 0) {
            // Scales the longer side to the cell and keeps the proportions: 240 x 60 becomes 120 x
            // 30 in a cell of 120. Small pictures are enlarged in the same way. The lower limit of
            // 1 keeps very thin ones from rounding to 0.
            const float k = static_cast<float>(cell) / std::max(w, h);
            w = std::max(1, static_cast<int>(w * k));
            h = std::max(1, static_cast<int>(h * k));
        }
        img->sprite = MakeSprite(n, n, w, h);
        img->preserveAspect = true;
        GameObject* t = GameObject::Create(n + " label", root);
        auto* tr = t->AddComponent<UIRect>();
        // The label is one pad wider than the picture and starts half a pad to its left, so it
        // stays centred and meets the next label without overlapping it.
        tr->Place({0, 0}, {static_cast<float>(cx - pad / 2), static_cast<float>(cy - cell - label)},
                  {static_cast<float>(cell + pad), static_cast<float>(label)}, {0, 0});
        auto* text = t->AddComponent<UIText>();
        // Takes off the folder, the slash and the four-character ending: sprites/coin.svg becomes
        // coin. This relies on names that begin with the folder exactly as it was given, followed
        // by one separator.
        std::string base = n.substr(folder.size() + 1);
        text->text = base.substr(0, base.size() - 4);
        text->fontSize = 12;
        text->alignment = TextAnchor::MiddleCenter;
        text->wrap = false;
        text->bestFit = true;
        text->minFontSize = 8;
        text->color = Color{0.85f, 0.87f, 0.92f, 1};
        ++shown;
    }
    engine.Tick();
    if (!backend->SaveScreenshot(argv[1])) return 1;
    // The second number counts all names listed in the folder, other pages and skipped files
    // included.
    std::printf("%d pictures of %zu on %s\n", shown, names.size(), argv[1]);
    return 0;
}
