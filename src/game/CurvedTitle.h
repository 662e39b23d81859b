#pragma once
#include "curves/EasyTextDeformer.h"
#include "platform/Screen.h"

namespace Norq {

class UIText;

// A one-line title laid along an arch: the text deformer's straight curve under the first line is
// bent into a circular arc that rises by `rise` times the line's width in the middle, and the
// letters turn with it.
//
// The letters are drawn from glyphs made at the output's own pixel size (the text is made larger and
// the object scaled down by the same factor), so the title stays sharp on a screen of any density
// instead of being a 1280x720 picture stretched.
class CurvedTitle : public EasyTextDeformer {
public:
    float rise = 0.1f;
    // The size in logical pixels as laid out at 1280x720, and the box it takes.
    int logicalFontSize = 46;
    float logicalOutline = 3;
    Vector2 logicalBox{300, 80};
    // Bold capitals set a little tighter keep the arch within its box.
    float logicalLetterSpacing = -2;

    CurvedTitle() { rotateSymbols = true; }
    void ModifyMesh(UIMesh& mesh) override;
    // Picks the glyph size for the screen's pixels per logical pixel; the arc is made again for it.
    void Fit(const Screen::Size& logical, const Screen::Size& pixels);

private:
    void BendIntoArc();
};

}  // namespace Norq
