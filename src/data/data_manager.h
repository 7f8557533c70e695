#pragma once
// Reads text resources as JSON records, mapping members onto public fields by name.
#include <string>
#include <vector>

#include "platform/core/content_loader.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/resources.h"

template <class T>
concept RecordChecks = requires(const sd::Json& doc) {
  { T::Check(doc) } -> std::same_as<sd::Status>;
};

// What reading one record found. `ok` is false when the text is no such record at all
// (missing, not JSON, a member the record must carry is absent): the record is then the
// default. Otherwise every member that could be read is set; `errors` name the members
// that kept their default, `warnings` the members that were ignored.
struct RecordReadResult {
  bool ok = false;
  std::vector<std::string> errors, warnings;
};

class DataManager {
 public:
  // The reader, made on first use; lives until exit.
  static DataManager& GetInstance();

  // A new T read from the text resource `filename` (no extension). Every call reads and
  // parses again. Read member by member: an unknown member is one warning line, a member
  // of the wrong kind one error line and its default. Text that is no T at all: one error
  // line naming the resource and what is wrong, and a default T.
  template <sd::HasReflect T>
  T ReadObject(const std::string& filename) {
    T out;
    RecordReadResult r = ReadObject(filename, out);
    if (!r.ok) {
      sd::Log::Errorf("configuration \"{}\" not read, going on with an empty one: {}", filename, r.errors.front());
      return T{};
    }
    for (auto& w : r.warnings) sd::Log::Warningf("configuration {}", w);
    for (auto& e : r.errors) sd::Log::Errorf("configuration {}; the default is used", e);
    return out;
  }

  // As above without logging; `out` holds what was read.
  template <sd::HasReflect T>
  [[nodiscard]] RecordReadResult ReadObject(const std::string& filename, T& out) {
    RecordReadResult r;
    auto text = sd::Resources::LoadText(filename);
    if (!text.ok()) {
      r.errors.push_back(text.error);
      return r;
    }
    return ReadObjectText(text.value, filename, out);
  }

  // As above from text in memory; `filename` names it in the messages.
  template <sd::HasReflect T>
  [[nodiscard]] RecordReadResult ReadObjectText(const std::string& text, const std::string& filename, T& out) {
    RecordReadResult r;
    auto [doc, error] = sd::ContentLoader::ParseJson(text, filename);
    if (!error.empty()) {
      r.errors.push_back(error);
      return r;
    }
    if constexpr (RecordChecks<T>) {
      if (sd::Status checked = T::Check(doc); !checked.ok()) {
        r.errors.push_back(filename + ": " + checked.error);
        return r;
      }
    }
    sd::ReadContext ctx(filename);
    ctx.SetLenient(true);
    r.ok = sd::FieldCodec<T>::Read(out, doc, ctx);
    r.errors = ctx.errors();
    r.warnings = ctx.warnings();
    if (!r.ok) {
      out = T{};
      if (r.errors.empty()) r.errors.push_back(filename + ": unreadable");
    }
    return r;
  }

 private:
  DataManager() = default;
};
