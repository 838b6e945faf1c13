/*
 * Checks what ray casts and circle overlaps return, and how bodies, transforms, layers and
 * impulses affect one another. Each test places boxes through the fixture, runs frames where
 * bodies have to move, and compares the results with positions worked out from box sizes. Several
 * queries run without a single frame, so new colliders must be visible to a query at once.
 * Expected places after a fall leave room for the solver, while ray hits on box faces are held to
 * a tight tolerance.
 */
#include "physics_fixture.h"

namespace physics_test {
namespace {

using eng::BodyType;
using eng::LayerMask;
using eng::Vec2;

class QueryTest : public PhysicsFixture {};

// The solid box on another layer and the trigger on the right layer both lie before the target, so
// a hit on "far" needs the mask and the trigger choice to work together.
TEST_F(QueryTest, ARayCastIgnoresLayersOutsideItsMaskAndTriggersWhenAsked) {
  Box("near", {1.0f, 0.0f}, {0.2f, 1.0f}, "Player");
  Box("zone", {1.5f, 0.0f}, {0.2f, 1.0f}, "Ground", true);
  Box("far", {3.0f, 0.0f}, {0.2f, 1.0f}, "Ground");
  auto& project = engine().project();

  // The direction has length 2, yet the distance must come back in world units: the left face of
  // "far" is at 3.0 - 0.2 / 2 = 2.9.
  auto hit = physics().Raycast({0.0f, 0.0f}, {2.0f, 0.0f}, 10.0f, LayerMask::Named(project, {"Ground"}),
                               eng::QueryTriggers::Ignore);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject().name, "far");
  EXPECT_NEAR(hit.point.x, 2.9f, 1e-4f);
  EXPECT_NEAR(hit.distance, 2.9f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);

  // With the full mask the first box along the ray wins, which is "near" at 0.9.
  hit = physics().Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f, LayerMask::Everything());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject().name, "near");

  struct Case {
    Vec2 origin;
    Vec2 direction;
    float distance;
    LayerMask mask;
  };
  // The face of "far" is at 2.9, so a 2.8 ray stops short. A zero direction or a zero length must
  // give no hit rather than an error. Triggers are ignored in the loop below, or the first case
  // would hit "zone" at 1.4.
  const Case misses[] = {
      {{0.0f, 0.0f}, {1.0f, 0.0f}, 2.8f, LayerMask::Named(project, {"Ground"})},  // too short
      {{0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f, LayerMask::Named(project, {"Ghost", "Default"})},
      {{0.0f, 0.0f}, {-1.0f, 0.0f}, 10.0f, LayerMask::Everything()},  // wrong way
      {{0.0f, 0.0f}, {0.0f, 0.0f}, 10.0f, LayerMask::Everything()},   // no direction
      {{0.0f, 0.0f}, {1.0f, 0.0f}, 0.0f, LayerMask::Everything()},    // no length
  };
  for (const Case& c : misses) {
    EXPECT_FALSE(physics().Raycast(c.origin, c.direction, c.distance, c.mask, eng::QueryTriggers::Ignore));
  }
}

