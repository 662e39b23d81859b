#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/CollectionExtension.h"

namespace Norq {

// Fixed-width text for the paytable and statistics printouts. Numbers follow the invariant rules of
// the designers' format strings:
//   ""/"G"/"R"  shortest exact form;          "F<n>"  n decimals (2 without n);
//   "N<n>"      n decimals, "," every three integer digits (2 without n);
//   custom      "0" a digit always shown, "#" a digit shown when significant, "." the decimal point,
//               "," grouping, any other text before or after the digits kept as it is ("0.00", "#,##0").
// Rounding is half away from zero on the float's exact value; a result that shows only zeros has no
// minus sign. A width pads with spaces: right-aligned when positive, left-aligned when negative.
class ClassExt {
public:
    enum class FieldAllign { Left = 0, Right = 1, Center = 2 };

    static std::string Format(float fNumber, std::string_view format);

    static std::string ToString(float fNumber, std::string_view format, int field);
    static std::string ToString(std::string_view s, int field);
    // Left and Center pad a short string with asterisks to the field; Right, or a string that fills
    // the field already, pads with spaces as above.
    static std::string ToString(std::string_view s, int field, FieldAllign fAllign);

    // Each element converted as above, each followed by one space.
    static std::string ToStrings(const std::vector<float>& a, std::string_view format, int field);
    static std::string ToStrings(const std::vector<std::string>& a, int field, FieldAllign allign);
    template <class T>
    static std::string ToStrings(const std::vector<T>& a) {
        std::string out;
        for (const auto& v : a) out += CollectionExtension::TextForm(v) + " ";
        return out;
    }

    // Element-wise product; none when the lengths differ.
    static std::optional<std::vector<float>> Mul(const std::vector<float>& a, const std::vector<float>& b);
};

}  // namespace Norq
