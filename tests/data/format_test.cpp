// The small helpers of G: counter and clock texts, the weighted toss, the container clean-up
// and the one-line log of a sequence.
#include <gtest/gtest.h>

#include <climits>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "data/g.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

namespace {

// Pins the output of G's helpers with tables of inputs and expected results, so that a moved band
// edge or a changed rounding shows as a failing row. The number, time and probability helpers run
// without a scene, while the clean-up and log tests build an Engine first because they create game
// objects.
TEST(FormatNum, BandsAreStrictAndOneDecimalRounded) {
  struct Case {
    int num;
    const char* text;
  };
  // A band begins above its edge: 1000 is printed whole, while 1001 is divided to 1.001 and shown
  // as "1.0K". Negative numbers reach no band, however large they are.
  const Case cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1000"},
      {1001, "1.0K"},
      {1500, "1.5K"},
      {1050, "1.0K"},  // 1.05 is 1.0499999 as a float
      {1949, "1.9K"},
      {1950, "2.0K"},  // 1.95 is 1.9500000 as a float
      {999999, "1000.0K"},
      {1000000, "1000.0K"},
      {1000001, "1.0M"},
      {25500000, "25.5M"},
      {1000000000, "1000.0M"},
      {1000000001, "1.0B"},
      {2147483647, "2.1B"},
      {-5, "-5"},
      {-5000, "-5000"},
      {INT_MIN, "-2147483648"},
  };
  for (const Case& c : cases) EXPECT_EQ(G::FormatNum(c.num), c.text) << c.num;
}

TEST(FormatTime, MinutesAndSecondsOfTwoDigitsAtLeast) {
  struct Case {
    int num;
    const char* text;
  };
  // C++ division truncates towards zero and the remainder keeps the sign, so -75 splits into -1
  // and -15. Minutes are not carried into hours, hence 3600 gives "60:00".
  const Case cases[] = {
      {0, "00:00"},
      {5, "00:05"},
      {59, "00:59"},
      {60, "01:00"},
      {75, "01:15"},
      {3600, "60:00"},
      {6000, "100:00"},
      {-5, "00:-05"},
      {-75, "-01:-15"},
      {INT_MAX, "35791394:07"},
      {INT_MIN, "-35791394:-08"},
  };
  for (const Case& c : cases) EXPECT_EQ(G::FormatTime(c.num), c.text) << c.num;
}

TEST(Guess, FollowsTheProbability) {
  // The fixed seed makes the counts repeatable. The cases share one random sequence, so reordering
  // them changes their counts.
  sd::Random::Seed(7);
  struct Case {
    float probability;
    int low, high;  // true outcomes in 4000 tosses
  };
  // A probability of 0.25 should give about 1000 hits in 4000, and the 120 allowed on either side
  // is over four standard deviations. Values outside 0 to 1 act as certain outcomes.
  const Case cases[] = {{0.0f, 0, 0}, {1.0f, 3990, 4000}, {0.25f, 880, 1120}, {-1.0f, 0, 0}, {2.0f, 4000, 4000}};
  for (const Case& c : cases) {
    int hits = 0;
    for (int i = 0; i < 4000; ++i) hits += G::Guess(c.probability) ? 1 : 0;
    EXPECT_GE(hits, c.low) << c.probability;
    EXPECT_LE(hits, c.high) << c.probability;
  }
}

TEST(CleanContentContainer, ChildrenGoAtTheEndOfTheFrame) {
  sd::EngineOptions o;
  o.noRender = true;
  sd::Engine engine(o);
  auto* list = sd::GameObject::Create("List");
  auto* keep = sd::GameObject::Create("Elsewhere");
  for (int i = 0; i < 3; ++i) sd::GameObject::Create("Row" + std::to_string(i), list);
  // Sits below Row0, so the count of direct children stays 3.
  sd::GameObject::Create("Grandchild", list->GetChild(0));

  G::CleanContentContainer(list);
  EXPECT_EQ(list->childCount(), 3u) << "still counted until the frame ends";
  // Destruction is only queued by the clean-up. No frame is stepped here, so the test empties the
  // queue itself.
  engine.world().FlushDestroyQueue();
  EXPECT_EQ(list->childCount(), 0u);
  EXPECT_TRUE(list->activeSelf());
  EXPECT_EQ(keep->name(), "Elsewhere");
  G::CleanContentContainer(nullptr);  // nothing to clean, nothing breaks
}

TEST(DebugArray, OneLineOfTheElements) {
  sd::EngineOptions o;
  o.noRender = true;
  sd::Engine engine(o);
  auto* crate = sd::GameObject::Create("Crate");
  sd::LogCapture log;
  G::DebugArray(std::vector<int>{1, 2, 3}, "ids");
  G::DebugArray(std::vector<int>{}, "");
  G::DebugArray(std::list<std::string>{"a", "b"}, "");
  G::DebugArray(std::vector<float>{0.5f}, "speeds");
  G::DebugArray(std::vector<sd::GameObject*>{crate, nullptr}, "objects");
  int seven = 7;
  G::DebugArray(std::vector<const int*>{&seven, nullptr}, "refs");
  // An empty label drops the colon too, and a null pointer is printed as a word instead of being
  // followed.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"ids: [ 1 2 3 ]", "[ ]", "[ a b ]", "speeds: [ 0.5 ]",
                                                   "objects: [ Crate null ]", "refs: [ 7 null ]"}));
}

}  // namespace
