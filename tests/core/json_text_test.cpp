// Hostile JSON text and unreadable paths: one located error, never an abort or a hang.
#include "platform/core/json_text.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "host_features.h"
#include "platform/core/content_loader.h"
#include "test_paths.h"

namespace {

namespace fs = std::filesystem;
using sd::JsonLimits;

// One row of the table. The error holds only what follows the "f.json: " prefix and may stop
// early: the syntax error rows break off at "(syntax error" and leave the rest of the message
// open.
struct TextCase {
  const char* name;
  std::string text;
  const char* error;  // nullptr: parses
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter. With it a failure
// shows the row's short name, not the raw bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// Columns count from 1. Truncated holds 6 characters, so its error sits one past the end, at 7. In
// DeepAfterAnEscapedBackslash 7 characters come before the run and the first of them opens level
// 1, so level 65 is the run's 64th bracket: 7 + 64 = 71. DeepAfterASyntaxError expects the depth
// error although the double comma stands earlier in the text.
const TextCase kTexts[] = {
    {"Plain", R"({"a": [1, 2.5, "x"]})", nullptr},
    {"ByteOrderMark", "\xEF\xBB\xBF{\"a\": 1}", nullptr},
    {"TinyNumberIsZero", R"({"a": 1e-400})", nullptr},
    {"HugeInteger", R"({"a": 5000000000})", nullptr},
    {"NumberBeyondADouble", "{\n  \"a\": 1e400}", "line 2, column 8: number 1e400 is beyond the range of a number"},
    {"NegativeBeyondADouble", R"([-2e308])", "line 1, column 2: number -2e308 is beyond the range of a number"},
    {"Truncated", R"({"a": )", "line 1, column 7: invalid JSON (syntax error"},
    {"Nested100000Deep", std::string(100000, '[') + std::string(100000, ']'),
     "line 1, column 65: nested deeper than 64"},
    {"DeepButInStrings", "[\"" + std::string(1000, '[') + "\"]", nullptr},
    {"DeepAfterAnEscapedQuote", "[\"\\\"" + std::string(1000, '[') + "\"]", nullptr},
    {"DeepAfterAnEscapedBackslash", "[\"\\\\\", " + std::string(100, '[') + std::string(100, ']') + "]",
     "line 1, column 71: nested deeper than 64"},
    // Only a failed parse looks for deep brackets, so a string's escaped quote must not end it there.
    {"SyntaxErrorAfterBracketsInAStringWithAnEscapedQuote", "[\"\\\"" + std::string(100, '[') + "\", 1,, 2]",
     "line 1, column 110: invalid JSON (syntax error"},
    {"DeepAfterASyntaxError", "[1,, " + std::string(100, '[') + std::string(100, ']') + "]",
     "line 1, column 69: nested deeper than 64"},
};

class JsonTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(JsonTexts, ParseOrGiveOneLocatedError) {
  sd::JsonParse p = sd::ParseJsonText(GetParam().text, "f.json");
  if (!GetParam().error) {
    EXPECT_TRUE(p.ok()) << p.error;
  } else {
    EXPECT_FALSE(p.ok());
    // Searching backwards from position 0 can match only at the start, so this is a "begins with"
    // test, and the message may go on after the expected part.
    EXPECT_EQ(p.error.rfind(std::string("f.json: ") + GetParam().error, 0), 0u) << p.error;
    // A failed parse must hand out no half-built value.
    EXPECT_TRUE(p.value.is_null());
  }
}

// The row names become part of the test names, so each must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Table, JsonTexts, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JsonText, LimitsOnValuesAndSizeAreReported) {
  // The text holds 1001 numbers in one array and is 2003 bytes long: over the limits of 500 values
  // and 100 bytes, but within 2000 values.
  std::string many = "[";
  for (int i = 0; i < 1000; ++i) many += "1,";
  many += "1]";
  EXPECT_TRUE(sd::ParseJsonText(many, "f", JsonLimits{.values = 2000}).ok());
  EXPECT_EQ(sd::ParseJsonText(many, "f", JsonLimits{.values = 500}).error, "f: more than 500 values");
  EXPECT_EQ(sd::ParseJsonText(many, "f", JsonLimits{.bytes = 100}).error, "f: larger than 100 bytes");
}

TEST(JsonText, ManyKeysParseInLinearTime) {
  // 200,000 members: a reader that searches its members on every insert takes minutes.
  std::string text = "{";
  for (int i = 0; i < 200'000; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  // Turns the comma after the last member into the closing brace, as a trailing comma is not valid
  // JSON.
  text.back() = '}';
  auto start = std::chrono::steady_clock::now();
  sd::JsonParse p = sd::ParseJsonText(text, "f");
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_TRUE(p.ok()) << p.error;
  EXPECT_EQ(p.value.size(), 200'000u);
  // The bound is wide on purpose: a slow machine passes, while time that grows with the square of
  // the member count does not.
  EXPECT_LT(seconds, 5.0);
}

TEST(JsonText, PathsThatCannotBeReadAreNamed) {
  SD_SKIP_WITHOUT_SPECIAL_FILES();
  const fs::path base = test::UniqueTempPath("paths");
  // Clears what an earlier run may have left. The symbolic links, the FIFO and the socket cannot
  // be made over an existing name.
  fs::remove_all(base);
  fs::create_directories(base / "folder");
  // A link may point to a name that does not exist yet, so the two can be made in turn, each
  // leading to the other.
  fs::create_symlink(base / "loop_b", base / "loop_a");
  fs::create_symlink(base / "loop_a", base / "loop_b");
  // The temporary stream closes at the end of this statement, so the text is written before the
  // next line takes all permissions away.
  std::ofstream(base / "locked") << "{}";
  fs::permissions(base / "locked", fs::perms::none);
  ASSERT_EQ(::mkfifo((base / "fifo").c_str(), 0644), 0);
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string sockPath = (base / "socket").string();
  // The socket address holds its path in a small fixed array. Strictly less leaves room for the
  // terminating null, which the copy below takes along with its + 1.
  ASSERT_LT(sockPath.size(), sizeof addr.sun_path);
  std::memcpy(addr.sun_path, sockPath.c_str(), sockPath.size() + 1);
  // Binding is what creates the socket's file; nothing has to listen on it for the path to exist.
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  const bool root = ::geteuid() == 0;  // root reads whatever the permissions say

  struct Case {
    std::string path, error;
    bool missing;
  };
  // Each error is the start of what follows the path and ": ". Only the absent file counts as
  // missing; the other paths fail for reasons a caller must be able to tell from a file that is
  // not there. /dev/zero never reaches an end, so reading it until one comes would hang.
  const Case cases[] = {
      {(base / "absent.json").string(), "file not found", true},
      {(base / "folder").string(), "is a folder, not a file", false},
      {(base / "loop_a").string(), "the path loops through symbolic links", false},
      {"/" + std::string(5000, 'x'), "the path is too long", false},
      {"/dev/null/x.json", "cannot be opened", false},
      // Opened plainly, a FIFO waits for a writer that never comes.
      {(base / "fifo").string(), "is a FIFO, not a file", false},
      {"/dev/zero", "is a device, not a file", false},
      {(base / "socket").string(), "is a socket, not a file", false},
  };
  for (const Case& c : cases) {
    sd::TextFile f = sd::ReadTextFile(c.path);
    EXPECT_FALSE(f.ok()) << c.path;
    EXPECT_EQ(f.error.rfind(c.path + ": " + c.error, 0), 0u) << f.error;
    EXPECT_EQ(f.missing, c.missing) << c.path;
  }
  if (!root) {
    EXPECT_EQ(sd::ReadTextFile((base / "locked").string()).error,
              (base / "locked").string() + ": no permission to read it");
  }
  // Blanks are enough here, because only the size is tested: 2000 bytes against a limit of 1000.
  std::string big(2000, ' ');
  std::ofstream(base / "big.json") << big;
  sd::TextFile f = sd::ReadTextFile((base / "big.json").string(), 1000);
  EXPECT_TRUE(f.tooLarge);
  EXPECT_NE(f.error.find("larger than 1000 bytes"), std::string::npos);
  fs::permissions(base / "locked", fs::perms::owner_all);
  ::close(sock);
  fs::remove_all(base);
}

// Expects the loader to word its errors exactly as the plain functions do, with the path or the
// given name in front. The number starts at column 11, after the 10 characters of the brace, the
// key, the colon and the space.
TEST(JsonText, ContentFilesGoThroughTheSameReader) {
  const fs::path dir = test::UniqueTempPath("content-folder");
  fs::create_directories(dir);
  auto text = sd::ContentLoader::ReadFile(dir.string());
  EXPECT_FALSE(text.ok());
  EXPECT_EQ(text.error, dir.string() + ": is a folder, not a file");
  auto doc = sd::ContentLoader::ParseJson(R"({"speed": 1e400})", "c.json");
  EXPECT_FALSE(doc.ok());
  EXPECT_EQ(doc.error, "c.json: line 1, column 11: number 1e400 is beyond the range of a number");
  fs::remove_all(dir);
}

}  // namespace
