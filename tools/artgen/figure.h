#pragma once
#include "canvas.h"

namespace artgen {

// Colours and proportions of a side-view character facing right.
struct FigureLook {
  Rgb skin, hair, helmet, helmetBand, jacket, pants, boots, pack, gunBody, gunWood, gunTip;
  float headR = 6.0f;
  float torsoLen = 16.0f;
  float torsoR = 5.5f;
  float thigh = 12.0f, shin = 12.0f;
  float upperArm = 8.0f, foreArm = 8.0f;
  float limbR = 2.6f;
  bool backpack = false;
  bool laserGun = false;
};

// Where the body parts go in one frame. Index 0 is the far limb, 1 the near one.
struct Pose {
  Pt hip{18, 38};
  float lean = 0;      // degrees, positive leans forward (+x)
  float headTilt = 0;  // degrees, positive nods forward
  Pt foot[2];          // ankle targets
  Pt hand[2];          // hand targets, used when that hand is off the gun
  bool handOnGun[2] = {true, true};
  bool gunVisible = true;
  Pt grip{26, 32};      // the trigger grip of the gun
  float gunAngle = 0;   // degrees, y down: negative points the muzzle up
  bool magazineInGun = true;
  bool magazineInHand = false;  // the near hand carries a magazine
  bool eyeClosed = false;
  bool mouthOpen = false;
  bool limp = false;  // arms hang, no aim
};

// Joint positions of the drawn figure, for overlays (bones, effects).
struct Joints {
  Pt hip, shoulder, head, knee[2], ankle[2], elbow[2], wrist[2], muzzle;
};

Joints DrawFigure(Canvas& c, const FigureLook& look, const Pose& pose);
Pt GunPoint(const Pose& pose, float u, float v);

}  // namespace artgen
