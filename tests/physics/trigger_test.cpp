#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using eng::BodyType;
using eng::Vec2;

class TriggerTest : public PhysicsFixture {
 protected:
  NoticeLog& Log(eng::GameObject& o) {
    auto& log = o.AddComponent<NoticeLog>();
    log.out = &notices_;
    return log;
  }
  bool Saw(const std::string& text) const {
    return std::any_of(notices_.begin(), notices_.end(),
                       [&](const std::string& n) { return n.find(text) != std::string::npos; });
  }
  std::vector<std::string> notices_;
};

// Bullets fly through a row of targets, some overlapping each other: enough pairs at once that an
// order taken from pointers or hash tables would show. `madeBefore` objects made and destroyed
// first push the serials up, so the pairs are sorted the way a long session sorts them.
std::vector<std::string> RunCrossfire(int madeBefore = 0) {
  auto engine = PhysicsFixture::MakePhysicsEngine();
  for (int i = 0; i < madeBefore; ++i) engine->Destroy(engine->CreateObject("gone"));
  testing_support::RunFrames(*engine, 1);
  std::vector<std::string> notices;
  auto& project = engine->project();
  auto log = [&](eng::GameObject& o) { o.AddComponent<NoticeLog>().out = &notices; };
  for (int i = 0; i < 6; ++i) {
    eng::GameObject& target = engine->CreateObject("target" + std::to_string(i));
    target.localPosition = {1.0f + 0.3f * static_cast<float>(i), 0.0f, 0.0f};
    target.SetLayer(project.LayerIndex("Player"));
    target.AddComponent<eng::BoxCollider2D>().size = {0.4f, 0.4f};
    log(target);
  }
  for (int i = 0; i < 5; ++i) {
    eng::GameObject& bullet = engine->CreateObject("bullet" + std::to_string(i));
    bullet.localPosition = {-0.2f * static_cast<float>(i), 0.05f * static_cast<float>(i % 3), 0.0f};
    auto& rb = bullet.AddComponent<eng::Rigidbody2D>();
    rb.bodyType = BodyType::Kinematic;
    rb.SetVelocity({6.0f, 0.0f});
    auto& c = bullet.AddComponent<eng::CircleCollider2D>();
    c.radius = 0.05f;
    c.isTrigger = true;
    log(bullet);
  }
  testing_support::RunFrames(*engine, 90);
  return notices;
}

TEST_F(TriggerTest, NoticesComeInTheSameOrderOnEveryRun) {
  std::vector<std::string> first = RunCrossfire();
  std::vector<std::string> second = RunCrossfire();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);
  // Serials past a few thousand take a longer sort; the order is the same.
  EXPECT_EQ(first, RunCrossfire(70000));
  for (const char* kind : {" enter ", " stay ", " exit "}) {
    EXPECT_TRUE(std::any_of(first.begin(), first.end(), [&](const std::string& n) {
      return n.find(kind) != std::string::npos;
    })) << kind;
  }
  // Both sides hear of every meeting.
  EXPECT_NE(std::find_if(first.begin(), first.end(),
                         [](const std::string& n) { return n.find("target0 enter bullet0") != std::string::npos; }),
            first.end());
  EXPECT_NE(std::find_if(first.begin(), first.end(),
                         [](const std::string& n) { return n.find("bullet0 enter target0") != std::string::npos; }),
            first.end());
}

// Writes each notice as the serials of the pair's two colliders, lower first.
struct PairLog : eng::Component {
  std::vector<std::pair<std::uint64_t, std::uint64_t>>* out = nullptr;
  eng::Collider2D* own = nullptr;
  void Record(eng::Collider2D& other) {
    out->push_back(std::minmax(own->serial(), other.serial()));
  }
  void OnTriggerEnter2D(eng::Collider2D& other) override { Record(other); }
  void OnTriggerStay2D(eng::Collider2D& other) override { Record(other); }
  void OnTriggerExit2D(eng::Collider2D& other) override { Record(other); }
};

