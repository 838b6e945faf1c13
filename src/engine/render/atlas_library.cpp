/*
 * Keeps TextureAtlas objects in atlases_ under their normalised paths, built by Load from a JSON
 * sheet or by LoadImage from a bare picture. Loading needs only the picture's size, which a PNG's
 * header usually gives; the pixels are decoded later, through the source made by PixelsOf or
 * together in MakeTextures. Both loaders return through Named, which records the atlas with
 * files_.use(), and ReleaseUnnamed drops the textures of those that NamedNow does not confirm.
 * Dropping a texture leaves the atlas in the map, so references to it stay good.
 */
#include "engine/render/atlas_library.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "engine/content/content_error.h"
#include "engine/content/content_files.h"
#include "engine/render/picture_decoding.h"
#include "engine/render/png_decoding.h"

namespace eng {

namespace {
// Wide, so that no number from content wraps before it is checked against the image.
std::int64_t IntField(const nlohmann::json& f, const char* key, const std::string& file, const std::string& frame) {
  auto it = f.find(key);
  // A missing key, -1 and 1.5 are refused alike. 0 passes, so Load tests for an empty width or
  // height itself.
  if (it == f.end() || !it->is_number_integer() || it->get<std::int64_t>() < 0)
    throw ContentError(file, frame, key, "expected a whole number of pixels, 0 or more");
  return it->get<std::int64_t>();
}

// "shown": [w, h], the size a stretched frame is shown at; none: its own.
void ReadShown(const nlohmann::json& f, const std::string& file, const std::string& frame, AtlasFrame& out) {
  auto it = f.find("shown");
  if (it == f.end()) return;
  // The shape is tested before the numbers are read. The bound is 65536: [65536, 1] passes and
  // [65537, 1] does not, so the conversion to int below cannot overflow.
  if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number_integer() || !(*it)[1].is_number_integer() ||
      (*it)[0].get<std::int64_t>() <= 0 || (*it)[1].get<std::int64_t>() <= 0 || (*it)[0].get<std::int64_t>() > 1 << 16 ||
      (*it)[1].get<std::int64_t>() > 1 << 16)
    throw ContentError(file, frame, "shown", "expected [width, height], whole numbers of pixels above 0");
  out.shownW = (*it)[0].get<int>();
  out.shownH = (*it)[1].get<int>();
}

// "over": [{"frame", "x", "y"}], frames of the sheet laid over this one, inside its shown size;
// read once every frame of the sheet is known.
void ReadOverlays(const nlohmann::json& frames, const std::string& file, std::vector<AtlasFrame>& list) {
  auto byName = [&](const std::string& name) {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i].name == name) return static_cast<int>(i);
    return -1;
  };
  // `f` and `g` refer to elements of `list`, so the list must not grow in this loop.
  for (AtlasFrame& f : list) {
    const nlohmann::json& j = frames.at(f.name);
    auto it = j.find("over");
    if (it == j.end()) continue;
    const std::string field = "frames." + f.name;
    if (!it->is_array()) throw ContentError(file, field, "over", "expected a list of {frame, x, y}");
    for (std::size_t n = 0; n < it->size(); ++n) {
      const nlohmann::json& o = (*it)[n];
      const std::string at = field + ".over[" + std::to_string(n) + "]";
      // An entry that is not an object gets the end iterator too, so it ends in the same message
      // as a missing name.
      auto name = o.is_object() ? o.find("frame") : o.end();
      if (name == o.end() || !name->is_string()) throw ContentError(file, at, "frame", "expected a frame's name");
      const int index = byName(name->get<std::string>());
      // The index is tested before it is used, and a frame may not lie over itself.
      if (index < 0 || &list[static_cast<std::size_t>(index)] == &f)
        throw ContentError(file, at, "frame", "no other frame '" + name->get<std::string>() + "' in this sheet");
      const AtlasFrame& g = list[static_cast<std::size_t>(index)];
      if (g.stretched() || !g.over.empty())
        throw ContentError(file, at, "frame", "'" + g.name + "' is stretched or has frames over it itself");
      const std::int64_t x = IntField(o, "x", file, at), y = IntField(o, "y", file, at);
      // Over a frame shown 100 pixels wide, a frame 30 wide may start at 70 at most. One wider
      // than the frame makes the limit negative, and x, being 0 or more, is refused.
      if (x > f.shownWidth() - g.w || y > f.shownHeight() - g.h)
        throw ContentError(file, at, "x", "'" + g.name + "' reaches past the frame's " + std::to_string(f.shownWidth()) +
                                              "x" + std::to_string(f.shownHeight()) + " pixels");
      // Kept as an index, which stays right when the list is handed over to the atlas.
      f.over.push_back(FrameOverlay{index, static_cast<int>(x), static_cast<int>(y)});
    }
  }
}

