// Activation changes made from inside activation callbacks, several levels deep.
#include <gtest/gtest.h>

#include <array>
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
  int* disables = nullptr;  // outside the object, so that it can be read after a destroy
  void OnEnable() override {
    if (GameObject* o = other.get(); o && setOnEnable) o->SetActive(onEnable);
  }
  void OnDisable() override {
    if (disables) ++*disables;
    if (GameObject* o = other.get(); o && setOnDisable) o->SetActive(false);
  }
};

// root with children a..e; each one's OnDisable deactivates the next, so that every
// callback nests one activation inside another.
struct Chain {
  GameObject* root;
  std::vector<Toggler*> t;
  std::array<int, 5> disables{};
  Ref<GameObject> alive;
  explicit Chain(bool startInactive = false) {
    root = GameObject::Create("root");
    alive = root;
    if (startInactive) root->SetActive(false);
    for (int i = 0; i < 5; ++i) {
      t.push_back(GameObject::Create("n", root)->AddComponent<Toggler>());
      t.back()->disables = &disables[i];
    }
    for (int i = 0; i + 1 < 5; ++i) {
      t[i]->other = &t[i + 1]->gameObject();
      t[i]->setOnDisable = true;
    }
  }
  // The counters go with the chain, before the engine: objects still alive then would count
  // their last OnDisable into a dead array.
  ~Chain() {
    if (GameObject* r = alive.get()) DestroyImmediate(r);
  }
};

TEST(NestedActivation, CallbacksMayDeactivateSiblingsWhileTheirParentGoes) {
  struct Case {
    const char* name;
    std::function<void(Engine&, Chain&)> act;
    bool destroys;
  };
  const Case cases[] = {
      {"parent deactivated", [](Engine&, Chain& c) { c.root->SetActive(false); }, false},
      {"parent destroyed now", [](Engine&, Chain& c) { DestroyImmediate(c.root); }, true},
      {"parent destroyed at frame end",
       [](Engine& e, Chain& c) {
         Destroy(c.root);
         e.Step(1 / 40.f);
       },
       true},
      {"scene cleared", [](Engine& e, Chain&) { e.world().ClearScene(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    Chain chain;
    std::vector<Ref<Toggler>> refs(chain.t.begin(), chain.t.end());
    c.act(engine, chain);
    for (size_t i = 0; i < refs.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(chain.disables[i], 1);  // each told once, however deep the nesting
      if (c.destroys) {
        EXPECT_FALSE(refs[i]);
      } else {
        ASSERT_TRUE(refs[i]);
        EXPECT_FALSE(refs[i]->isActiveAndEnabled());
      }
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
