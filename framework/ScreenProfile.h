#pragma once

#include "engine/base/Geometry.h"

// The screen profiles: the design size every screen is laid out in and the
// board's size constants, set once at launch; and the play-field set that
// each play scene picks before it builds its world. Art is drawn for
// 1024 x 768; artScale fits it into the design size.

extern engine::Size phoneSize;     // the design size of all screens
extern engine::Size spDPhoneSize;  // the design size the current play field assumes
extern engine::Size worldSize;     // the board's world size in the current play scene
extern float artScale;
extern int WORLD_CELL_SIZE;  // edge of one board cell, in design points
extern int MAX_CELL_SIZE;    // largest picture footprint, in cells
extern int MIN_CELL_SIZE;    // smallest picture footprint, in cells
extern float PIC_CELL_SIZE_K;

// Screen profiles.
void setIphoneScreenSizeResource();
void setWideScreenSizeResource();
void setIPadScreenSizeResource();

// Play-field sets. The wide set keeps artScale as the profile left it.
void setIphoneSpDSize();
void setIPadSpDSize();
void setWideScreenSpDSize();

// The launch rule: the wide or narrow phone profile by the frame's shape on a
// phone, else the pad profile. The launch handler and the main menu's scene
// factory both use it.
void setScreenProfileByFrame();

namespace Corvale {

// Always true here; the pad layouts stay behind isPad() for a build that
// answers otherwise.
bool isPhone();
bool isPad();
// The GL view's frame: width / height > 1.67, in single precision.
bool isWideScreen();
// The pad play-field set is in force.
bool isSpdPad();

}  // namespace Corvale
