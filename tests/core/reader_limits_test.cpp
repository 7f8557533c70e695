// Every limit of the readers exactly: at the limit a text is read, one past it it is refused
// with the error that names the limit. One table per reader.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/core/content_loader.h"
#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/stored_settings.h"
#include "test_paths.h"

namespace {

namespace fs = std::filesystem;

// [[[...]]] nested `depth` deep.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }
// An array of n ones: n + 1 values.
std::string Ones(size_t n) {
  std::string s = "[";
  // The first element goes in without a comma, so n = 0 gives "[]" and n = 3 gives "[1,1,1]".
  for (size_t i = 0; i < n; ++i) s += i ? ",1" : "1";
  return s + "]";
}
// "[1]" padded with spaces to exactly `bytes`.
std::string OfBytes(size_t bytes) { return "[1]" + std::string(bytes - 3, ' '); }

// One row of the JSON table. The text comes from a function, so it is built when its row runs.
struct LimitCase {
  const char* name;
  std::function<std::string()> text;
  const char* error;  // the start of the error after "f: "; nullptr: read
};

TEST(ReaderLimits, JsonTextAtEachLimitAndOnePast) {
  // Small limits keep the texts short, and each row stays within the two limits it does not test:
  // the longest member text is 37 bytes, under the 40 allowed. In the member rows the root, four
  // members and five array elements make 10 values; a sixth element makes 11. The text with the
  // byte-order mark is 43 bytes long, of which 40 count.
  const sd::JsonLimits small{.depth = 5, .values = 10, .bytes = 40};
  const LimitCase cases[] = {
      {"depth at the limit", [] { return Nested(5); }, nullptr},
      {"depth one past", [] { return Nested(6); }, "line 1, column 6: nested deeper than 5 levels"},
      {"values at the limit", [] { return Ones(9); }, nullptr},
      {"values one past", [] { return Ones(10); }, "more than 10 values"},
      {"members count as values", [] { return std::string(R"({"a":1,"b":2,"c":3,"d":[1,2,3,4,5]})"); }, nullptr},
      {"one member past", [] { return std::string(R"({"a":1,"b":2,"c":3,"d":[1,2,3,4,5,6]})"); }, "more than 10 values"},
      {"bytes at the limit", [] { return OfBytes(40); }, nullptr},
      {"bytes one past", [] { return OfBytes(41); }, "larger than 40 bytes"},
      {"a byte-order mark is not counted", [] { return "\xEF\xBB\xBF" + OfBytes(40); }, nullptr},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    sd::JsonParse p = sd::ParseJsonText(c.text(), "f", small);
    if (!c.error) {
      EXPECT_TRUE(p.ok()) << p.error;
    } else {
      // rfind from position 0 can match only at the start, so this is a prefix test. The depth
      // error gives a line and column, while the value and byte errors follow the file name
      // directly.
      EXPECT_EQ(p.error.rfind(std::string("f: ") + c.error, 0), 0u) << p.error;
      // A refused text leaves a null value, not the part that was parsed before the limit.
      EXPECT_TRUE(p.value.is_null());
    }
  }
  // The default depth, the content loader's.
  EXPECT_TRUE(sd::ParseJsonText(Nested(sd::JsonLimits{}.depth), "f").ok());
  // The column is that of the first bracket too many: with 64 levels allowed, the 65th "[" stands
  // in column 65.
  EXPECT_EQ(sd::ParseJsonText(Nested(sd::kMaxJsonDepth + 1), "c.json", {.depth = sd::kMaxJsonDepth}).error,
            "c.json: line 1, column 65: nested deeper than 64 levels");
}

TEST(ReaderLimits, TextFileAtItsSizeAndOnePast) {
  test::ScratchDir dir("files");
  struct FileCase {
    const char* name;
    size_t bytes, limit;
    bool read;
  };
  // The limit is inclusive, so an empty file passes even a limit of 0.
  const FileCase cases[] = {
      {"empty", 0, 0, true},
      {"at the limit", 1000, 1000, true},
      {"one past", 1001, 1000, false},
      {"one byte under", 999, 1000, true},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.str() + "/f.txt";
    // The cases share one path, so each write truncates the last one's text. The temporary stream
    // closes at the end of this statement, which puts all bytes in the file before it is read.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(c.bytes, 'x');
    sd::TextFile f = sd::ReadTextFile(path, c.limit);
    EXPECT_EQ(f.ok(), c.read) << f.error;
    // A refusal for size sets its own flag besides the error text.
    EXPECT_EQ(f.tooLarge, !c.read);
    if (c.read) {
      EXPECT_EQ(f.text.size(), c.bytes);
    } else {
      EXPECT_EQ(f.error, path + ": larger than " + std::to_string(c.limit) + " bytes");
    }
  }
}

// The stored settings read their file with depth 8, 200,000 values and 16 MiB.
TEST(ReaderLimits, StoredSettingsAtEachLimitAndOnePast) {
  // The two objects around the inner text use two of the 8 levels, so Nested(6) just fits and
  // Nested(7) does not. The fitting one still gives a fault, but about its kind, which shows that
  // the depth check let it through.
  auto strings = [](const std::string& inner) { return R"({"strings":{"x":)" + inner + "}}"; };
  auto manyInts = [](size_t n) {  // the document, "ints" and n members: n + 2 values
    std::string s = R"({"ints":{)";
    // Each key is different. At 12 bytes or fewer per member the text stays near 2.4 MB, far below
    // the byte limit, so the value count is what refuses it.
    for (size_t i = 0; i < n; ++i) s += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
    return s + "}}";
  };
  struct SettingsCase {
    const char* name;
    std::function<std::string()> text;
    const char* fault;  // in the one fault; nullptr: none
  };
  const SettingsCase cases[] = {
      {"depth at the limit", [&] { return strings(Nested(6)); }, "is [[[[[[]]]]]], not a string"},
      {"depth one past", [&] { return strings(Nested(7)); }, "nested deeper than 8 levels"},
      {"values at the limit", [&] { return manyInts(199'998); }, nullptr},
      {"values one past", [&] { return manyInts(199'999); }, "more than 200000 values"},
      {"the largest int", [] { return std::string(R"({"ints":{"Level":2147483647}})"); }, nullptr},
      {"one past the largest int", [] { return std::string(R"({"ints":{"Level":2147483648}})"); },
       "int \"Level\" is 2147483648, not a 32-bit integer"},
      {"the smallest int", [] { return std::string(R"({"ints":{"Level":-2147483648}})"); }, nullptr},
      {"one past the smallest int", [] { return std::string(R"({"ints":{"Level":-2147483649}})"); },
       "int \"Level\" is -2147483649, not a 32-bit integer"},
  };
  for (const SettingsCase& c : cases) {
    SCOPED_TRACE(c.name);
    sd::SettingsText read = sd::StoredSettings::ReadText(c.text(), "settings.json");
    if (!c.fault) {
      // The streamed message is evaluated only when the check fails, so faults[0] is not touched
      // while the list is empty.
      EXPECT_TRUE(read.faults.empty()) << read.faults[0];
      continue;
    }
    // This must be an ASSERT, because the next line indexes the list.
    ASSERT_EQ(read.faults.size(), 1u);
    EXPECT_NE(read.faults[0].find(c.fault), std::string::npos) << read.faults[0];
  }
  // Being accepted is not enough: both extremes must also arrive unchanged.
  EXPECT_EQ(sd::StoredSettings::ReadText(R"({"ints":{"Level":2147483647}})", "s").ints.at("Level"), INT_MAX);
  EXPECT_EQ(sd::StoredSettings::ReadText(R"({"ints":{"Level":-2147483648}})", "s").ints.at("Level"), INT_MIN);
}

TEST(ReaderLimits, TheSettingsFileAtItsSizeAndOnePast) {
  constexpr size_t kLimit = 16u << 20;
  const std::string head = R"({"strings":{"data_center":")", tail = "\"}}";
  // Each size gets a fresh folder, so nothing the store did with one file reaches the next pass.
  for (const size_t bytes : {kLimit, kLimit + 1}) {
    SCOPED_TRACE(bytes);
    test::ScratchDir dir("store");
    std::ofstream(dir.path / "settings.json", std::ios::binary)
        << head << std::string(bytes - head.size() - tail.size(), 'x') << tail;
    // The capture has to exist before Open, which is where the oversized file is reported. Open
    // itself still succeeds then.
    sd::LogCapture log;
    ASSERT_TRUE(sd::StoredSettings::Open(dir.str()).ok());
    const size_t value = sd::StoredSettings::GetString("data_center").size();
    // The store is static, so it is closed before the checks; the ASSERT below can leave the test
    // early.
    sd::StoredSettings::Close();
    if (bytes == kLimit) {
      EXPECT_TRUE(log.errors().empty()) << log.errors()[0];
      // Head and tail take 30 bytes, so the file at the limit holds a string of 16,777,186
      // characters.
      EXPECT_EQ(value, bytes - head.size() - tail.size());
    } else {
      ASSERT_EQ(log.errors().size(), 1u);
      EXPECT_NE(log.errors()[0].find("larger than 16777216 bytes"), std::string::npos) << log.errors()[0];
      EXPECT_EQ(value, 0u) << "the defaults apply";
    }
  }
}

// Templates that take in templates, and objects in one file.
TEST(ReaderLimits, TemplatesAtTheNestingAndObjectLimitsAndOnePast) {
  test::ScratchDir root("templates");
  // The content root is shared by the whole process, so the old one is kept here and put back at
  // the end.
  const std::string previous = sd::Resources::contentRoot();
  fs::create_directories(root.path / "resources");
  sd::Resources::SetContentRoot(root.str());
  auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(root.path / "resources" / (name + ".json")) << text;
  };
  // A chain C<n>_0 -> C<n>_1 -> ... of n templates, the last one an object.
  auto chain = [&](int n) {
    // The length is part of the name, so the chains of 16 and 17 templates have separate files.
    // For n = 2, C2_0 names C2_1, which is the plain object.
    const std::string base = "C" + std::to_string(n) + "_";
    for (int i = 0; i < n; ++i)
      write(base + std::to_string(i),
            i + 1 < n ? R"({"template": ")" + base + std::to_string(i + 1) + "\"}" : R"({"name": "End"})");
    return base + "0";
  };
  // One file of n objects: a root and n - 1 children.
  auto objects = [&](int n) {
    std::string children;
    // Counting from 1 leaves room for the root: n = 3 writes two children, and n = 1 an empty
    // list.
    for (int i = 1; i < n; ++i) children += std::string(i > 1 ? "," : "") + R"({"name": "c"})";
    const std::string name = "O" + std::to_string(n);
    write(name, R"({"name": "R", "children": [)" + children + "]}");
    return name;
  };
  struct TemplateCase {
    const char* name;
    // Writes the files of its case and returns the name to load.
    std::function<std::string()> make;
    const char* error;  // nullptr: loads
  };
  const TemplateCase cases[] = {
      {"nesting at the limit", [&] { return chain(sd::kMaxTemplateNesting); }, nullptr},
      {"nesting one past", [&] { return chain(sd::kMaxTemplateNesting + 1); }, "templates nested deeper than 16"},
      {"objects at the limit", [&] { return objects(static_cast<int>(sd::kMaxObjectsPerFile)); }, nullptr},
      {"objects one past", [&] { return objects(static_cast<int>(sd::kMaxObjectsPerFile) + 1); },
       "more than 20000 objects, templates included"},
  };
  for (const TemplateCase& c : cases) {
    SCOPED_TRACE(c.name);
    // make() runs first, as the argument, so the files exist when the load begins.
    auto loaded = sd::Resources::LoadPrototype(c.make());
    if (!c.error) {
      EXPECT_TRUE(loaded.value) << loaded.error.substr(0, 300);
    } else {
      EXPECT_FALSE(loaded.value);
      EXPECT_NE(loaded.error.find(c.error), std::string::npos) << loaded.error.substr(0, 300);
    }
  }
  // The loop uses EXPECT and no ASSERT, so a failed case still reaches this line.
  sd::Resources::SetContentRoot(previous);
}

}  // namespace
