// The two ends of a level: the win walk to the photo spot with the dancing star, the fail
// pause after a catch, the stored counters, and what a state left early never does.
#include <gtest/gtest.h>

#include <cmath>

#include "data/stored_keys.h"
#include "enemy/enemy_group.h"
#include "flow/end_camera_way.h"
#include "flow/g_state_config.h"
#include "flow/game_fail.h"
#include "flow/game_win.h"
#include "flow/star_ai.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "player/ani_param.h"
#include "player/runner_scene.h"

using runnertest::Calls;
using runnertest::CountCalls;
using runnertest::RecScreen;
using runnertest::RunnerScene;

namespace {

// The runner scene with the real win and fail states, a lit end, a celebration effect, the
// photo spot, the end camera point, the star on the runner's animation rig, the main light and
// the marker screen.
struct EndScene : RunnerScene {
  GameWin* win = nullptr;
  GameFail* fail = nullptr;
  StarAi* star = nullptr;
  // The first three belong to the level object; the main light stands outside it and is known to
  // the level manager through its settings.
  sd::GameObject *effect = nullptr, *spot = nullptr, *endCamera = nullptr, *mainLight = nullptr;
  sd::GameObject* endPointLight = nullptr;

  explicit EndScene(float frameDt = 1.0f / 40) : RunnerScene(frameDt) {
    level->settings.m_iSceneLvCount = 3;
    sd::GameObject* levelObj = &data->gameObject();
    effect = sd::GameObject::Create("EndEffect", levelObj);
    // Off from the outset, so that a test finding it on knows the win turned it on.
    effect->SetActive(false);
    data->m_endEffect = effect;
    spot = sd::GameObject::Create("PlayerCapturePoint", levelObj);
    // Four units beyond the default finish at z 110 and to the right of the middle; the star
    // stands at the same depth on the left.
    spot->transform().SetPosition({1.5f, 0, 114});
    data->m_kPlayerCapturePoint = spot;
    endCamera = sd::GameObject::Create("EndCameraPoint", levelObj);
    endCamera->transform().SetPosition({-0.8f, 2.4f, 120});
    endCamera->transform().SetEulerAngles({12, 159, 0});  // at the runner on the photo spot
    data->m_kEndCameraPoint = endCamera;
    auto* starObj = sd::GameObject::Create("Star", levelObj);
    // The star is inactive while it is put together, so its rig, animator and StarAi are all in
    // place when it goes active below.
    starObj->SetActive(false);
    starObj->transform().SetPosition({-1.5f, 0, 114});
    // A turn other than 0 or 180, so that going back to it after the dance can be told apart from
    // the dance itself and from a plain reset.
    starObj->transform().SetLocalEulerAngles({0, 30, 0});
    sd::BuildHumanoidRig(*sd::GameObject::Create("Mesh", starObj));
    starObj->AddComponent<sd::Animator>()->SetController("Star");
    star = starObj->AddComponent<StarAi>();
    starObj->SetActive(true);
    data->m_kCaptureAi = star;
    endPointLight = endPoint->FindChild("EndPointLight");
    endPointLight->AddComponent<sd::Light>();
    data->Awake();  // finds the end light just added
    // Switched off by hand, so the lit end seen after a win is the work of the win state.
    data->LightEndLightOn(false);
    mainLight = sd::GameObject::Create("MainLight");
    level->settings.m_sceneLight = mainLight->AddComponent<sd::Light>();

    auto* masico = sd::GameObject::Create(UIConfig::UIMasicoName, &ui->gameObject());
    masico->SetActive(false);
    auto* m = masico->AddComponent<RecScreen>();
    m->name = UIConfig::UIMasicoName;
    m->m_kBaseType = UIBaseType::Resident;
    ui->m_kCreateBaseUIList.push_back(m);

    win = sd::GameObject::Create("GameWin", &host->gameObject())->AddComponent<GameWin>();
    win->GameStateName = GStateConfig::GameWinName;
    fail = sd::GameObject::Create("GameFail", &host->gameObject())->AddComponent<GameFail>();
    fail->GameStateName = GStateConfig::GameFailName;
    // The key equals the GameStateName set above, and the assignment replaces an entry that may
    // already stand under that name, so a change to the win or fail state reaches these two.
    host->m_StateDict[GStateConfig::GameWinName] = win;
    host->m_StateDict[GStateConfig::GameFailName] = fail;
  }

