#pragma once
// Reads text resources as JSON records, mapping members onto public fields by name.
#include <string>

#include "platform/core/content_loader.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/resources.h"

template <class T>
concept RecordChecks = requires(const sd::Json& doc, std::string& why) {
  { T::Check(doc, why) } -> std::same_as<bool>;
};

class DataManager {
 public:
  // The reader, made on first use; lives until exit.
  static DataManager& GetInstance();

  // A new T read from the text resource `filename` (no extension). Every call reads and
  // parses again. A missing resource or text that is not a T: one error line naming the
  // resource and what is wrong, and a default T.
  template <sd::HasReflect T>
  T ReadObject(const std::string& filename) {
    T out;
    std::string why;
    if (!ReadObject(filename, out, why)) {
      sd::Log::Errorf("configuration \"{}\" not read, going on with an empty one: {}", filename, why);
      return T{};
    }
    return out;
  }

  // As above without logging: false with `why`, and `out` left unspecified.
  template <sd::HasReflect T>
  bool ReadObject(const std::string& filename, T& out, std::string& why) {
    auto text = sd::Resources::LoadText(filename, &why);
    if (!text) return false;
    sd::Json doc;
    if (!sd::ContentLoader::ParseJson(*text, filename, doc, why)) return false;
    if constexpr (RecordChecks<T>) {
      if (!T::Check(doc, why)) return why = filename + ": " + why, false;
    }
    sd::ReadContext ctx(filename);
    if (!sd::FieldCodec<T>::Read(out, doc, ctx)) {
      why = ctx.errors().empty() ? filename + ": unreadable" : ctx.errors().front();
      return false;
    }
    return true;
  }

 private:
  DataManager() = default;
};
