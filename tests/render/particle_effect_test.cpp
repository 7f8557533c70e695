// Particle effects: play, restart from 0, stop, emission and lifetime on game time at
// several frame rates, colour and size over life, and effects that end themselves.
#include "platform/render/particle_effect.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "render_fixture.h"

using namespace sd;

namespace {

struct Rate {
  float dt;
};
void PrintTo(const Rate& r, std::ostream* os) { *os << 1 / r.dt << " fps"; }

class Particles : public ::testing::TestWithParam<Rate> {
 protected:
  // An effect set up by `configure` before it goes live (so playOnAwake plays with it).
  ParticleEffect* Make(bool playOnAwake = false, const std::function<void(ParticleEffect&)>& configure = {}) {
    auto* o = GameObject::Create("fx");
    auto fx = std::make_unique<ParticleEffect>();
    fx->playOnAwake = playOnAwake;
    if (configure) configure(*fx);
    return static_cast<ParticleEffect*>(o->AddComponent(std::move(fx)));
  }
  // Runs frames until `seconds` of game time have passed.
  void Run(float seconds) {
    const int n = int(std::lround(seconds / GetParam().dt));
    for (int i = 0; i < n; ++i) engine.Step(GetParam().dt);
  }
  Engine engine;
};

TEST_P(Particles, RateOverTimeEmitsOverTheDuration) {
  ParticleEffect* fx = Make();
  fx->rateOverTime = 20;
  fx->duration = 1;
  fx->startLifetime = 5;
  fx->Play();
  Run(0.5f);
  EXPECT_NEAR(fx->particleCount(), 10, 1);
  EXPECT_TRUE(fx->isEmitting());
  Run(1.0f);
  EXPECT_EQ(fx->particleCount(), 20);  // emission ends with the duration, however the frames fall
  EXPECT_FALSE(fx->isEmitting());
  EXPECT_TRUE(fx->isPlaying());  // its particles still live
}

TEST_P(Particles, BurstThenLifetimeThenStopAction) {
  ParticleEffect* fx = Make();
  fx->burstCount = 12;
  fx->rateOverTime = 0;
  fx->duration = 0.2f;
  fx->startLifetime = 0.5f;
  fx->stopAction = ParticleStopAction::Destroy;
  Ref<GameObject> obj = &fx->gameObject();
  fx->Play();
  EXPECT_EQ(fx->particleCount(), 12);
  Run(0.45f);
  EXPECT_EQ(fx->particleCount(), 12);
  Run(0.1f);
  EXPECT_FALSE(obj);  // the last one died: the effect destroyed its object at the end of the frame
}

TEST_P(Particles, DisableStopActionDeactivatesAndActivationReplays) {
  ParticleEffect* fx = Make(true, [](ParticleEffect& f) {
    f.burstCount = 3;
    f.rateOverTime = 0;
    f.duration = 0.1f;
    f.startLifetime = 0.2f;
    f.stopAction = ParticleStopAction::Disable;
  });
  // Made active with playOnAwake: it played at once.
  EXPECT_EQ(fx->particleCount(), 3);
  Run(0.5f);
  EXPECT_FALSE(fx->gameObject().activeSelf());
  fx->gameObject().SetActive(true);
  EXPECT_EQ(fx->particleCount(), 3);
  EXPECT_EQ(fx->time(), 0);
}

TEST_P(Particles, StopEndsEmissionButNotTheLiveParticles) {
  ParticleEffect* fx = Make();
  fx->looping = true;
  fx->rateOverTime = 40;
  fx->startLifetime = 0.5f;
  fx->Play();
  Run(0.25f);
  const int live = fx->particleCount();
  EXPECT_NEAR(live, 10, 1);
  fx->Stop();
  Run(0.1f);
  EXPECT_LE(fx->particleCount(), live);
  EXPECT_FALSE(fx->isEmitting());
  Run(0.5f);
  EXPECT_EQ(fx->particleCount(), 0);
  EXPECT_FALSE(fx->isPlaying());
}

TEST_P(Particles, RestartClearsAndPlaysFromTimeZero) {
  ParticleEffect* fx = Make();
  fx->burstCount = 5;
  fx->rateOverTime = 10;
  fx->duration = 2;
  fx->startLifetime = 3;
  fx->Play();
  Run(1.0f);
  EXPECT_NEAR(fx->time(), 1.0f, 1e-3f);
  EXPECT_EQ(fx->particleCount(), 15);
  fx->Restart();
  EXPECT_EQ(fx->time(), 0);
  EXPECT_EQ(fx->particleCount(), 5);
  // Play on a running effect changes nothing.
  fx->Play();
  EXPECT_EQ(fx->particleCount(), 5);
}

TEST_P(Particles, LoopingBurstsEveryCycleUpToTheCap) {
  ParticleEffect* fx = Make();
  fx->looping = true;
  fx->duration = 0.5f;
  fx->burstCount = 4;
  fx->rateOverTime = 0;
  fx->startLifetime = 10;
  fx->maxParticles = 10;
  fx->Play();
  Run(1.0f);  // bursts at 0, 0.5 and 1.0
  EXPECT_EQ(fx->particleCount(), 10);
}

// A rate no frame can keep up with (content may say 1e30) fills the effect to its cap.
TEST_P(Particles, AnEnormousRateFillsToTheCap) {
  ParticleEffect* fx = Make();
  fx->rateOverTime = 1e30f;
  fx->startLifetime = 10;
  fx->maxParticles = 50;
  fx->Play();
  Run(0.2f);
  EXPECT_EQ(fx->particleCount(), 50);
}

TEST_P(Particles, FrozenTimeFreezesTheEffect) {
  ParticleEffect* fx = Make();
  fx->rateOverTime = 10;
  fx->Play();
  Time::SetTimeScale(0);
  Run(1.0f);
  Time::SetTimeScale(1);
  EXPECT_EQ(fx->particleCount(), 0);
  EXPECT_EQ(fx->time(), 0);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, Particles, ::testing::Values(Rate{1 / 20.f}, Rate{1 / 40.f}, Rate{1 / 60.f}),
                         [](const auto& info) { return std::to_string(int(std::lround(1 / info.param.dt))) + "fps"; });

TEST(ParticleLife, ColourSizeAndMotionOverLife) {
  Engine engine;
  auto* o = GameObject::Create("fx");
  o->transform().SetPosition({1, 2, 3});
  o->transform().SetEulerAngles({90, 0, 0});  // pitched down: local up now points along world +z
  auto* fx = o->AddComponent<ParticleEffect>();
  fx->playOnAwake = false;
  fx->burstCount = 1;
  fx->rateOverTime = 0;
  fx->spreadAngle = 0;
  fx->startSpeed = 2;
  fx->startLifetime = 1;
  fx->startSize = 1;
  fx->endSize = 0;
  fx->startColor = {1, 0, 0, 1};
  fx->endColor = {0, 0, 1, 0};
  fx->Restart();  // it began playing when added (playOnAwake); play again with these settings
  fx->Simulate(0.25f);
  ASSERT_EQ(fx->particleCount(), 1);
  const Particle& p = fx->particles()[0];
  const Vector3 w = fx->WorldPositionOf(p);
  EXPECT_NEAR(w.x, 1, 1e-4f);
  EXPECT_NEAR(w.y, 2, 1e-4f);
  EXPECT_NEAR(w.z, 3 + 0.5f, 1e-4f);
  EXPECT_NEAR(fx->SizeOf(p), 0.75f, 1e-5f);
  const Color c = fx->ColorOf(p);
  EXPECT_NEAR(c.r, 0.75f, 1e-5f);
  EXPECT_NEAR(c.b, 0.25f, 1e-5f);
  EXPECT_NEAR(c.a, 0.75f, 1e-5f);
}

TEST(ParticleLife, ContentCallsPlayRestartAndStopByName) {
  Engine engine;
  auto* o = GameObject::Create("fx");
  auto* fx = o->AddComponent<ParticleEffect>();
  fx->burstCount = 2;
  fx->Stop();
  fx->Clear();
  EXPECT_TRUE(TypeRegistry::Invoke(*o, "Restart"));
  EXPECT_EQ(fx->particleCount(), 2);
  EXPECT_TRUE(TypeRegistry::Invoke(*o, "Stop"));
  EXPECT_FALSE(fx->isEmitting());
  EXPECT_TRUE(TypeRegistry::Invoke(*o, "Play"));
}

TEST(ParticleDrawing, BillboardsShowInTheImage) {
  test::RenderScene s(64, 64);
  s.AddCamera({0, 0, -3}, {}, {0, 0, 0, 1});
  auto* o = GameObject::Create("fx");
  auto* fx = o->AddComponent<ParticleEffect>();
  fx->playOnAwake = false;
  fx->burstCount = 1;
  fx->rateOverTime = 0;
  fx->startSpeed = 0;
  fx->startSize = 1;
  fx->endSize = 1;
  fx->startColor = fx->endColor = {1, 1, 0, 1};
  fx->Clear();
  fx->Stop();
  auto before = s.Frame();
  EXPECT_TRUE(test::Near(before->GetPixel(32, 32), {0, 0, 0}));
  fx->Restart();
  auto img = s.Frame();
  EXPECT_TRUE(test::Near(img->GetPixel(32, 32), {1, 1, 0}));        // the disc's middle
  EXPECT_TRUE(test::Near(img->GetPixel(20, 44), {0, 0, 0}, 0.1f));  // its corner is cut round
  o->SetActive(false);
  EXPECT_TRUE(test::Near(s.Frame()->GetPixel(32, 32), {0, 0, 0}));
}

}  // namespace

