#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/camera_view.h"

namespace eng {

class GameObject;

// An orthographic camera at its object's position. It follows `target` once the target leaves
// the dead zone (half-extents around the camera's centre, world units), is kept inside the level
// bounds when `useBounds` is set, and shakes when asked. The default shows 3.6 units vertically:
// at 200 art pixels per unit, art is drawn 1:1.
class Camera : public Component {
 public:
  float orthographicSize = 1.8f;  // half the height of the view, world units
  Color backgroundColor{0.23f, 0.44f, 0.71f, 1.0f};
  int depth = 0;  // cameras draw from low to high depth
  Ref<GameObject> target;
  Vec2 targetOffset;     // the point followed, relative to the target
  Vec2 deadZone{0.4f, 0.3f};
  bool useBounds = false;
  Vec2 boundsMin{-1000.0f, -1000.0f};
  Vec2 boundsMax{1000.0f, 1000.0f};
  float shakeAmplitude = 0.06f;  // used by the content-bound "Shake" operation
  float shakeDuration = 0.35f;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  // Offsets the drawn view by up to `amplitude` world units, fading out over `duration` game
  // seconds. The camera's own position is untouched, so followers and parallax never see it.
  void Shake(float amplitude, float duration);
  void ShakeWithSettings() { Shake(shakeAmplitude, shakeDuration); }
  bool shaking() const { return shakeLeft_ > 0.0f; }

  // Snaps to the target (clamped to the bounds), as at the start of a level.
  void SnapToTarget();
  // The view this frame for a logical view of the given size, shake included.
  CameraView View(float viewWidth, float viewHeight) const;
  Vec2 ShakeOffset() const;
  // Width over height of the screen's view this camera is drawn into.
  float aspect() const { return aspect_; }

 private:
  Vec2 Clamp(Vec2 center) const;
  float aspect_ = 16.0f / 9.0f;  // the screen's view, width / height, once awake
  float shakeLeft_ = 0.0f;
  float shakeTotal_ = 0.0f;
  float shakeStrength_ = 0.0f;
};

}  // namespace eng
