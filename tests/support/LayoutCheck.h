#pragma once
#include <algorithm>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/UIButton.h"
#include "platform/UISlider.h"
#include "platform/UIToggle.h"
#include "ui/GuiFader_v2.h"

namespace Norq::Testing {

// A screen a layout must fit, in output pixels.
struct ScreenShape {
    const char* name;
    int width, height;
};
// The shapes the game is laid out for: portrait phone and tablet, landscape 4:3, 16:9 and 21:9, and
// the design's own 1280x720.
inline constexpr ScreenShape kScreenShapes[] = {{"portrait phone", 1080, 2340}, {"portrait tablet", 1536, 2048},
                                               {"landscape 4:3", 2048, 1536},  {"landscape 16:9", 1920, 1080},
                                               {"landscape 21:9", 2520, 1080}, {"design", 1280, 720}};
// "1080x2340", as a parameterised test's name.
inline std::string ShapeName(const ::testing::TestParamInfo<ScreenShape>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// What a player can touch on the screen right now, and where.
struct Touchable {
    std::string path;
    ScreenBox box;
    const GameObject* object = nullptr;
};

inline std::string PathOf(const GameObject* g) {
    std::string p = g->name;
    for (const GameObject* up = g->parent(); up; up = up->parent()) p = up->name + "/" + p;
    return p;
}

inline bool IsTouchable(const GameObject* g) {
    if (const auto* b = g->GetComponent<UIButton>(); b && b->isActiveAndEnabled() && b->IsInteractable())
        return true;
    if (const auto* t = g->GetComponent<UIToggle>(); t && t->isActiveAndEnabled() && t->interactable)
        return true;
    if (const auto* s = g->GetComponent<UISlider>(); s && s->isActiveAndEnabled()) return true;
    return false;
}

// Every interactive element on screen. Windows are modal: while one shows an element of its own,
// only the window layer (canvases from sortingOrder modalOrder up) counts.
inline std::vector<Touchable> TouchablesOnScreen(int modalOrder = 100) {
    std::vector<Touchable> all, modal;
    std::vector<const GameObject*> stack;
    for (Canvas* c : Canvas::RootCanvases()) {
        if (!c->isActiveAndEnabled()) continue;
        const bool top = c->sortingOrder >= modalOrder;
        stack.assign(1, c->gameObject());
        while (!stack.empty()) {
            const GameObject* g = stack.back();
            stack.pop_back();
            if (!g->activeInHierarchy()) continue;
            if (IsTouchable(g)) {
                Touchable t{PathOf(g), GuiFader_v2::BoxOf(g), g};
                (top ? modal : all).push_back(t);
            }
            for (std::size_t i = 0; i < g->childCount(); ++i) stack.push_back(g->GetChild(i));
        }
    }
    return modal.empty() ? all : modal;
}

inline bool IsAncestor(const GameObject* a, const GameObject* b) {
    for (const GameObject* up = b->parent(); up; up = up->parent())
        if (up == a) return true;
    return false;
}

// What is wrong with the layout: an element (partly) off the screen, or two elements that overlap
// (beyond a pixel's rounding). An element inside another one (a close cross on its window) is fine.
inline std::vector<std::string> LayoutFaults(const std::vector<Touchable>& items) {
    const float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
    constexpr float kSlack = 1;
    std::vector<std::string> faults;
    auto describe = [](const ScreenBox& b) {
        return "[" + std::to_string(static_cast<int>(b.left)) + "," + std::to_string(static_cast<int>(b.bottom)) +
               " - " + std::to_string(static_cast<int>(b.right)) + "," + std::to_string(static_cast<int>(b.top)) +
               "]";
    };
    for (const Touchable& t : items) {
        const ScreenBox& b = t.box;
        if (std::min(b.left, b.right) < -kSlack || std::min(b.bottom, b.top) < -kSlack || std::max(b.left, b.right) > W + kSlack ||
            std::max(b.bottom, b.top) > H + kSlack)
            faults.push_back(t.path + " " + describe(b) + " is not wholly on the " + std::to_string(int(W)) + "x" +
                             std::to_string(int(H)) + " screen");
    }
    for (std::size_t i = 0; i < items.size(); ++i)
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            const Touchable &a = items[i], &b = items[j];
            if (IsAncestor(a.object, b.object) || IsAncestor(b.object, a.object)) continue;
            const float ox = std::min(std::max(a.box.left, a.box.right), std::max(b.box.left, b.box.right)) -
                             std::max(std::min(a.box.left, a.box.right), std::min(b.box.left, b.box.right));
            const float oy = std::min(std::max(a.box.bottom, a.box.top), std::max(b.box.bottom, b.box.top)) -
                             std::max(std::min(a.box.bottom, a.box.top), std::min(b.box.bottom, b.box.top));
            if (ox > kSlack && oy > kSlack)
                faults.push_back(a.path + " " + describe(a.box) + " overlaps " + b.path + " " + describe(b.box));
        }
    return faults;
}

}  // namespace Norq::Testing
