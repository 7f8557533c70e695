// The store: kinds and defaults, corrupt files kept aside, and crash safety of writes.
#include "platform/core/stored_settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "host_features.h"
#include "platform/core/log.h"
#include "platform/core/output_failures.h"
#include "test_paths.h"

using namespace sd;
namespace fs = std::filesystem;

namespace {

TEST(StoredSettings, DefaultsKindsAndRoundTrip) {
  test::ScratchDir dir;
  EXPECT_TRUE(StoredSettings::Open(dir.str()).ok());
  EXPECT_EQ(StoredSettings::GetInt("Level", 0), 0);
  EXPECT_EQ(StoredSettings::GetInt("Audio", 1), 1);
  EXPECT_FALSE(StoredSettings::HasKey("login_time"));
  StoredSettings::SetInt("Level", 4);
  StoredSettings::SetString("data_center", R"({"keys":["Money"],"values":[50]})");
  EXPECT_TRUE(StoredSettings::Save());
  EXPECT_TRUE(StoredSettings::Open(dir.str()).ok());  // read back from disk
  EXPECT_EQ(StoredSettings::GetInt("Level", 0), 4);
  EXPECT_EQ(StoredSettings::GetString("data_center"), R"({"keys":["Money"],"values":[50]})");
  StoredSettings::DeleteKey("Level");
  EXPECT_FALSE(StoredSettings::HasKey("Level"));
  EXPECT_EQ(StoredSettings::GetInt("Level", 7), 7);
  StoredSettings::Close();
}

// A key holds the kind it was last written as; the other kind reads its default, also
// after a save and a fresh start.
TEST(StoredSettings, AKeyHoldsOnlyTheKindLastWritten) {
  enum Kind { Int, String };
  struct Case {
    const char* name;
    Kind first, second;
  };
  const Case cases[] = {
      {"int over string", String, Int},
      {"string over int", Int, String},
      {"int over int", Int, Int},
      {"string over string", String, String},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScratchDir dir;
    ASSERT_TRUE(StoredSettings::Open(dir.str()).ok());
    auto write = [](Kind k, int n) {
      if (k == Int)
        StoredSettings::SetInt("k", n);
      else
        StoredSettings::SetString("k", std::to_string(n));
    };
    write(c.first, 1);
    write(c.second, 2);
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass ? "read back" : "in memory");
      EXPECT_TRUE(StoredSettings::HasKey("k"));
      EXPECT_EQ(StoredSettings::GetInt("k", -1), c.second == Int ? 2 : -1);
      EXPECT_EQ(StoredSettings::GetString("k", "none"), c.second == String ? "2" : "none");
      ASSERT_TRUE(StoredSettings::Save());
      ASSERT_TRUE(StoredSettings::Open(dir.str()).ok());
    }
    StoredSettings::DeleteKey("k");
    EXPECT_FALSE(StoredSettings::HasKey("k"));
    StoredSettings::Close();
  }
}

struct CorruptCase {
  const char* name;
  const char* text;
};
void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

class CorruptFile : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(CorruptFile, IsKeptAsideAndDefaultsApply) {
  test::ScratchDir dir;
  fs::path file = dir.path / "settings.json";
  std::ofstream(file) << GetParam().text;
  LogCapture log;
  EXPECT_TRUE(StoredSettings::Open(dir.str()).ok());
  EXPECT_EQ(StoredSettings::GetInt("Level", 0), 0);
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("kept as"), std::string::npos);
  int aside = 0;
  for (auto& e : fs::directory_iterator(dir.path))
    if (e.path().filename().string().find("settings.json.corrupt-") == 0) {
      ++aside;
      std::ifstream in(e.path());
      std::string kept((std::istreambuf_iterator<char>(in)), {});
      EXPECT_EQ(kept, GetParam().text);  // the bad file survives byte for byte
    }
  EXPECT_EQ(aside, 1);
  // A later save writes a fresh file and leaves the kept one alone.
  StoredSettings::SetInt("Level", 1);
  EXPECT_TRUE(StoredSettings::Save());
  EXPECT_TRUE(fs::exists(file));
  StoredSettings::Close();
}

