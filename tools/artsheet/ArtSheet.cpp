// Draws every picture of assets/sprites onto one 1280x720 sheet with its name under it, headless,
// and saves it as PNG, so that the art can be checked by eye.
// Usage: norq_artsheet OUTPUT.png [FOLDER=sprites] [CELL=120] [PAGE=0]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Assets.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RenderBackend.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"

using namespace Norq;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png [FOLDER] [CELL] [PAGE]\n", argv[0]);
        return 2;
    }
    const std::string folder = argc > 2 ? argv[2] : "sprites";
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
    const int cols = (1280 - pad) / (cell + pad);
    const int rows = (720 - pad) / (cell + label + pad);
    const auto names = Assets::List(folder);
    const std::size_t first = static_cast<std::size_t>(page) * cols * rows;
    int shown = 0;
    for (std::size_t i = first; i < names.size() && shown < cols * rows; ++i) {
        const std::string& n = names[i];
        if (n.size() < 4 || (n.compare(n.size() - 4, 4, ".svg") && n.compare(n.size() - 4, 4, ".png")))
            continue;
        const int cx = pad + (shown % cols) * (cell + pad),
                  cy = 720 - pad - (shown / cols) * (cell + label + pad);
        GameObject* g = GameObject::Create(n, root);
        auto* r = g->AddComponent<UIRect>();
        r->Place({0, 0}, {static_cast<float>(cx), static_cast<float>(cy - cell)},
                 {static_cast<float>(cell), static_cast<float>(cell)}, {0, 0});
        auto* img = g->AddComponent<UIImage>();
        int w = cell, h = cell;
        if (TextureCache::ImageSize(n, w, h) && w > 0 && h > 0) {
            const float k = static_cast<float>(cell) / std::max(w, h);
            w = std::max(1, static_cast<int>(w * k));
            h = std::max(1, static_cast<int>(h * k));
        }
        img->sprite = MakeSprite(n, n, w, h);
        img->preserveAspect = true;
        GameObject* t = GameObject::Create(n + " label", root);
        auto* tr = t->AddComponent<UIRect>();
        tr->Place({0, 0}, {static_cast<float>(cx - pad / 2), static_cast<float>(cy - cell - label)},
                  {static_cast<float>(cell + pad), static_cast<float>(label)}, {0, 0});
        auto* text = t->AddComponent<UIText>();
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
    std::printf("%d pictures of %zu on %s\n", shown, names.size(), argv[1]);
    return 0;
}
