#include "bot/autoplay.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "data/data_center.h"
#include "data/g.h"
#include "flow/g_state.h"
#include "flow/g_state_config.h"
#include "flow/game_control_manager.h"
#include "flow/game_tack_manager.h"
#include "flow/scene_level_data.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/services/ad_overlay.h"
#include "platform/services/desktop_ad_service.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/joystick.h"
#include "platform/ui/rect_transform.h"
#include "player/charactor_controller.h"
#include "ui/ui_base.h"

namespace {

// Where the finger goes down on the reference 720 x 1280 layout: the lower part of the
// screen, as a thumb would. Scaled with the joystick's canvas, so any window shape works.
constexpr float kPressY = 300;
constexpr float kJoystickRadius = 110;  // canvas units of drag for a full-speed run, without a joystick
// The level-start clip plays before the first touch counts.
constexpr double kStartDelay = 2.8;
constexpr double kRetryStart = 1.0;     // still waiting after this long: lift and press again
constexpr double kReadScreen = 1.2;     // a person reads the end screen before pressing
constexpr double kNoScreenWait = 10.0;  // no button by then: the level is started again
constexpr float kRunnerMargin = 0.55f;  // runner radius and a little room
constexpr float kMaxTurn = 1.2f;        // radians either side of straight ahead
constexpr int kHeadings = 25;
constexpr int kMaxGuards = 64;
constexpr float kRescueTurn = 3.1f, kMissedBy = 6;
constexpr double kGiveUp = 150;
constexpr double kStuck = 4, kCareful = 3;  // seconds of play
constexpr double kTapAgain = 1.0;           // seconds before a screen that stayed is pressed again
constexpr const char* kEndButtons[] = {"PhotoButton", "NoThanks", "Retry"};

// The press point and the full-speed drag in screen pixels, for the runner's joystick.
struct Thumb {
  float x, y, drag;
};
Thumb ThumbFor(const GameTackManager* m) {
  const CharactorController* r = m ? m->GetMainPlayer() : nullptr;
  const sd::Joystick* stick = r ? r->joystick.get() : nullptr;
  const sd::Canvas* canvas = stick ? stick->gameObject().GetComponentInParent<sd::Canvas>() : nullptr;
  const float scale = canvas ? canvas->ScaleFactorFor(sd::Screen::width(), sd::Screen::height()) : 1.0f;
  const float radius = stick ? stick->radius : kJoystickRadius;
  return {std::round(sd::Screen::width() * 0.5f), std::round(kPressY * scale), radius * scale};
}

// A place along the course; a runner thrown to 1e30 reads as that, not as 31 digits.
std::string ZText(float z) { return std::fabs(z) < 1e6f ? fmt::format("{:.1f}", z) : fmt::format("{:.3g}", z); }

std::string ArtNumber(const SceneLevelData& level) {
  const std::string& name = level.gameObject().name();
  const size_t under = name.rfind('_');
  return under == std::string::npos ? name : name.substr(under + 1);
}

}  // namespace

Autoplay::Autoplay(BotSettings settings)
    : settings_(settings),
      model_(DrawSkill(settings.skill, settings.seed)),
      random_(0x5eed0000ull ^ (static_cast<uint64_t>(settings.seed) << 8) ^ static_cast<uint64_t>(settings.skill)),
      noise_(settings.seed * 2654435761u + 1u) {
  guards_.reserve(kMaxGuards);
  buttons_.reserve(32);
  results_.reserve(static_cast<size_t>(std::min(settings_.levels, 100000)));
}

void Autoplay::Touch(int phase, float x, float y) {
  const sd::TouchPhase p = phase == 0   ? sd::TouchPhase::Began
                           : phase == 1 ? sd::TouchPhase::Moved
                                        : sd::TouchPhase::Ended;
  sd::Input::InjectTouch(0, p, {x, y});
  fingerDown_ = phase != 2;
  fingerX_ = x, fingerY_ = y;
}

void Autoplay::BeginLevel() {
  GameTackManager* m = GameTackManager::Instance();
  view_.Read(*m->state().m_kLevelData);
  near_.reserve(view_.blocks().size());
  current_ = {};
  current_.level = static_cast<long long>(m->state().m_kCLevel) + 1;
  current_.artLevel = ArtNumber(*m->state().m_kLevelData);
  moneyAtStart_ = G::dc().GetMoney();
  phase_ = Phase::Starting;
  pressed_ = false;
  phaseSince_ = sd::Time::unscaledTimeAsDouble();
}

