#pragma once
#include <memory>

#include "platform/FontCache.h"
#include "platform/Math3D.h"
#include "platform/Object.h"
#include "platform/TextMesh.h"
#include "platform/UIText.h"
#include "ui/ColorFlasher.h"
#include "wheel/WinSectorBehavior.h"

// The win sector's amount in the win face: its text switches to winFont and winFontMaterial (our
// texts have a style and a colour where other engines have a font and a material) and pulses until
// the highlight goes, when the text gets its own look back.
class WinText : public Norq::WinSectorBehavior {
public:
    Norq::FontStyle winFont = Norq::FontStyle::Bold;
    Norq::Color winFontMaterial{1.0f, 0.95f, 0.35f, 1};
    Norq::Weak<Norq::UIText> text;
    Norq::Weak<Norq::TextMesh> mesh;
    Norq::FontStyle sourceFont = Norq::FontStyle::Normal;
    Norq::Color sourceMaterial = Norq::Color::white();
    std::unique_ptr<Norq::ColorFlasher> cF;

    void PlayWin() override;
    void Cancel() override;

private:
    bool switched_ = false;
};
