#pragma once
#include <string>

namespace Norq {

class TextMesh;
class UIText;

// Text setters that the controls use for labels a scene may leave out: a missing text is skipped.
class TextExtension {
public:
    static void SetText(UIText* text, const std::string& textString);
    static void SetText(TextMesh* text, const std::string& textString);
};

}  // namespace Norq