void Autoplay::OnFrameEnd() {
  ++frames_;
  const double now = sd::Time::unscaledTimeAsDouble();
  if (tapUpIn_ >= 0 && tapUpIn_-- == 0) Touch(2, tapX_, tapY_);
  if (TapAdClose()) return;
  GameTackManager* m = GameTackManager::Instance();
  if (!m || !m->state().m_kLevelData) {
    phase_ = Phase::NoLevel;
    return;
  }
  const GameStatues status = m->GetGameState();
  // A new level: a scene (re)loaded or the next art level created.
  const bool restarted = status == GameStatues::START && lastStatus_ == GameStatues::END;
  lastStatus_ = status;
  if (status == GameStatues::START && (restarted || m->state().m_kLevelData.get() != levelSeen_)) {
    if (phase_ == Phase::Ended) Leave();
    if (phase_ == Phase::Ended) return;  // that was the last level
    levelSeen_ = m->state().m_kLevelData.get();
    BeginLevel();
  }
  switch (phase_) {
    case Phase::NoLevel:
      break;
    case Phase::Starting:
      if (status == GameStatues::PLAY) {
        phase_ = Phase::Playing;
        playSince_ = progressAt_ = sd::Time::timeAsDouble();
        carefulUntil_ = 0;
        planned_.Reset(0);
        headingError_ = errorTarget_ = 0;
        errorSince_ = lastSteer_ = playSince_;
        bestZ_ = -1e9f;
      } else if (!fingerDown_ && now - phaseSince_ > kStartDelay) {
        const Thumb t = ThumbFor(m);
        Touch(0, t.x, t.y);
        phaseSince_ = now - kStartDelay;
      } else if (fingerDown_ && now - phaseSince_ > kStartDelay + kRetryStart) {
        Touch(2, fingerX_, fingerY_);
        phaseSince_ = now - kStartDelay + 0.2;
      }
      break;
    case Phase::Playing:
      if (status == GameStatues::END) {
        const GameControlManager* host = GameControlManager::Instance();
        GState* state = host ? host->m_CGState.get() : nullptr;
        EndLevel(!(state && state->GetName() == GStateConfig::GameFailName));
      } else {
        // Stuck against something: look properly for a while, as anyone would.
        const double t = sd::Time::timeAsDouble();
        if (const CharactorController* r = m->GetMainPlayer(); r && r->transform().position().z > bestZ_ + 1) {
          bestZ_ = r->transform().position().z;
          progressAt_ = t;
        }
        if (t - playSince_ > kGiveUp) {
          // A bot that cannot get on says so rather than holding the run for ever.
          const sd::Vector3 at = m->GetMainPlayer() ? m->GetMainPlayer()->transform().position() : sd::Vector3{};
          sd::Log::Errorf(
              "autoplay: stuck on level {} (art level {}) at z {} (x {}), nearest object \"{}\", after {:.0f} s; giving up",
              current_.level, current_.artLevel, ZText(at.z), ZText(at.x), view_.NearestObject(at), t - playSince_);
          sd::Log::Info(Summary());
          if (sd::Engine* e = sd::Engine::Current()) e->RequestQuit(1);
          phase_ = Phase::Leaving;
          break;
        }
        if (t - progressAt_ > kStuck) carefulUntil_ = t + kCareful, progressAt_ = t;
        const bool rescue = t < carefulUntil_;
        if (rescue || frames_ % static_cast<uint64_t>(model_.framesPerTurn) == 0) Steer(rescue);
      }
      break;
    case Phase::Ended:
      if (now - phaseSince_ < kReadScreen || tapUpIn_ >= 0 || now - lastTap_ < kTapAgain) break;
      if (sd::Button* b = EndScreenButton()) {
        // The screens come one after another (the photo, then the reward): press each;
        // a tap that went by a screen not yet laid out is tried again.
        sd::Vector3 c[4];
        b->gameObject().GetComponent<sd::RectTransform>()->GetWorldCorners(c);
        tapX_ = (c[0].x + c[2].x) * 0.5f, tapY_ = (c[0].y + c[2].y) * 0.5f;
        Touch(0, tapX_, tapY_);
        tapUpIn_ = 2;
        lastTap_ = now;
        pressed_ = true;
      } else if (!pressed_ && now - phaseSince_ > kNoScreenWait) {
        // Only a finger plays: with nothing to press the run cannot go on, and says so.
        sd::Log::Errorf("autoplay: no button to press on the end screens of level {} after {:.0f} s; giving up",
                        current_.level, kNoScreenWait);
        sd::Log::Info(Summary());
        if (sd::Engine* e = sd::Engine::Current()) e->RequestQuit(1);
        phase_ = Phase::Leaving;
      }
      break;
    case Phase::Leaving:
      break;
  }
}

