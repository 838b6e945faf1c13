/*
 * Draws the hero's whole sheet: movement, shooting, reloading, hits, two deaths and the muzzle
 * flash. Frames are poses handed to DrawFigure, most of them on a 40 x 64 canvas with the pivot in
 * the middle. The deaths need more room, so they use larger canvases and shift the figure or the
 * pivot to keep the standing position lined up. The electric death also uses the joints DrawFigure
 * returns to place bones, arcs and smoke on the body.
 */
#include <cmath>
#include <string>

#include "art_sheets.h"
#include "figure.h"
#include "palette.h"

namespace artgen {

namespace {
constexpr int kW = 40, kH = 64;
constexpr float kGround = 60.0f;  // ankle height of a standing hero

FigureLook HeroLook() {
  using namespace palette;
  FigureLook l;
  l.skin = kSkin;
  l.hair = kInk;
  l.helmet = kHeroHelmet;
  l.helmetBand = kHeroBand;
  l.jacket = kHeroJacket;
  l.pants = kHeroPants;
  l.boots = kBoots;
  l.pack = kPack;
  l.gunBody = kGunMetal;
  l.gunWood = kGunWood;
  l.gunTip = kGunMetal;
  l.backpack = true;
  return l;
}

// From hip to ankle is about 22, against 24 of leg in the default look, which leaves the knees
// slightly bent.
Pose Standing() {
  Pose p;
  p.hip = {18, 38};
  p.foot[0] = {15, kGround};
  p.foot[1] = {21, kGround};
  p.grip = {24, 33};
  p.gunAngle = 18;
  return p;
}

// Recoil runs from 0 to 1. At 0 the gun is level with its grip at (23, 29); at 1 the grip is 2
// further back, the muzzle is up by 6 degrees and the lean drops from 4 to 1.
Pose Aiming(float recoil) {
  Pose p = Standing();
  p.foot[0] = {13, kGround};
  p.foot[1] = {23, kGround};
  p.lean = 4 - recoil * 3;
  p.grip = {23 - recoil * 2, 29};
  p.gunAngle = -recoil * 6;
  return p;
}

Canvas Frame(const Pose& p) {
  Canvas c(kW, kH);
  DrawFigure(c, HeroLook(), p);
  return c;
}

// Moves every absolute point of the pose and leaves the angles alone, since those are relative. A
// new Pt field in Pose has to be added here too, or that part stays behind when the figure moves.
Pose Shifted(Pose p, float dx, float dy) {
  auto s = [&](Pt& q) { q = {q.x + dx, q.y + dy}; };
  s(p.hip);
  s(p.foot[0]);
  s(p.foot[1]);
  s(p.hand[0]);
  s(p.hand[1]);
  s(p.grip);
  return p;
}

void Bolt(Canvas& c, Pt a, Pt b, int seed) {
  Mask m(c.w(), c.h());
  Pt prev = a;
  for (int i = 1; i <= 4; ++i) {
    float t = i / 4.0f;
    // The first three points are pushed sideways by a value that depends on the seed. The fourth
    // gets no push, so at t = 1 the bolt ends exactly on b.
    Pt q{a.x + (b.x - a.x) * t + (i < 4 ? (Hash01(i, seed, 7) - 0.5f) * 6 : 0), a.y + (b.y - a.y) * t};
    m.Capsule(prev, q, 0.7f);
    prev = q;
  }
  c.Glow(m, WithAlpha(palette::kElectric, 200), 2);
  c.Fill(m, Hex(0xE8FAFF));
}
}  // namespace

AtlasBuilder MakeHero() {
  AtlasBuilder a("hero");
  const float px = 0.5f, py = 0.5f;

  for (int i = 0; i < 4; ++i) {
    Pose p = Standing();
    // Breath goes 0, 1, 1, 0, so the loop closes without a jump from the last frame to the first.
    float breath = (i == 1 || i == 2) ? 1.0f : 0.0f;
    p.hip.y += breath * 0.6f;
    p.lean = breath * 1.5f;
    p.grip.y += breath;
    a.Add("idle_" + std::to_string(i), Frame(p), px, py);
  }

  for (int i = 0; i < 6; ++i) {
    float th = 2 * kPi * i / 6.0f;
    Pose p = Standing();
    p.lean = 10;
    p.hip.y = 38 + std::fabs(std::cos(th)) * -1.5f + 1.0f;
    for (int k = 0; k < 2; ++k) {
      float ph = th + (k == 0 ? kPi : 0);
      // Feet circle around x = 20, two ahead of the hip, to suit the forward lean. They are lifted
      // on the forward swing: at i = 1 the far foot is at (15, 53.1) while the near one is on the
      // ground at (25, 60).
      p.foot[k] = {18 + 10 * std::cos(ph) + 2, kGround - std::fmax(0.0f, -std::sin(ph)) * 8};
    }
    p.grip = {26, 31 + std::sin(th * 2) * 0.8f};
    p.gunAngle = 4;
    a.Add("run_" + std::to_string(i), Frame(p), px, py);
  }

  Pose jump = Standing();
  jump.hip.y = 36;
  jump.lean = 6;
  jump.foot[0] = {12, 54};
  jump.foot[1] = {25, 49};
  jump.grip = {25, 29};
  jump.gunAngle = -12;
  a.Add("jump", Frame(jump), px, py);

  Pose fall = Standing();
  fall.hip.y = 36;
  fall.lean = -3;
  fall.foot[0] = {13, 58};
  fall.foot[1] = {22, 59};
  fall.grip = {25, 30};
  fall.gunAngle = 8;
  a.Add("fall", Frame(fall), px, py);

  for (int i = 0; i < 2; ++i) a.Add("shoot_" + std::to_string(i), Frame(Aiming(static_cast<float>(i))), px, py);

  // Reload: muzzle up, the near hand pulls the magazine, fetches one from the belt, seats it.
  const Pt reloadHands[6] = {{24, 35}, {22, 40}, {16, 39}, {20, 37}, {25, 35}, {22, 31}};
  for (int i = 0; i < 6; ++i) {
    Pose p = Standing();
    p.grip = {22, 33};
    p.gunAngle = -28;
    // The near hand follows reloadHands in frames 1 to 4 and holds the grip in the first and last.
    p.handOnGun[1] = i == 0 || i == 5;
    p.hand[1] = reloadHands[i];
    // Together with the next line this shows one magazine per frame: in the gun at 0, in the hand
    // from 1 to 3, then in the gun again from 4.
    p.magazineInGun = i == 0 || i >= 4;
    p.magazineInHand = i >= 1 && i <= 3;
    p.headTilt = 12;
    if (i == 5) p.grip = {23, 32};
    a.Add("reload_" + std::to_string(i), Frame(p), px, py);
  }

  for (int i = 0; i < 2; ++i) {
    Pose p = Standing();
    p.lean = i == 0 ? -12 : -6;
    p.headTilt = i == 0 ? -14 : -6;
    p.grip = {22, 32};
    p.gunAngle = i == 0 ? -20 : 5;
    p.mouthOpen = true;
    p.eyeClosed = i == 0;
    Canvas c = Frame(p);
    // The first frame flashes warm white as the enemies' does, the second reddens.
    if (i == 0) c.Flash(Hex(0xFFF2D0), 0.65f);
    else c.Tint(Hex(0xFF5A5A), 0.3f);
    a.Add("hit_" + std::to_string(i), std::move(c), px, py);
  }

  // Death: falls on its back. Wider frames; the pivot still sits on the standing hero's centre.
  constexpr int kDeathW = 72, kOffset = 40;
  const float deathAngle[4] = {-18, -48, -78, -90};
  for (int i = 0; i < 4; ++i) {
    Pose p = Standing();
    p.lean = -8;
    p.headTilt = -10;
    p.eyeClosed = i >= 2;
    p.mouthOpen = i < 2;
    p.gunVisible = i < 2;
    p.limp = i >= 2;
    p.handOnGun[0] = p.handOnGun[1] = i < 2;
    p.hand[0] = {12, 38};
    p.hand[1] = {14, 40};
    Canvas body = Frame(p);
    // Lift by the half the body's depth that swings below the feet as it tips over.
    float lift = 10.0f * std::sin(-deathAngle[i] * kPi / 180);
    Canvas c = body.Rotated(deathAngle[i], 18, 62, kDeathW, kH, 18 + kOffset, 62 - lift);
    // Once the hands let go, the rifle lies on the ground as one plain bar. It is painted after
    // the rotation, in the coordinates of the wide frame, so it does not turn with the body. The
    // bar covers -11 to 16, the same length as the held rifle.
    if (i >= 2) {
      Pose gun = Standing();
      gun.grip = {50, 60};
      gun.gunAngle = 4;
      Mask m(kDeathW, kH);
      FigureLook look = HeroLook();
      m.Bar(gun.grip, 4, -11, 16, 1.8f);
      c.Paint(m, StyleOf(look.gunBody));
    }
    // The standing centre, column 20, moves by 40 to column 60, and 60 / 72 gives a pivot of about
    // 0.833.
    a.Add("death_" + std::to_string(i), std::move(c), (20.0f + kOffset) / kDeathW, py);
  }

  // Electrocuted: stiff with arms out, a blue halo and arcs, an x-ray flash, then a charred heap.
  constexpr int kEw = 56, kEh = 72;
  for (int i = 0; i < 4; ++i) {
    Pose p = Standing();
    p.gunVisible = false;
    p.handOnGun[0] = p.handOnGun[1] = false;
    p.hand[0] = {5, 27 + i % 2 * 3.0f};
    p.hand[1] = {33, 25 - i % 2 * 3.0f};
    p.foot[0] = {13, kGround};
    p.foot[1] = {24, kGround};
    p.mouthOpen = true;
    p.headTilt = i % 2 == 0 ? -8 : 6;
    // The last frame replaces the stiff pose with a collapsed one, so these settings must come
    // after the shared ones above.
    if (i == 3) {
      p.hip = {18, 50};
      p.lean = 35;
      p.headTilt = 30;
      p.foot[0] = {8, kGround};
      p.foot[1] = {24, kGround};
      p.hand[0] = {26, 58};
      p.hand[1] = {30, 58};
      p.limp = true;
      p.eyeClosed = true;
      p.mouthOpen = false;
    }
    Canvas body(kEw, kEh);
    // The canvas is 16 wider and 8 taller than a normal frame, so a shift of (8, 4) takes the old
    // centre (20, 32) to the new one (28, 36) and the middle pivot still fits. The returned joints
    // already include the shift.
    Joints j = DrawFigure(body, HeroLook(), Shifted(p, 8, 4));
    // The halo goes on a separate canvas under the body, so the tints below colour the figure and
    // not the glow.
    Canvas c(kEw, kEh);
    Mask sil = body.Silhouette();
    c.Glow(sil, WithAlpha(palette::kElectric, i == 3 ? 90 : 200), i == 3 ? 3 : 6);
    if (i == 1) {
      body.Tint(Hex(0xCFF4FF), 0.85f);
      Mask bones(kEw, kEh);
      bones.Circle(j.head.x, j.head.y, 3.2f).Capsule(j.hip, j.shoulder, 0.8f);
      for (int k = 0; k < 2; ++k) {
        bones.Capsule(j.hip, j.knee[k], 0.8f).Capsule(j.knee[k], j.ankle[k], 0.8f);
        bones.Capsule(j.shoulder, j.elbow[k], 0.7f).Capsule(j.elbow[k], j.wrist[k], 0.7f);
      }
      // Clips the bones to the outline of the body, so none of them shows outside it.
      bones.Intersect(sil);
      body.Fill(bones, Hex(0x1B3A6E));
    } else if (i == 3) {
      body.Tint(Hex(0x2A2026), 0.7f);
    } else {
      body.Tint(palette::kElectric, 0.25f);
    }
    c.Blit(body, 0, 0);
    if (i < 3) {
      // Seeds run from 1 to 9 over the three frames with no repeats, so no two arcs share a seed.
      Bolt(c, {j.wrist[0].x, j.wrist[0].y}, {j.head.x - 4, j.head.y - 6}, i * 3 + 1);
      Bolt(c, {j.wrist[1].x, j.wrist[1].y}, {j.ankle[1].x + 4, j.ankle[1].y - 12}, i * 3 + 2);
      Bolt(c, {j.shoulder.x - 6, j.shoulder.y + 4}, {j.ankle[0].x - 6, j.ankle[0].y}, i * 3 + 3);
    } else {
      Mask smoke(kEw, kEh);
      smoke.Circle(j.head.x - 2, j.head.y - 9, 2.5f).Circle(j.head.x + 2, j.head.y - 14, 3.0f).Circle(j.hip.x, j.hip.y - 12, 2.0f);
      c.Fill(smoke, Hex(0x9A9AA8, 170));
    }
    a.Add("electro_death_" + std::to_string(i), std::move(c), 0.5f, 0.5f);
  }

  // Muzzle flash: its pivot is the muzzle (left middle).
  for (int i = 0; i < 2; ++i) {
    Canvas c(24, 16);
    Mask m(24, 16);
    float len = i == 0 ? 22.0f : 16.0f;
    // The flash starts at (0, 8), which is where the pivot of (0, 0.5) falls on a 24 x 16 canvas,
    // so it grows out of the barrel. The second frame shrinks from 22 to 16 long.
    m.Polygon({{0, 8}, {len * 0.45f, 1}, {len * 0.55f, 5}, {len, 8}, {len * 0.55f, 11}, {len * 0.45f, 15}});
    c.Glow(m, Hex(0xFFB23C, 160), 2);
    c.Paint(m, FlatStyle(Hex(0xFFD45A), Hex(0xE8742C)));
    Mask core(24, 16);
    core.Ellipse(len * 0.35f, 8, len * 0.3f, 2.2f);
    c.Fill(core, Hex(0xFFFBE8));
    a.Add("muzzle_flash_" + std::to_string(i), std::move(c), 0.0f, 0.5f);
  }
  return a;
}

}  // namespace artgen