namespace {

TEST(ParticleDrawing, StretchedParticlesAreStreaksAlongTheirMotion) {
  for (float stretch : {0.0f, 0.5f}) {
    test::RenderScene s(64, 64);
    Camera* cam = s.AddCamera({0, 0, -3}, {}, {0, 0, 0, 1});
    auto* fx = GameObject::Create("wind")->AddComponent<ParticleEffect>();
    fx->burstCount = 1;
    fx->rateOverTime = 0;
    fx->direction = {1, 0, 0};
    fx->spreadAngle = 0;
    fx->startSpeed = 4;
    fx->startSize = fx->endSize = 0.2f;
    fx->startColor = fx->endColor = Color::white();
    fx->lengthScale = stretch;
    fx->Restart();
    auto img = s.Frame();
    const Vector3 centre = cam->WorldToScreenPoint(fx->WorldPositionOf(fx->particles().at(0)));
    const Vector3 ahead = cam->WorldToScreenPoint(fx->WorldPositionOf(fx->particles().at(0)) + Vector3{0.5f, 0, 0});
    const Vector3 above = cam->WorldToScreenPoint(fx->WorldPositionOf(fx->particles().at(0)) + Vector3{0, 0.3f, 0});
    SCOPED_TRACE(stretch);
    EXPECT_GT(img->GetPixel(int(centre.x), int(centre.y)).r, 0.9f);
    EXPECT_EQ(img->GetPixel(int(ahead.x), int(ahead.y)).r > 0.5f, stretch > 0);  // 0.2 + 4 * 0.5 long, soft at its ends
    EXPECT_LT(img->GetPixel(int(above.x), int(above.y)).r, 0.1f);                // but still thin
  }
}

}  // namespace