void Autoplay::EndLevel(bool won) {
  if (fingerDown_) Touch(2, fingerX_, fingerY_);
  const GameTackManager* m = GameTackManager::Instance();
  const CharactorController* r = m ? m->GetMainPlayer() : nullptr;
  current_.won = won;
  current_.seconds = sd::Time::timeAsDouble() - playSince_;
  // Where a lost run ended, for whoever has to find out why.
  if (!won && r)
    sd::Log::Infof("autoplay: level {} (art level {}) lost at z {} (x {}), nearest object \"{}\"", current_.level,
                   current_.artLevel, ZText(r->transform().position().z), ZText(r->transform().position().x),
                   view_.NearestObject(r->transform().position()));
  current_.grabs = r ? r->grabCount() : 0;
  phase_ = Phase::Ended;
  phaseSince_ = sd::Time::unscaledTimeAsDouble();
  // Coins that fly in after the photo are counted when the level is left.
  results_.push_back(current_);
}

void Autoplay::Leave() {
  levelSeen_ = nullptr;  // whatever comes next is a new level, even at the same address
  BotLevelResult& r = results_.back();
  r.coins = G::dc().GetMoney() - moneyAtStart_;
  sd::Log::Info(Line(r));
  phase_ = static_cast<int>(results_.size()) >= settings_.levels ? Phase::Ended : Phase::Leaving;
  if (phase_ == Phase::Ended) {
    sd::Log::Info(Summary());
    if (sd::Engine* e = sd::Engine::Current()) e->RequestQuit(0);
  }
}

bool Autoplay::TapAdClose() {
  sd::Engine* e = sd::Engine::Current();
  sd::DesktopAdSystem* system = e ? e->Find<sd::DesktopAdSystem>() : nullptr;
  sd::DesktopAdService* ads = system ? &system->service() : nullptr;
  if (!ads) return false;
  sd::Button* close = nullptr;
  // A player in a hurry says no to both consent questions; the game waits behind them.
  if (sd::ConsentOverlay* consent = ads->consentDialog())
    close = consent->decline.get();
  else if (sd::ConsentOverlay* page = ads->authorizationPage())
    close = page->decline.get();
  else if (sd::AdOverlay* ad = ads->adOverlay())
    close = ad->close.get();
  else
    return false;
  if (!close || !close->gameObject().activeInHierarchy() || tapUpIn_ >= 0) return true;
  if (fingerDown_) {
    Touch(2, fingerX_, fingerY_);  // the ad took the screen from under the finger
    return true;
  }
  sd::Vector3 c[4];
  close->gameObject().GetComponent<sd::RectTransform>()->GetWorldCorners(c);
  tapX_ = (c[0].x + c[2].x) * 0.5f, tapY_ = (c[0].y + c[2].y) * 0.5f;
  Touch(0, tapX_, tapY_);
  tapUpIn_ = 2;
  return true;
}

sd::Button* Autoplay::EndScreenButton() {
  const GameTackManager* m = GameTackManager::Instance();
  const UIBase* win = m ? m->settings.uIGameWin.get() : nullptr;
  const sd::GameObject* canvas = win ? win->gameObject().parent() : nullptr;
  if (!canvas) return nullptr;
  buttons_.clear();
  canvas->GetComponentsInChildren<sd::Button>(buttons_);
  // What a player in a hurry presses: take the photo, no thanks to the reward ad, retry.
  for (const char* name : kEndButtons)
    for (sd::Button* b : buttons_)
      if (b->interactable && b->gameObject().name() == name) return b;
  return nullptr;
}

