#pragma once
#include <cstdint>
#include <vector>

#include <SDL.h>

namespace eng {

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
  void Flush(SDL_Renderer* renderer);

  std::size_t quadCount() const { return keys_.size(); }
  int batchCount() const { return batches_; }

 private:
  struct Key {
    std::uint64_t order;
    std::uint32_t quad;
    SDL_Texture* texture;
  };
  void DrawBatch(SDL_Renderer* renderer, SDL_Texture* texture);

  std::vector<SDL_Vertex> vertices_;
  std::vector<Key> keys_;
  std::vector<SDL_Vertex> batchVertices_;
  std::vector<int> batchIndices_;
  std::uint64_t sortBase_ = 0;
  int batches_ = 0;
};

}  // namespace eng