TEST_F(TriggerTest, EachStepsNoticesComeInTheOrderOfTheCollidersSerials) {
  // Hundreds of bullets, so serials take more than a byte, some made before the targets and some
  // after, crossing small targets and one long zone that touches dozens of them at once.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> pairs;
  auto bullet = [&](int i) {
    eng::GameObject& o = engine().CreateObject("bullet" + std::to_string(i));
    o.localPosition = {-0.5f - 0.13f * static_cast<float>(i % 40), 0.1f * static_cast<float>(i % 7), 0.0f};
    o.SetLayer(Layer("Player"));
    auto& rb = o.AddComponent<eng::Rigidbody2D>();
    rb.bodyType = BodyType::Kinematic;
    rb.SetVelocity({4.0f + 0.01f * static_cast<float>(i % 13), 0.0f});
    auto& c = o.AddComponent<eng::CircleCollider2D>();
    c.radius = 0.04f;
    c.isTrigger = true;
    auto& log = o.AddComponent<PairLog>();
    log.out = &pairs;
    log.own = &c;
  };
  for (int i = 0; i < 150; ++i) bullet(i);
  auto target = [&](const char* name, Vec2 at, Vec2 size) {
    eng::GameObject& o = Box(name, at, size, "Trigger", true);
    auto& log = o.AddComponent<PairLog>();
    log.out = &pairs;
    log.own = o.GetComponent<eng::BoxCollider2D>();
  };
  target("zone", {3.0f, 0.3f}, {4.0f, 1.0f});
  for (int i = 0; i < 5; ++i) target("target", {0.8f * static_cast<float>(i), 0.2f}, {0.2f, 0.3f});
  for (int i = 150; i < 300; ++i) bullet(i);
  std::size_t most = 0;
  for (int step = 0; step < 120; ++step) {
    pairs.clear();
    Frames(1);
    most = std::max(most, pairs.size());
    EXPECT_TRUE(std::is_sorted(pairs.begin(), pairs.end())) << "step " << step;
  }
  EXPECT_GT(most, 100u);
}

TEST_F(TriggerTest, AComponentAddedDuringAnOverlapHearsItsStays) {
  // Nothing on either object takes stays at first; then a component that does comes.
  eng::GameObject& zone = Box("zone", {0.0f, 0.0f}, {2.0f, 2.0f}, "Trigger", true);
  eng::GameObject& ball = Box("ball", {0.0f, 0.0f}, {0.1f, 0.1f}, "Player");
  Body(ball, BodyType::Kinematic);
  Frames(10);
  EXPECT_TRUE(notices_.empty());
  Log(zone);
  Frames(3);
  ASSERT_FALSE(notices_.empty());
  EXPECT_NE(notices_.back().find("zone stay ball"), std::string::npos);
}

TEST_F(TriggerTest, AColliderThatComesOntoABodyWhoseObjectTakesStaysHearsThem) {
  // The ball's collider sits on a child of the carrier, whose body is off at first: the collider
  // has a body of its own, and nothing the pair reaches takes stays. Switching the body on moves
  // the collider onto it without making anything.
  eng::GameObject& carrier = engine().CreateObject("carrier");
  eng::Rigidbody2D& body = Body(carrier, BodyType::Kinematic);
  body.SetEnabled(false);
  Log(carrier);
  Box("zone", {0.0f, 0.0f}, {2.0f, 2.0f}, "Trigger", true);
  Box("ball", {0.0f, 0.0f}, {0.1f, 0.1f}, "Player").SetParent(&carrier, true);
  Frames(10);
  EXPECT_FALSE(Saw("stay")) << testing::PrintToString(notices_);
  body.SetEnabled(true);
  Frames(3);
  EXPECT_TRUE(Saw("carrier stay zone")) << testing::PrintToString(notices_);
}

TEST_F(TriggerTest, EnterThenAStayEveryStepThenExit) {
  eng::GameObject& zone = Box("zone", {0.0f, 0.0f}, {1.0f, 1.0f}, "Trigger", true);
  eng::GameObject& ball = Box("ball", {-2.0f, 0.0f}, {0.1f, 0.1f}, "Player");
  Body(ball, BodyType::Kinematic).SetVelocity({3.0f, 0.0f});
  Log(zone);
  Frames(120);
  auto count = [&](const std::string& what) {
    return std::count_if(notices_.begin(), notices_.end(),
                         [&](const std::string& n) { return n.find("zone " + what + " ball") != std::string::npos; });
  };
  EXPECT_EQ(count("enter"), 1);
  EXPECT_EQ(count("exit"), 1);
  // 1.1 units of overlap at 3 units/s and 60 steps/s: 22 steps, give or take the edges.
  EXPECT_GE(count("stay"), 20);
  EXPECT_LE(count("stay"), 23);
  EXPECT_NE(notices_.front().find("enter"), std::string::npos);
  EXPECT_NE(notices_.back().find("exit"), std::string::npos);
}

