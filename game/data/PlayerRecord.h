#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/OctetsStream.h"

namespace Corvale {

class SavedRecord;

// Coins a new player starts with.
constexpr uint32_t GAME_START_COIN = 500;
// The combo window, seconds.
constexpr float MAX_COMBO_TIME = 10.0f;
// Price factor of the quick purchase during play; the data init sets it from
// the online parameter "FastBuyK" / 100.
extern float FAST_BUY_COIN_K;

// The item kinds of buyItem and canBuyItem, equal to their change codes.
enum RecordType { RECORD_EYE = 5, RECORD_TIME = 6, RECORD_CLEAN = 7, RECORD_BOMB = 8 };

// Crown per chapter.
enum STATE_MEDAL { MEDAL_COPPER = 0, MEDAL_SILVER = 1, MEDAL_GOLD = 2, MEDAL_NONE = 3 };

struct PlayerSkillInfo {
  PlayerSkillInfo(int skillId, int skillLevel) : id(skillId), level(skillLevel) {}
  bool operator==(const PlayerSkillInfo& o) const { return id == o.id && level == o.level; }
  int id;
  int level;
};

// Listener of record changes (change codes: 0 character, 1 name, 2 level,
// 3 coins, 4 experience, 5 eye, 6 clock, 7 broom, 8 bomb, 9 revive hearts,
// 10 missions, 11 character created, 12 character unlocked, 13 endless record).
class PlayerRecordDelegate {
 public:
  virtual ~PlayerRecordDelegate() = default;
  virtual void changeRecord(int code) = 0;
};

// The player's whole state; one instance, held by GameRecord.
class PlayerRecord {
 public:
  static constexpr int kMaxFriends = 50;
  static constexpr int kSkillCount = 15;
  static constexpr int kMaxSkillLevel = 8;
  static constexpr int kChapterCount = 8;
  // The save file, its previous good copy and the temporaries of a write, in
  // the document directory.
  static constexpr const char* kSaveFileName = "player.rd";
  static constexpr const char* kBackupFileName = "player.bk";
  static constexpr const char* kTempFileName = "player.rd.tmp";
  static constexpr const char* kBackupTempFileName = "player.bk.tmp";

  // init, load, the config-store loads and the tuning values.
  PlayerRecord();
  // save, saveDiv, saveMulti.
  ~PlayerRecord();
  PlayerRecord(const PlayerRecord&) = delete;
  PlayerRecord& operator=(const PlayerRecord&) = delete;

  static PlayerRecord& getInstance();
  static bool isAvalible();

  void init();

  // Listeners, called in registration order.
  void addDelegate(PlayerRecordDelegate* delegate);
  void removeDelegate(PlayerRecordDelegate* delegate);
  void removeAllDelegate();
  void notifyRecordChange(int code);

  // The one way the unsigned counters change: never below 0 nor past
  // 2^32 - 1, with a warning naming `what` when clamped. Returns the result.
  static uint32_t changeCounter(uint32_t& counter, int64_t delta, const char* what);

  // Coins and items.
  void addCoin(int n, int kind);
  bool buyItem(RecordType kind, int n);
  bool canBuyItem(RecordType kind, int n);

  // Experience and level.
  static int getNeedExp(int level);
  float getLevelExpPercentage() const;
  int addExp(int n);
  void setCurLevel(int level);
  static std::string getLevelString(int level);
  std::string getLevelString() const { return getLevelString(level); }
  // The locale keys of the title: prefix (L - 1) mod 5, then noun (L - 1) / 5.
  static const char* const kLevelPrefixes[5];
  static const char* const kLevelNouns[12];

  // Characters.
  void setIconId(int id);
  int getIconId() const { return iconId; }
  bool isPlayerUnlock(int id) const;
  void addUnlockPlayer(int id);

  // Chapters.
  int finishLevel(int chapter);
  bool isUnlockWithStage(int index) const;
  int getUnlockLevelNum() const;
  bool hasRecord() const { return smallLevel != 1; }
  static int getLogicBigLevel();
  static int getLogicSmallLevel();

  // The typed key/value map.
  void saveStringForKey(const std::string& key, const std::string& value);
  std::string loadStringForKey(const std::string& key) const;
  std::string loadStringForKey(const std::string& key, const std::string& defaultValue) const;
  void saveIntForKey(const std::string& key, int value);
  int loadIntForKey(const std::string& key) const { return loadIntForKey(key, 0); }
  int loadIntForKey(const std::string& key, int defaultValue) const;
  void saveFloatForKey(const std::string& key, float value);
  float loadFloatForKey(const std::string& key) const { return loadFloatForKey(key, 0.0f); }
  float loadFloatForKey(const std::string& key, float defaultValue) const;
  void saveBoolForKey(const std::string& key, bool value);
  bool loadBoolForKey(const std::string& key) const { return loadBoolForKey(key, false); }
  bool loadBoolForKey(const std::string& key, bool defaultValue) const;

  // Paths in the language folder of `language` ("en", "cn", "zhk").
  std::string getLocaleResPathFile(const std::string& file) const;
  std::string getLocaleResPng32File(const std::string& file) const;
  std::string getLocaleResPng8File(const std::string& file) const;
  std::string getLocaleResAniFilePng(const std::string& file) const;
  std::string getLocaleResAniFilePlist(const std::string& file) const;
  std::string getLocaleResAniFileJson(const std::string& file) const;
  const char* getLanguageFolder() const;

