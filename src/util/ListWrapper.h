#pragma once
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace Norq {

// Lists stored as JSON text take the form {"list":[...]} (paytables, reel orders, statistics), so
// that a stored list is always an object and can gain members later.
template <class T>
struct ListWrapper {
    std::vector<T> list;

    ListWrapper() = default;
    explicit ListWrapper(std::vector<T> items) : list(std::move(items)) {}
};

// The same form for plain value elements (numbers, small records).
template <class T>
struct ListWrapperStruct {
    std::vector<T> list;

    ListWrapperStruct() = default;
    explicit ListWrapperStruct(std::vector<T> items) : list(std::move(items)) {}
};

template <class T>
void to_json(nlohmann::json& j, const ListWrapper<T>& w) {
    j = nlohmann::json::object({{"list", w.list}});
}
// Anything but an object with a "list" array is refused (throws), so readers fall back to defaults.
template <class T>
void from_json(const nlohmann::json& j, ListWrapper<T>& w) {
    j.at("list").get_to(w.list);
}
template <class T>
void to_json(nlohmann::json& j, const ListWrapperStruct<T>& w) {
    j = nlohmann::json::object({{"list", w.list}});
}
template <class T>
void from_json(const nlohmann::json& j, ListWrapperStruct<T>& w) {
    j.at("list").get_to(w.list);
}

}  // namespace Norq