// A missing pivot is 0.5. The range is not checked, so values below 0 or above 1 pass.
float PivotField(const nlohmann::json& f, const char* key, const std::string& file, const std::string& frame) {
  auto it = f.find(key);
  if (it == f.end()) return 0.5f;
  if (!it->is_number()) throw ContentError(file, frame, key, "expected a number");
  return it->get<float>();
}
}  // namespace

// Never returns null: a picture that cannot be decoded throws, naming the file that lists it. The
// caller owns the surface.
SDL_Surface* AtlasLibrary::ReadImage(const std::string& path, const std::string& listedIn) const {
  std::string bytes = files_.ReadText(path);
  std::string why;
  SDL_Surface* image = DecodePng(bytes, why);
  if (image == nullptr) throw ContentError(listedIn, "", "image", "cannot read '" + path + "': " + why);
  return image;
}

// Takes the size from the first bytes of a PNG, so that loading a sheet need not decode its
// picture. The file is still read whole.
void AtlasLibrary::ReadSize(const std::string& path, const std::string& listedIn, int& width, int& height) const {
  std::string bytes = files_.ReadText(path);
  static constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Through unsigned char, because a plain char may be signed and would spread its sign over the
  // bits when widened.
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  auto word = [&](std::size_t i) {
    // PNG numbers have their high byte first: 00 00 02 80 is 2 * 256 + 128 = 640.
    return (std::uint32_t{byte(i)} << 24) | (std::uint32_t{byte(i + 1)} << 16) | (std::uint32_t{byte(i + 2)} << 8) | byte(i + 3);
  };
  // 24 bytes hold the 8 of the signature, 4 each for the first chunk's length and type, then 4
  // each for width and height.
  bool png = bytes.size() >= 24 && std::equal(std::begin(kPng), std::end(kPng), bytes.begin(),
                                              [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); });
  if (png && bytes.compare(12, 4, "IHDR") == 0 && word(16) > 0 && word(16) <= 0x7FFFFFFF && word(20) > 0 &&
      word(20) <= 0x7FFFFFFF) {
    width = static_cast<int>(word(16));
    height = static_cast<int>(word(20));
    return;
  }
  // With no usable header the picture is decoded in full, which gives either its size or the
  // proper error.
  SDL_Surface* image = ReadImage(path, listedIn);
  width = image->w;
  height = image->h;
  SDL_FreeSurface(image);
}

TextureAtlas::PixelSource AtlasLibrary::PixelsOf(std::string path, std::string listedIn) const {
  // The closure keeps `this`, so the library must stay alive and at its address for as long as an
  // atlas may ask for its pixels.
  return [this, path = std::move(path), listedIn = std::move(listedIn)] { return ReadImage(path, listedIn); };
}

// Called for an atlas found in the map as well as for a new one, so loading a sheet again renews
// its mark of being in use.
TextureAtlas& AtlasLibrary::Named(TextureAtlas& atlas) {
  files_.use().Name(atlas);
  return atlas;
}

TextureAtlas& AtlasLibrary::Load(const std::string& rawPath) {
  std::string path = files_.Normalize(rawPath);
  // LoadImage fills the same map, so one path has one atlas whichever of the two asked first.
  if (auto it = atlases_.find(path); it != atlases_.end()) return Named(*it->second);

  nlohmann::json doc = files_.ReadJson(path);
  if (!doc.is_object()) throw ContentError(path, "", "", "expected an object with image, pixelsPerUnit and frames");
  auto image = doc.find("image");
  if (image == doc.end() || !image->is_string()) throw ContentError(path, "", "image", "expected the sheet's file name");
  float ppu = 200.0f;
  if (auto p = doc.find("pixelsPerUnit"); p != doc.end()) {
    if (!p->is_number() || p->get<float>() <= 0) throw ContentError(path, "", "pixelsPerUnit", "expected a positive number");
    ppu = p->get<float>();
  }
  auto frames = doc.find("frames");
  if (frames == doc.end() || !frames->is_object()) throw ContentError(path, "", "frames", "expected an object of frames");

  std::string imagePath = files_.Normalize(image->get<std::string>(), path);
  int width = 0, height = 0;
  ReadSize(imagePath, path, width, height);
  std::vector<AtlasFrame> list;
  {
    for (auto it = frames->begin(); it != frames->end(); ++it) {
      const auto& f = it.value();
      const std::string field = "frames." + it.key();
      if (!f.is_object()) throw ContentError(path, "", field, "expected an object with x, y, w, h");
      const std::int64_t x = IntField(f, "x", path, field), y = IntField(f, "y", path, field);
      const std::int64_t w = IntField(f, "w", path, field), h = IntField(f, "h", path, field);
      const float pivotX = PivotField(f, "pivotX", path, field), pivotY = PivotField(f, "pivotY", path, field);
      // Subtracting from the image's size avoids the sum x + w, which could overflow. In an image
      // 256 wide, a frame with w 64 may start at 192 at most, so x 200 is refused.
      if (w == 0 || h == 0 || x > width - w || y > height - h)
        throw ContentError(path, "", field, "the frame lies outside the " + std::to_string(width) + "x" +
                                                std::to_string(height) + " image");
      list.push_back(AtlasFrame{it.key(), static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
                                static_cast<int>(h), pivotX, pivotY});
      ReadShown(f, path, field, list.back());
    }
    ReadOverlays(*frames, path, list);
  }
  // Built and stored after all the checks, so a faulty sheet leaves no entry behind and the next
  // Load reads it afresh.
  auto atlas = std::make_unique<TextureAtlas>(path, width, height, PixelsOf(imagePath, path), ppu, std::move(list),
                                              &files_.use());
  return Named(*atlases_.emplace(path, std::move(atlas)).first->second);
}

