#pragma once

#include "base/log.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

namespace qv {

// Shared between an object and its handles; outlives the object while any handle does.
class LifeLink {
public:
    LifeLink() = default;
    LifeLink(const LifeLink& other) : life_(other.life_) {
        if (life_) ++life_->holders;
    }
    LifeLink& operator=(LifeLink other) noexcept {
        std::swap(life_, other.life_);
        return *this;
    }
    ~LifeLink() {
        if (life_) release();
    }

    bool alive() const { return life_ && life_->alive; }

    // Where the block lives: on its own, or just before an object in the memory that `new` gave it, which is
    // then given back only once the object is deleted and the last handle has let go.
    enum class Home : std::uint8_t { Own, Unclaimed, Claimed, Orphaned };
    struct Life {
        int holders = 1;
        bool alive = true;
        Home home = Home::Own;
        // From the start of that memory to the object: the alignment asked of `new`, or the default one.
        std::uint16_t offset = 0;
    };

private:
    friend class Object;

    void release();

    Life* life_ = nullptr;
};

// Anything that a Ref can point to.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const LifeLink& life() const { return link_; }

    // An object made with `new` keeps its life block just before it, in the line that a handle's reader takes
    // next anyway, instead of in a scattered one of its own.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t alignment);
    static void operator delete(void* object) noexcept;
    static void operator delete(void* object, std::align_val_t) noexcept;

protected:
    void expireRefs() { link_.life_->alive = false; }

private:
    LifeLink link_;
};

[[noreturn]] void failEmptyRef();

// A weak handle: empty once its target is destroyed (inactive is not destroyed). Going through an empty
// one throws Error. It converts to a plain pointer, which is good until the end of the frame.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target) link_ = target->life();
    }
    template <std::derived_from<T> U>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return link_.alive() ? target_ : nullptr; }
    operator T*() const { return get(); }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!link_.alive()) failEmptyRef();
        return target_;
    }

private:
    T* target_ = nullptr;
    LifeLink link_;
};

} // namespace qv
