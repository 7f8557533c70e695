/*
 * Reads method calls bound in content and invokes them by name. Read checks the JSON and stores
 * the method and argument itself, but leaves the target to a callback given to the context, which
 * receives the object the reference names. Invoke returns false while the target is empty.
 */
#include "platform/ui/ui_event.h"

#include "platform/core/game_object.h"

namespace sd {

BoundCall BoundCall::To(Component* target, std::string method) {
  BoundCall c;
  c.target = target;
  c.method = std::move(method);
  return c;
}

bool BoundCall::Invoke(const MethodArg& eventValue) const {
  Component* c = target.get();
  if (!c) return false;
  // A fixed argument from content wins over the event's own value.
  return TypeRegistry::Invoke(*c, method, hasArgument ? argument : eventValue);
}

bool FieldCodec<BoundCall>::Read(BoundCall& out, const Json& v, ReadContext& ctx) {
  out = {};
  if (!v.is_object()) {
    ctx.Error("expected a call {\"target\": \"#/Object:Type\", \"method\": \"Name\"}");
    return false;
  }
  for (auto& [key, _] : v.items())
    if (key != "target" && key != "method" && key != "argument") {
      ctx.Error("unknown call member \"" + key + "\" (target, method, argument)");
      return false;
    }
  auto m = v.find("method");
  if (m == v.end() || !m->is_string() || m->get<std::string>().empty()) {
    ctx.Error("a call needs a \"method\" name");
    return false;
  }
  out.method = m->get<std::string>();
  if (auto a = v.find("argument"); a != v.end()) {
    out.hasArgument = true;
    // Through the field codecs, so that a number out of range is refused as a field's would be.
    if (a->is_number_integer()) {
      int n = 0;
      if (!FieldCodec<int>::Read(n, *a, ctx)) return false;
      out.argument = n;
    } else if (a->is_number()) {
      // Integers never get here, although is_number() holds for them too: 3 is passed as an int,
      // 3.0 as a float.
      float f = 0;
      if (!FieldCodec<float>::Read(f, *a, ctx)) return false;
      out.argument = f;
    } else if (a->is_string()) {
      out.argument = a->get<std::string>();
    } else {
      ctx.Error("a call's \"argument\" is an int, a float or a string");
      return false;
    }
  }
  auto t = v.find("target");
  std::string path, type;
  if (t == v.end() || !t->is_string() || !ParseReference(t->get<std::string>(), path, type)) {
    ctx.Error("a call needs a \"target\" reference \"#/Object\" or \"#/Object:Type\"");
    return false;
  }
  // The callback writes through this pointer, so the call must stay at the same address until the
  // callback has run. The method name is captured by value, as the local ends with this function.
  BoundCall* slot = &out;
  std::string method = out.method;
  ctx.AddReference(path, type, [slot, method](GameObject* target, const std::string& compType) {
    for (auto& c : target->components()) {
      const TypeInfo* ti = TypeRegistry::Of(*c);
      if (!ti || (!compType.empty() && !ti->IsA(compType))) continue;
      if (ti->FindMethod(method)) {
        slot->target = c.get();
        return Status{};
      }
      // With a type given, the first component of that type decides, and lacking the method is an
      // error. Without one, the search goes on and the first component that has the method wins.
      if (!compType.empty()) return Status::Fail(compType + " has no method \"" + method + "\" that content can call");
    }
    return Status::Fail(compType.empty()
                            ? "no component of the object has a method \"" + method + "\" that content can call"
                            : "the object has no component " + compType);
  });
  return true;
}

void FieldCodec<BoundCall>::Copy(BoundCall& d, const BoundCall& s, const CloneMap& m) {
  d = s;
  // The assignment alone would leave the copy aimed at the original's component; copying the
  // target again with the clone map lets it be redirected.
  FieldCodec<Ref<Component>>::Copy(d.target, s.target, m);
}

}  // namespace sd
