/*
 * Declares effect builders that share one shape: a sample rate goes in and a new buffer comes back
 * by value, with nothing kept between calls, so the caller owns each result and may ask in any
 * order.
 */
#pragma once
#include <vector>

namespace sfx {

// One-shot effects, each a few stacked voices; unnormalised floats at `sampleRate`.
std::vector<float> Shot(int sampleRate);
std::vector<float> EnemyShot(int sampleRate);
std::vector<float> Hit(int sampleRate);
std::vector<float> Death(int sampleRate);
std::vector<float> ElectroDeath(int sampleRate);
std::vector<float> Jump(int sampleRate);
std::vector<float> Reload(int sampleRate);
std::vector<float> Star(int sampleRate);
std::vector<float> Box(int sampleRate);
std::vector<float> Explosion(int sampleRate);
std::vector<float> BombLaunch(int sampleRate);
std::vector<float> Click(int sampleRate);
std::vector<float> CountTick(int sampleRate);
std::vector<float> StarOpen(int sampleRate);

}  // namespace sfx
