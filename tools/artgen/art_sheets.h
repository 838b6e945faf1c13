#pragma once
#include <string>
#include <vector>

#include "atlas_builder.h"

// One function per sheet; each returns the finished atlases, main() writes them.
namespace artgen {

AtlasBuilder MakeHero();
std::vector<AtlasBuilder> MakeEnemies();
AtlasBuilder MakeProps();
AtlasBuilder MakeEffects();
std::vector<AtlasBuilder> MakeTiles();
std::vector<AtlasBuilder> MakeBackgrounds();
AtlasBuilder MakeUi(const std::string& font);
AtlasBuilder MakeItems();
AtlasBuilder MakeUiIcons();
std::vector<AtlasBuilder> MakeLogos(const std::string& font);
std::vector<AtlasBuilder> MakeBanners(const AtlasBuilder& hero, const std::string& font);
AtlasBuilder MakeIcon(const AtlasBuilder& hero);

}  // namespace artgen
