#pragma once
#include "core/math/MachineFile.h"
#include "platform/Template.h"

namespace Norq {

struct MachineScene;

// The win show's scene assets of a machine: what each winning symbol plays (a pulse by default, the
// wild jumps out of its reel, the scatter blinks, the high symbols animate), the sparkles round
// winning symbols and the two points a jumping symbol travels to.
class WinSymbolTemplates {
public:
    static void Apply(MachineScene& scene, const MachineDefinition& def, float tileSize);

    static Template Pulse();
    static Template Blink();
    static Template Jump();
    static Template FrameAnimation();
    static Template Swing();
    static Template Sparkles();
};

}  // namespace Norq
