#pragma once
#include <string>
#include <string_view>

#include "engine/audio/clip_data.h"

namespace eng {

// Decodes a WAV (PCM 8/16/24/32-bit or float, mono or stereo) or Ogg Vorbis file from its bytes;
// the format is told by the file's own header, not its name. Throws ContentError naming `path`
// when the file is neither or is damaged.
ClipData DecodeClip(std::string_view bytes, const std::string& path);
ClipData DecodeWav(std::string_view bytes, const std::string& path);
ClipData DecodeOggVorbis(std::string_view bytes, const std::string& path);

}  // namespace eng
