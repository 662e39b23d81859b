// Any coins, level, level progress and level-up mark a damaged or edited store can hold, of any kind:
// the player starts with a balance, a level and a progress inside their ranges, and reading never
// reaches undefined behaviour (the sanitizers watch every conversion).
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "progression/SlotPlayer.h"
#include "util/SettingsStoreExtension.h"

using namespace Norq;

namespace {
void Store(FuzzedDataProvider& in, const std::string& key) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0: break;
        case 1: SettingsStore::SetInt(key, in.ConsumeIntegral<std::int32_t>()); break;
        case 2: SettingsStore::SetFloat(key, in.ConsumeFloatingPoint<float>()); break;
        default: SettingsStore::SetString(key, in.ConsumeRandomLengthString(32)); break;
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine& engine = Fuzz::QuietEngine();
    FuzzedDataProvider in(data, size);
    SettingsStore::UseMemory();
    GameObject* object = GameObject::Create("Player");
    auto* player = object->AddComponent<SlotPlayer>();
    player->saveData = true;
    // Stored before the player's first frame, where it reads them.
    for (const std::string* key : {&player->saveCoinsKey, &player->saveLevelKey, &player->saveLevelProgressKey,
                                   &player->saveLevelRewardedKey})
        Store(in, *key);

    // The text form of a balance: what parses must be the number the text says.
    const std::string text = in.ConsumeRemainingBytesAsString();
    bool parsed = false;
    const std::int64_t value = SettingsStoreExtension::StringToLongInt(text, parsed);
    if (parsed) {
        bool again = false;
        if (SettingsStoreExtension::StringToLongInt(std::to_string(value), again) != value || !again)
            Fuzz::Fail("a balance does not read back: " + text);
    } else if (value != 0) {
        Fuzz::Fail("an unread balance is not 0");
    }

    engine.Tick(0.02);
    if (player->Coins() < 0) Fuzz::Fail("a negative balance");
    if (player->Level() < 0) Fuzz::Fail("a negative level");
    const float progress = player->LevelProgress();
    if (!(progress >= 0 && progress <= 100)) Fuzz::Fail("a progress outside 0..100: " + std::to_string(progress));
    Destroy(object);
    engine.Tick(0.02);
    return 0;
}
