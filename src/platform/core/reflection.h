#pragma once
// Reflection of component types: their names, the fields content may set (by the exact
// names the game uses) and the methods content may bind by name (button clicks,
// animation events, drop-down changes).
//
//   SD_COMPONENT(Mover) {
//     t.Field("speed", &Mover::speed);
//     t.Method("OnClick", &Mover::OnClick);
//   }
//
// Plain records read from JSON (configuration, lists inside components) declare
//   static void Reflect(sd::RecordBuilder<MyRecord>& r) { r.Field("id", &MyRecord::id); }
#include <cstddef>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/enum_table.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/result.h"

namespace sd {

using Json = nlohmann::json;

// Where a read is and what went wrong; shared by every codec of one file.
class ReadContext {
 public:
  explicit ReadContext(std::string file) : file_(std::move(file)) {}
  const std::string& file() const { return file_; }

  void Push(std::string segment) { path_.push_back(std::move(segment)); }
  void Push(size_t index) { path_.push_back(std::to_string(index)); }
  void Pop() { path_.pop_back(); }
  std::string Location() const;  // JSON pointer of the value being read, "/objects/0/name"
  void SetObjectPath(std::string p) { objectPath_ = std::move(p); }
  const std::string& objectPath() const { return objectPath_; }

  // Records an error at the current location.
  void Error(const std::string& message);
  // The text Error would record, for a caller that keeps it apart.
  std::string Describe(const std::string& message) const;
  const std::vector<std::string>& errors() const { return errors_; }
  bool ok() const { return errors_.empty(); }
  // Records a value that cannot be had (a missing sound or picture file) and is left empty,
  // so that the rest of the file still loads: reported like an error, but not failing it.
  void LeftOut(const std::string& message);
  const std::vector<std::string>& leftOut() const { return leftOut_; }

  // Field by field, as a data file written by another version is read: an unknown member
  // is a warning, and a member that cannot be read keeps its default (and is an error),
  // instead of either failing the whole record. Content stays strict.
  void SetLenient(bool on) { lenient_ = on; }
  bool lenient() const { return lenient_; }
  void Warning(const std::string& message);
  const std::vector<std::string>& warnings() const { return warnings_; }

  // A reference "#/A/B" or "#/A/B:Type" to resolve once every object exists.
  using Resolver = std::function<Status(GameObject* target, const std::string& componentType)>;
  void AddReference(std::string objectPath, std::string componentType, Resolver assign);
  struct PendingReference {
    std::string objectPath, componentType, location, owner;
    Resolver assign;
  };
  std::vector<PendingReference>& references() { return references_; }

 private:
  std::string file_;
  std::vector<std::string> path_;
  std::string objectPath_;
  std::vector<std::string> errors_, warnings_, leftOut_;
  std::vector<PendingReference> references_;
  bool lenient_ = false;
};

// Source object id -> its copy, for references inside a cloned tree.
using CloneMap = std::unordered_map<uint64_t, Object*>;
inline uint64_t CloneKey(ObjectId id) { return (uint64_t(id.index) << 32) | id.generation; }

const char* JsonKindName(const Json& v);

// How one field type is read from JSON and copied into a clone. Specialise for new types.
// The largest magnitude of a number in content: positions, distances, speeds and durations
// beyond it are typing errors, and would reach the physics as infinities and NaNs.
inline constexpr double kMaxContentNumber = 1e5;
// False, with one error at ctx, for a number beyond a float or beyond kMaxContentNumber.
bool CheckContentNumber(double d, ReadContext& ctx);

template <class T, class Enable = void>
struct FieldCodec;

template <class T>
concept Reflectable = requires {
  typename FieldCodec<T>;
  FieldCodec<T>::Read;
};

// One field of a component or record. The reading and copying are per field type, the
// step from the object to the field per class and type, all plain functions: a registered
// field costs no closure, no type information of its own and no code of a codec again.
struct FieldInfo {
  using At = void* (*)(void* obj, const void* member);
  using Read = bool (*)(void* field, const Json& v, ReadContext& ctx);
  using Copy = void (*)(void* dst, const void* src, const CloneMap& map);

  std::string name;
  At at = nullptr;
  Read readField = nullptr;
  Copy copyField = nullptr;
  // The bytes of the class's member pointer, read back by `at` with the type it was made of.
  alignas(std::max_align_t) unsigned char member[16] = {};

