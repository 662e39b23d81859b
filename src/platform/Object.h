#pragma once
#include <memory>

namespace Norq {

// Shared flag that outlives the object it describes, so handles can tell whether it is gone.
struct LifeToken {
    bool alive = true;
};

// Base of everything that lives in a scene (objects and components).
class Object {
public:
    Object() : token_(std::make_shared<LifeToken>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { token_->alive = false; }

    // False from the moment the object is destroyed (destruction itself completes at the end of the frame).
    bool IsAlive() const { return token_->alive; }
    const std::shared_ptr<LifeToken>& Token() const { return token_; }

protected:
    void MarkDead() { token_->alive = false; }

private:
    std::shared_ptr<LifeToken> token_;
};

// A non-owning reference to a scene object or component that reads as empty once the target is
// destroyed. Never dangles.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* target) : ptr_(target) {
        if (target) token_ = target->Token();
    }
    template <class U>
    Weak(const Weak<U>& other) : Weak(static_cast<T*>(other.get())) {}

    T* get() const {
        if (!ptr_) return nullptr;
        auto t = token_.lock();
        return (t && t->alive) ? ptr_ : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }
    // The target while it still exists in memory, even after Destroy() was called (engine use).
    T* Existing() const { return token_.expired() ? nullptr : ptr_; }
    // Compares identity, whether or not the target is still alive.
    bool Is(const T* other) const { return ptr_ == other && ptr_ != nullptr; }
    bool operator==(const Weak& o) const { return get() == o.get(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<LifeToken> token_;
};

}  // namespace Norq
