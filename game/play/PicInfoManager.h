#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/PimSingleton.h"
#include "game/play/PicInfo.h"

namespace Corvale {

// The catalogue of picture kinds and the picture choice of a level.
//
// The six special kinds (coin, dirt, bomb, chest, time, bean) are built in at
// positions 0 to 5; the lines of "data/ios/info.txt" follow from 6, grouped by
// pack in ascending order (P2 to P21). "data/ios/special.txt" gives, line 1,
// the packs of normal pictures and, line 2, each chapter's special pack, each
// value followed by one space; "data/ios/lc.txt" gives each tag's counting
// word and English names, four tokens a record ("_" for a space in the
// names). Each file ends at "End" or at the end of its data; a missing file
// leaves its part empty without a message. A damaged line is logged with its
// line number and refused; nothing stops the program.
class PicInfoManager : public Singleton<PicInfoManager> {
 public:
  static constexpr const char* kInfoFile = "data/ios/info.txt";
  static constexpr const char* kSpecialFile = "data/ios/special.txt";
  static constexpr const char* kLocaleFile = "data/ios/lc.txt";
  // Pack ids of info.txt kinds: 1 to 20 (P2 to P21).
  static constexpr int kPackCount = 20;
  static constexpr int kBuiltInCount = 6;

  // Reads the three files once: the existing instance, else a new one.
  static PicInfoManager* init();
  static void destroy();

  // Empties the catalogue and builds it again from the three texts.
  void loadFromText(const std::string& info, const std::string& special, const std::string& lc);

  // Null, logged, outside the catalogue.
  PicInfo* getPicInfo(int index) const;
  // LocaleInfo::NULLLocaleInfo for a tag without a record.
  const LocaleInfo& getLocaleInfo(const std::string& tag) const;
  static int getIDFromEnt(const std::string& packName) { return PicInfo::packIdOf(packName); }

  // The level's chapter, 1 to 8.
  void setLevelID(int chapter);
  // Draws the level's packs of normal pictures: n of the normal packs.
  void initLimitTexture(int n);
  // The packs of a restored level.
  void initLimitTextureWithCurrentIDArray(const std::vector<int>& packIds);

  // A kind for a board place: a normal picture, one of the chapter's special
  // pack or a special kind. Null when the level has no picture to give.
  PicInfo* getRandomPic(bool nearStart, bool mostlyNormal) { return _getRandomPic(nearStart, mostlyNormal); }
  // A special kind for the chests and coins of a coin level.
  PicInfo* getRandomTresure();
  // A picture of the chapter's special pack; null when the chapter has none.
  PicInfo* getRandomSpecialPic();
  // The pack is some chapter's special pack.
  bool isSpecial(int packId) const;
  // The kind may lie on the running level's board.
  bool isPicInfoInChoose(const PicInfo* kind) const;
  // An allowed kind for a w x h cell box, or null; the caller compares it
  // with the kind it replaces.
  PicInfo* getPicInfoByWH(int w, int h, const PicInfo* replaced) { return _getPicInfoByWH(w, h, replaced); }
  // A kind for a story goal of the tag, from the chapter's special pack or
  // a pack of the level; null, logged, when none holds the tag.
  PicInfo* getGoalPic(const std::string& tag);
  // The built-in kind of a special type; null for any other value.
  PicInfo* getSpecialGoalPic(int kind) const;
  // A random picture of pack id p (1 to 20); of a pack without pictures the
  // kind before its place. Null for a pack id outside 1 to 20.
  PicInfo* _getRandomPicFromID(int p);

  // The width-height index of a w x h cell box whose longer side takes s cells.
  static int getWidthHeightIndex(int w, int h, int s);

  const std::vector<int>& getLimitPackIds() const { return limitPackIds; }
  const std::vector<int>& getSpecialPackIds() const { return specialPackIds; }
  const std::vector<int>& getNormalPackIds() const { return normalPackIds; }
  const std::vector<PicInfo*>& getPicInfoArray() const { return m_picInfoArray; }
  const std::multimap<int, PicInfo*>& getWHIndexMap() const { return whIndexMap; }
  const std::multimap<std::string, PicInfo*>& getTagPicMap() const { return tagPicMap; }
  // The info.txt kinds of pack id p (1 to 20); 0 outside.
  int getPackPicCount(int p) const { return p >= 1 && p <= kPackCount ? packPicCounts[p - 1] : 0; }
  int getLevelID() const { return levelID; }

 private:
  PicInfoManager();
  ~PicInfoManager();

  void clear();
  void addKind(PicInfo* kind);
  void readSpecial(const std::string& text);
  void readInfo(const std::string& text);
  void readLocales(const std::string& text);
  // Why the info.txt kind cannot be taken, or null.
  const char* refusal(const PicInfo& kind, int lastPackId) const;
  // The chapter's special pack, or -1 when the chapter has none.
  int chapterSpecialPack() const;

  PicInfo* _getRandomPic(bool nearStart, bool mostlyNormal);
  PicInfo* _getRandomSpecialKind();
  PicInfo* _getPicInfoByWH(int w, int h, const PicInfo* replaced);
  PicInfo* _getGoalPicInfo(const std::string& key);

  std::vector<int> limitPackIds;
  std::vector<int> specialPackIds;
  std::vector<int> normalPackIds;
  std::vector<PicInfo*> m_picInfoArray;
  std::multimap<int, PicInfo*> whIndexMap;
  std::map<std::string, LocaleInfo> tagLocales;
  std::multimap<std::string, PicInfo*> tagPicMap;
  int packPicCounts[kPackCount] = {};
  int levelID = 1;
  // An empty limit list was logged in this level.
  bool m_loggedEmptyLimit = false;
};

}  // namespace Corvale