// Counts its start steps; remembers how many a trigger notice found.
struct StartedOnNotice : eng::Component {
  int starts = 0;
  int startsAtEnter = -1;
  void Start() override { ++starts; }
  void OnTriggerEnter2D(eng::Collider2D&) override { startsAtEnter = starts; }
};

// Places a box in the zone from its first physics step, the way a pooled item is handed out.
struct SpawnInZone : eng::Component {
  eng::Ref<StartedOnNotice> made;
  void FixedUpdate() override {
    if (made) return;
    eng::GameObject& o = engine().CreateObject("spawned");
    o.SetLayer(engine().project().LayerIndex("Player"));
    o.AddComponent<eng::BoxCollider2D>().size = {0.1f, 0.1f};
    o.AddComponent<eng::Rigidbody2D>().bodyType = BodyType::Kinematic;
    made = o.AddComponent<StartedOnNotice>();
  }
};

TEST_F(TriggerTest, ATriggerNoticeInTheFrameOfActivationFindsTheComponentStarted) {
  Box("zone", {0.0f, 0.0f}, {1.0f, 1.0f}, "Trigger", true);
  auto& spawner = engine().CreateObject("spawner").AddComponent<SpawnInZone>();
  Frames(1);
  ASSERT_TRUE(spawner.made);
  EXPECT_EQ(spawner.made->startsAtEnter, 1);
  Frames(2);
  EXPECT_EQ(spawner.made->starts, 1);
}

TEST_F(TriggerTest, AKinematicTriggerMeetsStaticGround) {
  eng::GameObject& ground = Box("ground", {0.0f, 0.0f}, {10.0f, 0.5f}, "Ground");
  ground.SetTag(engine().project().TagIndex("Ground"));
  eng::GameObject& bomb = engine().CreateObject("bomb");
  bomb.localPosition = {0.0f, 2.0f, 0.0f};
  auto& rb = Body(bomb, BodyType::Kinematic);
  rb.SetVelocity({0.0f, -2.0f});
  auto& c = bomb.AddComponent<eng::CircleCollider2D>();
  c.radius = 0.1f;
  c.isTrigger = true;
  Log(bomb);
  Log(ground);
  Frames(75);
  EXPECT_TRUE(Saw("bomb enter ground"));
  EXPECT_TRUE(Saw("ground enter bomb"));
  // The bomb is not pushed and not pulled: it keeps its velocity through the ground.
  EXPECT_FLOAT_EQ(rb.velocity().y, -2.0f);
  EXPECT_LT(bomb.position().y, 0.0f);
}

// A kinematic body of triggers is kept apart from the simulated bodies; switched off and on, made
// dynamic (it falls and lands) and kinematic again, it is the same body throughout.
TEST_F(TriggerTest, AQueriedBodyComesBackAndTurnsSolidAndBack) {
  Box("ground", {0.0f, 0.0f}, {20.0f, 0.5f}, "Ground");
  Box("zone", {3.0f, 1.0f}, {0.5f, 0.5f}, "Trigger", true);
  eng::GameObject& shot = Box("shot", {0.0f, 1.0f}, {0.1f, 0.1f}, "Player", true);
  auto& rb = Body(shot, BodyType::Kinematic);
  rb.SetVelocity({3.0f, 0.0f});
  Log(shot);
  Frames(2);
  const float x = shot.position().x;
  EXPECT_GT(x, 0.0f);
  EXPECT_TRUE(rb.isAwake());

  shot.SetActive(false);
  Frames(5);
  EXPECT_FALSE(rb.inSimulation());
  EXPECT_FLOAT_EQ(shot.position().x, x);
  shot.SetActive(true);
  Frames(55);
  EXPECT_TRUE(Saw("shot enter zone"));
  EXPECT_TRUE(physics().Raycast({shot.position().x, 3.0f}, {0.0f, -1.0f}, 3.0f, eng::LayerMask::Of(Layer("Player")),
                                eng::QueryTriggers::Count))
      << "queries find the shot where it is";

  // Solid and dynamic: it falls onto the ground and rests there.
  shot.GetComponent<eng::BoxCollider2D>()->isTrigger = false;
  shot.GetComponent<eng::BoxCollider2D>()->SetEnabled(false);
  shot.GetComponent<eng::BoxCollider2D>()->SetEnabled(true);
  rb.SetBodyType(BodyType::Dynamic);
  rb.SetVelocity({0.0f, 0.0f});
  Frames(120);
  EXPECT_NEAR(shot.position().y, 0.25f + 0.05f, 0.02f);
  const float rested = shot.position().x;

  // A trigger again and kinematic: it moves by its velocity alone, through the ground.
  shot.GetComponent<eng::BoxCollider2D>()->isTrigger = true;
  shot.GetComponent<eng::BoxCollider2D>()->SetEnabled(false);
  shot.GetComponent<eng::BoxCollider2D>()->SetEnabled(true);
  rb.SetBodyType(BodyType::Kinematic);
  rb.SetVelocity({0.0f, -3.0f});
  Frames(30);
  EXPECT_FLOAT_EQ(shot.position().x, rested);
  EXPECT_NEAR(shot.position().y, 0.3f - 1.5f, 0.1f);
  EXPECT_FLOAT_EQ(rb.velocity().y, -3.0f);
}

