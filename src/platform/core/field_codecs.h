/*
 * Turns JSON values into C++ fields, and copies fields from an object to its clone, with one
 * FieldCodec specialisation per kind of type. Read reports a mismatch to the ReadContext and
 * returns false; vectors hand each element to the codec of its own type, so types nest freely.
 * References are not bound while reading: each leaves a callback that holds the address of its
 * field, and that field must stay where it is until the callback has run. Copy receives the map
 * from originals to clones, which reference fields look up and containers pass down.
 */
#pragma once
// Field codecs of the basic types. Included by reflection.h; not on its own.
#include <climits>
#include <cmath>

namespace sd {

template <>
struct FieldCodec<bool> {
  static bool Read(bool& out, const Json& v, ReadContext& ctx) {
    // No conversion is tried: 0, 1 and "true" are all refused, and out keeps its value.
    if (!v.is_boolean()) {
      ctx.Error(std::string("expected true or false, got ") + JsonKindName(v));
      return false;
    }
    out = v.get<bool>();
    return true;
  }
  // The map is unused here, but the vector codec calls Copy with the same three arguments for
  // every element type.
  static void Copy(bool& d, const bool& s, const CloneMap&) { d = s; }
};

template <>
struct FieldCodec<int> {
  static bool Read(int& out, const Json& v, ReadContext& ctx) {
    if (v.is_number_integer()) {
      auto n = v.get<int64_t>();
      if (n < INT_MIN || n > INT_MAX) {
        ctx.Error("integer out of the 32-bit range");
        return false;
      }
      out = static_cast<int>(n);
      return true;
    }
    if (v.is_number_unsigned()) {
      ctx.Error("integer out of the 32-bit range");
      return false;
    }
    // A number written as 3.0 or 1e3 ends here too: the parser stores it as floating point, even
    // though its value is whole.
    ctx.Error(std::string("expected an integer, got ") + JsonKindName(v));
    return false;
  }
  static void Copy(int& d, const int& s, const CloneMap&) { d = s; }
};

template <>
struct FieldCodec<float> {
  static bool Read(float& out, const Json& v, ReadContext& ctx) {
    if (!v.is_number()) {
      ctx.Error(std::string("expected a number, got ") + JsonKindName(v));
      return false;
    }
    // Checked while still a double, because narrowing a value beyond float's range is undefined.
    // Whole numbers pass as well: 2 reads as 2.0f.
    const double d = v.get<double>();
    if (!CheckContentNumber(d, ctx)) return false;
    out = static_cast<float>(d);
    return true;
  }
  static void Copy(float& d, const float& s, const CloneMap&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
  static bool Read(std::string& out, const Json& v, ReadContext& ctx) {
    if (!v.is_string()) {
      ctx.Error(std::string("expected a string, got ") + JsonKindName(v));
      return false;
    }
    out = v.get<std::string>();
    return true;
  }
  static void Copy(std::string& d, const std::string& s, const CloneMap&) { d = s; }
};

// Reads n numbers from an array [a, b, ...] into out, each within kMaxContentNumber.
bool ReadNumbers(const Json& v, float* out, size_t n, ReadContext& ctx, const char* what);

template <>
struct FieldCodec<Vector2> {
  static bool Read(Vector2& out, const Json& v, ReadContext& ctx) {
    // Read into a local array first, so a bad second number cannot leave out half changed.
    float f[2];
    if (!ReadNumbers(v, f, 2, ctx, "[x, y]")) return false;
    out = {f[0], f[1]};
    return true;
  }
  static void Copy(Vector2& d, const Vector2& s, const CloneMap&) { d = s; }
};

template <>
struct FieldCodec<Vector3> {
  static bool Read(Vector3& out, const Json& v, ReadContext& ctx) {
    float f[3];
    if (!ReadNumbers(v, f, 3, ctx, "[x, y, z]")) return false;
    out = {f[0], f[1], f[2]};
    return true;
  }
  static void Copy(Vector3& d, const Vector3& s, const CloneMap&) { d = s; }
};

// A rotation is written as Euler degrees [x, y, z].
template <>
struct FieldCodec<Quaternion> {
  static bool Read(Quaternion& out, const Json& v, ReadContext& ctx) {
    float f[3];
    if (!ReadNumbers(v, f, 3, ctx, "Euler degrees [x, y, z]")) return false;
    out = Quaternion::Euler(f[0], f[1], f[2]);
    return true;
  }
  // Copies the quaternion itself, so a clone does not go through Euler angles and back.
  static void Copy(Quaternion& d, const Quaternion& s, const CloneMap&) { d = s; }
};

// A colour is [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
  static bool Read(Color& out, const Json& v, ReadContext& ctx);
  static void Copy(Color& d, const Color& s, const CloneMap&) { d = s; }
};

// Reads an enum value by its name in `table`; one body for every enum type.
bool ReadEnumName(const EnumTable& table, int64_t& out, const Json& v, ReadContext& ctx);

template <NamedEnum E>
struct FieldCodec<E> {
  static bool Read(E& out, const Json& v, ReadContext& ctx) {
    int64_t value = 0;
    if (!ReadEnumName(EnumTableOf<E>(), value, v, ctx)) return false;
    out = static_cast<E>(value);
    return true;
  }
  static void Copy(E& d, const E& s, const CloneMap&) { d = s; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static bool Read(std::vector<T>& out, const Json& v, ReadContext& ctx) {
    if (!v.is_array()) {
      ctx.Error(std::string("expected an array, got ") + JsonKindName(v));
      return false;
    }
    // References resolve later into the elements, so the storage must not move again.
    out.clear();
    // Sized once for the whole array; growing element by element would move earlier elements away
    // from the addresses their references hold.
    out.resize(v.size());
    bool ok = true;
    for (size_t i = 0; i < v.size(); ++i) {
      ctx.Push(i);
      // &= does not short-circuit, so one pass reports every bad element. For a vector of int, [1,
      // "x", true] gives errors at indices 1 and 2, returns false and leaves {1, 0, 0}.
      ok &= FieldCodec<T>::Read(out[i], v[i], ctx);
      ctx.Pop();
    }
    return ok;
  }
  static void Copy(std::vector<T>& d, const std::vector<T>& s, const CloneMap& m) {
    d.resize(s.size());
    // Goes through the element codec, since a plain vector assignment would leave references
    // pointing into the source tree.
    for (size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(d[i], s[i], m);
  }
};

// Splits "#/A/B:Type" into its object path and component type; false when not a reference.
bool ParseReference(const std::string& text, std::string& objectPath, std::string& componentType);

// T must be a complete type where this is instantiated, as is_base_of needs its definition.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Object, T>>> {
  static bool Read(Ref<T>& out, const Json& v, ReadContext& ctx) {
    // Cleared first, so null, malformed text or a target that fails to bind leaves an empty
    // reference, not an old one.
    out.reset();
    if (v.is_null()) return true;
    std::string path, type;
    if (!v.is_string() || !ParseReference(v.get<std::string>(), path, type)) {
      ctx.Error("expected a reference \"#/Object/Child\" or \"#/Object:Component\", or null");
      return false;
    }
    Ref<T>* slot = &out;
    ctx.AddReference(path, type, [slot](GameObject* target, const std::string& compType) -> Status {
      if constexpr (std::is_same_v<T, GameObject>) {
        if (!compType.empty()) return Status::Fail("a reference to an object takes no component name");
        *slot = target;
        return {};
      } else {
        // Without a component name the first component that casts to T wins. With one, the first
        // component of that type decides. On an object holding Body, Light, Light, a Ref<Light>
        // given no name skips Body and takes the first Light; given "Body" it fails at Body.
        for (auto& c : target->components()) {
          const TypeInfo* ti = TypeRegistry::Of(*c);
          if (!compType.empty() && (!ti || !ti->IsA(compType))) continue;
          if (T* t = dynamic_cast<T*>(c.get())) {
            *slot = t;
            return {};
          }
          if (!compType.empty()) return Status::Fail("component " + compType + " is not of the field's type");
        }
        return Status::Fail(compType.empty() ? "the object has no component of the field's type"
                                             : "the object has no component " + compType);
      }
    });
    // True means only that the text was well formed; a wrong target is reported by the callback's
    // Status.
    return true;
  }
  static void Copy(Ref<T>& d, const Ref<T>& s, const CloneMap& m) {
    auto it = m.find(CloneKey(s.id()));
    // A target inside the cloned tree is swapped for its clone; one not in the map is kept as it
    // is. The static_cast is unchecked and relies on the map pairing each object with a clone of
    // the same type.
    d = it != m.end() ? Ref<T>(static_cast<T*>(it->second)) : s;
  }
};

template <class R>
concept HasReflect = requires(RecordBuilder<R>& b) {
  R::Reflect(b);
};

template <HasReflect R>
struct FieldCodec<R> {
  static bool Read(R& out, const Json& v, ReadContext& ctx) {
    const RecordInfo& info = RecordInfoOf<R>();
    std::vector<const FieldInfo*> fields;
    for (auto& f : info.fields) fields.push_back(&f);
    // Built once per record type, at its first Read, so R must be default-constructible.
    static const R defaults{};
    return ReadFields(&out, fields, v, ctx, {}, &defaults);
  }
  static void Copy(R& d, const R& s, const CloneMap& m) {
    // Copies just the fields that Reflect lists; a member left out of it keeps the value d already
    // had.
    for (auto& f : RecordInfoOf<R>().fields) f.copy(&d, &s, m);
  }
};

}  // namespace sd
