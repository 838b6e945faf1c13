// Writes the game's sound set: sfxgen [content/audio]
#include <cstdio>
#include <filesystem>
#include <string>

#include "sfxgen/sound_set.h"

int main(int argc, char** argv) {
  const std::filesystem::path root = argc > 1 ? argv[1] : "content/audio";
  for (const sfx::ClipRecipe& recipe : sfx::SoundSet()) {
    const std::filesystem::path path = root / recipe.file;
    std::error_code ec;
    // With an error_code this call reports failure without throwing, and a folder that already
    // exists is not an error.
    std::filesystem::create_directories(path.parent_path(), ec);
    const sfx::Pcm16 pcm = sfx::Build(recipe);
    std::string error;
    // The first failed write ends the run with exit code 1; files written before it stay, and
    // later recipes are not built.
    if (!sfx::WriteWav(path.string(), pcm, error)) {
      std::fprintf(stderr, "sfxgen: %s\n", error.c_str());
      return 1;
    }
    std::printf("%-28s %6.2f s\n", recipe.file.c_str(), static_cast<double>(pcm.samples.size()) / pcm.sampleRate);
  }
  return 0;
}
