#pragma once
// Reading the members of one JSON object of an animation asset, with the locations and
// messages of the content loader; members nobody asked for are reported as unknown.
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/reflection.h"

namespace sd {

// Lives for the reading of one object; `obj` and `ctx` must outlive it.
class JsonMembers {
 public:
  // Reports an error when `obj` is not an object (every read then returns false).
  JsonMembers(const Json& obj, ReadContext& ctx);
  bool isObject() const { return obj_.is_object(); }

  // The member, or nullptr when absent; marks it as known.
  const Json* Find(const char* key);
  // Reads a member that must be present.
  template <class T>
  bool Required(const char* key, T& out) {
    const Json* v = Find(key);
    if (!v) {
      if (isObject()) ctx_.Error(std::string("missing \"") + key + "\"");
      return false;
    }
    return Read(key, *v, out);
  }
  // Reads a member when present and leaves `out` alone otherwise; false only on a bad value.
  template <class T>
  bool Optional(const char* key, T& out) {
    const Json* v = Find(key);
    return !v || Read(key, *v, out);
  }
  // Reads a string member that must be one of `names`; its index into `names`.
  bool OptionalName(const char* key, int& out, std::initializer_list<const char*> names);
  // Reports every member that was not looked up; false if there was one.
  bool RejectUnknown();

 private:
  template <class T>
  bool Read(const char* key, const Json& v, T& out) {
    ctx_.Push(key);
    bool ok = FieldCodec<T>::Read(out, v, ctx_);
    ctx_.Pop();
    return ok;
  }
  const Json& obj_;
  ReadContext& ctx_;
  std::vector<std::string> known_;
};

}  // namespace sd
