#pragma once
#include "sfxgen/sequencer.h"

namespace sfx {

// The songs as data: tempo, bars and one pattern per channel.
Song MenuTheme();
Song LevelTheme();
Song LevelWonJingle();
Song LevelFailedJingle();

}  // namespace sfx