// Covers four rules of overlap results: the mask filters, the shape is a true circle, colliders
// are listed one by one, and the order is that of creation. The near corner of "corner" is at
// (0.7, 0.7), about 0.99 from the centre and so outside the 0.8 radius, though inside the square
// around the circle.
TEST_F(QueryTest, ACircleOverlapReturnsEveryColliderInsideInCreationOrder) {
  Box("b", {0.3f, 0.0f}, {0.2f, 0.2f}, "Player");
  Box("a", {-0.3f, 0.0f}, {0.2f, 0.2f}, "Player", true);
  Box("ground", {0.0f, -0.3f}, {2.0f, 0.1f}, "Ground");
  Box("outside", {2.0f, 0.0f}, {0.2f, 0.2f}, "Player");
  // Its box touches the query's box, not the circle.
  Box("corner", {0.9f, 0.9f}, {0.4f, 0.4f}, "Player");
  // Box already gave this object a box collider, so with the circle it holds two and must appear
  // twice.
  eng::GameObject& two = Box("two", {0.0f, 0.3f}, {0.1f, 0.1f}, "Player");
  two.AddComponent<eng::CircleCollider2D>().radius = 0.05f;
  // A kinematic trigger, which the engine tracks outside Box2D's tree.
  eng::GameObject& bullet = Box("bullet", {0.0f, -0.1f}, {0.05f, 0.05f}, "Player", true);
  Body(bullet, BodyType::Kinematic);

  eng::Ref<eng::Collider2D> found[8];
  int n = physics().OverlapCircle({0.0f, 0.0f}, 0.8f, LayerMask::Named(engine().project(), {"Player"}), found);
  ASSERT_EQ(n, 5);
  // The bullet was created last and must come last, even though it is found by a separate route
  // from the others.
  EXPECT_EQ(found[4]->gameObject().name, "bullet");
  EXPECT_EQ(found[0]->gameObject().name, "b");
  EXPECT_EQ(found[1]->gameObject().name, "a");
  EXPECT_EQ(found[2]->gameObject().name, "two");
  EXPECT_EQ(found[3]->gameObject().name, "two") << "one entry per collider, two for an object with two";

  eng::Ref<eng::Collider2D> one[1];
  // With room for one entry the result is the number stored, not the number that overlap, and the
  // entry kept is the earliest created.
  EXPECT_EQ(physics().OverlapCircle({0.0f, 0.0f}, 0.8f, LayerMask::Everything(), one), 1);
  EXPECT_EQ(one[0]->gameObject().name, "b");
  // An empty mask matches no layer, so the count is 0 even with colliders inside the circle.
  EXPECT_EQ(physics().OverlapCircle({0.0f, 0.0f}, 0.8f, LayerMask::Nothing(), found), 0);
}

TEST_F(QueryTest, TriggersCountInQueriesAsTheCallerOrElseTheProjectSays) {
  using eng::QueryTriggers;
  struct Case {
    bool projectCounts;
    QueryTriggers asked;
    const char* firstHit;  // along the ray: a static zone, a kinematic trigger, then a wall
    int overlapping;
  };
  // An explicit Count or Ignore overrides the project setting in both directions; ProjectDefault
  // follows it. The overlap count is 3 with triggers and 1, the wall, without.
  const Case cases[] = {
      {true, QueryTriggers::ProjectDefault, "zone", 3},  {true, QueryTriggers::Count, "zone", 3},
      {true, QueryTriggers::Ignore, "wall", 1},          {false, QueryTriggers::ProjectDefault, "wall", 1},
      {false, QueryTriggers::Count, "zone", 3},          {false, QueryTriggers::Ignore, "wall", 1},
  };
  for (const Case& c : cases) {
    // A new engine per case is needed because the setting is part of the physics section given at
    // setup; it also drops the previous case's objects.
    engine_ = MakePhysicsEngine({{"queriesHitTriggers", c.projectCounts}});
    Box("zone", {1.0f, 0.0f}, {0.2f, 1.0f}, "Ground", true);
    // The engine tracks kinematic triggers outside Box2D's tree: the ray must find them too.
    eng::GameObject& bullet = Box("bullet", {2.0f, 0.0f}, {0.2f, 0.2f}, "Ground", true);
    Body(bullet, BodyType::Kinematic);
    Box("wall", {3.0f, 0.0f}, {0.2f, 1.0f}, "Ground");
    // One frame lets the kinematic body enter the simulation before the queries.
    Frames(1);
    const std::string what = std::string("project counts: ") + (c.projectCounts ? "yes" : "no") +
                             ", asked: " + std::to_string(static_cast<int>(c.asked));

    auto hit = physics().Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f, LayerMask::Everything(), c.asked);
    ASSERT_TRUE(hit) << what;
    EXPECT_EQ(hit.collider->gameObject().name, c.firstHit) << what;
    eng::Ref<eng::Collider2D> found[4];
    // The circle spans x 0.8 to 3.2, so it reaches the zone (0.9 to 1.1), the bullet and the wall
    // (2.9 to 3.1).
    EXPECT_EQ(physics().OverlapCircle({2.0f, 0.0f}, 1.2f, LayerMask::Everything(), found, c.asked), c.overlapping)
        << what;
  }
  // With the zone gone the kinematic trigger is the first a counting ray meets.
  engine_ = MakePhysicsEngine();
  eng::GameObject& bullet = Box("bullet", {2.0f, 0.0f}, {0.2f, 0.2f}, "Ground", true);
  Body(bullet, BodyType::Kinematic);
  Box("wall", {3.0f, 0.0f}, {0.2f, 1.0f}, "Ground");
  Frames(1);
  auto hit = physics().Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f, LayerMask::Everything());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject().name, "bullet");
  // The bullet's left face is at 2.0 - 0.2 / 2 = 1.9, and the normal points back towards the ray's
  // origin.
  EXPECT_NEAR(hit.point.x, 1.9f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
}