  bool read(void* obj, const Json& v, ReadContext& ctx) const { return readField(at(obj, member), v, ctx); }
  void copy(void* dst, const void* src, const CloneMap& map) const {
    copyField(at(dst, member), at(const_cast<void*>(src), member), map);
  }

  // `Object` turns the void* the callers hand over into the class the member belongs to.
  template <class T, class Object, class C>
  static FieldInfo Make(const char* name, T C::*m) {
    static_assert(sizeof m <= sizeof(FieldInfo::member));
    FieldInfo f;
    f.name = name;
    std::memcpy(f.member, &m, sizeof m);
    f.at = [](void* o, const void* bytes) -> void* {
      T C::*mp;
      std::memcpy(&mp, bytes, sizeof mp);
      return &(static_cast<C*>(static_cast<Object*>(o))->*mp);
    };
    f.SetCodec<T>();
    return f;
  }

  // A member `m` of the class's member struct `part`: both member pointers are kept.
  template <class T, class Object, class C, class S>
  static FieldInfo MakeNested(const char* name, S C::*part, T S::*m) {
    static_assert(sizeof part + sizeof m <= sizeof(FieldInfo::member));
    FieldInfo f;
    f.name = name;
    std::memcpy(f.member, &part, sizeof part);
    std::memcpy(f.member + sizeof part, &m, sizeof m);
    f.at = [](void* o, const void* bytes) -> void* {
      S C::*pp;
      T S::*mp;
      std::memcpy(&pp, bytes, sizeof pp);
      std::memcpy(&mp, static_cast<const unsigned char*>(bytes) + sizeof pp, sizeof mp);
      return &((static_cast<C*>(static_cast<Object*>(o))->*pp).*mp);
    };
    f.SetCodec<T>();
    return f;
  }

 private:
  template <class T>
  void SetCodec() {
    readField = [](void* field, const Json& v, ReadContext& ctx) {
      return FieldCodec<T>::Read(*static_cast<T*>(field), v, ctx);
    };
    copyField = [](void* d, const void* src, const CloneMap& map) {
      FieldCodec<T>::Copy(*static_cast<T*>(d), *static_cast<const T*>(src), map);
    };
  }
};

using MethodArg = std::variant<std::monostate, int, float, std::string>;

struct MethodInfo {
  std::string name;
  std::function<void(Component&, const MethodArg&)> call;
};

// A rule on a field's value that its kind alone cannot say (a duration above 0 only for
// some kinds of item): an empty text when the component holds, else why not.
struct FieldCheck {
  std::string field;
  std::function<std::string(const Component&)> check;
};

struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  // Run on every component of the type read from content, after all its fields; each
  // message is a located content error at `field`.
  std::vector<FieldCheck> checks;
  // Every field and method of the type, its base classes' included: a base class adds its
  // own through a helper called from the type's registration (UIBase::ReflectBase).
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  // Of two methods of one name the later registered (see ReadFields for fields).
  const MethodInfo* FindMethod(const std::string& n) const;
  bool IsA(const std::string& typeName) const { return name == typeName; }
};

struct RecordInfo {
  std::vector<FieldInfo> fields;
};

template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}
  template <class T>
  TypeBuilder& Field(const char* name, T C::*member) {
    info_.fields.push_back(FieldInfo::Make<T, Component>(name, member));
    return *this;
  }
  // A member of the component's member struct `part` under a name of its own, as if it were
  // the component's: a component keeps what the level sets apart from what it writes itself
  // (a settings struct, a state struct) while the content keeps its flat field names.
  template <class T, class S>
  TypeBuilder& Field(const char* name, S C::*part, T S::*member) {
    info_.fields.push_back(FieldInfo::MakeNested<T, Component>(name, part, member));
    return *this;
  }
  // See FieldCheck; `check` returns "" when the component holds.
  TypeBuilder& Check(const char* field, std::string (*check)(const C&)) {
    info_.checks.push_back(FieldCheck{field, [check](const Component& c) { return check(static_cast<const C&>(c)); }});
    return *this;
  }
  TypeBuilder& Method(const char* name, void (C::*fn)()) {
    return AddMethod(name, [fn](Component& c, const MethodArg&) { (static_cast<C&>(c).*fn)(); });
  }
  TypeBuilder& Method(const char* name, void (C::*fn)(int)) {
    return AddMethod(name, [fn](Component& c, const MethodArg& a) { (static_cast<C&>(c).*fn)(ArgInt(a)); });
  }
  TypeBuilder& Method(const char* name, void (C::*fn)(float)) {
    return AddMethod(name, [fn](Component& c, const MethodArg& a) { (static_cast<C&>(c).*fn)(ArgFloat(a)); });
  }
  TypeBuilder& Method(const char* name, void (C::*fn)(const std::string&)) {
    return AddMethod(name, [fn](Component& c, const MethodArg& a) { (static_cast<C&>(c).*fn)(ArgString(a)); });
  }

  static int ArgInt(const MethodArg& a);
  static float ArgFloat(const MethodArg& a);
  static std::string ArgString(const MethodArg& a);

 private:
  static C* Self(void* o) { return static_cast<C*>(static_cast<Component*>(o)); }
  TypeBuilder& AddMethod(const char* name, std::function<void(Component&, const MethodArg&)> f) {
    info_.methods.push_back(MethodInfo{name, std::move(f)});
    return *this;
  }
  TypeInfo& info_;
};

