// With the speedrun timer on, the HUD clock changes ten times a second; a level frame that shows a
// new time takes nothing from the heap once every character has been drawn once.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/render/render_system.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/text.h"
#include "game/settings/player_settings.h"
#include "game/settings/speedrun_timer.h"
#include "support/alloc_counter.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

struct HeapCalls {
  std::uint64_t news = 0;
  std::uint64_t mallocs = 0;  // SDL's and SDL_ttf's too; 0 under AddressSanitizer, which owns malloc
  std::string clockBefore, clockAfter;
};

// A second of test_level with pixels, after a second and a half in it (every digit has shown in
// the tenths by then, and the level has settled), with the timer on or off.
HeapCalls SecondOfLevel(bool timer) {
  testing_support::TempDir data;
  auto engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT, data.path());
  engine->system<eng::RenderSystem>()->SetSkipUnchangedFrames(false);
  EXPECT_TRUE(engine->LoadSceneNow("Start"));
  engine->store().Set(game::kSpeedrunTimerKey, timer ? 1 : 0);
  EXPECT_TRUE(engine->LoadSceneNow("test_level"));
  testing_support::RunFrames(*engine, 90);
  auto* clock = engine->FindFirst<game::SpeedrunTimer>();
  EXPECT_NE(clock, nullptr);
  HeapCalls calls;
  if (clock == nullptr) return calls;
  EXPECT_EQ(clock->_clock->activeInHierarchy(), timer);
  calls.clockBefore = clock->_text->text;
  const std::uint64_t news = alloc_counter::NewCalls();
  const std::uint64_t mallocs = alloc_counter::MallocCalls();
  testing_support::RunFrames(*engine, 60);
  calls.news = alloc_counter::NewCalls() - news;
  calls.mallocs = alloc_counter::MallocCalls() - mallocs;
  calls.clockAfter = clock->_text->text;
  return calls;
}

// The world's drawing may take from the heap (SDL's software renderer scales through a buffer of
// its own); the clock adds nothing to it.
TEST(ClockAllocation, ATickingClockAddsNoHeapCallsToALevelFrame) {
  ASSERT_GT(alloc_counter::NewCalls(), 0u) << "the counter sees allocations";
  const HeapCalls off = SecondOfLevel(false);
  const HeapCalls on = SecondOfLevel(true);
  EXPECT_NE(on.clockAfter, on.clockBefore) << "the clock went on";
  EXPECT_EQ(on.news, 0u);
  EXPECT_EQ(on.mallocs, off.mallocs);
}

// The frame a level is won builds its best-time key into the timer's kept room.
TEST(ClockAllocation, TheBestTimeKeyWrittenIntoKeptRoomTakesNothingFromTheHeap) {
  std::string room;
  room.reserve(64);
  const std::string level = "level_10";
  const std::uint64_t news = alloc_counter::NewCalls();
  const std::string& key = game::SpeedrunTimer::BestTimeKey(level, room);
  EXPECT_EQ(alloc_counter::NewCalls() - news, 0u);
  EXPECT_EQ(&key, &room);
  EXPECT_EQ(key, "best_time_level_10");
  EXPECT_EQ(game::SpeedrunTimer::BestTimeKey(level), key) << "the same key as the store's readers build";
}

}  // namespace
