/*
 * Turns JSON values into fields of components and records by name, and keeps the table of
 * component types that makes this possible. Registration fills a TypeInfo through
 * TypeRegistry::Add; a load then finds the type by name and hands its fields to ReadFields, which
 * picks a field per JSON key and runs that field's codec. The codecs share one ReadContext: its
 * path stack must be pushed and popped in balance, because messages take their location from it.
 * References to objects are only queued there, to be resolved later.
 */
#include "platform/core/reflection.h"

#include <cassert>
#include <cmath>
#include <limits>

#include "platform/core/log.h"

namespace sd {

namespace {
// byName owns each TypeInfo and byType borrows the same one. Holding them by unique_ptr keeps
// their addresses fixed while the map grows, so the borrowed pointers stay valid.
struct Registry {
  std::map<std::string, std::unique_ptr<TypeInfo>> byName;
  std::unordered_map<std::type_index, TypeInfo*> byType;
};
// Built on first use, because components register during static initialisation, where the order
// between source files is not fixed.
Registry& reg() {
  static Registry r;
  return r;
}
}  // namespace

std::string ReadContext::Location() const {
  std::string out;
  for (auto& s : path_) {
    out += '/';
    out += s;
  }
  return out.empty() ? "/" : out;
}

void ReadContext::Error(const std::string& message) { errors_.push_back(Describe(message)); }
void ReadContext::LeftOut(const std::string& message) { leftOut_.push_back(Describe(message + ", left out")); }

// Gives "file: /objects/0/name (object A/B): message"; the object part is dropped while no object
// path is set.
std::string ReadContext::Describe(const std::string& message) const {
  std::string e = file_ + ": " + Location();
  if (!objectPath_.empty()) e += " (object " + objectPath_ + ")";
  return e + ": " + message;
}

void ReadContext::Warning(const std::string& message) {
  warnings_.push_back(file_ + ": " + Location() + ": " + message);
}

// Location and owner are stored as text now: by the time the reference is resolved, the path stack
// has moved on.
void ReadContext::AddReference(std::string objectPath, std::string componentType, Resolver assign) {
  references_.push_back({std::move(objectPath), std::move(componentType), Location(), objectPath_, std::move(assign)});
}

const char* JsonKindName(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "an integer";
    case Json::value_t::number_float:
      return "a number";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    default:
      return "an unsupported value";
  }
}

// Stops at the first bad element, so on false the leading entries of `out` may already be
// overwritten. Callers read into a scratch array or discard the result.
bool ReadNumbers(const Json& v, float* out, size_t n, ReadContext& ctx, const char* what) {
  if (!v.is_array() || v.size() != n) {
    ctx.Error(std::string("expected ") + what + ", got " + JsonKindName(v));
    return false;
  }
  for (size_t i = 0; i < n; ++i) {
    ctx.Push(i);
    const bool number = v[i].is_number();
    if (!number) ctx.Error(std::string("expected a number, got ") + JsonKindName(v[i]));
    // The kind is tested first, since get<double>() throws on a string or other non-number. The
    // Pop comes before the early return to keep the path balanced.
    const bool ok = number && CheckContentNumber(v[i].get<double>(), ctx);
    ctx.Pop();
    if (!ok) return false;
    out[i] = static_cast<float>(v[i].get<double>());
  }
  return true;
}

bool CheckContentNumber(double d, ReadContext& ctx) {
  // Checked as a double: 1e39 is finite there but an infinite float.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
    ctx.Error(fmt::format("number {} is beyond a float's range", d));
    return false;
  }
  // The limit itself is allowed: 100000 passes, 100000.5 does not. NaN never gets this far, as the
  // finite test above stops it.
  if (std::fabs(d) > kMaxContentNumber) {
    ctx.Error(fmt::format("number {} is beyond {}, the most a value of content may be", d, kMaxContentNumber));
    return false;
  }
  return true;
}

static int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool FieldCodec<Color>::Read(Color& out, const Json& v, ReadContext& ctx) {
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      float c[4] = {1, 1, 1, 1};
      bool ok = true;
      // Seven characters give three rounds and nine give four, so "#FF8000" yields 1, 128/255 and
      // 0 and leaves alpha at 1. A bad digit counts as -1 and spoils c[i], but `ok` then keeps it
      // from reaching `out`.
      for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
        ok &= hi >= 0 && lo >= 0;
        c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      if (ok) {
        out = {c[0], c[1], c[2], c[3]};
        return true;
      }
    }
    ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
    return false;
  }
  // Three numbers leave alpha at 1. Anything else goes to the four-number read, whose error names
  // the expected shape. Array components are not limited to 0..1, only by the content limit.
  float f[4] = {1, 1, 1, 1};
  if (v.is_array() && v.size() == 3) {
    if (!ReadNumbers(v, f, 3, ctx, "[r, g, b]")) return false;
  } else if (!ReadNumbers(v, f, 4, ctx, "a colour [r, g, b, a]")) {
    return false;
  }
  out = {f[0], f[1], f[2], f[3]};
  return true;
}