template <class C>
int TypeBuilder<C>::ArgInt(const MethodArg& a) {
  if (auto* i = std::get_if<int>(&a)) return *i;
  if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
  return 0;
}
template <class C>
float TypeBuilder<C>::ArgFloat(const MethodArg& a) {
  if (auto* f = std::get_if<float>(&a)) return *f;
  if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
  return 0;
}
template <class C>
std::string TypeBuilder<C>::ArgString(const MethodArg& a) {
  if (auto* s = std::get_if<std::string>(&a)) return *s;
  return {};
}

template <class R>
class RecordBuilder {
 public:
  explicit RecordBuilder(RecordInfo& info) : info_(info) {}
  template <class T>
  RecordBuilder& Field(const char* name, T R::*member) {
    info_.fields.push_back(FieldInfo::Make<T, R>(name, member));
    return *this;
  }

 private:
  RecordInfo& info_;
};

// Every registered component type. Registration happens during static initialisation.
class TypeRegistry {
 public:
  template <class C>
  static bool Register(const char* name, void (*reflect)(TypeBuilder<C>&)) {
    TypeInfo& info = Add(name, typeid(C));
    info.create = [] { return std::unique_ptr<Component>(new C()); };
    TypeBuilder<C> b(info);
    reflect(b);
    return true;
  }
  static const TypeInfo* Find(const std::string& name);
  static const TypeInfo* Of(const Component& c);
  // Creates a component of the named type, or nullptr when no such type is registered.
  static std::unique_ptr<Component> Create(const std::string& name);
  static std::vector<std::string> Names();
  // Finds and calls the named method on the first component of `obj` that has it;
  // false when none has it.
  static bool Invoke(GameObject& obj, const std::string& method, const MethodArg& arg = {});
  static bool Invoke(Component& c, const std::string& method, const MethodArg& arg = {});

 private:
  static TypeInfo& Add(const char* name, std::type_index type);
};

template <class R>
const RecordInfo& RecordInfoOf() {
  static const RecordInfo info = [] {
    RecordInfo i;
    RecordBuilder<R> b(i);
    R::Reflect(b);
    return i;
  }();
  return info;
}

// Reads the members of a JSON object into a record or component; unknown members are errors
// (warnings in a lenient context, where a field that fails is copied back from `defaults`).
// Of two fields of one name the later in `fields` is read.
bool ReadFields(void* obj, const std::vector<const FieldInfo*>& fields, const Json& v, ReadContext& ctx,
                const std::vector<std::string>& ignored = {}, const void* defaults = nullptr);
// The fields of a type, in the order registered.
std::vector<const FieldInfo*> AllFields(const TypeInfo& t);

}  // namespace sd

#define SD_CAT2(a, b) a##b
#define SD_CAT(a, b) SD_CAT2(a, b)
#define SD_COMPONENT(C)                                             \
  static void SD_CAT(sd_reflect_, C)(::sd::TypeBuilder<C> & t);     \
  [[maybe_unused]] static const bool SD_CAT(sd_registered_, C) =    \
      ::sd::TypeRegistry::Register<C>(#C, &SD_CAT(sd_reflect_, C)); \
  static void SD_CAT(sd_reflect_, C)([[maybe_unused]] ::sd::TypeBuilder<C> & t)

#include "platform/core/field_codecs.h"
