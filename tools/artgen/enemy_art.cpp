/*
 * Builds one sprite sheet per enemy kind by posing a side-view figure frame by frame. A look
 * carries colours and proportions, a pose says where the body parts go, and DrawFigure joins the
 * two, so one set of pose numbers serves all three kinds. Each frame starts again from Standing()
 * and changes what it needs, so nothing leaks from one frame into the next. The two deaths draw
 * the figure first, then turn the finished canvas inside a wider frame, and so need pivots of
 * their own.
 */
#include <cmath>
#include <string>
#include <vector>

#include "art_sheets.h"
#include "figure.h"
#include "palette.h"

namespace artgen {

namespace {
constexpr int kW = 40, kH = 56;
constexpr float kGround = 52.0f;

// The base for the other two looks, which copy it and override some fields. A change here to the
// boots, the gun body, the leg or arm lengths or laserGun therefore reaches all three kinds.
FigureLook TrooperLook() {
  using namespace palette;
  FigureLook l;
  l.skin = Hex(0xD9A27C);
  l.hair = kInk;
  l.helmet = kEnemyHelmet;
  l.helmetBand = kEnemyVisor;
  l.jacket = kEnemyArmour;
  l.pants = kEnemyPants;
  l.boots = Hex(0x2E2838);
  l.pack = kEnemyHelmet;
  l.gunBody = Hex(0x8C90A8);
  l.gunWood = Hex(0x5A5E78);
  l.gunTip = kLaser;
  l.headR = 5.6f;
  l.torsoLen = 13.5f;
  l.torsoR = 5.8f;
  l.thigh = 10.0f;
  l.shin = 9.5f;
  l.upperArm = 7.0f;
  l.foreArm = 7.0f;
  l.limbR = 2.7f;
  l.laserGun = true;
  return l;
}

// The hip sits 19 above the ankles and the legs measure 10 + 9.5 = 19.5, so the knees are almost
// straight. Raising the hip much further would pull the feet off their targets.
Pose Standing() {
  Pose p;
  p.hip = {18, 33};
  p.foot[0] = {15, kGround};
  p.foot[1] = {21, kGround};
  p.grip = {24, 30};
  p.gunAngle = 22;
  return p;
}

// Broad and armoured, a power pack on the back: it reads as the one that takes more hits.
FigureLook HeavyLook() {
  using namespace palette;
  FigureLook l = TrooperLook();
  l.helmet = kHeavyHelmet;
  l.helmetBand = kHeavyVisor;
  l.jacket = kHeavyArmour;
  l.pants = kHeavyPants;
  l.pack = kHeavyHelmet;
  l.headR = 6.0f;
  l.torsoLen = 14.0f;
  l.torsoR = 7.2f;
  l.limbR = 3.3f;
  l.backpack = true;
  return l;
}

// Slim and light, a pale visor: the quick one.
FigureLook ScoutLook() {
  using namespace palette;
  FigureLook l = TrooperLook();
  l.helmet = kScoutHelmet;
  l.helmetBand = kScoutVisor;
  l.jacket = kScoutArmour;
  l.pants = kScoutPants;
  l.gunTip = kScoutVisor;
  l.headR = 5.2f;
  l.torsoLen = 13.0f;
  l.torsoR = 4.6f;
  l.limbR = 2.2f;
  return l;
}

struct Kind {
  const char* sheet;
  FigureLook look;
};

Canvas DrawFrame(const FigureLook& look, const Pose& p) {
  Canvas c(kW, kH);
  DrawFigure(c, look, p);
  return c;
}

AtlasBuilder MakeEnemySheet(const Kind& kind) {
  const FigureLook& look = kind.look;
  auto Frame = [&look](const Pose& p) { return DrawFrame(look, p); };
  AtlasBuilder a(kind.sheet);
  for (int i = 0; i < 2; ++i) {
    Pose p = Standing();
    // The feet keep their targets while the hip sinks, so the leg solver turns the drop into a
    // slight knee bend.
    p.hip.y += i * 0.6f;
    p.grip.y += i;
    a.Add("idle_" + std::to_string(i), Frame(p));
  }
  for (int i = 0; i < 6; ++i) {
    float th = 2 * kPi * i / 6.0f;
    Pose p = Standing();
    p.lean = 4;
    p.hip.y = 33 + std::fabs(std::sin(th)) * -0.8f + 0.5f;
    // The far foot runs half a cycle behind the near one. While sin(ph) is positive a foot slides
    // back along the ground; while it is negative the foot swings forward, lifted by up to 5. At i
    // = 1 the near foot is at (22, 52) and the far one at (16, 47.7).
    for (int k = 0; k < 2; ++k) {
      float ph = th + (k == 0 ? kPi : 0);
      p.foot[k] = {19 + 6 * std::cos(ph), kGround - std::fmax(0.0f, -std::sin(ph)) * 5};
    }
    p.grip.y += std::sin(th * 2) * 0.6f;
    a.Add("walk_" + std::to_string(i), Frame(p));
  }
  for (int i = 0; i < 2; ++i) {
    Pose p = Standing();
    p.foot[0] = {13, kGround};
    p.foot[1] = {23, kGround};
    p.grip = {23.0f - i, 25};
    p.gunAngle = static_cast<float>(-i * 3);
    p.lean = 3.0f - i * 2;
    Canvas c = Frame(p);
    if (i == 1) {
      Mask m(kW, kH);
      // The laser gun's tip ends at 16.5 along the barrel, so 17 puts the flash just past it, and
      // it follows the gun's recoil because it is computed from the same pose.
      Pt tip = GunPoint(p, 17, -0.8f);
      m.Circle(tip.x, tip.y, 2.5f);
      c.Glow(m, WithAlpha(palette::kLaser, 200), 4);
      c.Fill(m, palette::kLaserCore);
    }
    a.Add("attack_" + std::to_string(i), std::move(c));
  }
  // Tease: rifle on the hip, the near hand waves over the head, the hips sway.
  const Pt wave[4] = {{31, 4}, {27, 2}, {32, 4}, {35, 8}};
  for (int i = 0; i < 4; ++i) {
    Pose p = Standing();
    p.lean = i % 2 == 0 ? -6.0f : 4.0f;
    p.hip.x += i % 2 == 0 ? 1.0f : -1.0f;
    p.handOnGun[1] = false;
    // These points lie beyond the 14 units of arm, so they act as directions: the arm stretches
    // out towards each one and stops short.
    p.hand[1] = wave[i];
    p.grip = {20, 36};
    p.gunAngle = 70;
    p.mouthOpen = i % 2 == 1;
    p.headTilt = -8;
    a.Add("tease_" + std::to_string(i), Frame(p));
  }
  for (int i = 0; i < 2; ++i) {
    Pose p = Standing();
    p.headTilt = -6;
    p.handOnGun[1] = false;
    p.hand[1] = {29, 21};  // a thumbs-up by the face
    p.grip = {20, 35};
    p.gunAngle = 65;
    p.eyeClosed = i == 1;
    p.mouthOpen = i == 1;
    a.Add("wink_" + std::to_string(i), Frame(p));
  }
  for (int i = 0; i < 2; ++i) {
    Pose p = Standing();
    p.lean = i == 0 ? -14.0f : -7.0f;
    p.headTilt = -12;
    p.mouthOpen = true;
    p.eyeClosed = i == 0;
    Canvas c = Frame(p);
    // The first frame flashes warm white, the second reddens.
    if (i == 0) c.Flash(Hex(0xFFF2D0), 0.65f);
    else c.Tint(Hex(0xFF5A5A), 0.3f);
    a.Add("hit_" + std::to_string(i), std::move(c));
  }
  // Dead: falls backwards; wider frames with the pivot over the standing enemy's centre.
  constexpr int kDeadW = 64, kOffset = 32;
  const float angle[4] = {-20, -50, -80, -90};
  for (int i = 0; i < 4; ++i) {
    Pose p = Standing();
    p.lean = -8;
    p.headTilt = -10;
    p.eyeClosed = i >= 2;
    p.gunVisible = i < 1;
    p.limp = i >= 1;
    p.handOnGun[0] = p.handOnGun[1] = i < 1;
    p.hand[0] = {11, 33};
    p.hand[1] = {13, 35};
    Canvas body = Frame(p);
    // A body lying down would sink by about half its depth, so it is raised as it turns: 3.4 at
    // -20 degrees, 7.7 at -50 and the full 10 at -90.
    float lift = 10.0f * std::sin(-angle[i] * kPi / 180);
    Canvas c = body.Rotated(angle[i], 18, kGround + 2, kDeadW, kH, 18 + kOffset, kGround + 2 - lift);
    // Column 20 is the middle of a 40-wide frame. Moved by 32 it becomes 52, and 52 / 64 = 0.8125,
    // so the enemy does not jump sideways when the state changes.
    a.Add("dead_" + std::to_string(i), std::move(c), (20.0f + kOffset) / kDeadW, 0.5f);
  }
  // The other death: the knees give, the enemy kneels and falls forward on its face.
  constexpr int kForwardOffset = 4;
  const float hipDrop[4] = {4, 9, 9, 9};
  const float forward[4] = {0, 0, 45, 82};
  for (int i = 0; i < 4; ++i) {
    Pose p = Standing();
    p.hip.y += hipDrop[i];
    p.foot[0] = {i == 0 ? 14.0f : 10.0f, kGround};
    p.foot[1] = {i == 0 ? 20.0f : 12.0f, kGround};
    p.lean = i == 0 ? 14.0f : 26.0f;
    p.headTilt = 14;
    p.eyeClosed = true;
    p.mouthOpen = i == 0;
    p.gunVisible = i == 0;
    p.limp = i >= 1;
    p.handOnGun[0] = p.handOnGun[1] = i == 0;
    p.hand[0] = {24, 46};
    p.hand[1] = {27, 48};
    Canvas body = Frame(p);
    // This fall goes to the right, so the body moves over by 4 and leaves the free width in front
    // of it, where the backward fall moves it by 32 to leave room behind.
    Canvas c = body.Rotated(forward[i], 22, kGround + 1, kDeadW, kH, 22 + kForwardOffset,
                            kGround + 1 - 7.0f * std::sin(forward[i] * kPi / 180));
    a.Add("dead2_" + std::to_string(i), std::move(c), (20.0f + kForwardOffset) / kDeadW, 0.5f);
  }
  return a;
}
}  // namespace

// Three kinds share every frame name, so one state machine drives any of them.
std::vector<AtlasBuilder> MakeEnemies() {
  std::vector<AtlasBuilder> out;
  for (const Kind& kind : {Kind{"enemy", TrooperLook()}, Kind{"enemy_heavy", HeavyLook()},
                           Kind{"enemy_scout", ScoutLook()}})
    out.push_back(MakeEnemySheet(kind));
  return out;
}

}  // namespace artgen
