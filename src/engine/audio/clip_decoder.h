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
// A WAV file's header: the clip's format and frame count, and where its samples lie. `head` is
// the file's start, `fileSize` the whole file's size; false when the headers go on past `head`.
// Throws ContentError as DecodeWav does.
bool ReadWavLayout(std::string_view head, std::size_t fileSize, ClipData& clip, WavLayout& layout, const std::string& path);
// `count` samples stored as `layout` says, as 16-bit.
void ConvertWavSamples(const char* bytes, std::size_t count, const WavLayout& layout, std::int16_t* out);
ClipData DecodeOggVorbis(std::string_view bytes, const std::string& path);

}  // namespace eng
