// Draws the game's art from code and writes the sheets (PNG + JSON frame list) to a folder.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "art_sheets.h"

namespace {

// The font comes from the command line or fontconfig, never from a path baked in here.
std::string FindBoldFont() {
  std::string path;
  // A failed popen or a missing fc-match leaves the path empty. The format has no newline, so the
  // output needs no trimming.
  if (FILE* p = popen("fc-match -f '%{file}' 'DejaVu Sans:bold'", "r")) {
    char buf[512];
    while (std::fgets(buf, sizeof buf, p) != nullptr) path += buf;
    pclose(p);
  }
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out = "content/art";
  std::string font;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // An option given last, without its value, falls through to the usage message and exit code 2.
    if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (arg == "--font" && i + 1 < argc) {
      font = argv[++i];
    } else if (arg == "--only" && i + 1 < argc) {
      only = argv[++i];
    } else {
      std::fprintf(stderr, "usage: artgen [--out DIR] [--font FILE.ttf] [--only GROUP]\n");
      return 2;
    }
  }
  if (font.empty()) font = FindBoldFont();
  std::error_code made;
  std::filesystem::create_directories(out, made);
  // IMG_Init returns the formats it loaded, so 0 means failure, while the other two return 0 on
  // success.
  if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "artgen: SDL start-up failed: %s\n", SDL_GetError());
    return 1;
  }

  using namespace artgen;
  bool ok = true;
  bool wrote = false;
  std::string groups;
  auto write = [&](const AtlasBuilder& a, const char* name) {
    const std::string listed = ", " + groups + ", ";
    // The separators on both sides make this match whole names, so "ui" is not found inside
    // "ui_icons".
    if (listed.find(", " + std::string(name) + ", ") == std::string::npos) {
      groups += std::string(groups.empty() ? "" : ", ") + name;
    }
    // The name is recorded before this return, so the error message can list the groups that were
    // skipped. The sheets are drawn either way; --only limits what gets written.
    if (!only.empty() && only != name) return;
    // Write comes first in the expression, so one failed sheet does not stop the later ones from
    // being written.
    ok = a.Write(out) && ok;
    wrote = true;
  };
  // Kept in a variable because the banners and the icon reuse its frames.
  AtlasBuilder hero = MakeHero();
  write(hero, "hero");
  for (const auto& enemy : MakeEnemies()) write(enemy, "enemies");
  write(MakeProps(), "props");
  write(MakeEffects(), "effects");
  for (const auto& tiles : MakeTiles()) write(tiles, "tiles");
  for (const auto& bg : MakeBackgrounds()) write(bg, "backgrounds");
  write(MakeUi(font), "ui");
  write(MakeItems(), "items");
  write(MakeUiIcons(), "ui_icons");
  for (const auto& logo : MakeLogos(font)) write(logo, "logos");
  for (const auto& banner : MakeBanners(hero, font)) write(banner, "banners");
  write(MakeIcon(hero), "icon");

  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  // A mistyped group wrote nothing and said nothing.
  if (!wrote) {
    std::fprintf(stderr, "artgen: --only %s names no group of sheets (%s)\n", only.c_str(), groups.c_str());
    return 2;
  }
  // Exit code 1 means that at least one sheet failed to write, and 2 is kept for a bad command
  // line.
  return ok ? 0 : 1;
}
