/*
 * Keeps the player's state in memory and holds the rules for changing it: counters, purchases,
 * experience, chapters, the key/value map and the language-dependent paths and texts. Construction
 * sets defaults, lays the stored values over them and then derives the play tuning values;
 * destruction writes the state back. Coins and item counts change through changeCounter, and coin
 * changes and purchases are then announced to the registered listeners by change code. Missions
 * and achievements are reported to singletons that may not exist yet, in which case the report is
 * skipped.
 */
#include "game/data/PlayerRecord.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/scene/ApplicationDelegate.h"
#include "framework/AudioEngine.h"
#include "framework/ConfigKeys.h"
#include "framework/DeviceServices.h"
#include "framework/LocaleManager.h"
#include "framework/RandomHelpers.h"
#include "framework/StringFormat.h"
#include "game/data/GameAcitivityManager.h"
#include "game/data/GameRecord.h"
#include "game/data/GlobalSchedule.h"
#include "game/data/MissionManager.h"
#include "platform/AnalyticsKit.h"
#include "platform/SocialGameEngine.h"
#include "ui/GameAssistant.h"

namespace Corvale {

// canBuyItem falls back to kDefaultFastBuyK when this is zero, negative, infinite or not a number.
float FAST_BUY_COIN_K = 1.2f;

namespace {

constexpr int kSoundBuyFailed = 508;
constexpr int kSoundBought = 200;
constexpr float kDefaultFastBuyK = 1.2f;
// Twelve nouns times five prefixes; getLevelString would index past kLevelNouns above it.
constexpr int kMaxTitleLevel = 60;
constexpr int kMaxChapterCount = 8;

}  // namespace

const char* const PlayerRecord::kLevelPrefixes[5] = {"Tiny ", "Junior ", "Assistant ", "Senior ", "Super "};
const char* const PlayerRecord::kLevelNouns[12] = {"Soldier", "Crasher",  "Scrapper", "Lazy",
                                                   "Buggy",   "Hunter",   "Hero",     "Master",
                                                   "Savior",  "Magician", "King",     "God"};

// Each text is also its locale key, so correcting a word here changes what is looked up in the
// translations.
const char* const PlayerRecord::kNotificationKeys[12] = {
    "%s, you haven't played Glimmer Hunt for a long time. Would you like to play?",
    "%s, does whale belong to fish or not? Enter the game and you will want the answer!",
    "%s, do you want to know the story behind the Snow White and the Sleeping Beauty? Then be quick to enter "
    "the game!",
    "%s, you haven't played Glimmer Hunt for a long time. Be carefull not to fail behind~",
    "%s, Man who disguise himself by acting in a cute way is coming to challenge you again. Go to defeat it!",
    "%s, no matter how interesting the single mode is, don't forget to invite your peers to play multiple "
    "mode.",
    "The vast space, primitive forests, and mysterious Egypt. %s, more great things are waiting for you.",
    "%s\xEF\xBC\x8CMiss Mermaid leaves a message: If you do not come back, she will play her songs in you "
    "MP3~",
    "Since I began to play Glimmer Hunt, hey, %s, I'm not a loser any more!",
    "New levels are added in this update. New articles and mysterious roles! %s, come to see!",
    "An early bird gets the worm, and An early loser gets the girl. Come on, %s!",
    "Our aim: Higher! Richer! More handsome! %s, be quick!",
};

namespace {

struct ItemNames {
  const char* event;
  const char* item;
};

// A value outside the enum gets two empty names instead of null pointers.
ItemNames itemNames(RecordType kind) {
  switch (kind) {
    case RECORD_EYE: return {"Buy_item_eye", "Item_Eye"};
    case RECORD_TIME: return {"Buy_item_time", "Item_Time"};
    case RECORD_CLEAN: return {"Buy_item_clean", "Item_ClearDirt"};
    case RECORD_BOMB: return {"Buy_item_bomb", "Item_ThrowDirt"};
  }
  return {"", ""};
}

void checkMission(int kind, int value) {
  if (MissionManager* missions = MissionManager::getSingletonPtr()) missions->checkMission(kind, value);
}

void unlockAchievement(const char* id) {
  if (GameRecord* record = GameRecord::getSingletonPtr()) record->unlockAchievement(id);
}

}  // namespace

// The order matters: init gives every plain field a value, the loads then replace what was stored,
// and genSecondAttributes comes last because it works from the loaded character and skills.
PlayerRecord::PlayerRecord() {
  init();
  load();
  loadDiv();
  loadMulti();
  loadRebornTime();
  loadSocialData();
  genSecondAttributes();
}

PlayerRecord::~PlayerRecord() {
  save();
  saveDiv();
  saveMulti();
}

// Goes through the GameRecord singleton, so test isAvalible first wherever that may not exist yet.
PlayerRecord& PlayerRecord::getInstance() { return GameRecord::getSingleton().getPlayerRecord(); }

bool PlayerRecord::isAvalible() { return GameRecord::getSingletonPtr() != nullptr; }

// Resets the player's data but leaves the registered listeners and m_savedFile alone.
void PlayerRecord::init() {
  name = "NoName";
  iconId = 0;
  level = 1;
  exp = 0;
  bigLevel = 1;
  smallLevel = 1;
  chapterScore = 0;
  totalLevelTime = 0;
  deviceId = getDeviceId();
  coins = GAME_START_COIN;
  eyeNum = 5;
  cleanNum = 5;
  timeNum = 5;
  bombNum = 5;
  rebornNum = 3;
  spinNum = 0;
  musicOn = true;
  effectsOn = true;
  skills.clear();
  characters.clear();
  // One open chapter with a count of 1; the length of this list is the number of open chapters.
  chapterProgress.assign(1, 1);
  medals.assign(kMaxChapterCount, MEDAL_NONE);
  endlessBestScore = 0;
  winStreak = 0;
  reservedInt = 0;
  guideStep = 0;
  bubbleBestScore = 0;
  reservedFlag = false;
  isNewPlayer = true;
  offerTutorial = true;
  showNewbieHint = false;
  showBubbleHelp = true;
  // Stored as the engine's number for the language; getLanguageFolder turns it into a folder.
  language = static_cast<int>(engine::ApplicationDelegate::getCurrentLanguage());
  extensionMap.clear();
  divFlag = 0;
  divBigLevel = 101;
  divSmallLevel = 1;
  divTimes.clear();
  vsWins = 0;
  vsPoints = 0;
  vsExp = 0;
  vsLevel = 0;
  rebornCountdown = rebornCDTime;
  bindRewardGiven = 0;
  gemNum = 0;
  resetValue();
  revived = false;
  adResultCount = 0;
  fromSnapshot = false;
  freeCoinsCounted = false;
  hasSocialInfo = false;
  socialToken.clear();
  socialUid.clear();
  socialType.clear();
  friendIds.clear();
  friendStateRanks.clear();
  friendEndlessRanks.clear();
  friendMapData.clear();
  friendMapReady = false;
  playGameCount = 0;
  foundPicCount = 0;
  specialClickCount = 0;
  doublePlayCount = 0;
  eyeUseCount = 0;
  boxOpenCount = 0;
  winCount = 0;
  endlessPlayCount = 0;
  clockUseCount = 0;
}

// Null and repeated registrations are ignored, so a listener hears each change once. The pointers
// are not owned: a listener has to remove itself before it is destroyed.
void PlayerRecord::addDelegate(PlayerRecordDelegate* delegate) {
  if (delegate == nullptr) return;
  if (std::find(m_delegates.begin(), m_delegates.end(), delegate) == m_delegates.end()) {
    m_delegates.push_back(delegate);
  }
}

void PlayerRecord::removeDelegate(PlayerRecordDelegate* delegate) {
  m_delegates.erase(std::remove(m_delegates.begin(), m_delegates.end(), delegate), m_delegates.end());
}

void PlayerRecord::removeAllDelegate() { m_delegates.clear(); }

// A listener added during the round is not in the copy and hears only the next change.
void PlayerRecord::notifyRecordChange(int code) {
  // The listeners of the moment, each only while it is still registered: one
  // may remove itself or another from its call.
  const std::vector<PlayerRecordDelegate*> snapshot = m_delegates;
  for (PlayerRecordDelegate* delegate : snapshot) {
    if (std::find(m_delegates.begin(), m_delegates.end(), delegate) != m_delegates.end()) {
      delegate->changeRecord(code);
    }
  }
}

// Works in 64 bits so that the sum can go below 0 or past the counter's range before it is
// clamped. A counter of 30 with a delta of -50 wants -20, logs a warning and ends at 0.
uint32_t PlayerRecord::changeCounter(uint32_t& counter, int64_t delta, const char* what) {
  const int64_t wanted = static_cast<int64_t>(counter) + delta;
  const int64_t result = std::min<int64_t>(std::max<int64_t>(wanted, 0), UINT32_MAX);
  if (result != wanted) {
    ENGINE_LOG_WARNING("%s: %u %+lld is outside 0 to %u; %lld is kept", what, counter,
                       static_cast<long long>(delta), UINT32_MAX, static_cast<long long>(result));
  }
  counter = static_cast<uint32_t>(result);
  return counter;
}

// Only kind 1 is doubled, and only while s_doubleCoin is on. The amount is widened first, because
// doubling a large int would overflow. A negative n takes coins away. Listeners get code 3 even if
// the amount was 0 or clamped.
void PlayerRecord::addCoin(int n, int kind) {
  int64_t amount = n;
  if (s_doubleCoin && kind == 1) amount *= 2;
  changeCounter(coins, amount, "coins");
  notifyRecordChange(3);
}

// Returns a pointer to the record's own counter, so the caller can change it in place. For an
// unknown kind unitPrice stays untouched and the result is null, which both purchase methods test.
uint32_t* PlayerRecord::itemCounter(RecordType kind, int* unitPrice) {
  switch (kind) {
    case RECORD_EYE: *unitPrice = 200; return &eyeNum;
    case RECORD_TIME: *unitPrice = 300; return &timeNum;
    case RECORD_CLEAN: *unitPrice = 100; return &cleanNum;
    case RECORD_BOMB: *unitPrice = 80; return &bombNum;
  }
  return nullptr;
}

// Does not check the balance: the caller must have found that coins cover the price, or
// changeCounter would stop at 0 and the item would be sold too cheaply.
void PlayerRecord::chargePurchase(RecordType kind, int n, uint32_t price, bool logBuyItem) {
  changeCounter(coins, -static_cast<int64_t>(price), "coins");
  notifyRecordChange(3);
  // Works as a change code because the RecordType values equal the codes of their items.
  notifyRecordChange(kind);
  const ItemNames names = itemNames(kind);
  AnalyticsKit::logEventAndLabel(names.event, "fast_board", n);
  AudioEngine::playSound(kSoundBought);
  if (logBuyItem) AnalyticsKit::userBuyItem(names.item, n, static_cast<float>(price));
  int total = 0;
  achivementConfigAdd(ConfigKeys::kItemsBought, total);
  checkMission(6, total);
}

// Two eyes cost 400, so a new player with 500 coins keeps 100 and has 7 eyes; three cost 600 and
// fail with only the failure sound.
bool PlayerRecord::buyItem(RecordType kind, int n) {
  int unitPrice = 0;
  uint32_t* counter = itemCounter(kind, &unitPrice);
  if (counter == nullptr || n < 1) {
    ENGINE_LOG_WARNING("buyItem: kind %d, count %d is no purchase", static_cast<int>(kind), n);
    return false;
  }
  // Widened before multiplying, since a large n would overflow an int.
  const int64_t price = static_cast<int64_t>(n) * unitPrice;
  if (static_cast<int64_t>(coins) < price) {
    AudioEngine::playSound(kSoundBuyFailed);
    return false;
  }
  // Raised before chargePurchase, so listeners told of the item's code already read the new count.
  changeCounter(*counter, n, "items");
  chargePurchase(kind, n, static_cast<uint32_t>(price), true);
  return true;
}

// Despite the name it carries out the payment: on true the price is already taken and announced.
// Unlike buyItem it leaves the item counter as it is and skips userBuyItem. One eye at the factor
// 1.2 costs 240.
bool PlayerRecord::canBuyItem(RecordType kind, int n) {
  int unitPrice = 0;
  uint32_t* counter = itemCounter(kind, &unitPrice);
  if (counter == nullptr || n < 1) {
    ENGINE_LOG_WARNING("canBuyItem: kind %d, count %d is no purchase", static_cast<int>(kind), n);
    return false;
  }
  float factor = FAST_BUY_COIN_K;
  // Written as a negated comparison so that NaN, which fails every comparison, is caught as well.
  if (!(factor > 0.0f) || std::isinf(factor)) {
    ENGINE_LOG_WARNING("canBuyItem: price factor %f is not a positive number; %.1f is used", factor,
                       kDefaultFastBuyK);
    factor = kDefaultFastBuyK;
  }
  const double raw = static_cast<double>(static_cast<float>(static_cast<int64_t>(n) * unitPrice) * factor);
  // The fraction is dropped: at a factor of 1.01 one bomb comes to 80.8 and costs 80. A product
  // too large for int64_t becomes INT64_MAX, since converting it would be undefined, and no
  // balance reaches that price.
  const int64_t price = raw >= static_cast<double>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(raw);
  if (static_cast<int64_t>(coins) < price) {
    AudioEngine::playSound(kSoundBuyFailed);
    return false;
  }
  chargePurchase(kind, n, static_cast<uint32_t>(price), false);
  return true;
}

// Level 1 needs 20 + 100 = 120 points, level 2 needs 80 + 200 = 280. A result of INT_MAX means out
// of reach to addExp.
int PlayerRecord::getNeedExp(int L) {
  const int64_t need = 20 * static_cast<int64_t>(L) * L + 100 * static_cast<int64_t>(L);
  return static_cast<int>(std::min<int64_t>(need, INT_MAX));
}

float PlayerRecord::getLevelExpPercentage() const {
  // Level 0 needs 0 points, hence the test before the division.
  const int need = getNeedExp(level);
  return need == 0 ? 0.0f : static_cast<float>(exp) / static_cast<float>(need);
}

// Returns the number of levels gained and carries the rest over: at level 1 with 100 points, a
// gain of 30 makes 130, which leaves 10 points at level 2 and returns 1. Neither this nor
// setCurLevel calls notifyRecordChange.
int PlayerRecord::addExp(int n) {
  // In float, as the game's rules have it, the product rounded first: in
  // double, 10 x 1.3f comes out at 12.9999995 and gains a point less.
  const float gain = static_cast<float>(n) * expK;
  const float sum = static_cast<float>(exp) + gain;
  // Only the conversion back is guarded: 2^31 and more stop at INT_MAX.
  constexpr float kIntRange = 2147483648.0f;
  // A float outside the int range must not be cast, as the result is undefined. A NaN sum fails
  // both comparisons and leaves exp unchanged.
  if (sum >= kIntRange) {
    exp = INT_MAX;
  } else if (sum < -kIntRange) {
    exp = INT_MIN;
  } else if (!std::isnan(sum)) {
    exp = static_cast<int>(sum);
  }
  int levelUps = 0;
  // A need that passes the int range cannot be reached.
  while (level < INT_MAX && getNeedExp(level) < INT_MAX && exp >= getNeedExp(level)) {
    // Must come before setCurLevel: afterwards `level` is one higher and the larger need of the
    // next level would be taken off.
    exp -= getNeedExp(level);
    setCurLevel(level + 1);
    ++levelUps;
  }
  return levelUps;
}

// Achievements match exact levels, so a jump from 4 to 6 would miss the one for 5; addExp
// therefore goes up one level at a time. The first mission check runs while `level` still holds
// the old value, the second after the change. exp is not touched.
void PlayerRecord::setCurLevel(int L) {
  checkMission(9, L);
  level = L;
  AnalyticsKit::setUserLevel(createStringFromFormat("%d", L));
  switch (L) {
    case 2: unlockAchievement("grp.lvlup"); break;
    case 5: unlockAchievement("grp.lvl5"); break;
    case 10: unlockAchievement("grp.pkr.lvl10"); break;
    case 20: unlockAchievement("grp.lvl20"); break;
    case 40: unlockAchievement("grp.pkr.lvl40"); break;
    case 60: unlockAchievement("grp.pkr.lvl60"); break;
    default: break;
  }
  if (SocialGameEngine* social = SocialGameEngine::getSingletonPtr()) social->setHighScore(L, "grp.lvlrank");
  checkMission(9, 0);
}

std::string PlayerRecord::getLevelString(int L) {
  // Levels come from the save file: anything outside 1 to 60 is shown as the
  // nearest end.
  L = std::min(std::max(L, 1), kMaxTitleLevel);
  // Level 7 gives (7 - 1) % 5 = 1 and (7 - 1) / 5 = 1, so "Junior " and "Crasher"; level 60 gives
  // the last entry of both lists.
  const std::string prefix = LocaleManager::getLocalizedString(kLevelPrefixes[(L - 1) % 5]);
  const std::string noun = LocaleManager::getLocalizedString(kLevelNouns[(L - 1) / 5]);
  return prefix + noun;
}

// The tuning values depend on the character, so writing iconId directly would leave those of the
// previous one in force.
void PlayerRecord::setIconId(int id) {
  iconId = id;
  genSecondAttributes();
}

bool PlayerRecord::isPlayerUnlock(int id) const {
  return std::find(characters.begin(), characters.end(), id) != characters.end();
}

void PlayerRecord::addUnlockPlayer(int id) {
  if (isPlayerUnlock(id)) return;
  characters.push_back(id);
  // Goes by the list's size after the addition; the early return for a known id keeps the same
  // size from being reached twice by repeats.
  switch (characters.size()) {
    case 2: unlockAchievement("grp.unlockCharacter1"); break;
    case 6: unlockAchievement("grp.unlockCharacter5"); break;
    case 8: unlockAchievement("grp.unlockCharacter7"); break;
    default: break;
  }
}

// Chapters count from 1. Returns 3 if the next chapter opened and this one's count rose, 2 if only
// the next opened, 1 if only the count rose, 0 if neither. On a new record finishing chapter 1
// turns the list {1} into {2, 1} and returns 3; finishing it again gives {3, 1} and 1.
int PlayerRecord::finishLevel(int c) {
  if (c < 0) return 0;
  if (c == 0 || c > getUnlockLevelNum()) {
    ENGINE_LOG_WARNING("finishLevel: chapter %d is not open (%d open); nothing changes", c,
                       getUnlockLevelNum());
    return 0;
  }
  chapterScore = 0;
  bool opened = false;
  // Only finishing the last open chapter opens another, and chapter 8 opens none, so the list does
  // not grow past eight here.
  if (c == static_cast<int>(chapterProgress.size()) && c <= kMaxChapterCount - 1) {
    chapterProgress.push_back(1);
    opened = true;
  }
  bool rose = false;
  // Taken after the push_back, which may move the list's storage and would leave an earlier
  // reference dangling.
  int& count = chapterProgress[static_cast<std::size_t>(c - 1)];
  if (count < 8) {
    ++count;
    rose = true;
  }
  switch (c) {
    case 1: unlockAchievement("grp.completeLvl1"); break;
    case 3: unlockAchievement("grp.completeLvl3"); break;
    case 7: unlockAchievement("grp.completeLvl7"); break;
    default: break;
  }
  // Chapters 1, 3 and 7 each unlock a second achievement.
  switch (c) {
    case 3: unlockAchievement("grp.completeSpace"); break;
    case 1: unlockAchievement("grp.completeMagic"); break;
    case 7: unlockAchievement("grp.completeWest"); break;
    default: break;
  }
  if (opened && rose) return 3;
  if (opened) return 2;
  return rose ? 1 : 0;
}

// The index counts from 0, unlike finishLevel's chapter: with two chapters open, 1 is unlocked and
// 2 is not. Once eight are open the answer is yes for any index.
bool PlayerRecord::isUnlockWithStage(int index) const {
  return index < static_cast<int>(chapterProgress.size()) ||
         static_cast<int>(chapterProgress.size()) >= kMaxChapterCount;
}

int PlayerRecord::getUnlockLevelNum() const {
  return std::min(static_cast<int>(chapterProgress.size()), kMaxChapterCount);
}

// Big and small level must be chosen by the same flag, or a level of one mode would be paired with
// a stage of the other.
int PlayerRecord::getLogicBigLevel() {
  const PlayerRecord& r = getInstance();
  return r.divFlag == 1 ? r.divBigLevel : r.bigLevel;
}

int PlayerRecord::getLogicSmallLevel() {
  const PlayerRecord& r = getInstance();
  return r.divFlag == 1 ? r.divSmallLevel : r.smallLevel;
}

// Changes only the map in memory; nothing is written to disk here.
void PlayerRecord::saveStringForKey(const std::string& key, const std::string& value) {
  extensionMap[key] = value;
}

std::string PlayerRecord::loadStringForKey(const std::string& key) const { return loadStringForKey(key, ""); }

std::string PlayerRecord::loadStringForKey(const std::string& key, const std::string& defaultValue) const {
  const auto found = extensionMap.find(key);
  // An empty value counts as missing, so storing "" brings the default back, also for the typed
  // loads below.
  if (found == extensionMap.end() || found->second.empty()) return defaultValue;
  return found->second;
}

void PlayerRecord::saveIntForKey(const std::string& key, int value) {
  saveStringForKey(key, createStringFromFormat("%d", value));
}

int PlayerRecord::loadIntForKey(const std::string& key, int defaultValue) const {
  const std::string text = loadStringForKey(key);
  if (text.empty()) return defaultValue;
  // The default serves only a missing or empty entry; for other text the result is whatever
  // parseLeadingInt leaves in this 0.
  int value = 0;
  bool clamped = false;
  parseLeadingInt(text, value, clamped);
  return value;
}

// "%f" keeps six decimals, so 0.0000001 is stored as 0.000000 and comes back as 0.
void PlayerRecord::saveFloatForKey(const std::string& key, float value) {
  saveStringForKey(key, createStringFromFormat("%f", static_cast<double>(value)));
}

float PlayerRecord::loadFloatForKey(const std::string& key, float defaultValue) const {
  const std::string text = loadStringForKey(key);
  if (text.empty()) return defaultValue;
  // Text that does not start with a number gives 0, not the default.
  return std::strtof(text.c_str(), nullptr);
}

void PlayerRecord::saveBoolForKey(const std::string& key, bool value) {
  saveStringForKey(key, value ? "true" : "false");
}

bool PlayerRecord::loadBoolForKey(const std::string& key, bool defaultValue) const {
  const std::string text = loadStringForKey(key);
  if (text.empty()) return defaultValue;
  // Only the exact text "true" is true; a stored "1" reads as false even when the default is true.
  return text == "true";
}

// Any number other than 1 and 2 uses the English folder.
const char* PlayerRecord::getLanguageFolder() const {
  switch (language) {
    case 1: return "cn";
    case 2: return "zhk";
    default: return "en";
  }
}

std::string PlayerRecord::getLocaleResPathFile(const std::string& file) const {
  return createStringFromFormat("localeRes/%s/%s", getLanguageFolder(), file.c_str());
}

std::string PlayerRecord::getLocaleResPng32File(const std::string& file) const {
  return createStringFromFormat("UI/p32/localizedRes32/%s/%s", getLanguageFolder(), file.c_str());
}

std::string PlayerRecord::getLocaleResPng8File(const std::string& file) const {
  return createStringFromFormat("UI/p8/localizedRes8/%s/%s", getLanguageFolder(), file.c_str());
}

std::string PlayerRecord::getLocaleResAniFilePng(const std::string& file) const {
  return createStringFromFormat("animation/%s/%s", getLanguageFolder(), file.c_str());
}

// The extension is part of `file`, so the plist and json variants can share the png path.
std::string PlayerRecord::getLocaleResAniFilePlist(const std::string& file) const {
  return getLocaleResAniFilePng(file);
}

std::string PlayerRecord::getLocaleResAniFileJson(const std::string& file) const {
  return getLocaleResAniFilePng(file);
}

std::string PlayerRecord::getNotificationString() const {
  // The upper bound has to follow the size of kNotificationKeys.
  const int index = getRandomInt(0, 11);
  const std::string text = LocaleManager::getLocalizedString(kNotificationKeys[index]);
  return formatFromData(text, {name, name}, "a reminder text");
}

int PlayerRecord::getMedal(int index) const {
  if (index < 0 || index >= static_cast<int>(medals.size())) return MEDAL_NONE;
  const int medal = medals[static_cast<std::size_t>(index)];
  // MEDAL_NONE is the highest value, so comparing medals by size would rank no crown above gold.
  return medal >= MEDAL_COPPER && medal <= MEDAL_NONE ? medal : MEDAL_NONE;
}

}  // namespace Corvale
