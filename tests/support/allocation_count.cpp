#include "support/allocation_count.h"

#include <cstdlib>
#include <new>

namespace {

thread_local long allocations = 0;

} // namespace

long qv::allocationCount() {
    return allocations;
}

// The whole single-object family is replaced, because a sanitizer's own forms would not pair with these.

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size ? size : 1);
}

void* operator new(std::size_t size) {
    if (void* memory = operator new(size, std::nothrow)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