TEST_F(TriggerTest, ADeactivatedObjectsCollidersMeetNothing) {
  eng::GameObject& zone = Box("zone", {0.0f, 0.0f}, {2.0f, 2.0f}, "Trigger", true);
  eng::GameObject& ball = Box("ball", {0.0f, 0.0f}, {0.2f, 0.2f}, "Player");
  Body(ball, BodyType::Dynamic, 0.0f);
  Log(zone);
  Log(ball);
  Frames(3);
  ASSERT_TRUE(Saw("zone enter ball"));
  auto mask = eng::LayerMask::Everything();
  const auto solid = eng::QueryTriggers::Ignore;  // the ray looks for the ball, not the zone around it
  ASSERT_TRUE(physics().Raycast({-3.0f, 0.0f}, {1.0f, 0.0f}, 10.0f, mask, solid));

  ball.SetActive(false);
  notices_.clear();
  Frames(3);
  // The zone hears the ball leave; the inactive ball hears nothing.
  EXPECT_TRUE(Saw("zone exit ball"));
  EXPECT_FALSE(Saw("ball "));
  notices_.clear();
  Frames(3);
  EXPECT_TRUE(notices_.empty());
  EXPECT_FALSE(physics().Raycast({-3.0f, 0.0f}, {1.0f, 0.0f}, 10.0f, mask, solid));
  eng::Ref<eng::Collider2D> found[4];
  EXPECT_EQ(physics().OverlapCircle({0.0f, 0.0f}, 0.5f, mask, found), 1) << "only the zone is left";

  ball.SetActive(true);
  Frames(2);
  EXPECT_TRUE(Saw("zone enter ball"));
  EXPECT_TRUE(Saw("ball enter zone"));
  EXPECT_TRUE(physics().Raycast({-3.0f, 0.0f}, {1.0f, 0.0f}, 10.0f, mask, solid));
}

// Counts its stays; at the `addAt`th it adds a log to its object.
struct StayCounter : eng::Component {
  int stays = 0;
  int addAt = 0;
  std::vector<std::string>* out = nullptr;
  void OnTriggerStay2D(eng::Collider2D&) override {
    if (++stays == addAt) gameObject().AddComponent<NoticeLog>().out = out;
  }
};

TEST_F(TriggerTest, TheOneComponentThatTakesANoticeIsHeldToWhatItIs) {
  eng::GameObject& zone = Box("zone", {0.0f, 0.0f}, {2.0f, 2.0f}, "Trigger", true);
  eng::GameObject& ball = Box("ball", {0.0f, 0.0f}, {0.2f, 0.2f}, "Player");
  Body(ball, BodyType::Kinematic);
  auto& adder = zone.AddComponent<StayCounter>();
  adder.addAt = 3;
  adder.out = &notices_;
  auto& counter = ball.AddComponent<StayCounter>();
  Frames(6);
  // The log added during the third stay hears that stay too, as a walk over the components would.
  ASSERT_EQ(adder.stays, 5);
  EXPECT_EQ(std::count_if(notices_.begin(), notices_.end(),
                          [](const std::string& n) { return n.find("zone stay ball") != std::string::npos; }),
            3);
  ASSERT_EQ(counter.stays, 5);
  counter.SetEnabled(false);
  Frames(2);
  EXPECT_EQ(counter.stays, 5);
  counter.SetEnabled(true);
  Frames(2);
  EXPECT_EQ(counter.stays, 7);
  // Gone, with nothing made since: the pair stays and nothing reaches the dead component.
  engine().Destroy(counter);
  Frames(3);
  EXPECT_EQ(adder.stays, 12);
}

