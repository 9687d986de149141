#include "engine/util/Heap.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if defined(__linux__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#define ENGINE_HEAP_TUNING 1
#endif

namespace engine::Heap {

void PreferLargePages() {
#ifdef ENGINE_HEAP_TUNING
    static bool done = false;
    if (done) return;
    done = true;
    constexpr std::uintptr_t kLarge = 2u << 20;
    constexpr std::size_t kStretch = 96u << 20;
    // One stretch reserved up front (address space only; pages come when touched), marked for large
    // pages; the heap keeps it rather than trimming and re-growing it.
    char* const before = static_cast<char*>(sbrk(0));
    if (before == reinterpret_cast<char*>(-1)) return;
    mallopt(M_TOP_PAD, static_cast<int>(kStretch));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kStretch));
    // picture buffers up to this size stay in the heap too, as the default heap would learn to keep them
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    // a block the compiler may not fold away, to make the heap take the stretch now
    void* volatile grow = std::malloc(1 << 20);
    std::free(grow);
    char* const after = static_cast<char*>(sbrk(0));
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(before) + kLarge - 1) & ~(kLarge - 1);
    const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(after) & ~(kLarge - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#endif
}

} // namespace engine::Heap