// Splits at the first colon: "#/A/B:Type" gives "A/B" and "Type", "#/A/B" gives an empty type.
// "#/A:" and "#/:Type" are refused, though both outputs have been written by then.
bool ParseReference(const std::string& text, std::string& objectPath, std::string& componentType) {
  if (text.rfind("#/", 0) != 0 || text.size() < 3) return false;
  std::string body = text.substr(2);
  size_t colon = body.find(':');
  objectPath = body.substr(0, colon);
  componentType = colon == std::string::npos ? "" : body.substr(colon + 1);
  return !objectPath.empty() && (colon == std::string::npos || !componentType.empty());
}

// Of two fields of one name the later registered wins: a type's own field, registered
// after its base class's helper, shadows the base one.
static const FieldInfo* LastNamed(const std::vector<const FieldInfo*>& fields, const std::string& n) {
  for (auto it = fields.rbegin(); it != fields.rend(); ++it)
    if ((*it)->name == n) return *it;
  return nullptr;
}
// The pointers refer into the given vector, so they hold only until a field is added to it.
static std::vector<const FieldInfo*> Pointers(const std::vector<FieldInfo>& fields) {
  std::vector<const FieldInfo*> out;
  out.reserve(fields.size());
  for (auto& f : fields) out.push_back(&f);
  return out;
}

// As with fields: the later registered of two same-named methods, the type's own, is called.
const MethodInfo* TypeInfo::FindMethod(const std::string& n) const {
  for (auto it = methods.rbegin(); it != methods.rend(); ++it)
    if (it->name == n) return &*it;
  return nullptr;
}

TypeInfo& TypeRegistry::Add(const char* name, std::type_index type) {
  auto& r = reg();
  assert(!r.byName.count(name) && "component type registered twice");
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  TypeInfo* raw = info.get();
  r.byName[name] = std::move(info);
  r.byType[type] = raw;
  return *raw;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
  auto& r = reg();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second.get();
}

// Matches the exact class: one derived from a registered type is not found unless it is registered
// itself.
const TypeInfo* TypeRegistry::Of(const Component& c) {
  auto& r = reg();
  auto it = r.byType.find(std::type_index(typeid(c)));
  return it == r.byType.end() ? nullptr : it->second;
}

std::unique_ptr<Component> TypeRegistry::Create(const std::string& name) {
  const TypeInfo* t = Find(name);
  return t ? t->create() : nullptr;
}

std::vector<std::string> TypeRegistry::Names() {
  std::vector<std::string> out;
  for (auto& [n, t] : reg().byName) out.push_back(n);
  return out;
}

bool TypeRegistry::Invoke(Component& c, const std::string& method, const MethodArg& arg) {
  const TypeInfo* t = Of(c);
  const MethodInfo* m = t ? t->FindMethod(method) : nullptr;
  if (!m) return false;
  m->call(c, arg);
  return true;
}

// Returns straight after the call, so the loop does not touch the component list again if the
// method changed it.
bool TypeRegistry::Invoke(GameObject& obj, const std::string& method, const MethodArg& arg) {
  for (auto& c : obj.components()) {
    const TypeInfo* t = Of(*c);
    if (const MethodInfo* m = t ? t->FindMethod(method) : nullptr) {
      m->call(*c, arg);
      return true;
    }
  }
  return false;
}

std::vector<const FieldInfo*> AllFields(const TypeInfo& t) { return Pointers(t.fields); }

// `out` is left untouched on failure.
bool ReadEnumName(const EnumTable& t, int64_t& out, const Json& v, ReadContext& ctx) {
  if (!v.is_string()) {
    ctx.Error("expected a " + t.typeName() + " name (" + t.NameList() + "), got " + JsonKindName(v));
    return false;
  }
  auto value = t.ValueOf(v.get<std::string>());
  if (!value) {
    ctx.Error("unknown " + t.typeName() + " \"" + v.get<std::string>() + "\" (one of " + t.NameList() + ")");
    return false;
  }
  out = *value;
  return true;
}

// Goes on after a bad member, so one pass reports them all. Members absent from the JSON keep the
// value `obj` already had. Keys come in sorted order, nlohmann's default, not in file or
// registration order, so a codec must not rely on another field having been read.
bool ReadFields(void* obj, const std::vector<const FieldInfo*>& fields, const Json& v, ReadContext& ctx,
                const std::vector<std::string>& ignored, const void* defaults) {
  if (!v.is_object()) {
    ctx.Error(std::string("expected an object, got ") + JsonKindName(v));
    return false;
  }
  bool ok = true;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (std::find(ignored.begin(), ignored.end(), it.key()) != ignored.end()) continue;
    const FieldInfo* f = LastNamed(fields, it.key());
    ctx.Push(it.key());
    if (!f && ctx.lenient()) {
      ctx.Warning("unknown member \"" + it.key() + "\" ignored");
    } else if (!f) {
      ctx.Error("unknown field \"" + it.key() + "\"");
      ok = false;
    } else if (!f->read(obj, it.value(), ctx)) {
      // A failed read may have left the field half written, hence the copy from `defaults`, which
      // must be of the same class as `obj`. The result stays true here, and the failure shows only
      // in ctx.errors().
      if (ctx.lenient() && defaults)
        f->copy(obj, defaults, {});  // the error names it; the rest of the record stands
      else
        ok = false;
    }
    ctx.Pop();
  }
  return ok;
}

}  // namespace sd
