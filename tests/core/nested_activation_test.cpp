// Activation changes made from inside activation callbacks, several levels deep.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/engine.h"
#include "platform/core/world.h"

using namespace sd;

namespace {

// Changes another object's activation from its own OnEnable / OnDisable.
class Toggler : public Component {
 public:
  Ref<GameObject> other;
  bool onEnable = false;  // what OnEnable sets the other object to
  bool setOnEnable = false, setOnDisable = false;
  int disables = 0;
  void OnEnable() override {
    if (GameObject* o = other.get(); o && setOnEnable) o->SetActive(onEnable);
  }
  void OnDisable() override {
    ++disables;
    if (GameObject* o = other.get(); o && setOnDisable) o->SetActive(false);
  }
};

// root with children a..e; each one's OnDisable deactivates the next, so that every
// callback nests one activation inside another.
struct Chain {
  GameObject* root;
  std::vector<Toggler*> t;
  explicit Chain(bool startInactive = false) {
    root = GameObject::Create("root");
    if (startInactive) root->SetActive(false);
    for (int i = 0; i < 5; ++i) t.push_back(GameObject::Create("n", root)->AddComponent<Toggler>());
    for (int i = 0; i + 1 < 5; ++i) {
      t[i]->other = &t[i + 1]->gameObject();
      t[i]->setOnDisable = true;
    }
  }
};

TEST(NestedActivation, CallbacksMayDeactivateSiblingsWhileTheirParentGoes) {
  struct Case {
    const char* name;
    std::function<void(Engine&, Chain&)> act;
  };
  const Case cases[] = {
      {"parent deactivated", [](Engine&, Chain& c) { c.root->SetActive(false); }},
      {"parent destroyed now", [](Engine&, Chain& c) { DestroyImmediate(c.root); }},
      {"parent destroyed at frame end",
       [](Engine& e, Chain& c) {
         Destroy(c.root);
         e.Step(1 / 40.f);
       }},
      {"scene cleared", [](Engine& e, Chain&) { e.world().ClearScene(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    Chain chain;
    std::vector<Ref<Toggler>> refs(chain.t.begin(), chain.t.end());
    c.act(engine, chain);
    for (auto& r : refs)
      if (r) {
        EXPECT_FALSE(r->isActiveAndEnabled());
        EXPECT_EQ(r->disables, 1);
      }
  }
}

TEST(NestedActivation, CallbacksMayActivateSiblingsWhileTheirParentWakes) {
  Engine engine;
  Chain chain(true);
  for (auto* t : chain.t) {
    t->setOnDisable = false;
    t->setOnEnable = true;
    t->onEnable = true;
    if (t != chain.t.front()) t->gameObject().SetActive(false);
  }
  chain.root->SetActive(true);
  for (auto* t : chain.t) EXPECT_TRUE(t->isActiveAndEnabled());
}

}  // namespace