  // One of the twelve reminder texts, translated, with the name in it.
  std::string getNotificationString() const;
  // The locale keys of the reminder texts (also their English texts).
  static const char* const kNotificationKeys[12];

  // Skills and tuning values.
  void resetValue();
  void genSecondAttributeFromSkill(int skill, int skillLevel);
  void genSecondAttributeFromCharacter();
  void genSecondAttributes();
  int getSkillLevel(int skill) const;
  void skillLevelUp(int skill);

  // The save file.
  void save();
  void load();
  // The plain stream of the record (items 1 to 15).
  void writeStream(OctetsStream& stream);
  // Scrambles and writes atomically, the save file this process loaded or
  // wrote becoming the backup; false when the file does not hold the stream
  // (a failed step, logged).
  bool writeToFile(OctetsStream& stream);
  // Takes a decoded stream over: the load repairs, then every field.
  void commitSaved(const SavedRecord& saved);
  // The stream fields as they stand.
  SavedRecord captureSaved() const;
  void saveToExtensionMap();
  void loadFromExtensionMap();
  void checkNewLevel();

  // Values kept in the config store.
  void loadDiv();
  void saveDiv();
  void delDiv();
  void loadMulti();
  void saveMulti();
  void loadRebornTime();
  void saveRebornTime();
  void loadSocialData();

  // The medal of a chapter index, 3 (none) when it is outside the list or
  // holds a value outside 0 to 3.
  int getMedal(int index) const;

  // Profile and progress.
  std::string name;
  int iconId;
  int level;
  int exp;
  int bigLevel;
  int smallLevel;
  int chapterScore;
  int totalLevelTime;
  std::string deviceId;
  uint32_t coins;
  uint32_t eyeNum;
  uint32_t cleanNum;
  uint32_t timeNum;
  uint32_t bombNum;
  uint32_t rebornNum;
  uint32_t spinNum;
  bool musicOn;
  bool effectsOn;
  std::vector<PlayerSkillInfo> skills;
  std::vector<int> characters;
  std::vector<int> chapterProgress;
  std::vector<int> medals;
  int endlessBestScore;
  int winStreak;
  int reservedInt;
  int guideStep;
  int bubbleBestScore;
  bool reservedFlag;
  bool isNewPlayer;
  bool offerTutorial;
  bool showNewbieHint;
  bool showBubbleHelp;
  int language;
  std::map<std::string, std::string> extensionMap;
  int divFlag;
  int divBigLevel;
  int divSmallLevel;
  std::map<int, int> divTimes;
  int vsWins;
  int vsPoints;
  int vsExp;
  int vsLevel;
  int rebornCountdown;
  int bindRewardGiven;
  int gemNum;

  // Play tuning values (set by genSecondAttributes).
  float scrollSpeedK;
  float maxComboTime;
  float dirtTimeK;
  float endlessExtraTime;
  float levelTime;
  float stageAddTime;
  float picAddTime;
  float wrongTapPenalty;
  float itemCoolDown;
  float picAddCoin;
  float boxCoinChance;
  int goldLightCoin;
  float starCoinK;
  float throwDirtTimeK;
  float endlessMaxTime;
  int stageAddCoin;
  float reviveAddTime;
  float clockAddTime;
  float missionRewardK;
  float expK;
  float vsCoolDownK;
  bool dirtGivesCoins;
  bool threeStarBonus;
  bool eyeAddsTime;
  float coinLevelExtraTime;
  int vsStartScore;
  int bonusStars;
  float coinK;
  bool reviveStageCut;
  float divRewardK;

  // Flags of one run.
  bool revived;
  int adResultCount;
  bool fromSnapshot;
  bool freeCoinsCounted;
  bool hasSocialInfo;
  std::string socialToken;
  std::string socialUid;
  std::string socialType;
  // At most kMaxFriends each; the size is the count.
  std::vector<std::string> friendIds;
  std::vector<std::string> friendStateRanks;
  std::vector<std::string> friendEndlessRanks;
  std::vector<std::string> friendMapData;
  bool friendMapReady;

  // Statistics (they also feed the skill unlock rules).
  int playGameCount;
  int foundPicCount;
  int specialClickCount;
  int doublePlayCount;
  int eyeUseCount;
  int boxOpenCount;
  int winCount;
  int endlessPlayCount;
  int clockUseCount;

 private:
  // The item counter of a kind and its unit price; null for another kind.
  uint32_t* itemCounter(RecordType kind, int* unitPrice);
  // Takes the price, announces it, and does the analytics, sound and counting
  // of a purchase.
  void chargePurchase(RecordType kind, int n, uint32_t price, bool logBuyItem);
  // The first file of player.rd and player.bk that decodes.
  bool loadFromDocuments();

  std::vector<PlayerRecordDelegate*> m_delegates;
  // player.rd as this process last loaded or wrote it; empty when the file is
  // none of those (missing, empty, kept aside, or only the backup loaded).
  // Only these bytes ever become the backup.
  std::vector<unsigned char> m_savedFile;
};

}  // namespace Corvale
