/*
 * Builds interface pieces as child objects of a given parent and returns the new component, or the
 * object itself for bare rectangles. Image starts from Rect and Shade from FullRect; Panel, Button
 * and IconButton then build on Image, and a Button's label comes from Text. Nothing is kept
 * between calls, so a caller can adjust the returned piece further.
 */
#include "game/UiBuilder.h"

#include "platform/UIRect.h"

namespace Norq {

SpritePtr UiBuilder::Art(const std::string& name, int width, int height) {
    // The name serves as both sprite name and file stem, so "panel" loads sprites/panel.svg.
    return MakeSprite(name, "sprites/" + name + ".svg", width, height);
}

GameObject* UiBuilder::Rect(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position,
                            Vector2 size) {
    GameObject* g = GameObject::Create(name, parent);
    g->AddComponent<UIRect>()->Place(anchor, position, size, {0.5f, 0.5f});
    return g;
}

GameObject* UiBuilder::FullRect(GameObject* parent, const std::string& name) {
    GameObject* g = GameObject::Create(name, parent);
    g->AddComponent<UIRect>()->Fill();
    return g;
}

UIImage* UiBuilder::Image(GameObject* parent, const std::string& name, SpritePtr sprite, Vector2 anchor,
                          Vector2 position, Vector2 size) {
    auto* image = Rect(parent, name, anchor, position, size)->AddComponent<UIImage>();
    image->sprite = std::move(sprite);
    return image;
}

UIImage* UiBuilder::Shade(GameObject* parent, const std::string& name, Color color) {
    auto* image = FullRect(parent, name)->AddComponent<UIImage>();
    image->color = color;
    return image;
}

UIImage* UiBuilder::Panel(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position,
                          Vector2 size) {
    UIImage* image = Image(parent, name, Art("panel", 400, 300), anchor, position, size);
    image->type = UIImage::Type::Sliced;
    // The panel art is 400 by 300, so 40 a side leaves a 320 by 220 middle to stretch while the
    // corners keep their shape.
    image->sliceBorder = {40, 40, 40, 40};
    return image;
}

UIText* UiBuilder::Text(GameObject* parent, const std::string& name, const std::string& text, int fontSize,
                        Vector2 anchor, Vector2 position, Vector2 size, TextAnchor alignment, Color color) {
    auto* t = Rect(parent, name, anchor, position, size)->AddComponent<UIText>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = alignment;
    t->color = color;
    t->outlineColor = kOutline;
    // Text of size 30 and up gets the thicker outline; smaller letters get the thin one.
    t->outlineWidth = fontSize >= 30 ? 2.0f : 1.0f;
    t->shadowColor = {0, 0, 0, 0.45f};
    t->bestFit = true;
    t->minFontSize = 12;
    t->OnValidate();
    return t;
}

UIButton* UiBuilder::Button(GameObject* parent, const std::string& name, const std::string& colour,
                            const std::string& label, Vector2 anchor, Vector2 position, Vector2 size) {
    // The colour is part of the file name: "green" needs sprites/button_wide_green.svg.
    UIImage* image = Image(parent, name, Art("button_wide_" + colour, 220, 96), anchor, position, size);
    image->type = UIImage::Type::Sliced;
    image->sliceBorder = {46, 40, 46, 40};
    // The art is 96 high, so the border scales with the button's height: a 48 high button gets
    // 0.5.
    image->borderScale = size.y / 96.0f;
    auto* button = image->gameObject()->AddComponent<UIButton>();
    // Label size follows the height, fraction dropped: 96 gives 34 and the thick outline, 60 gives
    // 21 and the thin one. The label is 40 narrower than the button, so the button must be wider
    // than that.
    UIText* t = Text(image->gameObject(), "label", label, static_cast<int>(size.y * 0.36f), {0.5f, 0.5f},
                     {0, size.y * 0.04f}, {size.x - 40, size.y * 0.6f}, TextAnchor::MiddleCenter);
    t->fontStyle = FontStyle::Bold;
    return button;
}

UIButton* UiBuilder::IconButton(GameObject* parent, const std::string& name, SpritePtr sprite, Vector2 anchor,
                                Vector2 position, Vector2 size) {
    UIImage* image = Image(parent, name, std::move(sprite), anchor, position, size);
    image->preserveAspect = true;
    return image->gameObject()->AddComponent<UIButton>();
}

}  // namespace Norq