  // The finish line as the end volume reaches it: status END, then the win state.
  void Finish(float z = 110) {
    // The order matters: the runner must be in play first, the marker screen must be up for the
    // win to have something to close, and END is set before the win begins because the win state
    // does not set it.
    Play(z);
    ui->xianshi(UIConfig::UIMasicoName);
    level->SetGameState(GameStatues::END);
    runner->WinDance();
  }
  // A screen that is not found counts as not showing. This reads the screen's own switch, not that
  // of its parents.
  bool Showing(const char* screen) const {
    bool create = false;
    UIBase* s = ui->huoquUIBase(screen, create);
    return s && s->gameObject().activeSelf();
  }
};

TEST(GameWin, CountersAdvanceAtOnceAndAreWritten) {
  struct Case {
    int level, artLevels, nextLevel, nextArt;
  };
  // The next level is the stored one plus one, and the next art level is the remainder of that by
  // the art count: 2 of 3 gives 3 and 3 % 3 = 0. At the int limit the count stays put and the
  // remainder is taken of the capped value, 2147483647 % 5 = 2.
  const Case cases[] = {{2, 3, 3, 0}, {4, 5, 5, 0}, {0, 5, 1, 1}, {7, 1, 8, 0}, {2147483647, 5, 2147483647, 2},
                        {-3, 5, 1, 1}};  // a hand-edited negative count plays as none done
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Level " << c.level << " of " << c.artLevels);
    EndScene s;
    s.level->settings.m_iSceneLvCount = c.artLevels;
    sd::StoredSettings::SetInt(StoredKeys::Level, c.level);
    s.Finish();
    // No frame has run since Finish, so the counters must have moved on entry to the win, not at
    // the end of the walk.
    EXPECT_EQ(sd::StoredSettings::GetInt(StoredKeys::Level), c.nextLevel);
    EXPECT_EQ(sd::StoredSettings::GetInt(StoredKeys::GameArtLevel), c.nextArt);
    EXPECT_FALSE(sd::StoredSettings::dirty()) << "on disk before the player sees the photo";
  }
}

TEST(GameWin, TheEndIsStagedOnEntry) {
  EndScene s;
  // Lit first, so that finding it off afterwards proves the win switched it.
  s.mainLight->SetActive(true);
  auto* group = sd::GameObject::Create("Group", &s.data->gameObject())->AddComponent<EnemyGroup>();
  s.data->m_kEnemeyGroup.push_back(group);
  s.Finish();
  EXPECT_FALSE(group->gameObject().activeSelf()) << "the guards go with the win, in its frame";
  EXPECT_FALSE(s.mainLight->activeSelf());
  EXPECT_TRUE(s.endPointLight->activeSelf());
  EXPECT_TRUE(s.effect->activeSelf());
  EXPECT_TRUE(runnertest::SameRotation(s.star->transform().localRotation(), {0, 180, 0})) << "dancing, facing back";
  // The animators are read after one frame, since a parameter set on entry changes their state
  // only when they next update.
  s.Frame();
  EXPECT_TRUE(runnertest::InState(s.star->m_Animator.get(), "Dance"));
  EXPECT_TRUE(s.anim(0)->IsCurrentState("Move"));
  EXPECT_EQ(s.anim(0)->GetFloat(AniParam::i_SpeedState), 0) << "a walk";
  EXPECT_FALSE(s.arrow->activeSelf()) << "the win walk never shows the heading arrow";
  // The runner faces the photo spot from the start.
  sd::Vector3 to = (s.spot->transform().position() - s.runner->transform().position()).normalized();
  // Both vectors have length 1, so their dot product is 1 when they point the same way; 0.001 less
  // is an angle of about 2.6 degrees.
  EXPECT_NEAR(sd::Vector3::Dot(s.runner->transform().forward(), to), 1, 1e-3f);
}

