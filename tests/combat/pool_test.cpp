/*
 * Checks how a pool fills, grows, reuses its items and is found by item type. Filling happens in
 * the pool's first frame, so the tests differ in whether they ask for an item before or after
 * Frames(1). Count sees active and inactive clones alike and so tells a new clone from a reused
 * one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "combat_fixture.h"

namespace combat_test {
namespace {

using game::Bullet;
using game::PlayerBulletPool;

TEST_F(CombatTest, PoolFillsBeforeItsFirstFrameAndAnEarlyRequestMakesOneCloneMore) {
  auto& pool = AddPool<PlayerBulletPool>("templates/PlayerBullet.json", 3);
  Bullet* early = pool.GetItem();
  ASSERT_NE(early, nullptr);
  EXPECT_EQ(Count("PlayerBullet"), 1);
  EXPECT_TRUE(early->gameObject().activeInHierarchy());
  Frames(1);
  // One clone from the early request plus the three of the fill: the early one is not counted
  // against the size.
  EXPECT_EQ(Count("PlayerBullet"), 4);
  EXPECT_EQ(pool.idleCount(), 3u);
  EXPECT_EQ(CountActive("PlayerBullet"), 1) << "the fill's clones wait inactive";
}

TEST_F(CombatTest, PoolOfSizeZeroMakesACloneForEachRequestAndKeepsItsQueueEmpty) {
  auto& pool = AddPool<PlayerBulletPool>("templates/PlayerBullet.json", 0);
  Frames(1);
  EXPECT_EQ(Count("PlayerBullet"), 0);
  Bullet* first = pool.GetItem();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->gameObject().activeInHierarchy());
  EXPECT_EQ(pool.idleCount(), 0u);
  // After a request the pool's item field refers to the clone just handed out.
  EXPECT_EQ(pool.item.get(), first);
  // Items that never come back (bombs): every further request is one more clone.
  for (int i = 0; i < 4; ++i) pool.GetItem();
  EXPECT_EQ(Count("PlayerBullet"), 5);
}

TEST_F(CombatTest, PoolHandsItemsOutAgainInTheOrderTheyCameBack) {
  auto& pool = AddPool<PlayerBulletPool>("templates/PlayerBullet.json", 0);
  Frames(1);
  Bullet* a = pool.GetItem();
  Bullet* b = pool.GetItem();
  Bullet* c = pool.GetItem();
  // The return order b, a, c differs from the order of creation, and reversed it would be c, a, b,
  // so only first in, first out passes.
  for (Bullet* given : {b, a, c}) {
    pool.ReturnItem(*given);
    EXPECT_FALSE(given->gameObject().activeInHierarchy());
  }
  std::vector<Bullet*> out;
  for (int i = 0; i < 3; ++i) out.push_back(pool.GetItem());
  EXPECT_EQ(out, (std::vector<Bullet*>{b, a, c}));
  EXPECT_EQ(Count("PlayerBullet"), 3) << "no clone while items were idle";
}

TEST_F(CombatTest, TheLastPoolCreatedForAnItemTypeServesIt) {
  auto& first = AddPool<PlayerBulletPool>("templates/PlayerBullet.json", 2, "First");
  auto& second = AddPool<PlayerBulletPool>("templates/PlayerBullet.json", 2, "Second");
  Frames(1);
  // Both pools are filled, but the lookup by type finds the second. DestroyMe brings the bullet
  // back there too, from 1 idle to 2, while the first stays at 2 throughout.
  EXPECT_EQ(game::PoolOf<Bullet>(), &second);
  Bullet* b = game::PoolOf<Bullet>()->GetItem();
  EXPECT_EQ(second.idleCount(), 1u);
  EXPECT_EQ(first.idleCount(), 2u);
  b->DestroyMe();
  EXPECT_EQ(second.idleCount(), 2u);
  EXPECT_EQ(first.idleCount(), 2u);
}

TEST_F(CombatTest, PoolWhoseTemplateLacksItsItemTypeHandsOutNothingAndSaysWhy) {
  // Capturing starts before the pool exists, so a message is caught whether it comes from the fill
  // or from the request.
  testing_support::LogCapture log(engine().log());
  auto& pool = AddPool<PlayerBulletPool>("templates/BulletHitEffect.json", 2);
  Frames(1);
  EXPECT_EQ(pool.GetItem(), nullptr);
  // The wrong template must not leave stray clones behind either.
  EXPECT_EQ(Count("BulletHitEffect"), 0);
  EXPECT_TRUE(log.Contains("templates/BulletHitEffect.json")) << "the message names the template";
}

}  // namespace
}  // namespace combat_test
