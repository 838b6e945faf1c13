/*
 * Opens, replaces and closes the SDL window and renderer that frames are drawn with, and hands
 * finished frames back as pixels or a PNG. A headless run gets its surface and renderer in the
 * constructor, or neither when it wants no pixels, while a windowed run only sets toOpen_ and
 * waits for Open. After that a null window_ is how the methods tell the offscreen case. A frame
 * runs from BeginFrame through the caller's drawing to EndFrame, which fills capture_ when asked;
 * SaveScreenshot and PixelAt read that copy, or target_ when there is no window.
 */
#include "engine/render/screen.h"

#include <SDL_image.h>

#include <cstring>
#include <string>

#include "engine/core/startup_error.h"
#include "engine/platform/files.h"
#include "engine/platform/gpu_presence.h"
#include "engine/render/sdl_color.h"

namespace eng {

Screen::Screen(const Settings& settings)
    : settings_(settings), captureFrames_(settings.captureFrames), pixels_(!settings.headless || settings.pixels) {
  if (settings.headless && !pixels_) {
    // Nothing will be drawn: no surface, no renderer, and so no textures made for them.
    rendererDescription_ = "none (no pixels)";
    return;
  }
  if (settings.headless) {
    // A failure here leaves target_ null, which StartOffscreenRenderer reports together with its
    // own failure.
    target_ = SDL_CreateRGBSurfaceWithFormat(0, viewWidth(), kViewHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    StartOffscreenRenderer();
    return;
  }
  toOpen_ = true;
}

void Screen::Open() {
  // A try that failed fails again: start-up asks once more to say why, and must not find the
  // screen taken for open.
  if (!openFailure_.empty()) throw StartupError(openFailure_);
  if (!toOpen_) return;
  // Cleared before the try, so a later call never opens a second window; after a failure the
  // stored text is checked first.
  toOpen_ = false;
  try {
    OpenWindowAndRenderer();
  } catch (const StartupError& e) {
    openFailure_ = e.what();
    throw;
  }
}

void Screen::OpenWindowAndRenderer() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw StartupError(std::string("cannot start video: ") + SDL_GetError() + "; run with --headless to play without a window");
  videoStarted_ = true;
  // SDL quietly falls back to a driver that shows nothing; playing to nobody helps no one.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Cleared so that the destructor does not quit the video subsystem a second time.
    videoStarted_ = false;
    throw StartupError(std::string("no display to open a window on (video driver '") + (driver ? driver : "none") +
                       "'); run with --headless to play without a window, or start a display (DISPLAY=...)");
  }
  // SDL reads this hint when a texture is created, so it has to be set before any texture is made.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // crisp pixel art when scaled
  StartRenderer(settings_);
  SetUpWindowRenderer();
  // The watch is called as events arrive, possibly on another thread, which is why invalidated_ is
  // atomic. It is added last because WatchWindow reads window_.
  SDL_AddEventWatch(WatchWindow, this);
  watching_ = true;
}

void Screen::StartOffscreenRenderer() {
  renderer_ = target_ != nullptr ? SDL_CreateSoftwareRenderer(target_) : nullptr;
  if (renderer_ == nullptr) throw StartupError(std::string("cannot start the offscreen renderer: ") + SDL_GetError());
  rendererDescription_ = "software (offscreen)";
}

void Screen::SetUpWindowRenderer() {
  SDL_RenderSetLogicalSize(renderer_, viewWidth(), kViewHeight);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Screen::ReplaceRenderer(RendererChoice choice) {
  settings_.renderer = choice;
  invalidated_ = true;
  // With nothing open yet, the choice stored in settings_ is enough: Open starts the renderer from
  // it.
  if (!pixels_ || toOpen_) return;
  // Offscreen there is only the software renderer, so `choice` changes nothing; target_ is kept
  // and drawn on again.
  if (window_ == nullptr) {
    SDL_DestroyRenderer(renderer_);
    StartOffscreenRenderer();
    return;
  }
  // The new window opens where the player left the old one, as large, and fullscreen if it was.
  const bool wasFullscreen = fullscreen();
  // A width and height left at 0 mean the old window was fullscreen; its size is then not carried
  // over, and the new window keeps the default one.
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = 0, h = 0;
  if (!wasFullscreen) {
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &w, &h);
  }
  CloseWindow();
  StartRenderer(settings_);
  SetUpWindowRenderer();
  if (w > 0 && h > 0) {
    SDL_SetWindowSize(window_, w, h);
    SDL_SetWindowPosition(window_, x, y);
  }
  if (wasFullscreen) SetFullscreen(true);
  // VSync belongs to the renderer, so the new one has to be told. SetVSync would return early
  // here, since vsync_ already has the wanted value.
  if (vsync_) SDL_RenderSetVSync(renderer_, 1);
}

