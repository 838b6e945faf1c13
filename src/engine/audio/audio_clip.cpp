/*
 * Converts clip handles to and from JSON: Read has the engine's audio system load the named clip,
 * and Write gives back its path, with null standing for an empty handle in both directions.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/audio_system.h"
#include "engine/content/field_traits.h"
#include "engine/core/engine.h"

namespace eng {

const std::string& AudioClip::path() const {
  // The result is a reference, so the empty case needs a string that outlives the call.
  static const std::string kNone;
  return data_ ? data_->path : kNone;
}

void FieldTraits<AudioClip>::Read(AudioClip& v, const Json& j, ReadContext& ctx) {
  if (j.is_null()) {
    v = AudioClip();
    return;
  }
  if (!j.is_string()) ctx.Fail(std::string("expected the path of a clip under the content folder, got ") + j.type_name());
  AudioSystem* audio = ctx.engine.system<AudioSystem>();
  if (audio == nullptr) ctx.Fail("this engine has no audio system to load clip '" + j.get<std::string>() + "' into");
  try {
    v = audio->LoadClip(j.get<std::string>());
  } catch (const ContentError& e) {
    // Blame the field that names the clip, and say what is wrong with the clip's file.
    ctx.Fail("clip '" + e.file() + "': " + e.reason());
  }
}

Json FieldTraits<AudioClip>::Write(const AudioClip& v, const WriteContext&) { return v ? Json(v.path()) : Json(); }

}  // namespace eng
