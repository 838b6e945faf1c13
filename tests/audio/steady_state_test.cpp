/*
 * Replaces the program's global allocation operators with counting ones, then plays hard for 600
 * steps and expects the count to stand still. The replacements serve the whole test program, not
 * just this test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "audio/audio_fixture.h"

namespace {

// Counts every allocation of the test program, so a test can see that a stretch of play made none.
long allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  // At least one byte is asked for, because malloc(0) may return null and new must not.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Hands over to the single-object form, which does the counting, so an array is counted once.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using audiotest::AudioTest;

TEST_F(AudioTest, PlayingInASteadyFrameAllocatesNothing) {
  eng::AudioSource& music = NewSource("music");
  music.SetMusic(true);
  music.SetClip(hum);
  music.SetLoop(true);
  eng::AudioSource& fx = NewSource("fx");
  music.Play();
  audio->SetEffectsVolume(100);  // the setting's first write creates its store entry
  Run(0.1);

  // Taken after the warm-up, so first-time allocations are left out.
  const long before = allocations;
  ASSERT_GT(before, 0) << "the counter sees allocations";
  for (int frame = 0; frame < 600; ++frame) {
    fx.SetPitch(0.8f + 0.001f * static_cast<float>(frame % 400));
    // A one-shot every step, up to 1 s long, soon uses up the voices, so taking over old ones is
    // covered too.
    fx.PlayOneShot(frame % 2 ? blip : tone, 1.1f);
    if (frame % 50 == 0) music.Pause();
    if (frame % 50 == 10) music.Play();
    if (frame % 120 == 0) audio->SetEffectsVolume(50 + frame % 50);
    if (frame % 200 == 0) engine->SetAudioPause(frame % 400 == 0);
    fx.SetClip(frame % 3 ? tone : blip);
    fx.Play();
    // The player is stepped directly, which keeps the rest of the engine's frame out of the count.
    audio->player().Update(1.0 / 60.0);
  }
  EXPECT_EQ(allocations - before, 0);
  // Music was last paused at step 550 and resumed at 560. The engine pause set at step 400 is
  // still on, and isPlaying does not count it.
  EXPECT_TRUE(music.isPlaying());
}

}  // namespace
