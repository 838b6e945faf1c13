#pragma once
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/render/cover.h"
#include "engine/render/readable_texture.h"
#include "engine/render/scaled_copy.h"

namespace eng {

class FrameHash;

// The quads of one camera's frame. Renderers add quads under their sorting layer and order; Flush
// sorts them (layer, order, then submission) and draws runs that share a texture in one
// SDL_RenderGeometry call. Buffers keep their capacity, so a warm frame allocates nothing.
class DrawList {
 public:
  DrawList();

  void Clear();
  // Later quads go under this layer and order (orders are clamped to -32768..32767).
  void SetSort(int layer, int order);
  // Corners in view pixels, clockwise from the top-left; uv in 0..1. A null texture draws a
  // flat-coloured quad.
  void AddQuad(SDL_Texture* texture, const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4], SDL_Color color);
  // `count` quads of one texture whose vertices the caller writes, four each as AddQuad takes
  // them: their room, good until the next Add.
  SDL_Vertex* AddQuads(SDL_Texture* texture, std::size_t count);
  // An upright picture: a whole-texel source rectangle copied to `dst` (view pixels), exact;
  // `mirrored` flips it left to right. An `opaque` copy (every source pixel opaque, no tint) is
  // drawn without blending: same pixels, less work. A piece of a larger picture names `whole`,
  // where all of it goes: SDL scales a picture one way or another by whether it all fits on the
  // screen, and its pieces must go the same way to give the same pixels.
  void AddCopy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color color, bool opaque = false,
               bool mirrored = false, const SDL_FRect* whole = nullptr);
  // A picture of the same texture drawn over the last copy added, blended, with its tint: a
  // sky's sun. Over a large opaque copy that stays where it is, it is kept drawn with it.
  void AddOverlay(const SDL_Rect& src, const SDL_FRect& dst);
  // A mirrored AddCopy of `texture` that may come from its mirrored twin (`mirroredSheet`,
  // `sheetWidth` wide) instead: a plain copy in place of SDL's flip, which builds two temporary
  // surfaces for every copy. Drawn larger it is scaled first and blended after, as SDL's flip
  // does, so the pixels are the same; where that cannot be done exactly (not the software
  // renderer at the view's size, not a whole factor) SDL flips it as before.
  void AddMirroredCopy(SDL_Texture* texture, SDL_Texture* mirroredSheet, int sheetWidth, const SDL_Rect& src,
                       const SDL_FRect& dst, SDL_Color color, bool opaque = false, const SDL_FRect* whole = nullptr);
  // A picture turned `degrees` clockwise on screen about `centre` (from the top-left of `dst`),
  // flipped first as asked: SDL_RenderCopyEx, which the software renderer turns far faster than
  // it fills the same quad as triangles.
  void AddTurnedCopy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_FPoint centre, float degrees,
                     bool mirrored, bool upsideDown, SDL_Color color);
  // `pixels`, when given, are the software renderer's own: upright untinted copies at their own
  // size from readable textures (MakeReadableTexture), and flat quads that are whole-pixel
  // rectangles of one colour (particles), go straight onto them, SDL's pixels sooner.
  void Flush(SDL_Renderer* renderer, SDL_Surface* pixels = nullptr);
  // The next Flush clears the whole frame to `color` (opaque) first, unless the opaque copies it
  // draws leave none of it seen: the back list of a frame, so a sky that fills the view is the
  // only thing written there.
  void ClearFirst(SDL_Color color) {
    clear_ = color;
    clearFirst_ = true;
  }
  // Before the renderer goes away: the scratch texture Flush keeps.
  void DropTextures() { scaled_.Drop(); }
  // After a scene load: a texture may now stand where another one stood.
  void ForgetKeptPictures() { scaled_.Forget(); }
  // On the software renderer's own frame, Flush leaves out what opaque copies drawn after it cover
  // (the same pixels for less work); off, everything is drawn as submitted (tests compare the two).
  void SetOcclusion(bool on) { occlusion_ = on; }
  // Off, every copy goes through SDL even where Flush has the pixels (tests compare the two).
  void SetDirectCopies(bool on) { direct_ = on; }
  // Everything Flush would draw, before it sorts.
  void AddTo(FrameHash& hash) const;

  std::size_t quadCount() const { return keys_.size(); }
  // Draw calls of the last flush: geometry batches and copies.
  int batchCount() const { return batches_; }
  // Copies and flat quads of the last flush put straight onto its pixels.
  int directCopyCount() const { return directCopies_; }
  int directQuadCount() const { return directQuads_; }

 private:
  static constexpr std::uint32_t kCopy = 0x80000000u;  // marks `item` as an index into copies_
  // No padding: the digest reads keys as bytes.
  struct Key {
    std::uint64_t order;
    SDL_Texture* texture;
    std::uint32_t item;
    std::uint32_t opaque = 0;  // an opaque copy's: the cover's walk reads no other copy before it
  };
  // No padding either: hashed as bytes too, before Flush sets what is left to draw of it.
  struct Copy {
    SDL_Rect src;
    SDL_FRect dst;
    SDL_FRect whole;
    SDL_Color color;
    bool opaque;
    bool mirrored;
    bool upsideDown = false;
    bool unused = false;
    SDL_Texture* twin = nullptr;  // the mirrored sheet, for a mirrored copy
    int twinX = 0;                // where src.x lies on it
    float degrees = 0.0f;
    SDL_FPoint centre{};
    // What is left to draw of it, in parts_: -1 all of it, 0 nothing (covered).
    int partCount = -1;
    int firstPart = 0;
    // What is drawn over it, in overlays_.
    int firstOver = 0;
    int overCount = 0;
  };
  void DrawOverlays(SDL_Renderer* renderer, SDL_Texture* texture, const Copy& c);
  void Occlude();
  void Clear(SDL_Renderer* renderer);
  bool CoversFrame() const;
  void DrawParts(SDL_Renderer* renderer, SDL_Texture* texture, const Copy& c);
  void DrawBatch(SDL_Renderer* renderer, SDL_Texture* texture);
  bool FillDirect(SDL_Renderer* renderer);
  const SDL_Vertex* BatchQuad(std::uint32_t q) const;
  void AddToBatch(std::uint32_t quad);
  void GrowRun(std::uint32_t quads);
  void SortKeys();
  void DrawCopy(SDL_Renderer* renderer, SDL_Texture* texture, const Copy& c);
  bool DrawFromTwin(SDL_Renderer* renderer, const Copy& c, bool ownSize);
  bool DrawDirect(SDL_Renderer* renderer, SDL_Texture* texture, const Copy& c);
  bool DrawScaledDirect(SDL_Renderer* renderer, SDL_Texture* texture, const Copy& c);

  std::vector<SDL_Vertex> vertices_;
  std::vector<Copy> copies_;
  std::vector<Key> keys_;
  std::vector<int> batchIndices_;  // into vertices_, from batchFirst_ on
  std::uint32_t batchFirst_ = 0, batchEnd_ = 0;  // the batch's vertices
  std::uint32_t batchQuads_ = 0;
  // While a batch's quads follow one another as submitted (a particle system's), its indices are
  // the first of runIndices_, made once, and batchIndices_ is left unwritten.
  bool batchInRun_ = false;
  std::vector<int> runIndices_;
  // The counting sort's room: the sort keys' distinct layer and order, each key's, the result.
  std::vector<std::uint64_t> groups_;
  std::vector<std::uint32_t> groupStart_;
  std::vector<std::uint8_t> groupOf_;
  std::vector<Key> sorted_;
  ScaledCopier scaled_;
  Cover cover_;
  std::vector<SDL_Rect> parts_;
  std::vector<Overlay> overlays_;
  bool occlusion_ = true;
  bool direct_ = true;
  SDL_Surface* pixels_ = nullptr;  // this flush's, when copies may go straight onto them
  TexelLocks texels_;
  std::vector<int> columns_;  // a scaled copy's texel for each output column
  bool clearFirst_ = false;
  SDL_Color clear_{};
  std::uint64_t sortBase_ = 0;
  int batches_ = 0;
  int directCopies_ = 0;
  int directQuads_ = 0;
};

}  // namespace eng
