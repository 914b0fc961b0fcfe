#pragma once
// Checked weak handles. Every engine object owns a lifetime token; a Ref reads as empty once the
// object it names has been destroyed, so holding one across frames is always safe.

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

struct Lifetime {
    bool alive = true;
};

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* ptr, std::shared_ptr<const Lifetime> life) : ptr_(ptr), life_(std::move(life)) {
        if (!ptr_) {
            life_.reset();
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : ptr_(other.Get()), life_(other.ptr_ ? other.life_ : nullptr) {}

    T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    T* operator->() const {
        T* p = Get();
        assert(p && "dereferencing an empty Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    // Same object (both empty counts as the same).
    template <class U> bool operator==(const Ref<U>& o) const { return Get() == o.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    template <class U> Ref<U> As() const {
        if (auto* p = dynamic_cast<U*>(Get())) {
            return Ref<U>(p, life_);
        }
        return {};
    }

private:
    template <class U> friend class Ref;
    T* ptr_ = nullptr;
    std::shared_ptr<const Lifetime> life_;
};

// Base of everything a Ref can point at.
class Object {
public:
    Object() : life_(std::make_shared<Lifetime>()) {}
    virtual ~Object() { life_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    template <class Self> Ref<Self> RefTo(Self* self) const { return Ref<Self>(self, life_); }
    bool IsAlive() const { return life_->alive; }

protected:
    void MarkDead() { life_->alive = false; }

private:
    std::shared_ptr<Lifetime> life_;
};

template <class T> Ref<T> MakeRef(T* object) {
    if (!object) {
        return {};
    }
    return object->RefTo(object);
}

} // namespace engine
