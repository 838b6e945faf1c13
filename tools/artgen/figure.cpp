/*
 * Turns a look and a pose into a painted figure. The torso and head are placed by rotating offsets
 * about the hip and shoulder, and the arms and legs are solved from their targets by two-bone
 * reach. Parts are then painted from back to front, so the order of the calls decides what hides
 * what. The solved joints go back to the caller, which can draw effects that line up with the
 * body.
 */
#include "figure.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {
Pt Add(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
// With y pointing down, a positive angle turns clockwise on screen: {0, -10} turned by 90 degrees
// becomes {10, 0}, so a positive lean tips the torso forward.
Pt Rot(Pt v, float deg) {
  float c = std::cos(deg * kPi / 180), s = std::sin(deg * kPi / 180);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Two-bone reach from `root` toward `target`; bend +1 puts the joint clockwise (down for arms
// reaching forward), -1 counter-clockwise (knees forward).
void Reach(Pt root, Pt target, float a, float b, float bend, Pt& joint, Pt& end) {
  float dx = target.x - root.x, dy = target.y - root.y;
  float d = std::sqrt(dx * dx + dy * dy);
  float base = std::atan2(dy, dx);
  // Keeps the distance strictly between folded and fully stretched, so a target on the root cannot
  // divide by zero and one too far away leaves the limb pointing at it. With bones of 7 and 7, a
  // target 20 away gives an end at 13.99. Both bones must be longer than 0.01, or the clamp bounds
  // cross.
  d = std::clamp(d, std::fabs(a - b) + 0.01f, a + b - 0.01f);
  // Law of cosines for the angle between the first bone and the line to the target. Bones of 8 and
  // 8 with a target 8 to the right give 0.5, so 60 degrees, and bend +1 puts the joint at (4,
  // 6.9), below the line.
  float cosA = std::clamp((a * a + d * d - b * b) / (2 * a * d), -1.0f, 1.0f);
  float ang = base + bend * std::acos(cosA);
  joint = {root.x + a * std::cos(ang), root.y + a * std::sin(ang)};
  end = {root.x + d * std::cos(base), root.y + d * std::sin(base)};
}

void Limb(Canvas& c, const Style& s, Pt a, Pt j, Pt e, float r) {
  Mask m(c.w(), c.h());
  // Both bones share one mask, so the style treats the limb as a single shape instead of two
  // pieces meeting at the joint.
  m.Capsule(a, j, r).Capsule(j, e, r * 0.9f);
  c.Paint(m, s);
}

void Boot(Canvas& c, const FigureLook& look, Pt ankle, float shade) {
  Mask m(c.w(), c.h());
  // The toe points to +x whatever the shin's angle, so a lifted boot stays level.
  m.Capsule({ankle.x - 1.0f, ankle.y}, {ankle.x + 3.5f, ankle.y + 0.5f}, 2.2f);
  c.Paint(m, StyleOf(Scale(look.boots, shade)));
}

void Hand(Canvas& c, const FigureLook& look, Pt p, float shade) {
  Mask m(c.w(), c.h());
  m.Circle(p.x, p.y, 2.0f);
  c.Paint(m, StyleOf(Scale(look.skin, shade)));
}

void Magazine(Canvas& c, const FigureLook& look, Pt at, float deg) {
  Mask m(c.w(), c.h());
  m.Bar(at, deg, 0, 6, 1.4f);
  c.Paint(m, StyleOf(look.laserGun ? look.gunTip : look.gunWood));
}

void Gun(Canvas& c, const FigureLook& look, const Pose& p) {
  Mask m(c.w(), c.h());
  float a = p.gunAngle;
  if (look.laserGun) {
    m.Bar(p.grip, a, -8, 10, 2.3f, -0.5f);
    c.Paint(m, StyleOf(look.gunBody));
    // The mask is reused, and without the clear the next colour would also repaint the part before
    // it.
    m.Clear();
    m.Bar(p.grip, a, 10, 15, 1.2f, -0.8f);
    c.Paint(m, StyleOf(Scale(look.gunBody, 0.7f)));
    m.Clear();
    m.Bar(p.grip, a, 14, 16.5f, 1.6f, -0.8f);
    c.Paint(m, StyleOf(look.gunTip));
    m.Clear();
    m.Bar(p.grip, a, -3, 5, 1.0f, -3.2f);
    c.Paint(m, StyleOf(look.gunTip));
    // The laser gun leaves here, so magazineInGun has no effect on it.
    return;
  }
  m.Bar(p.grip, a, -11, -3, 1.9f, 0.6f);
  c.Paint(m, StyleOf(look.gunWood));
  m.Clear();
  m.Bar(p.grip, a, -3, 8, 1.9f, -0.4f);
  c.Paint(m, StyleOf(look.gunBody));
  m.Clear();
  m.Bar(p.grip, a, 8, 16, 0.9f, -1.0f);
  c.Paint(m, StyleOf(Scale(look.gunBody, 0.8f)));
  m.Clear();
  m.Bar(p.grip, a, 7, 11, 1.4f, 0.4f);
  c.Paint(m, StyleOf(look.gunWood));
  if (p.magazineInGun) Magazine(c, look, GunPoint(p, 3.5f, 1.5f), a + 70);
}
}  // namespace

// Maps gun space to the canvas: u runs along the barrel from the grip, v across it, downwards when
// the gun is level. For a grip at (24, 33) and an angle of 18, the point (16, -1) lands at about
// (39.5, 37.0).
Pt GunPoint(const Pose& p, float u, float v) { return Add(p.grip, Rot({u, v}, p.gunAngle)); }

Joints DrawFigure(Canvas& c, const FigureLook& look, const Pose& p) {
  Joints j;
  j.hip = p.hip;
  j.shoulder = Add(p.hip, Rot({0, -look.torsoLen}, p.lean));
  j.head = Add(j.shoulder, Rot({1.0f, -look.headR - 1.0f}, p.lean + p.headTilt));
  j.muzzle = GunPoint(p, look.laserGun ? 16.5f : 16.0f, -1.0f);

  Pt hipJoint[2] = {Add(p.hip, {-1.5f, 0}), Add(p.hip, {1.0f, 0})};
  Pt shoulderJoint[2] = {Add(j.shoulder, Rot({1.5f, 1.5f}, p.lean)), Add(j.shoulder, Rot({-1.0f, 1.8f}, p.lean))};
  for (int i = 0; i < 2; ++i) {
    Reach(hipJoint[i], p.foot[i], look.thigh, look.shin, -1, j.knee[i], j.ankle[i]);
    Pt target = p.hand[i];
    // The far hand holds the gun ahead of the grip and the near hand holds the grip itself. With
    // the gun hidden, handOnGun is ignored, so such a pose must set hand[] as well.
    if (p.handOnGun[i] && p.gunVisible) target = i == 0 ? GunPoint(p, 9, 1.5f) : GunPoint(p, 0, 1.8f);
    Reach(shoulderJoint[i], target, look.upperArm, look.foreArm, p.limp ? -1 : 1, j.elbow[i], j.wrist[i]);
  }

  const float far = 0.78f;
  Style jacket = StyleOf(look.jacket), pants = StyleOf(look.pants);
  Style jacketFar = StyleOf(Scale(look.jacket, far)), pantsFar = StyleOf(Scale(look.pants, far));

  // Far side first, so the near limbs overlap it.
  Limb(c, jacketFar, shoulderJoint[0], j.elbow[0], j.wrist[0], look.limbR * 0.95f);
  Hand(c, look, j.wrist[0], far);
  Limb(c, pantsFar, hipJoint[0], j.knee[0], j.ankle[0], look.limbR);
  Boot(c, look, j.ankle[0], far);

  Mask m(c.w(), c.h());
  if (look.backpack) {
    Pt back = Add(p.hip, Rot({-5.5f, -look.torsoLen * 0.6f}, p.lean));
    m.Capsule(Add(back, Rot({0, -3.5f}, p.lean)), Add(back, Rot({0, 3.5f}, p.lean)), 3.6f);
    c.Paint(m, StyleOf(look.pack));
    m.Clear();
  }
  m.Capsule(Add(p.hip, Rot({0, -1.5f}, p.lean)), Add(j.shoulder, Rot({0, 2.0f}, p.lean)), look.torsoR);
  c.Paint(m, jacket);
  m.Clear();
  m.Bar(p.hip, p.lean, -look.torsoR + 0.5f, look.torsoR - 0.5f, 1.0f, -1.5f);  // belt
  c.Paint(m, StyleOf(Scale(look.boots, 0.9f)));

  Limb(c, pants, hipJoint[1], j.knee[1], j.ankle[1], look.limbR);
  Boot(c, look, j.ankle[1], 1.0f);

  // Head: face, then the helmet over its top half, an eye and a mouth.
  m.Clear();
  m.Circle(j.head.x, j.head.y, look.headR);
  c.Paint(m, StyleOf(look.skin));
  Mask helmet(c.w(), c.h());
  helmet.Circle(j.head.x - 0.3f, j.head.y - 0.4f, look.headR + 0.9f);
  Mask cut(c.w(), c.h());
  Pt brim = Add(j.head, Rot({0, -0.8f}, p.lean + p.headTilt));
  cut.Bar(brim, p.lean + p.headTilt, -20, 20, 10, 10);
  helmet.Subtract(cut);
  // The brim goes in after the cut, which would otherwise remove the part of it below the brim
  // line.
  helmet.Bar(brim, p.lean + p.headTilt, -1, look.headR + 2.2f, 0.9f, -0.2f);
  c.Paint(helmet, StyleOf(look.helmet));
  m.Clear();
  m.Bar(Add(j.head, Rot({0, -2.6f}, p.lean + p.headTilt)), p.lean + p.headTilt, -look.headR, look.headR * 0.2f, 0.9f);
  m.Intersect(helmet);
  c.Fill(m, look.helmetBand);
  Pt eye = Add(j.head, Rot({look.headR * 0.45f, 0.9f}, p.lean + p.headTilt));
  Rgb ink = Hex(0x1A1226);
  if (p.eyeClosed) {
    c.Put(static_cast<int>(eye.x) - 1, static_cast<int>(eye.y) + 1, ink);
    c.Put(static_cast<int>(eye.x), static_cast<int>(eye.y) + 1, ink);
  } else {
    c.Put(static_cast<int>(eye.x), static_cast<int>(eye.y), ink);
    c.Put(static_cast<int>(eye.x), static_cast<int>(eye.y) + 1, ink);
  }
  Pt mouth = Add(j.head, Rot({look.headR * 0.55f, 3.6f}, p.lean + p.headTilt));
  c.Put(static_cast<int>(mouth.x), static_cast<int>(mouth.y), p.mouthOpen ? Hex(0x5A1A22) : Scale(look.skin, 0.6f));
  if (p.mouthOpen) c.Put(static_cast<int>(mouth.x) - 1, static_cast<int>(mouth.y), Hex(0x5A1A22));

  // The gun covers the torso and the far hand, and the near arm comes after it so that its hand
  // closes over the grip.
  if (p.gunVisible) Gun(c, look, p);
  Limb(c, jacket, shoulderJoint[1], j.elbow[1], j.wrist[1], look.limbR * 0.95f);
  if (p.magazineInHand) Magazine(c, look, Add(j.wrist[1], {-1.0f, 0.5f}), 80);
  Hand(c, look, j.wrist[1], 1.0f);
  return j;
}

}  // namespace artgen
