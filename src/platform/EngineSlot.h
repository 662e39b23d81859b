#pragma once
#include <utility>

#include "platform/Engine.h"

namespace Norq {

// A class-wide variable that lives in the running engine, for counters and flags that a class shares
// between its objects. The handle holds nothing itself, so it is declared as a constant member:
//
//     struct LoadsTag;
//     static constexpr EngineSlot<LoadsTag, int, 1> loads{};
//
// and is used like the variable it stands for (`++loads`, `loads % 9`, `loads = 1`). Each engine run
// starts with the initial value; with no engine running, any use throws std::logic_error. The tag
// keeps apart two slots of the same type.
template <class Tag, class T, auto... Initial>
class EngineSlot {
public:
    constexpr EngineSlot() = default;

    T& value() const { return Engine::Current().Service<Slot>().value; }
    operator T&() const { return value(); }

    template <class U>
    const EngineSlot& operator=(U&& v) const {
        value() = std::forward<U>(v);
        return *this;
    }
    T& operator++() const { return ++value(); }
    T operator++(int) const { return value()++; }
    T& operator--() const { return --value(); }
    T operator--(int) const { return value()--; }

private:
    struct Slot {
        T value{Initial...};
    };
};

}  // namespace Norq
