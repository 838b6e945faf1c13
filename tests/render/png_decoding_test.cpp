#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/png_decoding.h"
#include "support/argb_picture.h"
#include "support/temp_dir.h"

namespace {

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What SDL_image and a conversion to ARGB8888 made of the file, the way pictures were read before.
SDL_Surface* ReadTheOldWay(const std::string& path) { return testing_support::LoadArgb(path); }

// Rows compared without their padding.
void ExpectSamePixels(const SDL_Surface* got, const SDL_Surface* want, const std::string& what) {
  ASSERT_NE(got, nullptr) << what;
  ASSERT_NE(want, nullptr) << what;
  ASSERT_EQ(got->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888)) << what;
  ASSERT_EQ(got->w, want->w) << what;
  ASSERT_EQ(got->h, want->h) << what;
  int differing = 0;
  for (int y = 0; y < got->h; ++y) {
    const auto* a = static_cast<const Uint8*>(got->pixels) + y * got->pitch;
    const auto* b = static_cast<const Uint8*>(want->pixels) + y * want->pitch;
    if (std::memcmp(a, b, static_cast<std::size_t>(got->w) * 4) != 0) ++differing;
  }
  EXPECT_EQ(differing, 0) << what << ": rows differing from SDL_image's";
}

void ExpectDecodesAsBefore(const std::string& path) {
  std::string why;
  SDL_Surface* got = eng::DecodePng(ReadBytes(path), why);
  EXPECT_TRUE(why.empty()) << path << ": " << why;
  SDL_Surface* want = ReadTheOldWay(path);
  ExpectSamePixels(got, want, path);
  SDL_FreeSurface(got);
  SDL_FreeSurface(want);
}

// Every shipped picture reads to the same pixels as through SDL_image, so nothing drawn changes.
TEST(PngDecoding, ShippedPicturesDecodeToTheSamePixelsAsSdlImage) {
  int pictures = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(RIDGERUN_SOURCE_CONTENT)) {
    if (entry.path().extension() != ".png") continue;
    ExpectDecodesAsBefore(entry.path().string());
    ++pictures;
  }
  EXPECT_GT(pictures, 20);
}

// The kinds of PNG the shipped art does not use: a palette with a transparent entry, and colour
// without alpha (read as opaque).
TEST(PngDecoding, PaletteAndOpaqueColourPicturesDecodeAsSdlImageReadsThem) {
  testing_support::TempDir dir;
  SDL_Surface* palette = SDL_CreateRGBSurfaceWithFormat(0, 7, 3, 8, SDL_PIXELFORMAT_INDEX8);
  ASSERT_NE(palette, nullptr);
  const SDL_Color colours[] = {{10, 20, 30, 255}, {200, 100, 50, 255}, {0, 0, 0, 0}, {90, 180, 250, 128}};
  SDL_SetPaletteColors(palette->format->palette, colours, 0, 4);
  for (int y = 0; y < palette->h; ++y)
    for (int x = 0; x < palette->w; ++x) static_cast<Uint8*>(palette->pixels)[y * palette->pitch + x] = (x + y) % 4;
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 5, 4, 24, SDL_PIXELFORMAT_RGB24);
  ASSERT_NE(rgb, nullptr);
  for (int y = 0; y < rgb->h; ++y)
    for (int x = 0; x < rgb->w * 3; ++x) static_cast<Uint8*>(rgb->pixels)[y * rgb->pitch + x] = static_cast<Uint8>(x * 17 + y * 61);
  for (auto [surface, name] : {std::pair{palette, "palette.png"}, std::pair{rgb, "rgb.png"}}) {
    ASSERT_EQ(IMG_SavePNG(surface, dir.File(name).c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    ExpectDecodesAsBefore(dir.File(name));
  }
}

// Damage anywhere is refused with libpng's reason, never decoded into a picture of garbage.
TEST(PngDecoding, DamagedOrCutShortBytesAreRefused) {
  const std::string sound = ReadBytes(std::string(RIDGERUN_SOURCE_CONTENT) + "/art/items.png");
  ASSERT_GT(sound.size(), 200u);
  std::string body = sound, header = sound;
  body[sound.size() / 2] = static_cast<char>(body[sound.size() / 2] ^ 0x5A);
  header[1] = 'Q';
  const std::string cases[] = {body, header, sound.substr(0, sound.size() / 2), sound.substr(0, 30), "", "not a picture"};
  for (const std::string& bytes : cases) {
    std::string why;
    SDL_Surface* image = eng::DecodePng(bytes, why);
    EXPECT_EQ(image, nullptr) << bytes.size() << " bytes";
    EXPECT_FALSE(why.empty()) << bytes.size() << " bytes";
    SDL_FreeSurface(image);
  }
}

}  // namespace