void Autoplay::Steer(bool rescue) {
  GameTackManager* m = GameTackManager::Instance();
  CharactorController* r = m ? m->GetMainPlayer() : nullptr;
  if (!r) return;
  // Stuck, anyone looks properly and takes its time: the skill's habits wait until it is
  // on its way again.
  static const SkillModel kCareful;
  const SkillModel& skill = rescue ? kCareful : model_;
  const double now = sd::Time::timeAsDouble();
  const sd::Vector3 p = r->transform().position();
  const float look = skill.look, step = 0.4f;
  // Stuck past a place it missed: turn round for it.
  const float turn = rescue ? kRescueTurn : kMaxTurn;
  const CourseMark* goal = view_.NextGoal(rescue ? p.z - kMissedBy : p.z);
  CourseMark target = goal ? *goal : CourseMark{0, p.z + 20};
  if (const CourseMark* bonus = view_.PickupNear(p.x, p.z, 12, 3.5f); bonus && (!goal || bonus->z < goal->z - 4))
    target = *bonus;
  float want = std::atan2(target.x - p.x, std::max(target.z - p.z, 0.5f));
  if (skill.fixedSequence) {
    noise_ = noise_ * 1664525u + 1013904223u;
    want += (static_cast<float>(noise_ >> 8) / 16777216.0f - 0.5f) * 0.8f;
  }
  if (skill.headingNoise > 0) {
    // A heading error that wanders rather than jitters, as an unpractised thumb drifts.
    constexpr double kNewErrorEvery = 0.5, kSettle = 0.35;
    if (now - errorSince_ >= kNewErrorEvery) {
      errorTarget_ = random_.Uniform(-1.7f, 1.7f) * skill.headingNoise;  // a spread of headingNoise
      errorSince_ = now;
    }
    headingError_ += (errorTarget_ - headingError_) * static_cast<float>(std::min(1.0, (now - lastSteer_) / kSettle));
    want += headingError_;
  }
  lastSteer_ = now;
  if (rescue && goal && goal->z < p.z) want = std::atan2(target.x - p.x, target.z - p.z);
  want = std::clamp(want, -turn, turn);
  if (skill.guardRadius > 0)
    view_.GuardsNear(p.x, p.z, skill.guardRadius, guards_);
  else
    guards_.clear();

  // Only the blocks in reach of a probe: a level has hundreds, a probe meets a few.
  view_.BlocksNear(p.x, p.z, look, kRunnerMargin, skill.releaseShift, near_);
  float best = want, bestCost = 1e30f;
  for (int i = 0; i < kHeadings; ++i) {
    const float h = -turn + 2 * turn * static_cast<float>(i) / (kHeadings - 1);
    const float dx = std::sin(h), dz = std::cos(h);
    float free = look;
    for (float s = step; s <= look; s += step) {
      const float x = p.x + dx * s, z = p.z + dz * s;
      bool hit = false;
      for (const CourseBox& b : near_)
        if (b.Contains(x, z, kRunnerMargin, skill.releaseShift)) {
          hit = true;
          break;
        }
      if (hit) {
        free = s - step;
        break;
      }
    }
    float cost = (look - free) * 10 + std::fabs(h - want) * 3;
    for (const CourseMark& g : guards_)
      for (float s = 1; s <= 4; s += 1) {
        const float d = std::hypot(p.x + dx * s - g.x, p.z + dz * s - g.z);
        if (d < 2.5f) cost += (2.5f - d) * 2;
      }
    if (cost < bestCost) bestCost = cost, best = h;
  }
  float heading = std::clamp(best * skill.steerGain, -turn, turn);
  if (skill.reactionDelay > 0) {
    planned_.Write(now, heading);
    heading = planned_.Read(now, skill.reactionDelay);
  }
  // A pixel of wiggle keeps the finger moving, as a thumb never holds quite still.
  const float wiggle = (frames_ & 1) ? 1.0f : 0.0f;
  const Thumb t = ThumbFor(m);
  const float x = t.x + std::round(std::sin(heading) * t.drag) + wiggle;
  const float y = t.y + std::round(std::cos(heading) * t.drag);
  if (!fingerDown_) Touch(0, t.x, t.y);
  Touch(1, x, y);
}

std::string Autoplay::Line(const BotLevelResult& r) {
  return fmt::format("autoplay: level {} (art level {}): {} in {:.1f} s, {} coins, {} grabs", r.level, r.artLevel,
                     r.won ? "won" : "lost", r.seconds, r.coins, r.grabs);
}

std::string Autoplay::Summary() const {
  int won = 0, coins = 0, grabs = 0;
  double seconds = 0;
  for (const BotLevelResult& r : results_) {
    won += r.won;
    coins += r.coins;
    grabs += r.grabs;
    seconds += r.seconds;
  }
  const int n = static_cast<int>(results_.size());
  return fmt::format("autoplay: {} levels, {} won, {} lost, {:.1f} s a level, {} coins, {} grabs", n, won, n - won,
                     n ? seconds / n : 0.0, coins, grabs);
}
