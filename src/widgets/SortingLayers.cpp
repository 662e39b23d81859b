/*
 * Keeps the layer list as a service of the current engine; it starts with "Default" and nothing
 * here removes entries, so FirstId() has an element to read.
 */
#include "widgets/SortingLayers.h"

#include <algorithm>

#include "platform/Engine.h"

namespace Norq {

struct SortingLayers::State {
    std::vector<Layer> layers{Layer{0, "Default"}};
};

SortingLayers::State& SortingLayers::S() {
    return Engine::Current().Service<State>();
}

const std::vector<SortingLayers::Layer>& SortingLayers::layers() {
    return S().layers;
}

void SortingLayers::Add(int id, std::string name) {
    // A repeated id is ignored, and the first name stays.
    if (!IsValid(id)) S().layers.push_back(Layer{id, std::move(name)});
}

bool SortingLayers::IsValid(int id) {
    const auto& l = S().layers;
    return std::any_of(l.begin(), l.end(), [id](const Layer& x) { return x.id == id; });
}

}  // namespace Norq
