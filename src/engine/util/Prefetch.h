#pragma once

namespace engine {

// A hint that _p will be read soon: passes over many scattered objects ask a few items ahead, so the
// memory waits overlap instead of queueing one after another. Never faults, even on a stale address.
// On x86 it is written as a volatile instruction: the compiler's builtin has no side effect, so a helper
// made only of prefetches is judged pure and its calls dropped.
inline void Prefetch(const void* _p) {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    if (!_p) return;
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(_p)));
#elif defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(_p);
#else
    (void)_p;
#endif
}

} // namespace engine
