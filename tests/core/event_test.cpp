/*
 * Checks the order, equality and lifetime rules of the game's event type. Listener components
 * write their name and the raised value to a shared log, and each test compares that log with the
 * calls it expects. The fixture owns the publisher and the engine that holds the listeners, and it
 * points the shared log at its own member for the length of one test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/core/event.h"
#include "support/test_engine.h"

namespace {

// Listeners write through this without a null check, so an event may be raised only between SetUp
// and TearDown.
std::vector<std::string>* calls = nullptr;

class Publisher {
 public:
  game::Event<Publisher, int> _changed;
  void Fire(int v) { _changed.Raise(v); }
};

class Listener : public eng::Component {
 public:
  std::string name;
  Publisher* publisher = nullptr;
  Listener* victim = nullptr;  // unsubscribed by this one during a raise
  Listener* recruit = nullptr;  // subscribed by this one during a raise
  // Logs first and changes the subscriptions afterwards, so its own call is on record before the
  // list is altered in the middle of a raise.
  void OnChanged(int v) {
    calls->push_back(name + std::to_string(v));
    if (victim) publisher->_changed.Unsubscribe(victim->handler());
    if (recruit) publisher->_changed.Subscribe(recruit->handler());
  }
  // Same target and signature as OnChanged, so only the operation tells the two handlers apart.
  void Other(int) { calls->push_back(name + "-other"); }
  // Builds a new handler on every call, so unsubscribing works only because handlers are compared
  // by value.
  game::Handler<int> handler() { return game::Handler<int>::Of<&Listener::OnChanged>(this); }
};

class EventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    calls = &log;
    engine = testing_support::MakeEngine("");
  }
  void TearDown() override {
    // The engine and its listeners go first, while the log they may write to can still be reached.
    engine.reset();
    calls = nullptr;
  }
  Listener& Make(const std::string& name) {
    auto& l = engine->CreateObject(name).AddComponent<Listener>();
    l.name = name;
    l.publisher = &pub;
    return l;
  }
  std::vector<std::string> Fire(int v) {
    // Emptied first, so the result holds the calls of this one raise.
    log.clear();
    pub.Fire(v);
    return log;
  }

  std::vector<std::string> log;
  Publisher pub;
  std::unique_ptr<eng::Engine> engine;
};

TEST_F(EventTest, HandlersRunInSubscriptionOrderAndDuplicatesRunTwice) {
  auto& a = Make("a");
  auto& b = Make("b");
  pub._changed.Subscribe(a.handler());
  pub._changed.Subscribe(b.handler());
  pub._changed.Subscribe(a.handler());
  EXPECT_EQ(Fire(1), (std::vector<std::string>{"a1", "b1", "a1"}));
  // The list a, b, a becomes a, b. Removing the first equal entry would leave b, a and give "b2",
  // "a2".
  pub._changed.Unsubscribe(a.handler());  // the last equal one goes
  EXPECT_EQ(Fire(2), (std::vector<std::string>{"a2", "b2"}));
}

TEST_F(EventTest, HandlersAreEqualByTargetAndOperation) {
  auto& a = Make("a");
  auto& b = Make("b");
  pub._changed.Subscribe(game::Handler<int>::Of<&Listener::Other>(&a));
  pub._changed.Subscribe(a.handler());
  pub._changed.Unsubscribe(b.handler());  // another target: nothing changes
  pub._changed.Unsubscribe(game::Handler<int>::Of<&Listener::Other>(&a));
  EXPECT_EQ(Fire(3), (std::vector<std::string>{"a3"}));
  pub._changed.Unsubscribe(a.handler());
  pub._changed.Unsubscribe(a.handler());  // not in the list any more: no effect
  EXPECT_TRUE(Fire(4).empty());
}

TEST_F(EventTest, ARaiseWorksThroughTheListAsItStoodWhenItBegan) {
  auto& a = Make("a");
  auto& b = Make("b");
  auto& c = Make("c");
  // During the first raise, a removes b and adds c. The raise still runs a and b and not c; the
  // next one runs a and c.
  a.victim = &b;
  a.recruit = &c;
  pub._changed.Subscribe(a.handler());
  pub._changed.Subscribe(b.handler());
  EXPECT_EQ(Fire(1), (std::vector<std::string>{"a1", "b1"})) << "b removed during the raise still runs";
  // Stops a from subscribing c a second time. The victim stays set, but b has already left the
  // list, so removing it again changes nothing.
  a.recruit = nullptr;
  EXPECT_EQ(Fire(2), (std::vector<std::string>{"a2", "c2"}));
}

TEST_F(EventTest, DestroyedTargetsArePassedOver) {
  auto& a = Make("a");
  auto& b = Make("b");
  auto& c = Make("c");
  pub._changed.Subscribe(a.handler());
  pub._changed.Subscribe(b.handler());
  pub._changed.Subscribe(c.handler());
  // b is never unsubscribed: its entry is still in the list when its object goes, and the raise
  // has to skip it and still reach c.
  engine->Destroy(b.gameObject());
  engine->RunFrame(testing_support::kFrame);
  EXPECT_EQ(Fire(5), (std::vector<std::string>{"a5", "c5"}));
}

}  // namespace