INSTANTIATE_TEST_SUITE_P(Table, CorruptFile,
                         ::testing::Values(CorruptCase{"truncated", "{\"ints\":{\"Level\":3"},
                                           CorruptCase{"not_an_object", "[1,2,3]"},
                                           CorruptCase{"wrong_kind", "{\"ints\":{\"Level\":\"three\"}}"},
                                           CorruptCase{"binary", "\x01\x02\xff"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A child writes pairs (a, b) with a == b over and over; it is killed at a random moment.
// Whatever is on disk afterwards must parse and hold one whole write.
TEST(StoredSettings, KilledWriterLeavesOldOrNewFile) {
  SD_SKIP_WITHOUT_PROCESSES();
  test::ScratchDir dir;
  std::mt19937 rng(7);
  for (int round = 0; round < 12; ++round) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      Log::SetConsole(false);
      (void)StoredSettings::Open(dir.str());
      int base = StoredSettings::GetInt("a", 0);
      for (int i = 1;; ++i) {
        StoredSettings::SetInt("a", base + i);
        StoredSettings::SetString("pad", std::string(2000 + (i % 7) * 300, 'x'));
        StoredSettings::SetInt("b", base + i);
        StoredSettings::Save();
      }
    }
    ::usleep(2000 + rng() % 20000);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);

    LogCapture log;
    EXPECT_TRUE(StoredSettings::Open(dir.str()).ok());
    EXPECT_TRUE(log.errors().empty()) << "round " << round << ": " << (log.errors().empty() ? "" : log.errors()[0]);
    // One default for both: a child killed before its first save leaves the old, empty state.
    EXPECT_EQ(StoredSettings::GetInt("a", 0), StoredSettings::GetInt("b", 0)) << "round " << round;
    StoredSettings::Close();
  }
}

}  // namespace

