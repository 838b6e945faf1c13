#include "engine/ui/font_library.h"

#include <SDL_ttf.h>

#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace eng {

std::string FindUiFont(const std::string& configured) {
  if (!configured.empty() && platform::FileExists(configured)) return configured;
  return RIDGERUN_UI_FONT;
}

FontLibrary::FontLibrary(std::string path, Logger& log) : path_(std::move(path)), log_(log) {
  // SDL_ttf counts its starts: every library starts it once and quits it once, so one library's
  // end leaves the others' fonts working.
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) log_.Error(std::string("ui: cannot start SDL_ttf: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
  for (auto& [size, font] : fonts_) {
    if (font != nullptr) TTF_CloseFont(font);
  }
  if (ttfReady_) TTF_Quit();
}

bool FontLibrary::Opens(std::string& error) {
  if (!ttfReady_) {
    error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
    return false;
  }
  // Kept at the size texts ask for most, so the check costs nothing later.
  constexpr int kProbeSize = 24;
  if (fonts_.contains(kProbeSize) && fonts_[kProbeSize] != nullptr) return true;
  TTF_Font* font = TTF_OpenFont(path_.c_str(), kProbeSize);
  if (font == nullptr) {
    error = "cannot open the font '" + path_ + "': " + TTF_GetError();
    return false;
  }
  fonts_[kProbeSize] = font;
  return true;
}

TTF_Font* FontLibrary::Get(int size) {
  if (!ttfReady_ || size <= 0) return nullptr;
  auto it = fonts_.find(size);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(path_.c_str(), size);
  if (font == nullptr && !reported_) {
    reported_ = true;
    log_.Error("ui: cannot open font '" + path_ + "': " + TTF_GetError());
  }
  fonts_[size] = font;
  return font;
}

}  // namespace eng
