/*
 * Counts heap allocations by replacing global operator new: the throwing and nothrow forms below
 * pass through one of two helpers, which raise a shared atomic counter and then call malloc or
 * aligned_alloc. The deletes hand the memory to free, which accepts blocks from both, and leave
 * the counter alone. The number therefore only grows, and a caller compares two readings.
 */
#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/support/counting/CountingNew.h"

namespace {
// Constant-initialized, so allocations made while other static objects are being constructed are
// counted too. Relaxed order is enough because the count guards no other data.
std::atomic<std::uint64_t> g_allocs{0};

void* Allocate(std::size_t n) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhaustion here, so a request for zero
    // bytes becomes one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t n, std::align_val_t a) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    // Rounding up, 20 bytes at alignment 16 become (20 + 15) / 16 * 16 = 32; zero bytes stay zero
    // and take one whole alignment unit instead.
    std::size_t align = static_cast<std::size_t>(a);
    // aligned_alloc wants a size that is a multiple of the alignment.
    std::size_t size = (n + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, size ? size : align)) return p;
    throw std::bad_alloc();
}
}  // namespace

std::uint64_t loo::test::HeapAllocations() {
    return g_allocs.load(std::memory_order_relaxed);
}

void* operator new(std::size_t n) {
    return Allocate(n);
}
void* operator new[](std::size_t n) {
    return Allocate(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    // Allocate reports failure by throwing, which would terminate the program in a noexcept
    // function, so the exception is turned into null here.
    try {
        return Allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t n, std::align_val_t a) {
    return AllocateAligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return AllocateAligned(n, a);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