namespace {

std::string FileText(const fs::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Each change is written; a call that leaves every value as it was writes nothing. The file
// is overwritten by hand after the first write: a write shows as that text gone.
TEST(StoredSettings, WritesOnlyWhenAValueChanged) {
  struct Case {
    const char* name;
    void (*act)();
    bool written;
  };
  const Case cases[] = {
      {"same int", [] { StoredSettings::SetInt("k", 1); }, false},
      {"other int", [] { StoredSettings::SetInt("k", 2); }, true},
      {"same string", [] { StoredSettings::SetString("s", "a"); }, false},
      {"other string", [] { StoredSettings::SetString("s", "b"); }, true},
      {"int over a string of its digits", [] { StoredSettings::SetInt("n", 5); }, true},
      {"string over an int of its text", [] { StoredSettings::SetString("k", "1"); }, true},
      {"new key", [] { StoredSettings::SetInt("new", 0); }, true},
      {"delete a missing key", [] { StoredSettings::DeleteKey("missing"); }, false},
      {"delete a key", [] { StoredSettings::DeleteKey("k"); }, true},
      {"delete all", [] { StoredSettings::DeleteAll(); }, true},
      {"int out of range dropped", [] { (void)StoredSettings::GetIntInRange("k", 0, 5, 9); }, true},
  };
  const std::string handMade = "{\"ints\":{\"k\":1,\"hand\":1},\"strings\":{\"s\":\"a\",\"n\":\"5\"}}";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScratchDir dir;
    const fs::path file = fs::path(dir.str()) / "settings.json";
    {
      std::ofstream(file) << "{\"ints\":{\"k\":1},\"strings\":{\"s\":\"a\",\"n\":\"5\"}}";
    }
    ASSERT_TRUE(StoredSettings::Open(dir.str()).ok());
    std::ofstream(file) << handMade;  // read already: only a write can take "hand" away
    c.act();
    EXPECT_TRUE(StoredSettings::Save());
    EXPECT_EQ(FileText(file) != handMade, c.written);
    std::ofstream(file) << handMade;
    c.act();  // the same call again changes nothing more
    EXPECT_TRUE(StoredSettings::Save());
    EXPECT_EQ(FileText(file), handMade) << "the call repeated";
    StoredSettings::Close();
    EXPECT_EQ(FileText(file), handMade) << "nothing left to write at the close";
  }
  // The empty store has nothing to delete.
  test::ScratchDir empty;
  ASSERT_TRUE(StoredSettings::Open(empty.str()).ok());
  StoredSettings::DeleteAll();
  EXPECT_FALSE(StoredSettings::dirty());
  StoredSettings::Close();
  EXPECT_FALSE(fs::exists(fs::path(empty.str()) / "settings.json"));
}

// A write behind reaches the disk by itself, the newest of several wins, and Save and Close
// wait for it, so a later write never lands under an earlier one.
TEST(StoredSettings, WritesBehindReachTheDiskInOrder) {
  test::ScratchDir dir;
  const fs::path file = fs::path(dir.str()) / "settings.json";
  ASSERT_TRUE(StoredSettings::Open(dir.str()).ok());
  StoredSettings::SetInt("Level", 1);
  StoredSettings::SaveBehind();
  EXPECT_FALSE(StoredSettings::dirty()) << "the values were taken at the call";
  bool onDisk = false;
  for (int i = 0; i < 500 && !onDisk; ++i) {
    onDisk = FileText(file).find("\"Level\": 1") != std::string::npos;
    if (!onDisk) ::usleep(10'000);
  }
  EXPECT_TRUE(onDisk) << "without any further call";

  for (int i = 2; i <= 40; ++i) {
    StoredSettings::SetInt("Level", i);
    StoredSettings::SaveBehind();
  }
  StoredSettings::SetInt("Money", 7);
  EXPECT_TRUE(StoredSettings::Save());
  EXPECT_NE(FileText(file).find("\"Level\": 40"), std::string::npos);
  EXPECT_NE(FileText(file).find("\"Money\": 7"), std::string::npos);

  StoredSettings::SetInt("Level", 41);
  StoredSettings::SaveBehind();
  StoredSettings::Close();
  ASSERT_TRUE(StoredSettings::Open(dir.str()).ok());
  EXPECT_EQ(StoredSettings::GetInt("Level"), 41);
  EXPECT_EQ(StoredSettings::GetInt("Money"), 7);
  StoredSettings::Close();
}

// A write behind that fails is one error when next asked, and its values are written again
// once the file can be written.
TEST(StoredSettings, AFailedWriteBehindIsToldAndWrittenAgain) {
  test::ScratchDir dir;
  const fs::path file = fs::path(dir.str()) / "settings.json";
  ASSERT_TRUE(StoredSettings::Open(dir.str()).ok());
  fs::create_directory(file);  // the writer cannot replace a folder
  OutputFailures::Reset();
  LogCapture log;
  StoredSettings::SetInt("Level", 3);
  StoredSettings::SaveBehind();
  EXPECT_FALSE(StoredSettings::Save()) << "the write behind failed, and so does this one";
  EXPECT_EQ(OutputFailures::count(), 2);
  ASSERT_EQ(log.errors().size(), 2u);
  EXPECT_NE(log.errors()[0].find("stored settings not written: " + file.string() + ": is a folder"),
            std::string::npos)
      << log.errors()[0];
  fs::remove(file);
  EXPECT_TRUE(StoredSettings::Save());
  StoredSettings::Close();
  ASSERT_TRUE(StoredSettings::Open(dir.str()).ok());
  EXPECT_EQ(StoredSettings::GetInt("Level"), 3);
  StoredSettings::Close();
  OutputFailures::Reset();
}

}  // namespace
