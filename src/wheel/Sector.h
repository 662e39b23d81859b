#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math3D.h"
#include "platform/Object.h"
#include "platform/Template.h"
#include "platform/TextMesh.h"
#include "platform/UIText.h"

namespace NorqFW {

// One sector of the wheel: its prize, the effects it plays when it wins and the text that shows the
// amount (a world text or an interface text, whichever the wheel is built from).
class Sector : public Norq::Component {
public:
    // Coins are 64-bit like every amount of the game; never below 0.
    std::int64_t coins = 0;
    bool bigWin = false;
    std::vector<Norq::Template> hitPrefabs;
    float destroyTime = 3;
    Norq::Event<> hitEvent;
    Norq::AudioClipPtr hitSound;
    Norq::Weak<Norq::TextMesh> textMesh;
    Norq::Weak<Norq::UIText> text;

    std::int64_t Coins() const { return coins; }
    void SetCoins(std::int64_t value);
    bool BigWin() const { return bigWin; }
    // The object that carries the amount text, or null.
    Norq::GameObject* Text() const;

    void Start() override { RefreshText(); }
    void OnValidate() override;
    void RefreshText();
    // Copies every effect at localPosition under parent, each dying after destroyTime; then hitEvent.
    void PlayHit(Norq::GameObject* parent, Norq::Vector3 localPosition);

    // 2500000 -> "2 500 000".
    static std::string FormatCoins(std::int64_t value);
};

}  // namespace NorqFW
