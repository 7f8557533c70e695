/*
 * Folds the play state into one 64-bit number and writes it to the trace, so that two runs can be
 * compared line by line. At the end of a frame the system checks the game clock and, once a new
 * second has begun, asks for one trace record. That record carries the hash, computed afresh from
 * the live managers, beside the status and the runner's position.
 */
#include "bot/state_hash.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>

#include "data/data_center.h"
#include "data/g.h"
#include "enemy/enemy_ai.h"
#include "enemy/enemy_group.h"
#include "flow/game_tack_manager.h"
#include "flow/scene_level_data.h"
#include "platform/core/time.h"
#include "platform/core/trace.h"
#include "player/charactor_controller.h"

namespace {

class Fnv {
 public:
  void Bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    // Xor comes before the multiply, and each byte builds on the last result, so order counts:
    // moving an Add call below changes the hashes.
    for (size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 0x100000001b3ull;
  }
  template <class T>
  void Add(T v) {
    Bytes(&v, sizeof v);
  }
  // Added number by number, so that no padding or other bytes of the struct can enter the hash.
  void Add(sd::Vector3 v) { Add(v.x), Add(v.y), Add(v.z); }
  void Add(sd::Quaternion q) { Add(q.x), Add(q.y), Add(q.z), Add(q.w); }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 0xcbf29ce484222325ull;
};

}  // namespace

uint64_t GameStateHash() {
  const GameTackManager* m = GameTackManager::Instance();
  const SceneLevelData* level = m ? m->state().m_kLevelData.get() : nullptr;
  if (!level) return 0;
  Fnv h;
  h.Add(static_cast<int>(m->GetGameState()));
  h.Add(m->state().m_kCLevel);
  h.Add(G::dc().GetMoney());
  if (const CharactorController* r = m->GetMainPlayer()) {
    h.Add(r->transform().position());
    h.Add(r->transform().rotation());
    h.Add(static_cast<int>(r->moveType()));
    h.Add(r->speed());
    h.Add(static_cast<int>(r->playerType()));
    h.Add(static_cast<int>(r->buffType()));
    h.Add(r->riding());
    h.Add(r->gliding());
    h.Add(r->fallPlaying());
    h.Add(r->IsDead());
    h.Add(r->roadId());
    h.Add(r->grabCount());
  }
  for (const auto& group : level->m_kEnemeyGroup) {
    if (!group) continue;
    h.Add(group->state().isTriggle);
    for (const auto& ai : group->settings.m_kEnemyList) {
      if (!ai) continue;
      h.Add(ai->gameObject().activeInHierarchy());
      h.Add(ai->transform().position());
      h.Add(static_cast<int>(ai->state().m_kCurrentAction));
    }
  }
  return h.value();
}

void TraceGameState() {
  if (!sd::Trace::enabled()) return;
  const GameTackManager* m = GameTackManager::Instance();
  if (!m || !m->state().m_kLevelData) return;
  nlohmann::ordered_json fields;
  fields["hash"] = fmt::format("{:016x}", GameStateHash());
  fields["status"] = static_cast<int>(m->GetGameState());
  if (const CharactorController* r = m->GetMainPlayer()) {
    const sd::Vector3 p = r->transform().position();
    fields["x"] = p.x;
    fields["y"] = p.y;
    fields["z"] = p.z;
  }
  sd::Trace::Write("state", fields);
}

void StateTraceSystem::OnFrameEnd() {
  if (!sd::Trace::enabled()) return;
  const auto second = static_cast<int64_t>(std::floor(sd::Time::timeAsDouble()));
  // With a start value of 0, second 0 gets no line. A step from 3.9 to 6.2 writes one line, for
  // second 6.
  if (second <= lastSecond_) return;
  // Set whether or not a level is loaded, so a second without one is used up as well.
  lastSecond_ = second;
  TraceGameState();
}
