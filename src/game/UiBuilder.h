#pragma once
#include <string>

#include "platform/GameObject.h"
#include "platform/Math3D.h"
#include "platform/Sprite.h"
#include "platform/TextMesh.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"

namespace Norq {

// Small helpers that the scene builders and window templates use to lay out the interface in the
// game's one look: gold-rimmed purple panels, rounded buttons and DejaVu texts with an outline.
class UiBuilder {
public:
    // The picture sprites/<name>.svg at its drawn size in pixels.
    static SpritePtr Art(const std::string& name, int width, int height);

    static GameObject* Rect(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position,
                            Vector2 size);
    static GameObject* FullRect(GameObject* parent, const std::string& name);
    static UIImage* Image(GameObject* parent, const std::string& name, SpritePtr sprite, Vector2 anchor,
                          Vector2 position, Vector2 size);
    static UIImage* Shade(GameObject* parent, const std::string& name, Color color);
    // A panel picture whose rim keeps its width at any size.
    static UIImage* Panel(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position,
                          Vector2 size);
    static UIText* Text(GameObject* parent, const std::string& name, const std::string& text, int fontSize,
                        Vector2 anchor, Vector2 position, Vector2 size,
                        TextAnchor alignment = TextAnchor::MiddleCenter, Color color = Color::white());
    // A wide rounded button ("green", "red", "blue" or "grey") with a label.
    static UIButton* Button(GameObject* parent, const std::string& name, const std::string& colour,
                            const std::string& label, Vector2 anchor, Vector2 position, Vector2 size);
    // A button that is only a picture.
    static UIButton* IconButton(GameObject* parent, const std::string& name, SpritePtr sprite, Vector2 anchor,
                                Vector2 position, Vector2 size);

    static constexpr Color kGold{1.0f, 0.84f, 0.3f, 1};
    static constexpr Color kOutline{0.16f, 0.07f, 0.0f, 1};
};

}  // namespace Norq
