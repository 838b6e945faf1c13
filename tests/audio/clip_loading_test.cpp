/*
 * Follows clips from files in the content folder to the sources that play them, by direct LoadClip
 * calls and by the clip field of an AudioSource in a scene. A good path gives a shared clip
 * whichever way it was asked for. A bad one makes LoadClip throw a ContentError, while
 * LoadSceneNow returns false and puts the reason in its error text. Files have to be written to
 * the temporary folder before the load that reads them.
 */
#include <gtest/gtest.h>

#include <string>

#include "audio/audio_fixture.h"
#include "engine/content/content_error.h"

namespace {

using audiotest::AudioTest;
using audiotest::ToneWav;

TEST_F(AudioTest, ClipsLoadOnceAndAreShared) {
  EXPECT_EQ(audio->LoadClip("audio/tone.wav"), tone);
  // The path is normalised before the lookup, so another spelling finds the same clip and not a
  // second copy.
  EXPECT_EQ(audio->LoadClip("audio/./tone.wav"), tone);
  EXPECT_EQ(tone.path(), "audio/tone.wav");
  EXPECT_EQ(tone.data()->sampleRate, 44100);
  EXPECT_EQ(tone.data()->channels, 1);
  EXPECT_NEAR(tone.length(), 1.0, 1e-9);

  dir.Write("audio/stereo.wav", ToneWav(440, 0.5, 22050, 0.5, 2));
  const eng::AudioClip stereo = audio->LoadClip("audio/stereo.wav");
  EXPECT_EQ(stereo.data()->channels, 2);
  // Length is frames over rate, not samples: 11025 frames at 22050 Hz are 0.5 s, though two
  // channels make 22050 samples.
  EXPECT_NEAR(stereo.length(), 0.5, 1e-9);
}

std::string Truncated() {
  // The header still announces 8820 bytes of sound, but the cut file has only 4388 after its 44
  // header bytes.
  std::string s = ToneWav(440, 0.1);
  return s.substr(0, s.size() / 2);
}
std::string ThreeChannels() {
  std::string s = ToneWav(440, 0.1);
  // Low byte of the channel count in the header that ToneWav writes. The format tag sits just
  // before it, at byte 20.
  s[22] = 3;
  return s;
}
std::string Compressed() {
  std::string s = ToneWav(440, 0.1);
  s[20] = 2;  // ADPCM
  return s;
}
// A complete 44-byte header whose data size is 0.
std::string NoSamples() { return ToneWav(440, 0.0); }

TEST_F(AudioTest, ABadClipFileIsRefusedWithItsName) {
  struct Case {
    const char* file;
    std::string bytes;  // empty: the file is not there
    const char* reason;
  };
  const Case cases[] = {
      {"audio/missing.wav", "", ""},
      {"audio/text.wav", "this is not a sound", "not a WAV or Ogg Vorbis file"},
      {"audio/cut.wav", Truncated(), "runs past the end"},
      {"audio/surround.wav", ThreeChannels(), "3 channels"},
      {"audio/adpcm.wav", Compressed(), "unsupported WAV encoding"},
      {"audio/silent.wav", NoSamples(), "no samples"},
      {"audio/broken.ogg", std::string("OggS") + std::string(200, '\x01'), "Ogg Vorbis"},
  };
  for (const Case& c : cases) {
    // A case without bytes writes nothing, so the load meets a file that does not exist.
    if (!c.bytes.empty()) dir.Write(c.file, c.bytes);
    try {
      audio->LoadClip(c.file);
      ADD_FAILURE() << c.file << " was accepted";
    } catch (const eng::ContentError& e) {
      EXPECT_EQ(e.file(), c.file);
      EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
  // Content is outside input: a clip path may not leave the content folder.
  for (const char* unsafe : {"../outside.wav", "/etc/passwd", "audio/../../outside.wav"}) {
    // The last path begins inside the folder and still leaves it: one step up returns to the
    // content root, the second goes above it.
    EXPECT_THROW(audio->LoadClip(unsafe), eng::ContentError) << unsafe;
  }
}

TEST_F(AudioTest, ContentNamesAClipByItsPath) {
  dir.Write("scenes/Level.json", R"({"objects": [{"name": "trap", "components": [
      {"type": "AudioSource", "clip": "audio/hum.wav", "loop": true, "pitch": 1.25, "volume": 0.5,
       "music": true, "playOnAwake": true}]}]})");
  ASSERT_TRUE(engine->LoadSceneNow("Level"));
  auto* s = engine->FindObject("trap")->GetComponent<eng::AudioSource>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->clip(), hum) << "the same clip as loaded before: shared";
  EXPECT_TRUE(s->loop());
  EXPECT_FLOAT_EQ(s->pitch(), 1.25f);
  // Nothing called Play. The scene's playOnAwake started it while loading.
  EXPECT_TRUE(s->isPlaying());
  const int v = audio->player().ClipVoice(s->sourceId());
  EXPECT_FLOAT_EQ(output->pitch(v), 1.25f);
  EXPECT_FLOAT_EQ(output->AudibleGain(v), 0.5f);
  // Longer than the 2 s hum, so a source that ignored the loop field would have stopped by now.
  Run(2.5);
  EXPECT_TRUE(s->isPlaying()) << "looped";

  dir.Write("scenes/Quiet.json", R"({"objects": [{"name": "a", "components": [{"type": "AudioSource", "clip": null}]}]})");
  ASSERT_TRUE(engine->LoadSceneNow("Quiet"));
  // A null clip is a valid way to say none, whereas the number in the next test is refused.
  EXPECT_FALSE(engine->FindObject("a")->GetComponent<eng::AudioSource>()->clip());
}

TEST_F(AudioTest, ASceneWithABadClipIsRefusedNamingSceneFieldAndClip) {
  dir.Write("audio/broken.wav", "RIFF....WAVEjunk");
  dir.Write("scenes/Bad.json", R"({"objects": [{"name": "speaker", "components": [
      {"type": "AudioSource", "clip": "audio/broken.wav"}]}]})");
  dir.Write("scenes/Gone.json", R"({"objects": [{"name": "speaker", "components": [
      {"type": "AudioSource", "clip": "audio/nowhere.wav"}]}]})");
  dir.Write("scenes/Number.json", R"({"objects": [{"name": "speaker", "components": [
      {"type": "AudioSource", "clip": 7}]}]})");
  for (const char* scene : {"Bad", "Gone", "Number"}) {
    std::string error;
    EXPECT_FALSE(engine->LoadSceneNow(scene, &error)) << scene;
    for (const char* part : {"scenes/", "'speaker'", "field 'clip'"}) {
      EXPECT_NE(error.find(part), std::string::npos) << scene << ": " << error;
    }
    // The Number scene holds no clip path, so its error has none to name.
    if (std::string(scene) != "Number") {
      EXPECT_NE(error.find(std::string("audio/") + (scene == std::string("Bad") ? "broken" : "nowhere")), std::string::npos)
          << error;
    }
  }
}

}  // namespace
