/*
 * Settles at construction whether a culture name is the neutral one; GetFormat answers from that
 * stored result, so changing cultureName later does not affect it.
 */
#include "util/CustomProvider.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/Log.h"

namespace Norq {

namespace {
// Built on first use and kept until exit, so pointers handed out by GetFormat outlive their
// provider.
const DateTimeFormat& InvariantDateTimeFormat() {
    static const DateTimeFormat format;
    return format;
}
}  // namespace

CustomProvider::CustomProvider(std::string name) : cultureName(std::move(name)) {
    known_ = IsInvariantName(cultureName);
    if (!known_)
        Log::Warning("Culture \"" + cultureName + "\" is not known: its dates are written the default way");
}

CustomProvider::CustomProvider(const std::locale& culture) : CustomProvider(culture.name()) {}

const DateTimeFormat* CustomProvider::GetFormat(FormatKind kind) const {
    if (kind != FormatKind::DateTime || !known_) return nullptr;
    return &InvariantDateTimeFormat();
}

bool CustomProvider::IsInvariantName(const std::string& name) {
    // "C" matches in upper case only: "c" goes on to the last comparison and fails.
    if (name.empty() || name == "C") return true;
    std::string lower = name;
    // Negative char values are undefined for tolower, hence unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return lower == "invariant";
}

}  // namespace Norq
