/*
 * Holds the layout globals and the functions that fill them. A profile sets the design size, cell
 * constants and artScale together; a play-field set changes the field and world sizes and, except
 * for the wide one, artScale again. The last call therefore decides artScale, and the profile
 * should come before the play-field set.
 */
#include "framework/ScreenProfile.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

engine::Size phoneSize;
engine::Size spDPhoneSize;
engine::Size worldSize;
float artScale = 0;
// Until a profile is applied, these four hold the narrow phone's values.
int WORLD_CELL_SIZE = 20;
int MAX_CELL_SIZE = 6;
int MIN_CELL_SIZE = 2;
float PIC_CELL_SIZE_K = 1.6f;

namespace {

constexpr float kArtWidth = 1024;
constexpr float kArtHeight = 768;
constexpr float kWideRatio = 1.67f;

float artScaleFor(const engine::Size& size) {
  // The smaller ratio keeps the whole art inside the design size: 480 x 320 gives min(0.469,
  // 0.417) = 0.417, set by the height, while 480 x 360 gives 0.469 on both axes.
  return std::min(size.width / kArtWidth, size.height / kArtHeight);
}

void setProfile(const engine::Size& design, int cell, int maxCells, int minCells, float picK) {
  phoneSize = design;
  WORLD_CELL_SIZE = cell;
  MAX_CELL_SIZE = maxCells;
  MIN_CELL_SIZE = minCells;
  PIC_CELL_SIZE_K = picK;
  artScale = artScaleFor(design);
}

}  // namespace

void setIphoneScreenSizeResource() { setProfile({480, 320}, 20, 6, 2, 1.6f); }
void setWideScreenSizeResource() { setProfile({568, 320}, 20, 6, 2, 1.6f); }
void setIPadScreenSizeResource() { setProfile({480, 360}, 13, 10, 2, 2.0f); }

void setIphoneSpDSize() {
  spDPhoneSize = {480, 320};
  worldSize = {3360, 240};
  artScale = artScaleFor(spDPhoneSize);
}

void setIPadSpDSize() {
  spDPhoneSize = {480, 360};
  worldSize = {2400, 260};
  artScale = artScaleFor(spDPhoneSize);
}

void setWideScreenSpDSize() {
  spDPhoneSize = {568, 320};
  worldSize = {3360, 240};
}

void setScreenProfileByFrame() {
  if (Corvale::isPhone()) {
    if (Corvale::isWideScreen()) {
      setWideScreenSizeResource();
    } else {
      setIphoneScreenSizeResource();
    }
  } else if (Corvale::isPad()) {
    setIPadScreenSizeResource();
  }
}

namespace Corvale {

bool isPhone() { return true; }
bool isPad() { return !isPhone(); }

bool isWideScreen() {
  const engine::Size frame = engine::Director::getInstance()->getOpenGLView().getFrameSize();
  // Guards the division; a frame without height counts as not wide.
  if (frame.height <= 0) return false;
  // A 568 x 320 frame gives 1.775 and is wide; 480 x 320 gives 1.5 and is not.
  const bool wide = frame.width / frame.height > kWideRatio;
  if (wide) ENGINE_LOG_INFO("=======is wide screen========");
  return wide;
}

// Height alone tells the sets apart: the pad's is 360, both phone sets use 320. The exact
// comparison works because the value is assigned, not computed.
bool isSpdPad() { return spDPhoneSize.height == 360; }

}  // namespace Corvale
