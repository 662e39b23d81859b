#pragma once
#include <cstdint>

namespace Norq {

// How the lamps round a frame light up.
enum class LampsFlash : std::int32_t { Random = 0, All = 1, Sequence = 2, NoneEnabled = 3, NoneDisabled = 4 };

}  // namespace Norq