// Does something to another object at its third stay with the ball.
struct AtThirdStay : eng::Component {
  std::function<void()> act;
  int stays = 0;
  void OnTriggerStay2D(eng::Collider2D& other) override {
    if (other.gameObject().name == "ball" && ++stays == 3) act();
  }
};

class LaterPairTest : public TriggerTest {
 protected:
  // The ball is in both zones from the start; the first zone's pairs come first in each step.
  void SetUp() override {
    TriggerTest::SetUp();
    first_ = &Box("first", {0.0f, 0.0f}, {2.0f, 2.0f}, "Trigger", true);
    second_ = &Box("second", {0.0f, 0.0f}, {2.0f, 2.0f}, "Trigger", true);
    Body(Box("ball", {0.0f, 0.0f}, {0.2f, 0.2f}, "Player"), BodyType::Kinematic);
  }
  int Count(const std::string& text) const {
    return static_cast<int>(std::count_if(notices_.begin(), notices_.end(),
                                          [&](const std::string& n) { return n.find(text) != std::string::npos; }));
  }
  eng::GameObject* first_ = nullptr;
  eng::GameObject* second_ = nullptr;
};

TEST_F(LaterPairTest, AComponentMadeByOnePairsNoticeHearsALaterPairInTheSameStep) {
  // Nothing on the second zone or the ball takes notices, so their pair is passed over, until the
  // first zone's third stay with the ball gives the second zone a log: it hears that step's stay.
  auto& adder = first_->AddComponent<AtThirdStay>();
  adder.act = [&] { second_->AddComponent<NoticeLog>().out = &notices_; };
  Frames(6);
  ASSERT_EQ(adder.stays, 5);
  EXPECT_EQ(Count("second stay ball"), 3) << testing::PrintToString(notices_);
}

TEST_F(LaterPairTest, AColliderSwitchedOffByOnePairsNoticeHearsNoStayOfALaterPair) {
  Log(*second_);
  auto& off = first_->AddComponent<AtThirdStay>();
  off.act = [&] { second_->GetComponent<eng::BoxCollider2D>()->SetEnabled(false); };
  Frames(6);
  ASSERT_EQ(off.stays, 5);
  // Its stays before; none in the step it went out; its exit at the next.
  EXPECT_EQ(Count("second enter ball"), 1) << testing::PrintToString(notices_);
  EXPECT_EQ(Count("second stay ball"), 2) << testing::PrintToString(notices_);
  EXPECT_EQ(Count("second exit ball"), 1) << testing::PrintToString(notices_);
}

TEST_F(TriggerTest, ADisabledColliderLeavesAndComesBack) {
  eng::GameObject& zone = Box("zone", {0.0f, 0.0f}, {2.0f, 2.0f}, "Trigger", true);
  eng::GameObject& ball = Box("ball", {0.0f, 0.0f}, {0.2f, 0.2f}, "Player");
  Body(ball, BodyType::Dynamic, 0.0f);
  Log(zone);
  Frames(2);
  auto* collider = ball.GetComponent<eng::BoxCollider2D>();
  collider->SetEnabled(false);
  EXPECT_FALSE(collider->inSimulation());
  notices_.clear();
  Frames(2);
  EXPECT_EQ(notices_.size(), 1u);
  EXPECT_TRUE(Saw("zone exit ball"));
  collider->SetEnabled(true);
  Frames(1);
  EXPECT_TRUE(Saw("zone enter ball"));
  EXPECT_EQ(collider->attachedRigidbody(), ball.GetComponent<eng::Rigidbody2D>());
}

TEST_F(TriggerTest, NoNoticesForAnObjectMarkedForDestruction) {
  eng::GameObject& zone = Box("zone", {0.0f, 0.0f}, {2.0f, 2.0f}, "Trigger", true);
  eng::GameObject& ball = Box("ball", {0.0f, 0.0f}, {0.2f, 0.2f}, "Player");
  Body(ball, BodyType::Dynamic, 0.0f);
  Log(zone);
  Log(ball);
  Frames(2);
  // Marked now, gone at the end of the frame: from the mark on it hears nothing, and nothing more
  // than its leaving is heard of it.
  engine().Destroy(ball);
  notices_.clear();
  Frames(1);
  EXPECT_FALSE(Saw("ball "));
  EXPECT_FALSE(Saw("stay ball"));
  notices_.clear();
  Frames(2);
  EXPECT_TRUE(notices_.empty());
}

}  // namespace
}  // namespace physics_test
