#include "platform/core/object.h"

#include <cassert>

namespace sd {

// Never destroyed: objects held by other statics (cached templates) unregister at exit,
// whatever the order in which statics are torn down.
std::vector<ObjectRegistry::Slot>& ObjectRegistry::slots() {
  static auto* s = new std::vector<Slot>;
  return *s;
}

std::vector<uint32_t>& ObjectRegistry::freeList() {
  static auto* f = new std::vector<uint32_t>;
  return *f;
}

ObjectId ObjectRegistry::Add(Object* o) {
  auto& s = slots();
  auto& f = freeList();
  uint32_t index;
  if (!f.empty()) {
    index = f.back();
    f.pop_back();
  } else {
    index = static_cast<uint32_t>(s.size());
    s.push_back(Slot{});
  }
  s[index].object = o;
  return ObjectId{index, s[index].generation};
}

void ObjectRegistry::Remove(ObjectId id) {
  auto& s = slots();
  assert(id.index < s.size() && s[id.index].generation == id.generation && "object removed twice");
  Slot& slot = s[id.index];
  slot.object = nullptr;
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;  // 0 means "no object"
  freeList().push_back(id.index);
}

size_t ObjectRegistry::LiveCount() { return slots().size() - freeList().size(); }

}  // namespace sd
