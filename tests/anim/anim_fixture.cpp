/*
 * Builds what the animation tests run on. The JSON helpers wrap clips, states and parameters in
 * the document shape that ControllerFromJson reads, and AnimScene turns such a document into an
 * engine, a three-object rig and an Animator that plays it. EventLog's methods are registered by
 * name, so that clip events can call them.
 */
#include "anim_fixture.h"

#include "platform/core/time.h"

namespace animtest {

SD_COMPONENT(EventLog) {
  t.Method("Step", &EventLog::Step);
  t.Method("Count", &EventLog::Count);
  t.Method("Scale", &EventLog::Scale);
  t.Method("Say", &EventLog::Say);
}

void EventLog::Add(std::string what) { calls.push_back({std::move(what), sd::Time::frameCount()}); }

std::shared_ptr<const sd::AnimController> Controller(const sd::Json& doc) {
  auto ctl = sd::AnimAssets::ControllerFromJson(doc, "test.controller.json");
  // EXPECT rather than ASSERT, because ASSERT needs a function that returns void; after an error
  // the caller still gets the result's value.
  EXPECT_TRUE(ctl.ok()) << ctl.error;
  return ctl.value;
}

sd::Json Clip(float length, bool loop, sd::Json curves, sd::Json events) {
  return {{"length", length}, {"loop", loop}, {"curves", std::move(curves)}, {"events", std::move(events)}};
}

sd::Json OneLayer(sd::Json parameters, sd::Json states, sd::Json anyState) {
  return {{"parameters", std::move(parameters)},
          {"layers",
           sd::Json::array({{{"name", "Base"}, {"states", std::move(states)}, {"anyState", std::move(anyState)}}})}};
}

AnimScene::AnimScene(const sd::Json& controllerDoc) {
  engine.AddSystem(std::make_unique<sd::AnimSystem>(&engine.world()));
  actor = sd::GameObject::Create("Actor");
  body = sd::GameObject::Create("Body", actor);
  arm = sd::GameObject::Create("Arm", body);
  body->transform().SetLocalPosition({0, 1, 0});
  arm->transform().SetLocalPosition({0.5f, 0, 0});
  events = actor->AddComponent<EventLog>();
  anim = actor->AddComponent<sd::Animator>();
  anim->SetController(Controller(controllerDoc));
}

}  // namespace animtest