// The hero lands inside a trigger zone, then changes to a layer that meets nothing. The change
// must reach existing contacts too: the ground stops holding the hero and the zone reports that it
// left.
TEST_F(QueryTest, SwitchingLayersChangesWhatABodyMeets) {
  Box("ground", {0.0f, 0.0f}, {10.0f, 0.5f}, "Ground");
  eng::GameObject& zone = Box("zone", {0.0f, 0.6f}, {1.0f, 0.5f}, "Trigger", true);
  std::vector<std::string> notices;
  zone.AddComponent<NoticeLog>().out = &notices;
  eng::GameObject& hero = Box("hero", {0.0f, 1.0f}, {0.2f, 0.4f}, "Player");
  Body(hero, BodyType::Dynamic);
  Frames(60);
  // The ground's top is at 0.25 and the hero is 0.4 high, so its centre rests at 0.25 + 0.2 =
  // 0.45, inside the zone's 0.35 to 0.85.
  EXPECT_NEAR(hero.position().y, 0.45f, 0.02f) << "standing on the ground";
  EXPECT_FALSE(notices.empty());

  // Dropping the enter and stay notices so far lets the count below show that the switch causes
  // one exit and nothing more.
  notices.clear();
  hero.SetLayer(Layer("Ghost"));
  Frames(30);
  EXPECT_LT(hero.position().y, 0.0f) << "a ghost falls through";
  ASSERT_EQ(notices.size(), 1u);
  // Searching for a part of the notice leaves the leading step time out of the check.
  EXPECT_NE(notices[0].find("zone exit hero"), std::string::npos);
}

TEST_F(QueryTest, TransformsAndBodiesStayInStep) {
  eng::GameObject& wall = Box("wall", {1.0f, 0.0f}, {0.2f, 2.0f}, "Ground");
  auto ground = LayerMask::Named(engine().project(), {"Ground"});
  // A script moves a static collider: the body follows at the next step.
  wall.localPosition = {2.0f, 0.0f, 0.0f};
  // Had the body stayed behind, the ray below would hit at 0.9 instead of 1.9.
  Frames(1);
  auto hit = physics().Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f, ground);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.x, 1.9f, 1e-4f);

  // A dynamic body falls and writes its place back; a script's teleport moves it.
  eng::GameObject& crate = Box("crate", {0.0f, 5.0f}, {0.2f, 0.2f}, "Player");
  auto& rb = Body(crate, BodyType::Dynamic);
  // Half a second under gravity 10 gives a speed of about 5 and a drop of about 1.25, so the crate
  // is near 3.75.
  Frames(30);
  EXPECT_LT(crate.position().y, 4.0f);
  EXPECT_LT(rb.velocity().y, -4.0f);
  crate.SetPosition({-5.0f, 3.0f, 0.0f});
  Frames(1);
  EXPECT_NEAR(crate.position().x, -5.0f, 1e-4f);
  // One step at about 5 units a second moves the crate less than 0.1, so it must be just below the
  // 3.0 it was put at. A body that ignored the teleport would still be at x 0.
  EXPECT_LT(crate.position().y, 3.0f);
  EXPECT_GT(crate.position().y, 2.8f);
}

