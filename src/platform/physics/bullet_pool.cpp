#include "platform/physics/bullet_pool.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#define SD_BULLET_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SD_BULLET_POOL 0
#endif
#endif
#ifndef SD_BULLET_POOL
#define SD_BULLET_POOL 1
#endif

namespace sd {
namespace {

// Each block starts with this header; the caller's bytes follow, 16-byte aligned like malloc's.
struct alignas(16) Header {
  uint32_t magic;
  uint32_t sizeClass;  // kDirect: larger than every class, went straight to the C heap
  Header* next;        // the free list, while the block waits in it
};
static_assert(sizeof(Header) == 16);
constexpr uint32_t kMagic = 0x42504f4c;
constexpr uint32_t kDirect = ~0u;

// Classes: 16-byte steps up to 256 bytes (tree nodes, shapes, pairs), then powers of two up to
// 1 MiB (the growing arrays). Blocks beyond that are rare enough to take from the C heap.
constexpr size_t kSmallStep = 16, kSmallMax = 256, kLargeMax = size_t(1) << 20;
constexpr uint32_t kSmallClasses = kSmallMax / kSmallStep;  // 16 .. 256
constexpr uint32_t kClasses = kSmallClasses + 12;           // 512 .. 1 MiB

size_t ClassBytes(uint32_t c) {
  return c < kSmallClasses ? (c + 1) * kSmallStep : kSmallMax << (c - kSmallClasses + 1);
}

uint32_t ClassOf(size_t n) {
  if (n <= kSmallMax) return n == 0 ? 0 : uint32_t((n - 1) / kSmallStep);
  if (n > kLargeMax) return kDirect;
  uint32_t c = kSmallClasses;
  for (size_t bytes = kSmallMax * 2; bytes < n; bytes <<= 1) ++c;
  return c;
}

// Plain data with constant initialisation: usable before main and after every destructor ran.
constinit std::mutex g_lock;
constinit Header* g_free[kClasses] = {};
constinit size_t g_live = 0, g_waiting = 0;

[[maybe_unused]] void* PoolAlloc(size_t n) {  // unused where the sanitizer keeps Bullet's own
  uint32_t c = ClassOf(n);
  Header* h = nullptr;
  if (c != kDirect) {
    std::lock_guard<std::mutex> hold(g_lock);
    h = g_free[c];
    if (h) {
      g_free[c] = h->next;
      --g_waiting;
    }
    ++g_live;
  }
  if (!h) {
    h = static_cast<Header*>(std::malloc(sizeof(Header) + (c == kDirect ? n : ClassBytes(c))));
    if (!h) {
      if (c != kDirect) {
        std::lock_guard<std::mutex> hold(g_lock);
        --g_live;
      }
      return nullptr;
    }
    h->magic = kMagic;
    h->sizeClass = c;
  }
  h->next = nullptr;
  void* p = h + 1;
  std::memset(p, 0, n);
  return p;
}

[[maybe_unused]] void PoolFree(void* p) {
  if (!p) return;
  Header* h = static_cast<Header*>(p) - 1;
  if (h->magic != kMagic || h->sizeClass == kDirect) {
    std::free(h->magic == kMagic ? static_cast<void*>(h) : p);
    return;
  }
  std::lock_guard<std::mutex> hold(g_lock);
  h->next = g_free[h->sizeClass];
  g_free[h->sizeClass] = h;
  --g_live;
  ++g_waiting;
}

// Before main, ahead of any collision world a static object could make.
[[maybe_unused]] const bool g_installedEarly = (InstallBulletPool(), true);

}  // namespace

void InstallBulletPool() {
#if SD_BULLET_POOL
  static std::once_flag once;
  std::call_once(once, [] { btAlignedAllocSetCustom(PoolAlloc, PoolFree); });
#endif
}

BulletPoolStats GetBulletPoolStats() {
  std::lock_guard<std::mutex> hold(g_lock);
  return {SD_BULLET_POOL != 0, g_live, g_waiting};
}

}  // namespace sd
