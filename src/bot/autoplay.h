#pragma once
// The bot: plays level after level through the joystick alone, with the touches a finger
// makes (down, drags, up) queued into the input path as the device would, and taps the
// end screens' buttons and an ad's close the same way. It sees the course as a player
// does (course_view.h) and steers round what is in the way, towards the next pad,
// carrier, glider or the finish, past the guards and over the pickups near its line.
#include <cstdint>
#include <string>
#include <vector>

#include "bot/bot_skill.h"
#include "bot/course_view.h"
#include "flow/game_statues.h"
#include "platform/core/engine.h"

namespace sd {
class Button;
class DesktopAdService;
}  // namespace sd

struct BotSettings {
  int levels = 1;  // levels to play, then quit
  BotSkill skill = BotSkill::Good;
  uint32_t seed = 12345;  // the run's seed (--seed): the skill's errors are drawn from it
};

struct BotLevelResult {
  long long level = 0;  // as the player counts, from 1 (one past the stored int)
  std::string artLevel;
  bool won = false;
  double seconds = 0;  // game time from the first touch to the end
  int coins = 0, grabs = 0;
};

// Added last by the application. Per-frame work allocates nothing once a level has been
// read; the lines of the report are made when a level ends.
class Autoplay final : public sd::EngineSystem {
 public:
  explicit Autoplay(BotSettings settings);
  void OnFrameEnd() override;

  const std::vector<BotLevelResult>& results() const { return results_; }
  // "autoplay: N levels, W won, L lost, ..." over the levels played so far.
  std::string Summary() const;
  static std::string Line(const BotLevelResult& r);

 private:
  enum class Phase { NoLevel, Starting, Playing, Ended, Leaving };
  void BeginLevel();
  void Steer(bool rescue);
  void EndLevel(bool won);
  void Leave();
  bool TapAdClose();
  sd::Button* EndScreenButton();
  void Touch(int phase, float x, float y);  // 0 down, 1 move, 2 up

  BotSettings settings_;
  CourseView view_;
  std::vector<CourseMark> guards_;
  std::vector<CourseBox> near_;  // the blocks in reach of this frame's probes
  std::vector<sd::Button*> buttons_;
  std::vector<BotLevelResult> results_;
  BotLevelResult current_;
  Phase phase_ = Phase::NoLevel;
  const void* levelSeen_ = nullptr;
  double phaseSince_ = 0, playSince_ = 0;
  int moneyAtStart_ = 0;
  bool fingerDown_ = false;
  int tapUpIn_ = -1;  // frames until a tap's finger lifts
  float tapX_ = 0, tapY_ = 0, fingerX_ = 0, fingerY_ = 0;
  uint64_t frames_ = 0;
  SkillModel model_;
  BotRandom random_;    // the skill's errors as the run goes, from the run's seed
  uint32_t noise_ = 1;  // the weak setting's misjudgement sequence, from the run's seed
  DelayLine planned_;   // headings decided, for a thumb that follows late
  float headingError_ = 0, errorTarget_ = 0;
  double errorSince_ = 0, lastSteer_ = 0;
  bool pressed_ = false;  // a button of the end screens was pressed this level
  double lastTap_ = -10;
  GameStatues lastStatus_ = GameStatues::START;
  float bestZ_ = 0;  // furthest along the course this level
  double progressAt_ = 0, carefulUntil_ = 0;
};