int Screen::WatchWindow(void* screen, SDL_Event* event) {
  auto* self = static_cast<Screen*>(screen);
  // These two events mean that texture contents were lost, so they count without a window check.
  bool lost = event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET;
  if (event->type == SDL_WINDOWEVENT && event->window.windowID == SDL_GetWindowID(self->window_)) {
    switch (event->window.event) {
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_RESIZED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_RESTORED:
        lost = true;
        break;
      default:
        break;
    }
  }
  if (lost) self->invalidated_ = true;
  // SDL ignores what an event watch returns; the event reaches the queue either way.
  return 0;
}

namespace {
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// What backs an OpenGL renderer, asked through the context SDL made current for it.
std::string GlRendererName() {
  using GetString = const unsigned char* (*)(unsigned);
  // Looked up at run time, so nothing here links against OpenGL. The answer is only good while the
  // renderer's context is current, as it is right after SDL_CreateRenderer.
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get != nullptr ? get(kGlRenderer) : nullptr;
  return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}
}  // namespace

void Screen::OpenWindow(const Settings& settings, bool plainFramebuffer) {
  // A GL-backed window surface would bring the software rasteriser back under SDL's own renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, plainFramebuffer ? "0" : "1");
  int w = ViewWidth(settings.phone), h = kViewHeight;
  window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) throw StartupError(std::string("cannot open a window: ") + SDL_GetError());
}

// The renderer goes before the window it draws on. Both pointers are set to null, so if opening
// again throws, the destructor does not destroy them twice.
void Screen::CloseWindow() {
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
}

// Tries an accelerated renderer first when the settings allow it, and otherwise, or when that one
// is turned down, opens a software one. `why` collects the reason for ending in software and
// becomes part of the description, for example "software (asked for)".
void Screen::StartRenderer(const Settings& settings) {
  std::string why;
  // Without graphics hardware, even asking what backs OpenGL loads the software rasteriser (and
  // its memory stays with the process).
  bool tryGpu = settings.renderer == RendererChoice::Gpu ||
                (settings.renderer == RendererChoice::Auto && platform::MayHaveGpu(why));
  if (settings.renderer == RendererChoice::Software) why = "asked for";
  if (tryGpu) {
    OpenWindow(settings, false);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_ == nullptr) {
      // Read before CloseWindow, whose SDL calls could replace the error text.
      why = std::string("no accelerated renderer: ") + SDL_GetError();
    } else {
      SDL_RendererInfo info{};
      SDL_GetRendererInfo(renderer_, &info);
      std::string name = info.name != nullptr ? info.name : "";
      // A test for the start of the name, so "opengles2" is asked as well as "opengl". Other
      // drivers leave `backing` empty and are accepted as they are.
      std::string backing = name.rfind("opengl", 0) == 0 ? GlRendererName() : std::string();
      std::string on = backing.empty() ? name : name + " on " + backing;
      // Only the automatic choice turns down a software rasteriser; someone who asked for the GPU
      // renderer keeps it whatever backs it.
      if (settings.renderer == RendererChoice::Gpu || backing.empty() || !IsSoftwareRasteriser(backing)) {
        rendererDescription_ = "gpu (" + on + (settings.renderer == RendererChoice::Gpu ? ", asked for)" : ")");
        return;
      }
      why = on + " is a software rasteriser";
    }
    // The window is closed too, because the software renderer wants one opened with the other
    // framebuffer hint.
    CloseWindow();
  }
  OpenWindow(settings, true);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) throw StartupError(std::string("cannot start a renderer: ") + SDL_GetError());
  rendererDescription_ = "software (" + why + ")";
}

