// Every kind of pickup as its row has it: taken by running into its volume, it sounds, starts,
// lasts its time from when it is on and ends, at 20, 40 and 60 frames per second; the next
// pickup or an obstacle ends it at once; and every kind of the enum has its row.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/audio/audio_source.h"
#include "player/pickup_kinds.h"
#include "triggers/abset_triggle.h"
#include "triggers/item_triggle.h"
#include "triggers/trigger_volumes.h"
#include "ui/audio_manager.h"

namespace runnertest {
namespace {

constexpr float kSeconds = 1.5f;
constexpr float kPickupZ = 14;
constexpr float kGlideHeight = 3;

std::string NameOf(const PickupKind& kind) { return std::string(sd::EnumName(kind.type)); }

// The effects source of a sound manager on the scene, to see what was played.
sd::AudioSource* AddSound() {
  sd::GameObject* o = sd::GameObject::Create("AudioManager");
  o->SetActive(false);
  o->AddComponent<sd::AudioSource>();
  sd::AudioSource* sfx = o->AddComponent<sd::AudioSource>();
  o->AddComponent<AudioManager>()->pick = sd::AudioClip("audio/pick.wav");
  o->SetActive(true);
  return sfx;
}

// A pickup of `kind` across the course, below the object that shows it, as levels place it.
ItemTriggle* PickupOf(const PickupKind& kind) {
  sd::GameObject* shown = sd::GameObject::Create("PickupShown");
  auto* item = Volume<ItemTriggle>("Pickup", kPickupZ, shown);
  item->m_ItemType = kind.type;
  if (kind.seconds) item->*kind.seconds = kSeconds;
  item->m_Height = kGlideHeight;
  return item;
}

// Frames until `done` (at most `limit` seconds); the seconds they took.
float SecondsUntil(RunnerScene& s, const std::function<bool()>& done, float limit = 5) {
  float t = 0;
  while (!done() && t < limit) {
    s.Frame();
    t += s.dt;
  }
  return t;
}

// The runner running along the course into the pickup; true once it was taken.
bool RunInto(RunnerScene& s) {
  s.Play(10);
  s.Press();
  s.Drag({0, 1});
  SecondsUntil(s, [&] { return s.runner->buffType() == PlayerBuffType::BUFF; }, 1);
  return s.runner->buffType() == PlayerBuffType::BUFF;
}

TEST(PickupKinds, EveryKindHasOneRow) {
  for (const PickupKind& kind : PickupKinds()) EXPECT_EQ(FindPickupKind(kind.type), &kind) << NameOf(kind);
  const sd::EnumTable& table = sd::EnumTableOf<Pickup::ItemType>();
  const std::string names = table.NameList();
  for (size_t at = 0; at < names.size();) {
    const size_t end = std::min(names.find(", ", at), names.size());
    const std::string name = names.substr(at, end - at);
    EXPECT_NE(FindPickupKind(Pickup::ItemType(table.ValueOf(name).value_or(-1))), nullptr) << name << " has no row";
    at = end + 2;
  }
  EXPECT_EQ(FindPickupKind(Pickup::ItemType(99)), nullptr);
}

TEST(PickupKinds, EachLastsItsTimeFromWhenItIsOnThenEnds) {
  for (const PickupKind& kind : PickupKinds()) {
    if (!kind.start) continue;
    for (float fps : kFrameRates) {
      SCOPED_TRACE(testing::Message() << NameOf(kind) << ", " << fps << " fps");
      RunnerScene s(1 / fps);
      GiveCatchBody(s);
      sd::AudioSource* sfx = AddSound();
      ItemTriggle* item = PickupOf(kind);
      ASSERT_TRUE(RunInto(s));
      EXPECT_EQ(sfx->clip.path(), "audio/pick.wav");
      // A kind that counts down every frame is on from the frame it is taken.
      const float wait = SecondsUntil(s, [&] { return kind.on(*s.runner); }, 1);
      ASSERT_TRUE(kind.on(*s.runner));
      if (kind.countdown) {
        EXPECT_EQ(wait, 0);
      }
      const float lasted = SecondsUntil(s, [&] { return s.runner->buffType() != PlayerBuffType::BUFF; });
      EXPECT_NEAR(lasted, kSeconds, 1.5f * s.dt);
      // Whatever its end still plays out (a glide's descent), the runner is plain again.
      SecondsUntil(s, [&] { return !kind.on(*s.runner); }, 1);
      EXPECT_FALSE(kind.on(*s.runner));
      EXPECT_EQ(s.runner->playerType(), PlayerType::NORMAL);
      EXPECT_EQ(s.runner->moveType(), MoveType::NORMAL);
      EXPECT_TRUE(s.catchBody->activeSelf());
      EXPECT_TRUE(s.mesh(0)->activeSelf());
      EXPECT_FALSE(item->gameObject().parent()->activeSelf()) << "a taken pickup is hidden";
    }
  }
}

TEST(PickupKinds, TheNextPickupOrAnObstacleEndsEachAtOnce) {
  struct Cause {
    const char* name;
    std::function<void(RunnerScene&)> meet;
  };
  const Cause causes[] = {
      {"an empty pickup", [](RunnerScene& s) { s.runner->EnterBuffTriggleEvent(*PickupOf(*FindPickupKind(Pickup::ItemType::EMPTY))); }},
      {"an obstacle", [](RunnerScene& s) { s.runner->AbsetTypeMove(AbSetType::Normal, 1); }},
  };
  for (const PickupKind& kind : PickupKinds()) {
    if (!kind.start) continue;
    for (const Cause& cause : causes) {
      SCOPED_TRACE(NameOf(kind) + ", " + cause.name);
      RunnerScene s;
      GiveCatchBody(s);
      PickupOf(kind);
      ASSERT_TRUE(RunInto(s));
      SecondsUntil(s, [&] { return kind.on(*s.runner); }, 1);
      ASSERT_TRUE(kind.on(*s.runner));
      cause.meet(s);
      EXPECT_EQ(s.runner->buffType(), PlayerBuffType::NORMAL);
      SecondsUntil(s, [&] { return !kind.on(*s.runner); }, 1);
      EXPECT_FALSE(kind.on(*s.runner));
      EXPECT_EQ(s.runner->moveType(), MoveType::NORMAL);
      EXPECT_EQ(s.runner->playerType(), PlayerType::NORMAL);
    }
  }
}

TEST(PickupKinds, AnEmptyPickupSoundsOnEveryEntryAndStays) {
  RunnerScene s;
  GiveCatchBody(s);
  sd::AudioSource* sfx = AddSound();
  ItemTriggle* item = PickupOf(*FindPickupKind(Pickup::ItemType::EMPTY));
  s.Play(10);
  for (int entry = 0; entry < 2; ++entry) {
    SCOPED_TRACE(entry);
    sfx->clip = sd::AudioClip();
    s.runner->transform().SetPosition({0, 0, 0});
    s.Frame();
    s.runner->transform().SetPosition({0, 0, kPickupZ});
    s.Frame();
    EXPECT_EQ(sfx->clip.path(), "audio/pick.wav");
    EXPECT_EQ(s.runner->buffType(), PlayerBuffType::NORMAL);
  }
  s.Run(0.5f);
  EXPECT_TRUE(item->gameObject().parent()->activeSelf());
}

}  // namespace
}  // namespace runnertest
