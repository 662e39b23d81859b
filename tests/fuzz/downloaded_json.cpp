// Any body the more-apps address can send: read as the promoted app's description or refused, never a
// crash or an exception out of the frame.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzSupport.h"
#include "services/moreApp.h"

using namespace Norq;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietEngine();
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto d = Data::FromJson(text)) {
        // The fields read are the fields sent: written out again, they read back the same.
        const nlohmann::json j = {{"actif", d->actif},
                                  {"img", d->img},
                                  {"title", d->title},
                                  {"desc", d->desc},
                                  {"package", d->package}};
        const auto e = Data::FromJson(j.dump());
        if (!e || e->actif != d->actif || e->img != d->img || e->title != d->title || e->desc != d->desc ||
            e->package != d->package)
            Fuzz::Fail("a description does not read back");
    }
    return 0;
}