TEST(GameWin, WalkPoseAndCaptureScreenOnTimeAtEveryFrameRate) {
  for (float fps : runnertest::kFrameRates) {
    SCOPED_TRACE(testing::Message() << fps << " fps");
    EndScene s(1 / fps);
    s.Finish();
    const sd::Vector3 from = s.runner->transform().position(), to = s.spot->transform().position();
    s.Run(1.0f);
    // Linear: half way after half the time.
    EXPECT_NEAR(sd::Vector3::Distance(s.runner->transform().position(), (from + to) * 0.5f), 0, 0.3f);
    EXPECT_TRUE(s.Showing(UIConfig::TopViewUIName));
    // The walk takes 2 s and the pose follows 0.1 s later, at 2.1 s. The samples at 1.95, 2.05 and
    // 2.15 s lie 0.05 s to either side of those moments, which leaves room for frames that do not
    // fall exactly on them.
    s.Run(0.95f);
    EXPECT_TRUE(s.effect->activeSelf()) << "not there yet at 1.95 s";
    s.Run(0.1f);  // 2.05 s: arrived
    EXPECT_NEAR(sd::Vector3::Distance(s.runner->transform().position(), to), 0, 1e-4f);
    EXPECT_NEAR(sd::Vector3::Distance(s.cameraTarget->transform().position(), s.endCamera->transform().position()), 0,
                1e-4f);
    EXPECT_LT(sd::Quaternion::Angle(s.cameraTarget->transform().rotation(), s.endCamera->transform().rotation()),
              0.01f);
    EXPECT_FALSE(s.effect->activeSelf());
    EXPECT_FALSE(s.Showing(UIConfig::TopViewUIName));
    EXPECT_FALSE(s.Showing(UIConfig::UICaptureName)) << "the pose waits 0.1 s";
    EXPECT_TRUE(s.Showing(UIConfig::UIMasicoName));
    s.Run(0.1f);  // 2.15 s: posed
    EXPECT_TRUE(s.Showing(UIConfig::UICaptureName));
    EXPECT_FALSE(s.Showing(UIConfig::UIMasicoName));
    EXPECT_TRUE(runnertest::SameRotation(s.runner->transform().rotation(), {0, -1.64f, 0}));
    EXPECT_TRUE(runnertest::SameRotation(s.star->transform().localRotation(), {0, 30, 0})) << "as it was made";
    EXPECT_TRUE(s.strengthTable->activeSelf());
    EXPECT_TRUE(s.capturePoint->activeSelf());
    EXPECT_TRUE(s.anim(0)->IsCurrentState("Capture"));
    s.Frame();
    EXPECT_TRUE(runnertest::InState(s.star->m_Animator.get(), "Capture"));
    // Counted as well as seen, because a second opening would leave the screen looking just the
    // same.
    EXPECT_EQ(CountCalls("UICapture.show"), 1);
    EXPECT_EQ(s.level->GetGameState(), GameStatues::END) << "END throughout the win";
  }
}

// The runner's chest in a portrait view of 60 degrees (vertical) from the camera target.
bool InView(const sd::Transform& camera, sd::Vector3 runner) {
  // The inverse rotation brings the offset into the camera's own axes, where z is the depth ahead,
  // y is up and x is sideways.
  const sd::Vector3 d = camera.rotation().inverse() * (runner + sd::Vector3{0, kEndCameraLookHeight, 0} - camera.position());
  const float tanHalf = std::tan(30 * 3.14159265f / 180);
  // The depth test comes first, so a point behind the camera fails and nothing is divided by zero.
  // The view is 9 wide to 16 high: at a depth of 10 the chest may be about 5.8 up or down, but
  // only about 3.2 to either side.
  return d.z > 0 && std::fabs(d.y / d.z) < tanHalf && std::fabs(d.x / d.z) < tanHalf * 9 / 16;
}

