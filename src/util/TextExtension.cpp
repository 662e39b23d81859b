/*
 * Writes a label's string only when the pointer is non-null, tested first, and the object is still
 * alive.
 */
#include "util/TextExtension.h"

#include "platform/TextMesh.h"
#include "platform/UIText.h"

namespace Norq {

void TextExtension::SetText(UIText* text, const std::string& textString) {
    if (text && text->IsAlive()) text->text = textString;
}

void TextExtension::SetText(TextMesh* text, const std::string& textString) {
    if (text && text->IsAlive()) text->text = textString;
}

}  // namespace Norq
