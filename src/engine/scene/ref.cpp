#include "engine/scene/ref.h"

#include <algorithm>

namespace qv {
namespace {

using Life = LifeLink::Life;

// Room for the block before the object, keeping the object as aligned as `new` would.
constexpr std::size_t lead = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
static_assert(sizeof(Life) <= lead);
// The memory starts a cache line, so the block and the object's first bytes share one.
constexpr std::size_t line = 64;

// The block that the last `new` of an object placed, until that object's constructor takes it. Anything
// else built in between (an argument of that constructor, say) makes its own.
thread_local Life* unclaimed = nullptr;

Life* lifeBefore(void* object) {
    return reinterpret_cast<Life*>(static_cast<char*>(object) - sizeof(Life));
}

void* place(void* memory, std::size_t offset) {
    void* object = static_cast<char*>(memory) + offset;
    unclaimed = new (lifeBefore(object))
        Life{0, false, LifeLink::Home::Unclaimed, static_cast<std::uint16_t>(offset)};
    return object;
}

void giveBack(Life* life) {
    void* memory = reinterpret_cast<char*>(life) + sizeof(Life) - life->offset;
    ::operator delete(memory, std::align_val_t(std::max<std::size_t>(life->offset, line)));
}

void forget(void* object) {
    Life* life = lifeBefore(object);
    if (unclaimed == life) unclaimed = nullptr;
    if (life->holders == 0)
        giveBack(life);
    else
        life->home = LifeLink::Home::Orphaned;
}

} // namespace

void LifeLink::release() {
    if (--life_->holders != 0) return;
    if (life_->home == Home::Own)
        delete life_;
    else if (life_->home == Home::Orphaned)
        giveBack(life_);
}

Object::Object() {
    if (unclaimed && lifeBefore(this) == unclaimed) {
        link_.life_ = std::exchange(unclaimed, nullptr);
        link_.life_->holders = 1;
        link_.life_->alive = true;
        link_.life_->home = LifeLink::Home::Claimed;
    } else {
        link_.life_ = new LifeLink::Life;
    }
}

Object::~Object() {
    expireRefs();
}

void* Object::operator new(std::size_t size) {
    return place(::operator new(size + lead, std::align_val_t(line)), lead);
}

void* Object::operator new(std::size_t size, std::align_val_t alignment) {
    const auto offset = static_cast<std::size_t>(alignment);
    return place(::operator new(size + offset, std::align_val_t(std::max(offset, line))), offset);
}

void Object::operator delete(void* object) noexcept {
    forget(object);
}

void Object::operator delete(void* object, std::align_val_t) noexcept {
    forget(object);
}

void failEmptyRef() {
    fail("use of an empty or destroyed reference");
}

} // namespace qv
