/*
 * Looks up the members of one JSON object and remembers the keys asked for, present or not, so
 * that RejectUnknown can report the rest. It must therefore run after the last lookup.
 */
#include "platform/anim/anim_json.h"

#include <algorithm>

namespace sd {

JsonMembers::JsonMembers(const Json& obj, ReadContext& ctx) : obj_(obj), ctx_(ctx) {
  if (!obj.is_object()) ctx_.Error(std::string("expected an object, got ") + JsonKindName(obj));
}

const Json* JsonMembers::Find(const char* key) {
  if (!isObject()) return nullptr;
  known_.emplace_back(key);
  auto it = obj_.find(key);
  return it == obj_.end() ? nullptr : &*it;
}

// `out` keeps its old value when the member is absent or bad, so callers can start from -1 to
// tell. A null value counts as present and is an error.
bool JsonMembers::OptionalName(const char* key, int& out, std::initializer_list<const char*> names) {
  const Json* v = Find(key);
  if (!v) return true;
  std::string list;
  for (const char* n : names) list += (list.empty() ? "" : ", ") + std::string(n);
  ctx_.Push(key);
  bool ok = false;
  if (v->is_string()) {
    int i = 0;
    for (const char* n : names) {
      if (v->get<std::string>() == n) {
        out = i;
        ok = true;
      }
      ++i;
    }
    if (!ok) ctx_.Error("unknown " + std::string(key) + " \"" + v->get<std::string>() + "\" (one of " + list + ")");
  } else {
    ctx_.Error("expected one of " + list + ", got " + JsonKindName(*v));
  }
  ctx_.Pop();
  return ok;
}

bool JsonMembers::RejectUnknown() {
  // The constructor has already reported a non-object.
  if (!isObject()) return false;
  bool ok = true;
  for (auto it = obj_.begin(); it != obj_.end(); ++it) {
    if (std::find(known_.begin(), known_.end(), it.key()) != known_.end()) continue;
    ctx_.Push(it.key());
    ctx_.Error("unknown member \"" + it.key() + "\"");
    ctx_.Pop();
    ok = false;
  }
  return ok;
}

}  // namespace sd
