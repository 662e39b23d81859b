/*
 * Gives the winning sector's label a highlighted look and flashes it. PlayWin saves the old look,
 * and Cancel puts it back.
 */
#include "wheel/WinText.h"

#include "util/SimpleTween.h"
#include "wheel/Sector.h"

using namespace Norq;

void WinText::PlayWin() {
    NorqFW::Sector* s = WinSector();
    if (!s) return;
    text = s->text;
    mesh = s->textMesh;
    UIText* t = text.get();
    TextMesh* m = mesh.get();
    if (!t && !m) return;
    // Switch first: the flasher remembers the colour it finds and gives it back on Cancel.
    if (t) {
        sourceFont = t->fontStyle;
        sourceMaterial = t->color;
        t->fontStyle = winFont;
        t->color = winFontMaterial;
    } else {
        sourceMaterial = m->color;
        m->color = winFontMaterial;
    }
    // Tells Cancel that a saved look exists; without it, a Cancel with no PlayWin before it would
    // write the default look.
    switched_ = true;
    std::vector<TextMesh*> meshes;
    std::vector<UIText*> texts;
    if (m) meshes.push_back(m);
    if (t) texts.push_back(t);
    cF = std::make_unique<ColorFlasher>(gameObject(), meshes, texts, std::vector<SpriteRenderer*>{},
                                        std::vector<UIImage*>{}, 1.0f);
    cF->FlashingAlpha();
}

void WinText::Cancel() {
    // The flasher goes first: it gives back the win colour it found, and the source colour set
    // below then replaces that.
    if (cF) cF->Cancel();
    cF.reset();
    SimpleTween::Cancel(gameObject(), false);
    if (!switched_) return;
    switched_ = false;
    if (UIText* t = text.get()) {
        t->fontStyle = sourceFont;
        t->color = sourceMaterial;
    } else if (TextMesh* m = mesh.get()) {
        m->color = sourceMaterial;
    }
}