// Makes an atlas with no frames. The picture's own path is also the one named in errors, since no
// sheet lists it.
TextureAtlas& AtlasLibrary::LoadImage(const std::string& rawPath) {
  std::string path = files_.Normalize(rawPath);
  if (auto it = atlases_.find(path); it != atlases_.end()) return Named(*it->second);
  int width = 0, height = 0;
  ReadSize(path, path, width, height);
  auto atlas = std::make_unique<TextureAtlas>(path, width, height, PixelsOf(path, path), 200.0f,
                                              std::vector<AtlasFrame>{}, &files_.use());
  return Named(*atlases_.emplace(path, std::move(atlas)).first->second);
}

// If a picture fails to decode, the textures made in this call are dropped and the first fault, in
// the order of `wanted`, is thrown again.
void AtlasLibrary::MakeTextures(const std::vector<TextureAtlas*>& sheets,
                                const std::function<SDL_Renderer*()>& renderer) {
  // A renderer replaced drops every texture, so a texture here is one of the renderer asked for.
  std::vector<TextureAtlas*> wanted, decodedBefore;
  for (TextureAtlas* sheet : sheets) {
    if (sheet->hasTexture()) continue;
    // A tileset whose opaque tiles were read has its pixels already.
    std::vector<TextureAtlas*>& list = sheet->hasPendingPixels() ? decodedBefore : wanted;
    // A sheet listed twice is taken once, so it is not decoded or given a texture twice.
    if (std::find(list.begin(), list.end(), sheet) == list.end()) list.push_back(sheet);
  }
  // With nothing to make, the renderer is not even asked for.
  if (wanted.empty() && decodedBefore.empty()) return;
  SDL_Renderer* target = nullptr;
  std::vector<TextureAtlas*> made;
  bool faulty = false;
  // Each texture is made as soon as its picture is, while the others still decode.
  std::vector<DecodedPicture> decoded = DecodeSideBySide(
      wanted, [&] { target = renderer(); },
      [&](std::size_t i, DecodedPicture& d) {
        faulty = faulty || d.fault != nullptr;
        // After a fault no more textures are made, as they would be dropped again; the pixels stay
        // in `d` and are freed below.
        if (faulty || target == nullptr || d.pixels == nullptr) return;
        wanted[i]->MakeTextureFrom(target, d.pixels, &d.pieces);
        // The atlas has taken the surface, so the pointer is cleared to keep the loop below from
        // freeing it again.
        d.pixels = nullptr;
        made.push_back(wanted[i]);
      });
  // Frees what no texture took, after a fault or without a renderer. SDL_FreeSurface ignores null.
  for (DecodedPicture& d : decoded) SDL_FreeSurface(d.pixels);
  auto failed = std::find_if(decoded.begin(), decoded.end(), [](const DecodedPicture& d) { return d.fault != nullptr; });
  if (failed != decoded.end()) {
    for (TextureAtlas* sheet : made) sheet->DropTexture();
    std::rethrow_exception(failed->fault);
  }
  // Sheets with pixels at hand still need the renderer when there was nothing to decode.
  if (wanted.empty()) target = renderer();
  if (target != nullptr)
    for (TextureAtlas* sheet : decodedBefore) sheet->TextureFor(target);
}

// Compares addresses, so it finds this library's own atlases and gives null for another kind of
// asset or for null.
TextureAtlas* AtlasLibrary::Find(const NamedAsset* asset) const {
  for (const auto& [path, atlas] : atlases_)
    if (static_cast<const NamedAsset*>(atlas.get()) == asset) return atlas.get();
  return nullptr;
}

void AtlasLibrary::DropTextures() {
  for (auto& [path, atlas] : atlases_) atlas->DropTexture();
}

int AtlasLibrary::ReleaseUnnamed() {
  int released = 0;
  for (auto& [path, atlas] : atlases_) {
    // An atlas without a texture has nothing to give back and is not counted.
    if (files_.use().NamedNow(*atlas) || !atlas->hasTexture()) continue;
    atlas->DropTexture();
    ++released;
  }
  return released;
}

// The pointers are borrowed: the library goes on owning the atlases.
std::vector<const TextureAtlas*> AtlasLibrary::loaded() const {
  std::vector<const TextureAtlas*> all;
  for (const auto& [path, atlas] : atlases_) all.push_back(atlas.get());
  return all;
}

}  // namespace eng
