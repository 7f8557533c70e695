#include "alloc_counter.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>

// Every allocator goes through here, not only operator new: C libraries (Bullet's aligned
// allocator, SDL, the JSON and text code) call malloc directly. Only the threads that made
// a counter count, so that the driver's and the mixer's own threads do not blur a frame.
#if defined(__SANITIZE_ADDRESS__)
#define SD_COUNT_MALLOC 0  // the sanitizer owns malloc; only the operator new forms count
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SD_COUNT_MALLOC 0
#endif
#endif
#ifndef SD_COUNT_MALLOC
#define SD_COUNT_MALLOC 1
#endif

#if SD_COUNT_MALLOC
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}
#endif

namespace {
std::atomic<size_t> g_allocs{0};
thread_local int t_counters = 0;  // live counters on this thread; set-up outside them is not counted
inline void Count() {
  if (t_counters > 0) g_allocs.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

#if SD_COUNT_MALLOC
extern "C" {
void* malloc(size_t n) {
  Count();
  return __libc_malloc(n);
}
void* calloc(size_t n, size_t size) {
  Count();
  return __libc_calloc(n, size);
}
void* realloc(void* p, size_t n) {
  Count();
  return __libc_realloc(p, n);
}
void* memalign(size_t align, size_t n) {
  Count();
  return __libc_memalign(align, n);
}
void* aligned_alloc(size_t align, size_t n) {
  Count();
  return __libc_memalign(align, n);
}
int posix_memalign(void** out, size_t align, size_t n) {
  Count();
  void* p = __libc_memalign(align, n);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
void free(void* p) { __libc_free(p); }
}
#endif

// Every form that allocates with malloc is replaced, so that each pairs with a free here
// (an address sanitizer reports a library's nothrow new freed by this delete otherwise).
void* operator new(std::size_t n) {
#if !SD_COUNT_MALLOC
  Count();
#endif
  if (void* p = std::malloc(n ? n : 1)) return p;  // counted by malloc
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
#if !SD_COUNT_MALLOC
  Count();
#endif
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace bench {
AllocCounter::AllocCounter() : start_(g_allocs.load()) { ++t_counters; }
AllocCounter::~AllocCounter() { --t_counters; }
size_t AllocCounter::count() const { return g_allocs.load() - start_; }
}  // namespace bench
