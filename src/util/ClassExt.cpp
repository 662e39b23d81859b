/*
 * Turns floats into text by format string and pads text to a field width. Format deals with NaN
 * and infinity first, then sends a letter with optional digits to the standard forms and
 * everything else to Custom. Fixed and Custom share RoundDecimals, which works on decimal digits
 * as text, and both decide on the minus sign only after rounding. The ToString and ToStrings
 * overloads build on Format and add the padding.
 */
#include "util/ClassExt.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/Log.h"

namespace Norq {

namespace {

constexpr int kMaxDecimals = 100;

// Integer digits and n decimals of av (>= 0), rounded half away from zero on the exact value.
struct Rounded {
    std::string whole;
    std::string fraction;
};

// n must lie between 0 and kMaxDecimals: the digit after the last kept one decides the rounding,
// and the 160 printed decimals guarantee that it exists.
Rounded RoundDecimals(double av, int n) {
    // A float's exact decimal expansion has at most 149 decimals, so this prints it without loss.
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.160f", av);
    const std::string s(buf);
    const std::size_t dot = s.find('.');
    std::string digits = s.substr(0, dot) + s.substr(dot + 1, static_cast<std::size_t>(n));
    if (s[dot + 1 + static_cast<std::size_t>(n)] >= '5') {
        // Carries through trailing nines. For 9.96 with n = 1 the digits "99" are followed by a 6,
        // become "00" and gain a leading 1, giving "100".
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    // Counted from the right, because a carry may have made the whole part one digit longer: "100"
    // splits into "10" and "0".
    const std::size_t split = digits.size() - static_cast<std::size_t>(n);
    return {digits.substr(0, split), digits.substr(split)};
}

std::string Group(const std::string& whole) {
    std::string out;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A comma goes wherever a multiple of three digits remains: 1234567 gets one before the 2
        // and one before the 5.
        if (i > 0 && (whole.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(whole[i]);
    }
    return out;
}

// Points and commas are ignored, so "0.00", "0,000" and an empty text all count as zero.
bool AllZero(const std::string& s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return c == '0' || !std::isdigit(static_cast<unsigned char>(c)); });
}

// The sign is judged on the rounded text: -0.004 with two decimals gives "0.00", not "-0.00".
std::string WithSign(bool negative, std::string body) {
    return negative && !AllZero(body) ? "-" + body : body;
}

std::string Shortest(float v) {
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, v);
    std::string out(buf, result.ptr);
    for (char& c : out)
        if (c == 'e') c = 'E';
    return out;
}

std::string Fixed(float v, int decimals, bool grouped) {
    const Rounded r = RoundDecimals(std::fabs(static_cast<double>(v)), decimals);
    std::string body = grouped ? Group(r.whole) : r.whole;
    if (decimals > 0) body += "." + r.fraction;
    return WithSign(std::signbit(v), body);
}

// Splits the format into leading text, digit pattern and trailing text, then rounds to the most
// decimals the pattern allows and trims back to the fewest. "$#,##0.0#" turns 1234.5 into
// "$1,234.5": the second decimal is a zero under "#" and is dropped. A minus sign goes before the
// leading text, as in "-$1,234.5".
std::string Custom(float v, std::string_view format) {
    const std::size_t firstDigit = format.find_first_of("0#");
    // A format without digit places is pure text, and the number does not appear at all.
    if (firstDigit == std::string_view::npos) return std::string(format);
    // A point directly before the first digit place belongs to the pattern, so ".00" writes 0.5 as
    // ".50".
    const std::size_t start = firstDigit > 0 && format[firstDigit - 1] == '.' ? firstDigit - 1 : firstDigit;
    const std::size_t end = format.find_last_of("0#") + 1;
    const std::string_view pattern = format.substr(start, end - start);
    const std::size_t dot = pattern.find('.');
    const std::string_view wholePattern = pattern.substr(0, dot);
    const std::string_view fractionPattern = dot == std::string_view::npos ? "" : pattern.substr(dot + 1);

    const auto minWhole = static_cast<std::size_t>(std::count(wholePattern.begin(), wholePattern.end(), '0'));
    const bool grouped = wholePattern.find(',') != std::string_view::npos;
    const auto minFraction =
        static_cast<std::size_t>(std::count(fractionPattern.begin(), fractionPattern.end(), '0'));
    const auto maxFraction = std::min<std::size_t>(
        kMaxDecimals, minFraction + static_cast<std::size_t>(
                                        std::count(fractionPattern.begin(), fractionPattern.end(), '#')));

    Rounded r = RoundDecimals(std::fabs(static_cast<double>(v)), static_cast<int>(maxFraction));
    // Without a "0" before the point a zero whole part vanishes: "#.##" writes 0.5 as ".5".
    if (r.whole == "0" && minWhole == 0) r.whole.clear();
    // Zeros are added before grouping so that they are grouped too: "0,000" writes 42 as "0,042".
    if (r.whole.size() < minWhole) r.whole.insert(0, minWhole - r.whole.size(), '0');
    while (r.fraction.size() > minFraction && r.fraction.back() == '0') r.fraction.pop_back();

    std::string body = grouped ? Group(r.whole) : r.whole;
    if (!r.fraction.empty()) body += "." + r.fraction;
    const bool negative = std::signbit(v) && !AllZero(body);
    std::string out = negative ? "-" : "";
    out += format.substr(0, start);
    out += body;
    out += format.substr(end);
    return out;
}

// Characters as the reader counts them: UTF-8 continuation bytes do not add width.
std::size_t Width(std::string_view s) {
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

std::string ClassExt::Format(float fNumber, std::string_view format) {
    // Handled first because the digit code below expects a decimal point and digits.
    if (std::isnan(fNumber)) return "NaN";
    if (std::isinf(fNumber)) return fNumber < 0 ? "-Infinity" : "Infinity";
    if (format.empty()) return Shortest(fNumber);

    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
    const std::string_view precisionText = format.substr(1);
    const bool standard = std::isalpha(static_cast<unsigned char>(format[0])) &&
                          std::all_of(precisionText.begin(), precisionText.end(),
                                      [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    if (!standard) return Custom(fNumber, format);

    // -1 means no precision was written, which keeps "F" (two decimals) apart from "F0" (none).
    int precision = -1;
    if (!precisionText.empty()) {
        precision = 0;
        std::from_chars(precisionText.data(), precisionText.data() + precisionText.size(), precision);
        // The cap keeps RoundDecimals within its printed digits and the "G" text within its
        // buffer.
        precision = std::min(precision, kMaxDecimals);
    }
    switch (letter) {
        case 'F':
            return Fixed(fNumber, precision < 0 ? 2 : precision, false);
        case 'N':
            return Fixed(fNumber, precision < 0 ? 2 : precision, true);
        case 'G':
        case 'R':
            if (precision <= 0 || letter == 'R') return Shortest(fNumber);
            {
                char buf[160];
                std::snprintf(buf, sizeof buf, "%.*G", precision, static_cast<double>(fNumber));
                return buf;
            }
        default:
            Log::Warning("ClassExt: unsupported number format \"" + std::string(format) +
                         "\"; writing the plain form");
            return Shortest(fNumber);
    }
}

std::string ClassExt::ToString(float fNumber, std::string_view format, int field) {
    return ToString(Format(fNumber, format), field);
}

std::string ClassExt::ToString(std::string_view s, int field) {
    // The sign of field only selects the side; its size is the width. Longer text is returned
    // whole, never cut.
    const std::size_t width = static_cast<std::size_t>(field < 0 ? -static_cast<long>(field) : field);
    const std::size_t have = Width(s);
    if (have >= width) return std::string(s);
    const std::string pad(width - have, ' ');
    return field > 0 ? pad + std::string(s) : std::string(s) + pad;
}

std::string ClassExt::ToString(std::string_view s, int field, FieldAllign fAllign) {
    const std::size_t have = Width(s);
    // These cases need no asterisks, so the space-padding overload handles them, including a
    // negative field.
    if (field <= 0 || have >= static_cast<std::size_t>(field) || fAllign == FieldAllign::Right)
        return ToString(s, field);
    const std::size_t d = static_cast<std::size_t>(field) - have;
    if (fAllign == FieldAllign::Left) return std::string(s) + std::string(d, '*');
    // An odd remainder puts the extra asterisk on the right: "ab" in a field of 5 becomes "*ab**".
    return std::string(d / 2, '*') + std::string(s) + std::string(d - d / 2, '*');
}

std::string ClassExt::ToStrings(const std::vector<float>& a, std::string_view format, int field) {
    std::string out;
    for (float v : a) out += ToString(v, format, field) + " ";
    return out;
}

std::string ClassExt::ToStrings(const std::vector<std::string>& a, int field, FieldAllign allign) {
    std::string out;
    for (const auto& s : a) out += ToString(s, field, allign) + " ";
    return out;
}

std::optional<std::vector<float>> ClassExt::Mul(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size()) return std::nullopt;
    std::vector<float> out(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) out[i] = a[i] * b[i];
    return out;
}

}  // namespace Norq
