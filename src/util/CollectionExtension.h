#pragma once
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Random.h"

namespace Norq {

// Small list helpers. Randomness comes from the engine's generator, so a seeded session repeats.
class CollectionExtension {
public:
    // 64-bit so that a long list of large weights cannot overflow.
    static std::int64_t Sum(const std::vector<int>& list) {
        std::int64_t sum = 0;
        for (int v : list) sum += v;
        return sum;
    }
    static std::int64_t Sum(const std::vector<int>* list) { return list ? Sum(*list) : 0; }

    // An element picked uniformly. An empty list is a caller's fault and throws std::out_of_range.
    template <class T>
    static const T& GetRandomPos(const std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("GetRandomPos: the list is empty");
        return list[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list.size())))];
    }

    // Fisher-Yates from the last position down.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (std::size_t n = list.size(); n > 1; --n) {
            const auto k = static_cast<std::size_t>(Random::Range(0, static_cast<int>(n)));
            std::swap(list[k], list[n - 1]);
        }
    }

    template <class C>
    static bool IsNullOrEmpty(const C& collection) {
        return collection.empty();
    }
    template <class C>
    static bool IsNullOrEmpty(const C* collection) {
        return !collection || collection->empty();
    }

    template <class T>
    static std::vector<T> Join(const std::vector<T>& list, const std::vector<T>& addList) {
        std::vector<T> out;
        out.reserve(list.size() + addList.size());
        out.insert(out.end(), list.begin(), list.end());
        out.insert(out.end(), addList.begin(), addList.end());
        return out;
    }

    // Two lists: the elements at positions up to and including index, and the rest.
    template <class T>
    static std::vector<std::vector<T>> Split(const std::vector<T>& list, int index) {
        const std::size_t cut = index < 0 ? 0 : std::min(list.size(), static_cast<std::size_t>(index) + 1);
        return {std::vector<T>(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(cut)),
                std::vector<T>(list.begin() + static_cast<std::ptrdiff_t>(cut), list.end())};
    }

    // A typed view over an array's elements (a plain array, std::array or vector). The view reads the
    // array in place, so it must not outlive it.
    template <class C>
    static auto ToEnumerable(C& target) {
        return std::span(target);
    }

    template <class T>
    static std::string MakeString(const std::vector<T>& list, std::string_view div) {
        std::string out;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i > 0) out += div;
            out += TextForm(list[i]);
        }
        return out;
    }
    template <class T>
    static std::string MakeString(const std::vector<T>* list, std::string_view div) {
        return list ? MakeString(*list, div) : std::string();
    }

    // The plain text form of a value: numbers in their shortest exact form, text as it is.
    template <class T>
    static std::string TextForm(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_same_v<T, char>) {
            return std::string(1, value);
        } else if constexpr (std::is_arithmetic_v<T>) {
            char buf[64];
            const auto result = std::to_chars(buf, buf + sizeof buf, value);
            return std::string(buf, result.ptr);
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else {
            std::ostringstream out;
            out << value;
            return out.str();
        }
    }
};

}  // namespace Norq