Screen::~Screen() {
  // The watch goes first, since it uses this object and its window. Then the renderer goes before
  // the surface or window it draws on, and video stops last.
  if (watching_) SDL_DelEventWatch(WatchWindow, this);
  if (capture_ != nullptr) SDL_FreeSurface(capture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (target_ != nullptr) SDL_FreeSurface(target_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SDL_Surface* Screen::softwareSurface() const {
  if (!pixels_ || renderer_ == nullptr) return nullptr;
  if (window_ == nullptr) return target_;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) != 0 || info.name == nullptr || std::strcmp(info.name, "software") != 0)
    return nullptr;
  // SDL may replace this surface when the window changes size, so callers should ask again instead
  // of keeping the pointer.
  return SDL_GetWindowSurface(window_);
}

bool Screen::fullscreen() const {
  // The desktop flag contains the plain fullscreen bit, so this is true for either kind of
  // fullscreen.
  return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Screen::SetFullscreen(bool on) {
  if (window_ == nullptr) return;
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  invalidated_ = true;
}

void Screen::SetVSync(bool on) {
  if (window_ == nullptr || on == vsync_) return;
  SDL_RenderSetVSync(renderer_, on ? 1 : 0);
  vsync_ = on;
}

Vec2 Screen::ViewPointFromWindow(float nx, float ny) const {
  if (window_ == nullptr) {
    // Headless, the frame is the surface, and the surface is the view.
    return {nx * static_cast<float>(viewWidth()), ny * kViewHeight};
  }
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  float lx = 0.0f, ly = 0.0f;
  // SDL takes off the letterbox bars and the scale. In a 1280x800 window the 1280x720 view has
  // bars of 40 above and below, so ny = 0.5 gives 400 in the window and 360 in the view.
  SDL_RenderWindowToLogical(renderer_, static_cast<int>(nx * w), static_cast<int>(ny * h), &lx, &ly);
  return {lx, ly};
}

void Screen::BeginFrame(Color clear) {
  if (!pixels_) return;
  SDL_Color c = ToSdlColor(clear);
  // The alpha is always 255, whatever `clear` carries.
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  SDL_RenderClear(renderer_);
}

void Screen::EndFrame() {
  if (window_ == nullptr) return;  // the offscreen surface already holds the frame
  if (captureFrames_ || captureOnce_) {
    // Cleared before the reading, so one request covers one frame even if the capture fails.
    captureOnce_ = false;
    int w = 0, h = 0;
    // The output size is in real pixels, which on a high-DPI display can be more than the window's
    // size. The surface is made again only when that size changes.
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (capture_ == nullptr || capture_->w != w || capture_->h != h) {
      if (capture_ != nullptr) SDL_FreeSurface(capture_);
      capture_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    }
    if (capture_ != nullptr) {
      // Read the whole output, letterbox bars included.
      SDL_RenderSetLogicalSize(renderer_, 0, 0);
      // This has to come before SDL_RenderPresent, after which the back buffer's contents are
      // undefined.
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, capture_->pixels, capture_->pitch);
      // Without this the next frame would be drawn without the view's scaling and bars.
      SDL_RenderSetLogicalSize(renderer_, viewWidth(), kViewHeight);
    }
  }
  SDL_RenderPresent(renderer_);
}

namespace {
// An SDL stream that only appends to a string.
std::size_t AppendToString(SDL_RWops* rw, const void* data, std::size_t size, std::size_t count) {
  // `data1` holds the string that EncodePng put there. Returning `count` tells SDL that everything
  // was written.
  static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
  return count;
}
Sint64 NoSize(SDL_RWops*) { return -1; }
Sint64 NoSeek(SDL_RWops*, Sint64, int) { return -1; }
std::size_t NoRead(SDL_RWops*, void*, std::size_t, std::size_t) { return 0; }
// Frees only the stream; the string belongs to EncodePng's caller.
int CloseStringStream(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

bool EncodePng(SDL_Surface* frame, std::string& out, std::string& error) {
  SDL_RWops* rw = SDL_AllocRW();
  if (rw == nullptr) {
    error = SDL_GetError();
    return false;
  }
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = NoSize;
  rw->seek = NoSeek;
  rw->read = NoRead;
  rw->write = AppendToString;
  rw->close = CloseStringStream;
  rw->hidden.unknown.data1 = &out;
  // The 1 lets SDL_image close the stream, which frees `rw`, so it must not be used after this
  // call.
  if (IMG_SavePNG_RW(frame, rw, 1) != 0) {
    error = IMG_GetError();
    return false;
  }
  return true;
}
}  // namespace

bool Screen::SaveScreenshot(const std::string& path, std::string& error) const {
  if (!pixels_) {
    error = "this run draws no pixels (headless without a screenshot asked for)";
    return false;
  }
  // In a window capture_ stays null until an EndFrame has captured something.
  SDL_Surface* frame = window_ != nullptr ? capture_ : target_;
  if (frame == nullptr) {
    error = "no frame was kept (the window was not asked to capture frames)";
    return false;
  }
  // Encoded in memory first: a failed encoding or a full disk leaves no empty or half file.
  std::string png;
  if (!EncodePng(frame, png, error)) return false;
  return platform::WriteUserFile(path, png, error);
}

std::uint32_t Screen::PixelAt(int x, int y) const {
  SDL_Surface* frame = window_ != nullptr ? capture_ : target_;
  if (frame == nullptr || x < 0 || y < 0 || x >= frame->w || y >= frame->h) return 0;
  // The pitch is in bytes and both surfaces have four bytes per pixel. With a pitch of 5120 a row
  // is 1280 pixels, so (3, 2) is element 2563.
  return static_cast<const std::uint32_t*>(frame->pixels)[y * (frame->pitch / 4) + x];
}

}  // namespace eng
