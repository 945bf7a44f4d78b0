#include "game/play/PicInfo.h"

#include <algorithm>
#include <cmath>

#include "framework/EntityInfo.h"
#include "framework/ScreenProfile.h"

namespace Corvale {

const LocaleInfo LocaleInfo::NULLLocaleInfo;

namespace {

// The flags' leading decimal digits, 0 when there are none. Only bits 0 and 1
// are read, and (10v + d) mod 4 depends on v mod 4 alone, so a long run of
// digits cannot overflow.
int leadingFlags(const std::string& text) {
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = (value * 10 + (c - '0')) % 4;
  }
  return value;
}

// No larger frame exists; keeps a damaged size inside the int range.
constexpr float kLargestSide = 1.0e6f;

}  // namespace

int PicInfo::packIdOf(const std::string& packName) {
  // At most 9 digits: "P" and a number that fits an int.
  if (packName.size() < 2 || packName.size() > 10 || packName[0] != 'P') return -1;
  int number = 0;
  for (std::size_t i = 1; i < packName.size(); ++i) {
    const char c = packName[i];
    if (c < '0' || c > '9') return -1;
    number = number * 10 + (c - '0');
  }
  return number - 1;
}

PicInfo::PicInfo(const std::string& line, PicObjType kind) : type(kind) {
  const std::size_t space = line.find(' ');
  const std::string first = line.substr(0, space);
  const std::size_t underscore = first.find('_');
  packName = first.substr(0, underscore);
  if (underscore != std::string::npos) subName = first.substr(underscore + 1);
  packId = packIdOf(packName);

  if (space != std::string::npos) {
    const std::string rest = line.substr(space + 1);
    const std::size_t last = rest.rfind(' ');
    const int flags = leadingFlags(last == std::string::npos ? rest : rest.substr(last + 1));
    noFlip = (flags & 1) != 0;
    noRotate = (flags & 2) != 0;
    const std::string list = last == std::string::npos ? std::string() : rest.substr(0, last);
    // Every piece between spaces is a tag, an empty one too; "|" starts the secondary tags.
    bool secondary = false;
    for (std::size_t start = 0; !list.empty();) {
      const std::size_t end = list.find(' ', start);
      const std::string piece = list.substr(start, end - start);
      if (piece == "|") {
        secondary = true;
      } else {
        (secondary ? extraTags : tags).insert(piece);
      }
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }

  const EntityInfoManager* registry = EntityInfoManager::getSingletonPtr();
  const EntityInfo* entity = registry ? registry->getEntityInfoByName(packName + "_1") : nullptr;
  const AnimationInfo* animation = entity ? entity->getAnimationInfoByName(subName) : nullptr;
  if (packId >= 0 && animation != nullptr && !animation->frames.empty()) {
    const engine::Size extent = entity->getAnimationFrameSizeByName(subName);
    const float texture = textureSizeOf(packId);
    width = std::clamp(extent.width * texture, 0.0f, kLargestSide);
    height = std::clamp(extent.height * texture, 0.0f, kLargestSide);
  }
  minCellSize = maxCellSize = cellSizeOf(width, height);
}

int PicInfo::cellSizeOf(float width, float height) {
  const int longer = static_cast<int>(std::min(std::max(width, height), kLargestSide));
  const float q = static_cast<float>(longer) / (static_cast<float>(WORLD_CELL_SIZE) * PIC_CELL_SIZE_K);
  int cells = static_cast<int>(q);
  // Exactly half a cell rounds down.
  if (q - static_cast<float>(cells) > 0.5f) ++cells;
  return std::clamp(cells, MIN_CELL_SIZE, std::max(MIN_CELL_SIZE, MAX_CELL_SIZE));
}

bool PicInfo::isSpecial() const {
  return type == PIC_OBJ_COIN || type == PIC_OBJ_DIRT || type == PIC_OBJ_BOMB || type == PIC_OBJ_CHEST ||
         type == PIC_OBJ_BEAN;
}

void PicInfo::getWidthHeightFromMaxSize(int& w, int& h, int s) const {
  // A kind without a frame has no proportions: a square box.
  if (!hasFrame()) {
    w = h = s;
  } else if (isWidthLarge()) {
    w = s;
    h = static_cast<int>(std::ceil(static_cast<float>(s) * height / width));
  } else {
    h = s;
    w = static_cast<int>(std::ceil(static_cast<float>(s) * width / height));
  }
}

engine::Size PicInfo::getSizeFromSize(const engine::Size& box) const {
  const float m = std::max(box.width, box.height);
  if (!hasFrame()) return engine::Size(m, m);
  if (isWidthLarge()) return engine::Size(m, height * m / width);
  return engine::Size(width * m / height, m);
}

}  // namespace Corvale
