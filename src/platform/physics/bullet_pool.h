#pragma once
// Inside the physics module only: the heap Bullet allocates from.
//
// Bullet frees and allocates tree nodes whenever a moving collider's bounds change stage in
// the broadphase, and grows its pair arrays as triggers come and go. Every such block is
// taken from a free list of its size class instead, so that once a level has run a while
// its frames call no allocator at all.
#include <cstddef>

namespace sd {

// Makes Bullet allocate from the pool, once per process (later calls do nothing). Runs
// before main and again from every collision world, so no Bullet block can be older than
// the pool. Blocks come back zeroed, as from Bullet's own allocator. Freed blocks stay in
// the pool for the process's life; the pool holds what Bullet held at its busiest. Thread
// safe. Under an address sanitizer Bullet keeps its own allocator, so that the sanitizer
// sees every block.
void InstallBulletPool();

// What the pool holds now: blocks handed to Bullet and blocks waiting in the free lists.
struct BulletPoolStats {
  bool active = false;  // false under an address sanitizer: Bullet's own allocator then
  size_t live = 0;
  size_t free = 0;
};
BulletPoolStats GetBulletPoolStats();

}  // namespace sd
