/*
 * Runs arrange on the first Refresh and afterwards only when Screen::version() differs from the
 * stored one.
 */
#include "widgets/ScreenLayout.h"

namespace Norq {

void ScreenLayout::Refresh() {
    const unsigned v = Screen::version();
    if (done_ && v == version_) return;
    done_ = true;
    version_ = v;
    if (arrange) arrange(Screen::Logical());
}

}  // namespace Norq
