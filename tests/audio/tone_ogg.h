/*
 * Makes a test tone as a complete Ogg Vorbis file in a string. Samples go through the Vorbis
 * encoder, come out as packets, and the Ogg stream packs these into pages that are appended to the
 * result. If the encoder refuses the rate, the string is empty.
 */
#pragma once
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <numbers>
#include <string>

namespace audiotest {

// A mono sine tone encoded as Ogg Vorbis with libvorbisenc, so the decoder meets a real file.
inline std::string ToneOgg(double hz, double seconds, int rate = 44100, double amplitude = 0.5) {
  std::string out;
  auto append = [&](const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
  };
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, rate, 0.5f) != 0) return {};
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  // The 7 is the stream's serial number. With a single stream in the file any value does.
  ogg_stream_init(&stream, 7);
  ogg_packet header, headerComment, headerCode;
  // A decoder needs these three packets before any audio, and in this order.
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  // The flush below pushes the headers out even if their page is not full, so that audio starts on
  // a page of its own, as the format demands.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) append(page);

  const auto frames = static_cast<int>(seconds * rate);
  float** buffer = vorbis_analysis_buffer(&dsp, frames);
  for (int i = 0; i < frames; ++i) {
    buffer[0][i] = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * i / rate));
  }
  vorbis_analysis_wrote(&dsp, frames);
  // Zero samples marks the end of input, letting the encoder release its last blocks and flag the
  // final packet.
  vorbis_analysis_wrote(&dsp, 0);
  while (vorbis_analysis_blockout(&dsp, &block) == 1) {
    vorbis_analysis(&block, nullptr);
    vorbis_bitrate_addblock(&block);
    ogg_packet packet;
    // A block may yield no packet or several, so packets are drained before the next block is
    // taken.
    while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
      ogg_stream_packetin(&stream, &packet);
      while (ogg_stream_pageout(&stream, &page) != 0) append(page);
    }
  }
  while (ogg_stream_flush(&stream, &page) != 0) append(page);
  // Taken down in reverse order of setup: the block and the encoder state refer to the info, which
  // therefore goes last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

}  // namespace audiotest
