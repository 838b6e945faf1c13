#pragma once
#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace eng {

class ContentFiles;
class Logger;

// The UI font at every size asked for, opened once. The font is a content file named by the
// project's "ui" settings, or DejaVu Sans found through fontconfig, or its usual Debian path.
class FontLibrary {
 public:
  FontLibrary(std::string path, Logger& log);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // False with the reason when the file is no font SDL_ttf can open (nothing is logged).
  bool Opens(std::string& error);
  // Null when the font cannot be opened (reported once).
  TTF_Font* Get(int size);
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  Logger& log_;
  std::map<int, TTF_Font*> fonts_;
  bool ttfReady_ = false;
  bool reported_ = false;
};

// The font file to use: `configured` (a full path, the project's ui.font) when it exists, else the
// file the build found.
std::string FindUiFont(const std::string& configured);

}  // namespace eng
