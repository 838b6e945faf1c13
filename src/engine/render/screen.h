#pragma once
#include <atomic>
#include <string>

#include <SDL.h>

#include "engine/core/math.h"
#include "engine/render/renderer_choice.h"

namespace eng {

// Where frames go: a resizable window whose 1280x720 logical view is scaled and letterboxed to
// any size, or an offscreen ARGB8888 surface drawn by SDL's software renderer (headless runs,
// tests, screenshots). With `phone` the view itself is 20:9, 1600x720.
class Screen {
 public:
  struct Settings {
    bool headless = true;
    bool phone = false;         // a 20:9 view in a 20:9 window, as a wide phone shows it
    bool captureFrames = false;  // windowed: keep a copy of each frame for screenshots
    // Headless: put pixels on the surface. Without them a frame still sorts and culls everything
    // (the game sees the same run), it only leaves the surface alone.
    bool pixels = true;
    RendererChoice renderer = RendererChoice::Auto;  // windowed
    std::string title = "Ridgerun";
  };
  static constexpr int kViewWidth = 1280;
  static constexpr int kViewHeight = 720;
  static constexpr int kPhoneWidth = 1600;  // 20:9 at the view's height
  static constexpr int ViewWidth(bool phone) { return phone ? kPhoneWidth : kViewWidth; }

  // A window is not opened yet (see Open); headless, the offscreen renderer is made at once.
  explicit Screen(const Settings& settings);
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // Opens the window and its renderer, when a window is wanted and they are not open yet: a run
  // opens them while its first scene's pictures decode, since starting video takes about as
  // long. Throws StartupError when there is no display to open a window on, and again at every
  // later call.
  void Open();
  // Null for a window not opened yet.
  SDL_Renderer* renderer() const { return renderer_; }
  // The pixels SDL's software renderer draws straight on (the offscreen surface, or the window's
  // own under the software renderer); null under any other renderer or without pixels.
  SDL_Surface* softwareSurface() const;
  bool windowed() const { return window_ != nullptr; }
  bool drawsPixels() const { return pixels_; }
  // The logical view's width in view pixels (its height is always kViewHeight).
  int viewWidth() const { return ViewWidth(settings_.phone); }
  // Which renderer draws and why, for the log: "software (opengl runs on llvmpipe)".
  const std::string& rendererDescription() const { return rendererDescription_; }
  bool fullscreen() const;
  void SetFullscreen(bool on);
  // Closes the renderer (and the window) and opens them again with `choice`, in the same place,
  // size and fullscreen state; headless, a new offscreen renderer on the same surface. Every
  // texture made for the old renderer must be gone before: this one destroys what it made.
  void ReplaceRenderer(RendererChoice choice);
  void SetVSync(bool on);

  // A point given in 0..1 of the window (as fingers arrive) in view pixels, letterbox bars
  // accounted for: in a window of another shape the view is narrower or lower than the window.
  Vec2 ViewPointFromWindow(float normalizedX, float normalizedY) const;

  // True once after what the window shows was lost or stretched (exposed, resized, restored),
  // and before the first frame: the next frame must be drawn whatever it holds.
  bool TakeInvalidated() { return invalidated_.exchange(false); }

  void BeginFrame(Color clear);
  void EndFrame();
  // A windowed run that does not keep every frame keeps the next one (a screenshot is wanted).
  void CaptureThisFrame() { captureOnce_ = true; }
  // The last finished frame as a PNG, exact pixels.
  bool SaveScreenshot(const std::string& path, std::string& error) const;
  // The last finished frame's pixel (ARGB), for tests, in the frame's pixels; 0 outside the frame.
  std::uint32_t PixelAt(int x, int y) const;

 private:
  void OpenWindow(const Settings& settings, bool plainFramebuffer);
  void StartRenderer(const Settings& settings);
  void OpenWindowAndRenderer();
  void StartOffscreenRenderer();
  void SetUpWindowRenderer();
  void CloseWindow();
  static int WatchWindow(void* screen, SDL_Event* event);

  Settings settings_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* target_ = nullptr;   // headless: what the software renderer draws on
  SDL_Surface* capture_ = nullptr;  // windowed with capture: the last frame
  bool captureFrames_ = false;
  bool captureOnce_ = false;
  bool pixels_ = true;
  bool videoStarted_ = false;
  bool toOpen_ = false;
  std::string openFailure_;  // why the window could not be opened
  bool vsync_ = false;
  std::string rendererDescription_;
  std::atomic<bool> invalidated_{true};
  bool watching_ = false;
};

}  // namespace eng
