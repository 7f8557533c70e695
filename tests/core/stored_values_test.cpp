// Hand-edited and damaged settings files: a bad value costs that value only, the file as
// read is kept, and folders the program cannot use are one error, never a set-aside file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/core/stored_settings.h"
#include "test_paths.h"

namespace {

namespace fs = std::filesystem;
using sd::StoredSettings;

// One settings file and what must come of it. The error is matched as a part of the logged line,
// so a row may quote just the piece that matters.
struct ValueCase {
  const char* name;
  std::string file;
  int level, money;        // read back, defaults 0 and 0
  std::string dataCenter;  // read back, default ""
  const char* error;       // the one error line, or nullptr for none
};
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

// In a raw string the backslashes stay in the text, so the file holds escaped quotes and the
// parsed value is {"keys":["Money"],"values":[350]}. It must be defined before kValues, whose
// initializers use it; within one file such globals are initialized in order of definition.
const std::string kDc = R"({\"keys\":[\"Money\"],\"values\":[350]})";
// The rows sit on the edges of what is accepted. -2147483648 is the smallest 32-bit integer and is
// read, while -2147483649 falls back to 0. 4.0 is refused although its value is whole. 1e400 is
// beyond a double, whose largest value is about 1.8e308, but the same characters inside quotes are
// plain text and are kept.
const ValueCase kValues[] = {
    {"AllGood", R"({"ints":{"Level":4,"Money":9},"strings":{"data_center":")" + kDc + R"("}})", 4, 9,
     R"({"keys":["Money"],"values":[350]})", nullptr},
    {"LevelAsText", R"({"ints":{"Level":"4","Money":9},"strings":{"data_center":")" + kDc + R"("}})", 0, 9,
     R"({"keys":["Money"],"values":[350]})",
     "int \"Level\" is \"4\", not a 32-bit integer (default used); everything else was read"},
    {"LevelAsFraction", R"({"ints":{"Level":4.0,"Money":9}})", 0, 9, "", "int \"Level\" is 4.0, not a 32-bit integer"},
    {"LevelBeyond32Bits", R"({"ints":{"Level":5000000000,"Money":9}})", 0, 9, "",
     "int \"Level\" is 5000000000, not a 32-bit integer"},
    {"NegativeBeyond32Bits", R"({"ints":{"Level":-2147483649,"Money":-2147483648}})", 0, INT32_MIN, "",
     "int \"Level\" is -2147483649"},
    {"NumberBeyondADouble", R"({"ints":{"Level":1e400,"Money":9},"strings":{"data_center":"1e400"}})", 0, 9, "1e400",
     "number 1e400 is beyond the range of a number; int \"Level\" is null, not a 32-bit integer"},
    {"NegativeBeyondADoubleAsAString", R"({"ints":{"Money":-2E+999},"strings":{"data_center":-9e9999}})", 0, 0, "",
     "number -2E+999 is beyond the range of a number; number -9e9999 is beyond the range of a number"},
    {"NumberBeyondADoubleInBrokenText", R"({"ints":{"Level":1e400,"Money":9})", 0, 0, "",
     "unreadable (line 1, column 34: invalid JSON"},
    {"StringAsNumber", R"({"ints":{"Money":9},"strings":{"data_center":7}})", 0, 9, "",
     "string \"data_center\" is 7, not a string"},
    {"TwoBadValues", R"({"ints":{"Level":[1],"Money":true}})", 0, 0, "",
     "int \"Level\" is [1], not a 32-bit integer; int \"Money\" is true, not a 32-bit integer (default used)"},
    {"UnknownGroup", R"({"ints":{"Level":2},"floats":{"x":1.5}})", 2, 0, "", "unknown member \"floats\""},
    {"IntsNotAnObject", R"({"ints":[2],"strings":{"data_center":"x"}})", 0, 0, "x", "\"ints\" is not an object"},
    {"NestedTooDeep", "{\"ints\":{\"Level\":" + std::string(100000, '[') + std::string(100000, ']') + "}}", 0, 0, "",
     "nested deeper than 8 levels"},
};

class StoredValues : public ::testing::TestWithParam<ValueCase> {};

// Opens the row's file, compares the three values, then looks for the set-aside copy: none for a
// row without an error, exactly one otherwise. A save and a second open then show that the values
// read the first time survive on disk.
TEST_P(StoredValues, BadValuesFallBackAloneAndTheFileIsKept) {
  const fs::path dir = test::UniqueTempPath("store");
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "settings.json";
  // The temporary stream is closed at the end of this statement, so the whole text is in the file
  // before Open reads it.
  std::ofstream(file) << GetParam().file;
  sd::LogCapture log;
  ASSERT_TRUE(StoredSettings::Open(dir.string()).ok());
  EXPECT_EQ(StoredSettings::GetInt("Level", 0), GetParam().level);
  EXPECT_EQ(StoredSettings::GetInt("Money", 0), GetParam().money);
  EXPECT_EQ(StoredSettings::GetString("data_center", ""), GetParam().dataCenter);

  std::vector<fs::path> kept;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind("settings.json.corrupt-", 0) == 0) kept.push_back(e.path());
  if (!GetParam().error) {
    // The message after << is evaluated only when the check fails, so errors()[0] is not touched
    // while the list is empty.
    EXPECT_TRUE(log.errors().empty()) << log.errors()[0];
    EXPECT_TRUE(kept.empty());
  } else {
    // Several bad values still make one line: TwoBadValues expects both complaints in it, joined
    // by a semicolon.
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find(GetParam().error), std::string::npos) << log.errors()[0];
    ASSERT_EQ(kept.size(), 1u);
    std::ifstream in(kept[0]);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), GetParam().file);
  }
  // The next save writes what was read and leaves the kept copy alone.
  StoredSettings::SetInt("Haptics", 0);
  ASSERT_TRUE(StoredSettings::Save());
  ASSERT_TRUE(StoredSettings::Open(dir.string()).ok());
  EXPECT_EQ(StoredSettings::GetInt("Level", 0), GetParam().level);
  EXPECT_EQ(StoredSettings::GetInt("Money", 0), GetParam().money);
  // The default of 1 differs from the stored 0, so a lost key would show.
  EXPECT_EQ(StoredSettings::GetInt("Haptics", 1), 0);
  StoredSettings::Close();
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Table, StoredValues, ::testing::ValuesIn(kValues),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoredValues, ManyKeysOpenInLinearTime) {
  const fs::path dir = test::UniqueTempPath("many");
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string text = "{\"ints\":{";
  for (int i = 0; i < 100'000; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  // Each entry ends in a comma. The last comma is overwritten by the brace that closes "ints", and
  // the next line closes the whole object.
  text.back() = '}';
  text += "}";
  std::ofstream(dir / "settings.json") << text;
  auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(StoredSettings::Open(dir.string()).ok());
  StoredSettings::SetInt("k0", -1);
  ASSERT_TRUE(StoredSettings::Save());
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(StoredSettings::GetInt("k99999", 0), 99999);
  // A loose bound meant to catch quadratic work, not to measure speed: comparing each of 100,000
  // keys with all earlier ones would take about 5 billion comparisons.
  EXPECT_LT(seconds, 5.0);
  StoredSettings::Close();
  fs::remove_all(dir);
}

TEST(StoredValues, FoldersThatCannotBeUsedAreOneErrorAndNothingIsSetAside) {
  const fs::path base = test::UniqueTempPath("folders");
  fs::remove_all(base);
  fs::create_directories(base / "settings_is_a_folder" / "settings.json");
  std::ofstream(base / "plain_file") << "not a folder";
  // The two links point at each other, so resolving either one never reaches a folder. A link may
  // be made before its target exists, which lets the first one be created.
  fs::create_symlink(base / "loop_b", base / "loop_a");
  fs::create_symlink(base / "loop_a", base / "loop_b");
  struct Case {
    fs::path dir;
    const char* error;
  };
  // The name of 5000 characters is far longer than the 255 bytes that common file systems allow
  // for one name.
  const Case cases[] = {
      {base / "plain_file", "is not a folder"},
      {base / "loop_a", "cannot be made"},
      {base / std::string(5000, 'd'), "cannot be made"},
      {base / "settings_is_a_folder", "settings.json: is a folder, not a file"},
  };
  for (const Case& c : cases) {
    sd::Status r = StoredSettings::Open(c.dir.string());
    EXPECT_FALSE(r.ok()) << c.dir;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    // A store that could not be opened writes nothing anywhere.
    StoredSettings::SetInt("Level", 3);
    EXPECT_TRUE(StoredSettings::Save());
  }
  EXPECT_TRUE(fs::is_directory(base / "settings_is_a_folder" / "settings.json"));
  size_t entries = 0;
  // The four are the folder, the plain file and the two links. The iterator lists links as entries
  // without following them, and the overlong folder never came to be.
  for ([[maybe_unused]] auto& e : fs::directory_iterator(base)) ++entries;
  EXPECT_EQ(entries, 4u);  // nothing was set aside or written beside them
  fs::remove_all(base);
}

}  // namespace