// The hero has a body but no collider of its own; the collider sits on a child one unit to the
// side. The child's box must join the parent's body, hold it up on the ground, and turn static
// when that body is disabled.
TEST_F(QueryTest, AChildColliderRidesOnItsParentsBody) {
  Box("ground", {0.0f, 0.0f}, {10.0f, 0.5f}, "Ground");
  eng::GameObject& hero = engine().CreateObject("hero");
  hero.localPosition = {0.0f, 2.0f, 0.0f};
  eng::GameObject& feet = Box("feet", {0.0f, 0.0f}, {0.2f, 0.2f}, "Player");
  feet.SetParent(&hero, false);
  feet.localPosition = {1.0f, 0.0f, 0.0f};
  auto& rb = Body(hero, BodyType::Dynamic);
  Frames(60);
  auto* collider = feet.GetComponent<eng::BoxCollider2D>();
  EXPECT_EQ(collider->attachedRigidbody(), &rb);
  // The ground's top at 0.25 plus half the child's 0.2 height gives 0.35.
  EXPECT_NEAR(hero.position().y, 0.35f, 0.02f) << "the parent stands on its child's box";
  auto hit = physics().Raycast({1.0f, 2.0f}, {0.0f, -1.0f}, 5.0f, LayerMask::Named(engine().project(), {"Player"}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider.get(), collider);

  // Without the body the child collider is static where it stands.
  rb.SetEnabled(false);
  // No frame runs after the disabling, so both the detachment and the static collider must be in
  // place at once.
  EXPECT_EQ(collider->attachedRigidbody(), nullptr);
  EXPECT_TRUE(physics().Raycast({1.0f, 2.0f}, {0.0f, -1.0f}, 5.0f, LayerMask::Named(engine().project(), {"Player"})));
}

// A swarm's bodies are written back on their own after the step; one in a hierarchy must wait for
// its falling parent, or its place is taken before the parent moves and it is left behind.
TEST_F(QueryTest, AQueriedBodyBelowAFallingBodyIsWrittenBackAfterIt) {
  eng::GameObject& crate = Box("crate", {0.0f, 5.0f}, {0.2f, 0.2f}, "Player");
  Body(crate, BodyType::Dynamic);
  // The crate is already falling when the bolt is attached to it, so a wrong write-back order
  // would show as downward drift of the bolt.
  Frames(1);
  eng::GameObject& bolt = Box("bolt", {0.0f, 5.0f}, {0.05f, 0.05f}, "Trigger", true);
  bolt.SetParent(&crate);
  auto& rb = Body(bolt, BodyType::Kinematic);
  rb.SetVelocity({1.0f, 0.0f});
  Frames(1);
  // Measured after the bolt's first step, so that the 30 steps below give exactly 30 / 60 * 1.0 =
  // 0.5 along x.
  const eng::Vec3 start = bolt.position();
  Frames(30);
  EXPECT_LT(crate.position().y, 4.0f) << "the parent fell";
  EXPECT_NEAR(bolt.position().x, start.x + 0.5f, 1e-3f);
  EXPECT_NEAR(bolt.position().y, start.y, 1e-3f) << "the bolt moves by its own velocity only";
}

TEST_F(QueryTest, ImpulsesAddVelocityOverMass) {
  eng::GameObject& o = Box("o", {0.0f, 0.0f}, {0.2f, 0.2f}, "Player");
  // A gravity scale of 0 leaves impulses as the one source of velocity.
  auto& rb = Body(o, BodyType::Dynamic, 0.0f);
  rb.SetMass(2.0f);
  // The impulse must be kept until the body exists: 3 over mass 2 gives the 1.5 expected after the
  // first frame.
  rb.AddImpulse({0.0f, 3.0f});  // before it is in the simulation
  Frames(1);
  EXPECT_NEAR(rb.velocity().y, 1.5f, 1e-4f);
  rb.AddImpulse({0.0f, 3.0f});
  rb.AddImpulse({0.0f, 3.0f});
  // Two more impulses add 1.5 each to the first 1.5. They show in the velocity without a frame in
  // between.
  EXPECT_NEAR(rb.velocity().y, 4.5f, 1e-4f);
  rb.SetBodyType(BodyType::Kinematic);
  rb.AddImpulse({0.0f, 3.0f});
  // Changing the type keeps the velocity of 4.5; the impulse after it must add nothing.
  EXPECT_NEAR(rb.velocity().y, 4.5f, 1e-4f) << "a kinematic body ignores impulses";
}

}  // namespace
}  // namespace physics_test
