// The picture choice: the level's texture packs, the draw of a board place's
// kind, the replacement by cell box and the goal pictures.
#include <algorithm>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "framework/MathHelpers.h"
#include "framework/RandomHelpers.h"
#include "framework/ScreenProfile.h"
#include "game/data/DataInit.h"
#include "game/play/GameWorld.h"
#include "game/play/PicInfoManager.h"
#include "platform/AnalyticsKit.h"
#include "platform/OnlineParams.h"

namespace Corvale {

namespace {

// The level types of two players on one device and of online VS.
constexpr LevelInfo::LevelType kDoublePlayLevel = 7;
constexpr LevelInfo::LevelType kOnlineVSLevel = 8;

bool contains(const std::vector<int>& ids, int id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A uniform index into n entries; the same draw as lrand48() % n.
int drawIndex(std::size_t n) { return getRandomInt(0, static_cast<int>(n) - 1); }

}  // namespace

// Reduces the box to its smallest whole-number proportions and puts the size in front: a 4 x 6 box
// with s = 6 becomes 2 to 3 and gives 600 + 20 + 3 = 623. A 6 x 4 box gives the same key, because
// the shorter side comes first.
int PicInfoManager::getWidthHeightIndex(int w, int h, int s) {
  float a = static_cast<float>(std::min(w, h));
  float b = static_cast<float>(std::max(w, h));
  if (b > static_cast<float>(MAX_CELL_SIZE)) {
    a = a * (static_cast<float>(MAX_CELL_SIZE) / b);
    b = static_cast<float>(MAX_CELL_SIZE);
  }
  int small = static_cast<int>(a);
  int large = static_cast<int>(b);
  const int g = getGCD(small, large);
  if (g != 0) {
    small /= g;
    large /= g;
  }
  // Shrinking a long, thin box can cut its short side to 0; it counts as 1.
  if (small == 0) small = 1;
  return s * 100 + small * 10 + large;
}

// Takes the chapter unchecked; chapterSpecialPack answers -1 for one without an entry. The packs
// of the level are not drawn again here.
void PicInfoManager::setLevelID(int chapter) {
  levelID = chapter;
  m_loggedEmptyLimit = false;
}

// Draws without putting back, so no list entry is taken twice. With ten packs and n = 3, each draw
// picks among positions 0 to 3 of what is left, so the first pick is one of the first four packs.
// When n covers the whole list, it is copied in its own order.
void PicInfoManager::initLimitTexture(int n) {
  limitPackIds.clear();
  m_loggedEmptyLimit = false;
  std::vector<int> packs = normalPackIds;
  if (n >= static_cast<int>(packs.size())) {
    limitPackIds = packs;
    return;
  }
  for (int i = 0; i < n; ++i) {
    // Bounded by n, not by the packs left: the first picks come from the front.
    const std::size_t at = static_cast<std::size_t>(getRandomInt(0, n)) % packs.size();
    limitPackIds.push_back(packs[at]);
    packs.erase(packs.begin() + static_cast<std::ptrdiff_t>(at));
  }
}

void PicInfoManager::initLimitTextureWithCurrentIDArray(const std::vector<int>& packIds) {
  limitPackIds = packIds;
  m_loggedEmptyLimit = false;
}

int PicInfoManager::chapterSpecialPack() const {
  if (levelID < 1 || levelID > static_cast<int>(specialPackIds.size())) return -1;
  return specialPackIds[levelID - 1];
}

bool PicInfoManager::isSpecial(int packId) const { return contains(specialPackIds, packId); }

bool PicInfoManager::isPicInfoInChoose(const PicInfo* kind) const {
  if (kind == nullptr) return false;
  if (kind->isSpecial()) return true;
  if (contains(limitPackIds, kind->packId)) return true;
  // The test for 0 or more keeps a kind with pack id -1 from matching the -1 of a chapter without
  // a special pack.
  return kind->packId >= 0 && kind->packId == chapterSpecialPack();
}

// Works because the info kinds lie grouped by ascending pack behind the built-in ones. If packs 1
// and 2 hold 4 and 5 kinds and pack 3 holds 3, pack 3 takes positions 15 to 17. An empty pack 1
// gives position 5, the last built-in kind.
PicInfo* PicInfoManager::_getRandomPicFromID(int p) {
  if (p < 1 || p > kPackCount) return nullptr;
  const int count = packPicCounts[p - 1];
  int before = 0;
  for (int i = 0; i < p - 1; ++i) before += packPicCounts[i];
  // A pack without pictures gives the kind just before its place.
  const std::size_t picIndex =
      static_cast<std::size_t>(kBuiltInCount + before + (count >= 1 ? getRandomInt(0, count - 1) : -1));
  ENGINE_ASSERT(picIndex < m_picInfoArray.size());
  return m_picInfoArray[picIndex];
}

PicInfo* PicInfoManager::getRandomSpecialPic() {
  const int p = chapterSpecialPack();
  if (p < 0) return nullptr;
  ENGINE_LOG_DEBUG("speical id %d", p);
  return _getRandomPicFromID(p);
}

PicInfo* PicInfoManager::_getRandomPic(bool nearStart, bool mostlyNormal) {
  const int r = getRandomInt(0, 100);
  // The roll has 101 values. With 70, rolls 0 to 69 give a normal picture, 70 to 89 the chapter's
  // pack and 90 to 100 a special kind. With mostlyNormal, which overrides nearStart, just the roll
  // 100 gives a special kind.
  const int normal = mostlyNormal ? 100 : nearStart ? 50 : 70;
  if (r < normal) {
    if (limitPackIds.empty()) {
      if (!m_loggedEmptyLimit) {
        ENGINE_LOG_WARNING(
            "picture choice: the level has no packs of normal pictures; the chapter's pack "
            "stands in");
        m_loggedEmptyLimit = true;
      }
      const int p = chapterSpecialPack();
      // The count is 0 for the pack id -1 too, so a chapter without a special pack ends in null
      // here.
      return getPackPicCount(p) > 0 ? _getRandomPicFromID(p) : nullptr;
    }
    return _getRandomPicFromID(limitPackIds[drawIndex(limitPackIds.size())]);
  }
  if (r < 90) return getRandomSpecialPic();
  return _getRandomSpecialKind();
}

// Of the 101 rolls, 1 gives a coin, 31 dirt, 33 a bomb and 33 a chest. Roll 98 is the clock's and
// 99 and 100 are the bean's; each falls back to dirt when its kind is not allowed.
PicInfo* PicInfoManager::_getRandomSpecialKind() {
  const int s = getRandomInt(0, 100);
  PicObjType kind = PIC_OBJ_DIRT;
  if (s == 0) {
    kind = PIC_OBJ_COIN;
  } else if (s <= 31) {
    kind = PIC_OBJ_DIRT;
  } else if (s <= 64) {
    kind = PIC_OBJ_BOMB;
  } else if (s <= 97) {
    kind = PIC_OBJ_CHEST;
  } else if (s == 98) {
    // No clock in two-player or VS levels, nor without a level.
    const GameWorld* world = GameWorld::getWorld();
    const bool clocked = world != nullptr && world->getLevelType() != kDoublePlayLevel &&
                         world->getLevelType() != kOnlineVSLevel;
    kind = clocked ? PIC_OBJ_TIME : PIC_OBJ_DIRT;
  } else {
    const bool beans = AnalyticsKit::getConfigInt(OnlineParams::kGamblingNew) == 1 && !s_isLockGambling;
    kind = beans ? PIC_OBJ_BEAN : PIC_OBJ_DIRT;
  }
  return getSpecialGoalPic(kind);
}

// A first roll gives a coin in 30 of 101 cases. Otherwise a second roll gives a coin for 2 values,
// dirt for 28, a bomb for 33 and a chest for 38; clocks and beans do not occur.
PicInfo* PicInfoManager::getRandomTresure() {
  if (getRandomInt(0, 100) <= 29) return getSpecialGoalPic(PIC_OBJ_COIN);
  const int s = getRandomInt(0, 100);
  if (s <= 1) return getSpecialGoalPic(PIC_OBJ_COIN);
  if (s <= 29) return getSpecialGoalPic(PIC_OBJ_DIRT);
  if (s <= 62) return getSpecialGoalPic(PIC_OBJ_BOMB);
  return getSpecialGoalPic(PIC_OBJ_CHEST);
}

PicInfo* PicInfoManager::getSpecialGoalPic(int kind) const {
  if (kind < PIC_OBJ_COIN || kind > PIC_OBJ_BEAN) return nullptr;
  if (kind > static_cast<int>(m_picInfoArray.size())) return nullptr;
  return m_picInfoArray[kind - 1];
}

// The replaced kind is not looked at, so the result can be that same kind. With several entries
// the walk can leave the key, so the kind found may have another size or shape than the box asked
// for.
PicInfo* PicInfoManager::_getPicInfoByWH(int w, int h, const PicInfo*) {
  const int key = getWidthHeightIndex(w, h, std::max(w, h));
  const std::size_t n = whIndexMap.count(key);
  if (n == 0) return nullptr;
  auto it = whIndexMap.lower_bound(key);
  if (n == 1) return isPicInfoInChoose(it->second) ? it->second : nullptr;
  std::advance(it, drawIndex(n));
  // n + 1 entries from the drawn one, on into the following keys and round from the start.
  for (std::size_t tested = 0; tested <= n; ++tested) {
    if (isPicInfoInChoose(it->second)) return it->second;
    if (++it == whIndexMap.end()) it = whIndexMap.begin();
  }
  return nullptr;
}

PicInfo* PicInfoManager::_getGoalPicInfo(const std::string& key) {
  const std::size_t n = tagPicMap.count(key);
  if (n == 0) {
    ENGINE_LOG_DEBUG("can't find %s", key.c_str());
    return nullptr;
  }
  auto it = tagPicMap.lower_bound(key);
  std::advance(it, drawIndex(n));
  return it->second;
}

PicInfo* PicInfoManager::getGoalPic(const std::string& tag) {
  const int sp = chapterSpecialPack();
  PicInfo* a = sp >= 0 ? _getGoalPicInfo(tag + "_" + std::to_string(sp)) : nullptr;
  // Each pack of the level at most once, in a random order, until one holds the tag.
  std::vector<int> untried = limitPackIds;
  PicInfo* b = nullptr;
  // The body runs once even when the chapter's pack has given a picture, so that one pack of the
  // level can compete with it. Further packs are tried just while both are null.
  do {
    if (untried.empty()) break;
    const std::size_t at = static_cast<std::size_t>(drawIndex(untried.size()));
    b = _getGoalPicInfo(tag + "_" + std::to_string(untried[at]));
    untried.erase(untried.begin() + static_cast<std::ptrdiff_t>(at));
  } while (a == nullptr && b == nullptr);
  if (a == nullptr && b == nullptr) {
    ENGINE_LOG_WARNING("can't find %s", tag.c_str());
    return nullptr;
  }
  // The draw decides which candidate comes first; if that one is null, the other is returned.
  if (getRandomBoolean(50)) return a != nullptr ? a : b;
  return b != nullptr ? b : a;
}

}  // namespace Corvale