// Sent straight and turned by its angles, the end camera swung round beside the gate post
// and looked away from the runner for a second; and straight over a gate it skims it.
TEST(GameWin, TheEndCameraKeepsTheRunnerInViewAndRisesOverTheFinishLine) {
  struct Case {
    const char* name;
    float gateTop;  // 0: no gate
    bool gateShown;
    float runnerX;  // where the runner crosses the line
  };
  const Case cases[] = {{"gate", 3.5f, true, 0},
                        {"gate, crossing at the right", 3.5f, true, 4.5f},
                        {"gate, crossing at the left", 3.5f, true, -4.5f},
                        {"no gate", 0, true, 0},
                        {"gate switched off", 3.5f, false, 0}};
  for (const Case& c : cases)
    for (float fps : runnertest::kFrameRates) {
      SCOPED_TRACE(testing::Message() << c.name << " at " << fps << " fps");
      EndScene s(1 / fps);
      if (c.gateTop > 0) {
        auto* banner = sd::GameObject::Create("Banner", &s.data->gameObject());
        // The centre lies half the height of 0.6 below the top: 3.5 - 0.3 = 3.2. The width of 11
        // reaches 5.5 to each side, so crossings at 4.5 still pass under the banner.
        banner->transform().SetPosition({0, c.gateTop - 0.3f, 110});
        banner->transform().SetLocalScale({11, 0.6f, 0.3f});
        banner->AddComponent<sd::MeshRenderer>();
        banner->SetActive(c.gateShown);
      }
      // As the play camera holds it: 9 over and 11 behind the runner, looking down 30 degrees.
      s.Play(110);
      // Finish is spelled out here instead of called, because the runner and the camera have to be
      // placed after Play and before the win takes its starting points.
      s.runner->transform().SetPosition({c.runnerX, 0, 110});
      s.cameraTarget->transform().SetPosition({c.runnerX, 9, 99});
      s.cameraTarget->transform().SetEulerAngles({30, 0, 0});
      s.ui->xianshi(UIConfig::UIMasicoName);
      s.level->SetGameState(GameStatues::END);
      s.runner->WinDance();
      const sd::Vector3 to = s.endCamera->transform().position();
      // The camera has to start before the line, or the loop below would never see it cross.
      ASSERT_LT(s.cameraTarget->transform().position().z, 110);
      // Stays -1 if the camera never crosses, which fails either height check below.
      float crossedAt = -1;
      sd::Vector3 before = s.cameraTarget->transform().position();
      int frames = 0;
      for (; frames < int(2.1f * fps); ++frames) {
        s.Frame();
        const sd::Transform& cam = s.cameraTarget->transform();
        ASSERT_TRUE(InView(cam, s.runner->transform().position())) << "frame " << frames;
        // A frame seldom ends right on the line, so the height there is interpolated between the
        // frames on both sides: from y 8 at z 109 to y 9 at z 111 it gives 8.5. The step in z is
        // above zero whenever this holds.
        if (before.z < 110 && cam.position().z >= 110)
          crossedAt = before.y + (cam.position().y - before.y) * (110 - before.z) / (cam.position().z - before.z);
        before = cam.position();
      }
      // A gate that is switched off counts as no gate, so only the lower bound applies to it.
      if (c.gateTop > 0 && c.gateShown)
        EXPECT_GE(crossedAt, c.gateTop + kEndCameraClearance - 0.1f) << "high over the gate";
      else
        EXPECT_GT(crossedAt, 8) << "high over the runner all the same";
      EXPECT_NEAR(sd::Vector3::Distance(s.cameraTarget->transform().position(), to), 0, 1e-4f)
          << "and it still ends on the end camera point";
      EXPECT_LT(sd::Quaternion::Angle(s.cameraTarget->transform().rotation(), s.endCamera->transform().rotation()),
                0.01f);
    }
}

