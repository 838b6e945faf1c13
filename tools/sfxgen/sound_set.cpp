/*
 * Holds the table of clips to generate and turns an entry into 16-bit samples. Build runs the
 * entry's render function at the shared sample rate and passes the float buffer to Finish, which
 * scales and rounds it. Songs enter the table through two small wrappers that fix how their tails
 * are treated.
 */
#include "sfxgen/sound_set.h"

#include <algorithm>
#include <cmath>

#include "sfxgen/effects.h"
#include "sfxgen/loops.h"
#include "sfxgen/music.h"

namespace sfx {
namespace {

// Keeps only the function pointer, so the song is put together when the clip is rendered, not when
// the table is built.
std::function<std::vector<float>(int)> Looped(Song (*song)()) {
  return [song](int sr) { return RenderSong(song(), sr, SongRender::kLoop); };
}
std::function<std::vector<float>(int)> Once(Song (*song)()) {
  return [song](int sr) { return RenderSong(song(), sr, SongRender::kOnce); };
}

}  // namespace

const std::vector<ClipRecipe>& SoundSet() {
  // Levels are balanced by ear: loops sit under the action, clicks and ticks stay small.
  static const std::vector<ClipRecipe> set = {
      {"sfx/shot.wav", false, -3.0f, Shot},
      {"sfx/enemy_shot.wav", false, -5.0f, EnemyShot},
      {"sfx/hit.wav", false, -3.0f, Hit},
      {"sfx/death.wav", false, -2.0f, Death},
      {"sfx/electro_death.wav", false, -2.0f, ElectroDeath},
      {"sfx/jump.wav", false, -7.0f, Jump},
      {"sfx/reload.wav", false, -4.0f, Reload},
      {"sfx/star.wav", false, -5.0f, Star},
      {"sfx/box.wav", false, -4.0f, Box},
      {"sfx/explosion.wav", false, -1.5f, Explosion},
      {"sfx/laser_hum.wav", true, -10.0f, LaserHum},
      {"sfx/bomber_flight.wav", true, -9.0f, BomberFlight},
      {"sfx/bomb_launch.wav", false, -5.0f, BombLaunch},
      {"sfx/click.wav", false, -8.0f, Click},
      {"sfx/count_tick.wav", false, -10.0f, CountTick},
      {"sfx/star_open.wav", false, -4.0f, StarOpen},
      {"sfx/level_won.wav", false, -2.5f, Once(LevelWonJingle)},
      {"sfx/level_failed.wav", false, -2.5f, Once(LevelFailedJingle)},
      {"music/main_menu.wav", true, -4.0f, Looped(MenuTheme)},
      {"music/level.wav", true, -4.0f, Looped(LevelTheme)},
  };
  return set;
}

Pcm16 Finish(const std::vector<float>& samples, float peakDb, int sampleRate) {
  float peak = 0.0f;
  for (float v : samples) peak = std::max(peak, std::abs(v));
  // A silent or empty buffer has peak 0 and gets scale 0 instead of a division by zero. With
  // peakDb -6 and a peak of 2.0 the scale is about 0.501 / 2.0 = 0.251.
  const double scale = peak > 0.0f ? std::pow(10.0, peakDb / 20.0) / peak : 0.0;
  Pcm16 pcm{sampleRate, std::vector<std::int16_t>(samples.size())};
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Full scale is 32767 on both sides, so 1.0 still fits the type; the clamp catches a peakDb
    // above 0.
    pcm.samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i] * scale, -1.0, 1.0) * 32767.0));
  }
  return pcm;
}

Pcm16 Build(const ClipRecipe& recipe) { return Finish(recipe.render(kSampleRate), recipe.peakDb, kSampleRate); }

}  // namespace sfx
