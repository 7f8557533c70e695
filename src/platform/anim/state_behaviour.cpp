/*
 * Keeps one table of state behaviour types by name and makes instances from it. Static
 * initialisers fill it through Register and Add; Read then turns a controller's JSON object into
 * an instance, and Clone makes another of the same type with the fields copied. Both stamp the new
 * instance with its type, which Clone later relies on in its prototype.
 */
#include "platform/anim/state_behaviour.h"

#include <cassert>
#include <map>

namespace sd {

namespace {
// Built on first use: registrations run during static initialisation, whose order across source
// files is unspecified, so a map at namespace scope might not exist yet.
std::map<std::string, std::unique_ptr<StateBehaviourType>>& types() {
  static std::map<std::string, std::unique_ptr<StateBehaviourType>> t;
  return t;
}
}  // namespace

StateBehaviourType& StateBehaviourRegistry::Add(const char* name) {
  assert(!types().count(name) && "state behaviour type registered twice");
  auto& slot = types()[name];
  // The type sits on the heap and nothing here erases it, so the type_ pointers held by behaviours
  // stay valid.
  slot = std::make_unique<StateBehaviourType>();
  slot->name = name;
  return *slot;
}

const StateBehaviourType* StateBehaviourRegistry::Find(const std::string& name) {
  auto it = types().find(name);
  return it == types().end() ? nullptr : it->second.get();
}

std::vector<std::string> StateBehaviourRegistry::Names() {
  std::vector<std::string> out;
  for (auto& [n, t] : types()) out.push_back(n);
  return out;
}

std::unique_ptr<StateBehaviour> StateBehaviourRegistry::Read(const Json& v, ReadContext& ctx) {
  if (!v.is_object()) {
    ctx.Error(std::string("expected a behaviour {\"type\": ...}, got ") + JsonKindName(v));
    return nullptr;
  }
  auto it = v.find("type");
  if (it == v.end() || !it->is_string()) {
    ctx.Error("a behaviour needs a \"type\" name");
    return nullptr;
  }
  const StateBehaviourType* type = Find(it->get<std::string>());
  if (!type) {
    std::string known;
    for (auto& n : Names()) known += (known.empty() ? "" : ", ") + n;
    ctx.Push("type");
    ctx.Error("unknown state behaviour \"" + it->get<std::string>() + "\" (known: " + (known.empty() ? "none" : known) +
              ")");
    ctx.Pop();
    return nullptr;
  }
  std::unique_ptr<StateBehaviour> b = type->create();
  b->type_ = type;
  std::vector<const FieldInfo*> fields;
  for (auto& f : type->fields.fields) fields.push_back(&f);
  // A field that fails to read discards the half-filled instance along with b.
  if (!ReadFields(type->self(b.get()), fields, v, ctx, {"type"})) return nullptr;
  return b;
}

std::unique_ptr<StateBehaviour> StateBehaviourRegistry::Clone(const StateBehaviour& prototype) {
  const StateBehaviourType* type = prototype.type_;
  assert(type && "only behaviours made by the registry can be cloned");
  std::unique_ptr<StateBehaviour> b = type->create();
  b->type_ = type;
  const CloneMap none;
  for (auto& f : type->fields.fields)
    f.copy(type->self(b.get()), type->self(const_cast<StateBehaviour*>(&prototype)), none);
  return b;
}

}  // namespace sd
