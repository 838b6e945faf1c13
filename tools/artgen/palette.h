/*
 * Holds the shared base colours as inline constants, so the sources that include them refer to the
 * same objects. The drawing code derives shadows, highlights and translucent variants on the spot
 * with Scale, Mix and WithAlpha, so a change to a base here carries through to those shades. One
 * constant can serve several sheets: kHeroBand also marks the bomber and the bomb, and kStone
 * colours both the flag's foot and a tile theme.
 */
#pragma once
#include "canvas.h"

// One palette for every sheet, so the hero, the enemies and the ridges sit in one world.
namespace artgen::palette {

inline const Rgb kInk = Hex(0x1A1226);
inline const Rgb kSkin = Hex(0xF0B48A);
inline const Rgb kHeroJacket = Hex(0xE8682C);
inline const Rgb kHeroPants = Hex(0x2F4B63);
inline const Rgb kHeroHelmet = Hex(0x4F6B3A);
inline const Rgb kHeroBand = Hex(0xF2D04B);
inline const Rgb kBoots = Hex(0x5A3A28);
inline const Rgb kPack = Hex(0x8A6A3E);
inline const Rgb kGunMetal = Hex(0x4A4E5A);
inline const Rgb kGunWood = Hex(0xA0612E);

inline const Rgb kEnemyArmour = Hex(0x8068A8);
inline const Rgb kEnemyPants = Hex(0x3E3552);
inline const Rgb kEnemyHelmet = Hex(0x4A3D63);
inline const Rgb kEnemyVisor = Hex(0xE8344A);
inline const Rgb kHeavyArmour = Hex(0x5C6680);
inline const Rgb kHeavyPants = Hex(0x2E3448);
inline const Rgb kHeavyHelmet = Hex(0x3A4058);
inline const Rgb kHeavyVisor = Hex(0xFFC93C);
inline const Rgb kScoutArmour = Hex(0x3FA39A);
inline const Rgb kScoutPants = Hex(0x2A3E4A);
inline const Rgb kScoutHelmet = Hex(0x24575A);
inline const Rgb kScoutVisor = Hex(0xB8FFF0);
inline const Rgb kLaser = Hex(0xFF3B4E);
inline const Rgb kLaserCore = Hex(0xFFE0E4);

// Equal to kHeavyVisor today, but separate, so either can change alone.
inline const Rgb kGold = Hex(0xFFC93C);
inline const Rgb kSilver = Hex(0xC9D3DE);
inline const Rgb kBrass = Hex(0xC98A3C);
inline const Rgb kElectric = Hex(0x5AC8FF);

inline const Rgb kSkyTop = Hex(0x3B6FB6);
inline const Rgb kSkyBottom = Hex(0xF6C98E);
inline const Rgb kFarHill = Hex(0x7C8FC4);
inline const Rgb kNearHill = Hex(0x4E8A6A);
inline const Rgb kGrass = Hex(0x6DBB45);
inline const Rgb kDirt = Hex(0x8A5A3A);
inline const Rgb kStone = Hex(0x8C8FA0);
inline const Rgb kSnow = Hex(0xF2F4FA);
inline const Rgb kFrozenRock = Hex(0x5E6A86);
inline const Rgb kIceStone = Hex(0x9AB0CC);
inline const Rgb kIce = Hex(0xCFEFFF);
inline const Rgb kSandstone = Hex(0xC47A48);
inline const Rgb kSand = Hex(0xE8C07A);
inline const Rgb kCanyonStone = Hex(0xB08A6A);
inline const Rgb kSandDrift = Hex(0xF0D8A0);

inline const Rgb kUiPanel = Hex(0x2C3350);
// The hover and pressed buttons come from this one, mixed with 22% white or scaled to 0.8.
inline const Rgb kUiButton = Hex(0x2F8F9D);
inline const Rgb kUiDisabled = Hex(0x777C88);
inline const Rgb kUiText = Hex(0xFFF6E0);

}  // namespace artgen::palette
