#pragma once
#include <SDL.h>

#include <vector>

#include "engine/core/component.h"
#include "engine/render/sorting_layer.h"
#include "engine/render/world_rect.h"

namespace eng {

struct CameraView;
class DrawList;
class RenderSystem;
class TextureAtlas;

// Base of everything drawn in the world: sprites, particles, tile layers. Sorted by sorting layer,
// then order, then submission. Tracks whether any camera saw it in the last drawn frame.
class Renderer : public Component {
 public:
  SortingLayer sortingLayer;
  int sortingOrder = 0;

  // In view of at least one camera in the last drawn frame.
  bool isVisible() const { return visible_; }
  // Drawn by what draws over the world (the UI), not by the cameras; its time still passes.
  bool drawnOverWorld() const { return overWorld_; }

  void Awake() override;

  // False when there is nothing to draw; otherwise the world box it covers.
  virtual bool WorldBounds(WorldRect& out) const = 0;
  virtual void Submit(DrawList& list, const CameraView& view, SDL_Renderer* target) = 0;
  // Submits it when its box overlaps `seen`, true then (it counts as in view): one call, so a
  // renderer may work out where it lies once for both.
  virtual bool SubmitInView(DrawList& list, const CameraView& view, const WorldRect& seen, SDL_Renderer* target);
  // The order it sorts by within its layer.
  virtual int EffectiveOrder() const { return sortingOrder; }
  // Time passes for it (particles), once per frame, after the frame's updates and before drawing.
  virtual void Advance(float /*deltaTime*/) {}
  // Whether Advance does anything: only those that do are walked for it.
  virtual bool Advances() const { return false; }
  // Adds the sheets it draws from that no Sprite field of it holds (a tile layer's tilesets), so
  // the scene load makes their textures.
  virtual void AddSheetsDrawn(std::vector<TextureAtlas*>& /*out*/) {}

 private:
  friend class RenderSystem;
  bool visible_ = false;
  bool overWorld_ = false;
};

}  // namespace eng