TEST(GameWin, LeftEarlyNothingMoreHappens) {
  struct Case {
    const char* name;
    float leaveAt;
  };
  // One moment in each timed part: 1 s is half way through the 2 s walk, and 2.05 s falls in the
  // 0.1 s between arrival and pose.
  const Case cases[] = {{"during the walk", 1.0f}, {"during the pause", 2.05f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EndScene s;
    s.Finish();
    s.Run(c.leaveAt);
    const sd::Vector3 where = s.runner->transform().position();
    // Exit is called directly and no other state is entered, so whatever still happens afterwards
    // could only come from timers or tweens the win left running.
    s.win->Exit(s.win);
    s.Run(3);
    // Exact equality is meant: not even one more step of the walk may be applied.
    EXPECT_EQ(s.runner->transform().position(), where);
    EXPECT_FALSE(s.Showing(UIConfig::UICaptureName));
    EXPECT_FALSE(s.strengthTable->activeSelf());
  }
}

TEST(GameWin, WithoutAPhotoSpotOrStarTheRestStillRuns) {
  EndScene s;
  // Cleared before Finish, because the win looks them up as it begins.
  s.data->m_kCaptureAi.reset();
  s.data->m_kPlayerCapturePoint.reset();
  s.Finish();
  s.Run(3);
  EXPECT_EQ(sd::StoredSettings::GetInt(StoredKeys::Level), 1);
  EXPECT_TRUE(s.effect->activeSelf()) << "nothing arrives without a spot";
  // The capture screen hangs on the arrival, so without a spot it stays shut, while the counter
  // above has moved on all the same.
  EXPECT_FALSE(s.Showing(UIConfig::UICaptureName));
}

TEST(StarAi, DancesFacingBackThenPosesAsMade) {
  EndScene s;
  s.star->PlayDance();
  EXPECT_TRUE(runnertest::SameRotation(s.star->transform().localRotation(), {0, 180, 0}));
  EXPECT_TRUE(s.star->m_Animator->GetBool(AniParam::i_DanceState));
  // Time to get well into the dance, so the pose has to take over from a running dance and not
  // from the start state.
  s.Run(0.5f);
  EXPECT_TRUE(s.star->m_Animator->IsCurrentState("Dance"));
  s.star->PlayCapture();
  EXPECT_TRUE(runnertest::SameRotation(s.star->transform().localRotation(), {0, 30, 0}));
  EXPECT_TRUE(s.star->m_Animator->GetBool(AniParam::i_CaptureState));
  s.Frame();
  EXPECT_TRUE(runnertest::InState(s.star->m_Animator.get(), "Capture"));
}

TEST(GameFail, AFailedJumpEndsTheLevelAtOnce) {
  EndScene s;
  s.Play();
  s.ui->xianshi(UIConfig::JoyTickUIName);
  // Emptied after the joystick is opened, so the list compared below holds just what entering the
  // fail state did, in its order: the joystick closes before the fail screen opens.
  Calls().clear();
  s.host->qiehuanzhuangtai(GStateConfig::GameFailName);
  EXPECT_EQ(s.level->GetGameState(), GameStatues::END);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"virJoyStick.close", "GameFail.show"}));
  EXPECT_FALSE(s.Showing(UIConfig::TopViewUIName));
  EXPECT_FALSE(s.fail->m_moveTweener.IsActive()) << "no pause";
}

TEST(GameFail, ACatchShowsTheFailScreenOneSecondAfterTheLastGrab) {
  for (float fps : runnertest::kFrameRates) {
    SCOPED_TRACE(testing::Message() << fps << " fps");
    EndScene s(1 / fps);
    s.Play();
    // Three grabs with no frame between them, as when several guards strike together. They must
    // lead to one pause and one screen, and the test never switches to the fail state itself.
    for (int grab = 0; grab < 3; ++grab) s.runner->PullEffectiveBody(*s.endPoint);
    EXPECT_TRUE(s.runner->IsDead());
    s.Run(0.95f);
    EXPECT_EQ(CountCalls("GameFail.show"), 0);
    EXPECT_EQ(s.level->GetGameState(), GameStatues::PLAY) << "still PLAY while the guards strike";
    s.Run(0.1f);
    EXPECT_EQ(CountCalls("GameFail.show"), 1);
    EXPECT_EQ(s.level->GetGameState(), GameStatues::END);
    EXPECT_FALSE(s.Showing(UIConfig::TopViewUIName));
    // Long enough for a pause left over from one of the earlier grabs to run out and open the
    // screen a second time.
    s.Run(2);
    EXPECT_EQ(CountCalls("GameFail.show"), 1);
  }
}

TEST(GameFail, LeftDuringThePauseTheFailScreenNeverOpens) {
  EndScene s;
  s.Play();
  // Being dead is what makes the fail state wait; a runner still alive, as in the failed jump
  // above, gets the screen at once.
  test::RunnerStage(*s.runner).dead(true);
  s.host->qiehuanzhuangtai(GStateConfig::GameFailName);
  s.Run(0.5f);
  s.host->qiehuanzhuangtai(GStateConfig::GameWinName);
  s.Run(2);
  EXPECT_EQ(CountCalls("GameFail.show"), 0);
  // Entering the win state this way does not set END, so END here could only have come from the
  // fail pause running on after it was left.
  EXPECT_NE(s.level->GetGameState(), GameStatues::END);
}

}  // namespace
