/*
 * Runs one picture on the board: it cuts the sprite from the pack's texture in the chapter's
 * variant, tests whether a point hits it, answers taps and shakes it. initPicObject must build the
 * sprite before the picture can be seen or hit; without a sprite, the touch and shake methods skip
 * their sprite work. The tap handlers report score, time, coins and effects to the GameWorld,
 * whose calls may delete the picture. They therefore copy the world pointer and the position first
 * and touch no member after such a call.
 */
#include "game/play/PicObject.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "framework/AudioEngine.h"
#include "framework/ConfigKeys.h"
#include "framework/EntityInfo.h"
#include "framework/RandomHelpers.h"
#include "framework/TextureGlobals.h"
#include "game/data/BuffManager.h"
#include "game/data/GameRecord.h"
#include "game/data/PlayerRecord.h"
#include "game/data/StoryManager.h"
#include "game/play/DisapperAction.h"
#include "game/play/GameWorld.h"
#include "game/play/PicInfo.h"
#include "game/play/PicInfoManager.h"
#include "ui/GameAssistant.h"

namespace Corvale {

namespace {

// The texture variant of chapters 1 to 8.
constexpr int kVariantByChapter[8] = {2, 3, 1, 3, 1, 2, 3, 2};
constexpr float kTouchGrowth = 1.1f;
// The first swing's limit is what the speed covers in 0.2 seconds: speed 100 gives a limit of 20.
constexpr float kShakeLimitPerSpeed = 0.2f;
constexpr float kShakeDamping = 0.8f;
constexpr float kVanishSeconds = 0.3f;
// Sounds of the sound table.
constexpr int kSoundCorrect = 503;
constexpr int kSoundIncorrect = 504;
constexpr int kSoundDirt = 511;
constexpr int kSoundChest = 512;
constexpr int kSoundTime = 513;
constexpr int kSoundCoin = 514;

// The tap handlers call this again for each tap past a threshold; without a game record the call
// does nothing.
void unlock(const char* id) {
  if (GameRecord* record = GameRecord::getSingletonPtr()) record->unlockAchievement(id);
}

bool tutorial() {
  const StoryManager* story = StoryManager::getSingletonPtr();
  return story != nullptr && story->getMode() == STORY_MODE_TUTORIAL;
}

// Counts up before use, so the first picture gets 1 and a deleted picture's number is not given
// again.
unsigned long long s_serials = 0;

float angleToRadian(float degrees) { return degrees * 3.1416f / 180.0f; }

// Counter-clockwise by `radians`, y up.
engine::Point rotate(const engine::Point& v, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return engine::Point(v.x * c - v.y * s, v.y * c + v.x * s);
}

// The animation of a kind's frame in its pack's entity, or null.
const AnimationInfo* animationOf(const PicInfo* kind) {
  // A result other than null has at least one frame, so callers may read frames.front() without a
  // test.
  const EntityInfoManager* registry = EntityInfoManager::getSingletonPtr();
  if (kind == nullptr || registry == nullptr) return nullptr;
  const EntityInfo* entity = registry->getEntityInfoByName(kind->packName);
  const AnimationInfo* animation = entity ? entity->getAnimationInfoByName(kind->subName) : nullptr;
  return animation != nullptr && !animation->frames.empty() ? animation : nullptr;
}

}  // namespace

PicObject::PicObject(GameWorld* gameWorld, PicInfo* kind, const engine::Point& position,
                     const engine::Size& box, float turn, bool mirrored)
    : serial(++s_serials),
      world(gameWorld),
      angle(turn),
      flipped(mirrored),
      homePosition(position),
      displaySize(kind ? kind->getSizeFromSize(box) : box),
      info(kind) {}

// The world must outlive its pictures, since it is called here. The release gives back the hold
// that initPicObject took on the sprite.
PicObject::~PicObject() {
  if (world != nullptr) world->unlockPicObj(this);
  if (sprite != nullptr) sprite->release();
}

bool PicObject::isNormal() const { return info != nullptr && info->type == PIC_OBJ_NORMAL; }

// A caller that keeps the sprite must retain it, as initPicObject does.
engine::Sprite* PicObject::createSpriteFormInfo(const PicInfo* kind, float& width, float& height, int chapter,
                                                bool fromCache) {
  // Zeroed first, so the early returns leave no stale size with the caller.
  width = height = 0;
  const AnimationInfo* animation = animationOf(kind);
  if (animation == nullptr) {
    ENGINE_LOG_WARNING("board picture %s_%s: no such entity or animation; no sprite",
                       kind ? kind->packName.c_str() : "?", kind ? kind->subName.c_str() : "?");
    return nullptr;
  }
  // Texture coordinates run upward; the frame rectangle is in pixels, y downward.
  const RectTexCoordInfo::Corner& lowerLeft = animation->frames.front().corners[0];
  const RectTexCoordInfo::Corner& upperRight = animation->frames.front().corners[3];
  const float W = static_cast<float>(animation->textureWidth);
  const float H = static_cast<float>(animation->textureHeight);
  // The top edge is counted from the other end: in a texture 1024 high, a frame from v = 0.75 to v
  // = 1 starts at y = 0 and is 256 high.
  const engine::Rect rect(lowerLeft.u * W, (1 - upperRight.v) * H, (upperRight.u - lowerLeft.u) * W,
                          (upperRight.v - lowerLeft.v) * H);
  // Written as a negated test so that a size that is not a number is refused as well.
  if (!(rect.size.width > 0 && rect.size.height > 0)) {
    ENGINE_LOG_WARNING("board picture %s_%s: the frame has no size; no sprite", kind->packName.c_str(),
                       kind->subName.c_str());
    return nullptr;
  }
  width = rect.size.width;
  height = rect.size.height;
  const std::string file = getTextureName(animation->texture, chapter);
  // The default format is shared by all textures loaded later, so it is set just around the
  // creation of this sprite and must be put back before returning.
  engine::Texture::setDefaultAlphaPixelFormat(DEFAULT_TEXTURE_16BIT_FORMAT_ALPHA);
  engine::Texture* cached = fromCache ? engine::TextureCache::getInstance()->textureForKey(file) : nullptr;
  // A texture not in the cache yet is loaded; a missing one gives the cache's placeholder.
  engine::Sprite* made = cached != nullptr ? engine::Sprite::createWithTexture(cached, rect)
                                           : engine::Sprite::create(file, rect);
  engine::Texture::setDefaultAlphaPixelFormat(DEFAULT_TEXTURE_FORMAT_ALPHA);
  return made;
}

std::string PicObject::getTextureName() const {
  const AnimationInfo* animation = animationOf(info);
  return animation ? getTextureName(animation->texture, GameWorld::getBigLevel()) : std::string();
}

// Swaps the variant digit for the chapter's: "abcd3_1.png" in chapter 2 becomes "abcd3_3.png".
// Names of another shape, chapters outside 1 to 8 and textures of special packs keep their name.
std::string PicObject::getTextureName(const std::string& name, int chapter) {
  // Four characters, a pack number, a separator, one variant digit, ".png".
  const std::size_t n = name.size();
  // The length is tested first, because n - 4 and n - 5 would wrap around for a very short name.
  // Eleven characters is the shortest fit: 4 + 1 + 1 + 1 + 4.
  const bool shaped =
      n >= 11 && name.compare(n - 4, 4, ".png") == 0 && name[n - 5] >= '0' && name[n - 5] <= '9';
  if (!shaped) {
    static bool s_logged = false;
    if (!s_logged) {
      ENGINE_LOG_WARNING("board picture texture %s has no variant digit; its name is kept", name.c_str());
      s_logged = true;
    }
    return name;
  }
  if (chapter < 1 || chapter > 8) return name;
  // The number's leading digits; the special kinds' "s" reads as 0.
  int number = 0;
  // Stops after nine digits, so the number cannot overflow an int.
  for (std::size_t i = 4; i < n - 6 && i < 13 && name[i] >= '0' && name[i] <= '9'; ++i) {
    number = number * 10 + (name[i] - '0');
  }
  const PicInfoManager* table = PicInfoManager::getSingletonPtr();
  // A number of 0 is in no special list, as readPackIds drops ids below 1, so the built-in kinds
  // do change with the chapter.
  if (table != nullptr && table->isSpecial(number)) return name;
  return name.substr(0, n - 5) + std::to_string(kVariantByChapter[chapter - 1]) + ".png";
}

// Can be called again: the new sprite replaces the old one, which is released. When no sprite can
// be made, the old one is gone too and the picture stays without one.
void PicObject::initPicObject() {
  float width = 0, height = 0;
  engine::Sprite* made = createSpriteFormInfo(info, width, height, GameWorld::getBigLevel(), false);
  if (sprite != nullptr) sprite->release();
  sprite = made;
  if (sprite == nullptr) return;
  // Kept for the picture's life, whether or not the world has put it on the board.
  sprite->retain();
  naturalSize = engine::Size(width, height);
  // The smaller ratio keeps the whole frame inside the display size: a 200 x 100 frame in 100 x 80
  // gets 0.5, not 0.8.
  sprite->setScale(std::min(displaySize.width / width, displaySize.height / height));
  sprite->setOpacity(255);
  sprite->setPosition(homePosition);
  sprite->setRotation(angle);
  sprite->setFlipX(flipped);
}

// Uses the sprite's present position, so a shaking picture is hit where it is drawn. The box is
// displaySize, without the growth of a touch. Example: a 100 x 20 picture turned by 90 degrees and
// tapped 40 above its centre; the point turns back to 40 left of the centre and hits.
bool PicObject::isPosIn(const engine::Point& point) const {
  if (sprite == nullptr) return false;
  const engine::Point c = sprite->getPosition();
  // The picture is turned clockwise by its angle: the point is turned back
  // the other way into the picture's unturned box.
  const engine::Point q = rotate(point - c, angleToRadian(angle)) + c;
  const float w = displaySize.width, h = displaySize.height;
  return engine::Rect(c.x - w / 2, c.y - h / 2, w, h).containsPoint(q);
}

void PicObject::onTouchDown() {
  if (sprite == nullptr) return;
  // Computed from the stored sizes and not from the present scale, so repeated touches do not add
  // up. naturalSize is above zero whenever there is a sprite.
  sprite->setScaleX(
      static_cast<float>(static_cast<double>(displaySize.width) * kTouchGrowth / naturalSize.width));
  sprite->setScaleY(
      static_cast<float>(static_cast<double>(displaySize.height) * kTouchGrowth / naturalSize.height));
}

void PicObject::onTouchCancel() {
  if (sprite == nullptr) return;
  sprite->setScaleX(displaySize.width / naturalSize.width);
  sprite->setScaleY(displaySize.height / naturalSize.height);
}

void PicObject::onTouchUpOK() {
  if (PlayerRecord::isAvalible()) {
    PlayerRecord& r = PlayerRecord::getInstance();
    if (++r.foundPicCount > 10000) unlock("grp.click1Million");
  }
  AudioEngine::playSound(kSoundCorrect);
  GameWorld* owner = world;
  if (owner == nullptr) return;
  // The picture must survive this call, as its sprite is read next.
  owner->onFindObj(this);
  // Read before disapperRemoved, which can remove the picture at once if it has no sprite.
  const engine::Point at = sprite != nullptr ? sprite->getPosition() : homePosition;
  disapperRemoved();
  float seconds = 0;
  int coins = 0;
  if (PlayerRecord::isAvalible()) {
    const PlayerRecord& r = PlayerRecord::getInstance();
    seconds = r.picAddTime + (BuffManager::isBuffActive(6) ? 2 : 0);
    // The fraction is dropped: 2.9 gives 2 coins.
    coins = static_cast<int>(r.picAddCoin);
  }
  if (!tutorial() && !owner->isDoublePlayOneDevice() && !owner->isMutiPlayGame())
    owner->createPicOkAddTimeCoin(seconds, coins, at);
  owner->addPicOk();
}

void PicObject::onTouchUpWrong() {
  std::puts("Wrong");
  AudioEngine::playSound(kSoundIncorrect);
  onTouchCancel();
  if (world == nullptr) return;
  // Without a player record the penalty is 7 seconds.
  const float p = PlayerRecord::isAvalible() ? PlayerRecord::getInstance().wrongTapPenalty : 7.0f;
  world->addWrongPic();
  // With two players or in multiplayer the clock is left alone, yet the wrong tap is still counted
  // and a text with 0 is shown.
  const float change = world->isDoublePlayOneDevice() || world->isMutiPlayGame() ? 0.0f : -p;
  world->addTime(change);
  world->createAddTimeText(change, sprite != nullptr ? sprite->getPosition() : homePosition, false);
  world->doubleHitEffect(engine::Point(0, 0), false);
}

void PicObject::onTouchUpSpecial() {
  std::puts("Special");
  onTouchCancel();
  GameWorld* owner = world;
  if (owner == nullptr || info == nullptr) return;
  PlayerRecord* r = PlayerRecord::isAvalible() ? &PlayerRecord::getInstance() : nullptr;
  const engine::Point at = sprite != nullptr ? sprite->getPosition() : homePosition;
  // achivementConfigAdd fills this in; the thresholds are exclusive, so "more than 25" starts at
  // 26.
  int count = 0;
  // Every branch ends in at most one world call that may delete this picture.
  switch (info->type) {
    case PIC_OBJ_DIRT:
      achivementConfigAdd(ConfigKeys::kDirtTapped, count);
      if (count > 50)
        unlock("grp.clickShit50s");
      else if (count > 25)
        unlock("grp.clickShit25s");
      // This branch pays 4 coins and returns before the special click count, the dirt sound and
      // the dirt effect. The removal comes last because it may delete the picture.
      if (r != nullptr && r->dirtGivesCoins) {
        owner->createAddCoinText(4, at, false);
        owner->addShitForCoin(4);
        disapperRemoved();
        return;
      }
      if (r != nullptr) ++r->specialClickCount;
      AudioEngine::playSound(kSoundDirt);
      owner->addShitEffect(this);
      return;
    case PIC_OBJ_COIN: {
      const int amount = owner->getLevelType() == 1 ? 4 : 5;
      AudioEngine::playSound(kSoundCoin);
      owner->addPickCoin();
      owner->addFlyCoinEffect(this, amount);
      return;
    }
    case PIC_OBJ_BOMB:
      achivementConfigAdd(ConfigKeys::kBombCount, count);
      if (count > 25) unlock("grp.clickBomb25");
      if (r != nullptr) ++r->specialClickCount;
      owner->addBomb();
      owner->addBombEffect(this);
      return;
    case PIC_OBJ_CHEST: {
      achivementConfigAdd(ConfigKeys::kChestOpened, count);
      if (count > 25) unlock("grp.clickBox25");
      AudioEngine::playSound(kSoundChest);
      if (r != nullptr) ++r->boxOpenCount;
      owner->openBox();
      // The overrides run in order and the last one wins: a 1 with two players becomes 3, but an
      // active buff 9 still turns it into 0. The sounds and the payment below must come after
      // them.
      int content = getBoxRandomObjType();
      if (tutorial()) content = 0;
      if (content == 1 && (owner->isDoublePlayOneDevice() || owner->isMutiPlayGame())) content = 3;
      if (BuffManager::isBuffActive(9)) content = 0;
      if (content == 1) AudioEngine::playSound(kSoundCoin);
      if (content == 2) AudioEngine::playSound(kSoundDirt);
      if (content == 0) {
        // The tutorial's chest shows the gold without paying it into the player record.
        if (!tutorial() && r != nullptr) r->addCoin(r->goldLightCoin, 1);
        AudioEngine::playSound(kSoundCoin);
        owner->openBoxGold();
      }
      owner->openBoxEffect(this, content);
      return;
    }
    case PIC_OBJ_TIME:
      AudioEngine::playSound(kSoundTime);
      owner->addFlyTimeEffect(this, static_cast<int>(r != nullptr ? r->clockAddTime : 20.0f));
      return;
    case PIC_OBJ_BEAN:
      AudioEngine::playSound(kSoundCoin);
      owner->addFlyBeanEffect(this);
      return;
    default: return;
  }
}

// Without a sprite there is nothing to animate and the picture is removed at once, so callers must
// not use it afterwards. Otherwise the sprite runs a vanishing action of 0.3 seconds that is given
// the picture and the world.
void PicObject::disapperRemoved() {
  if (world == nullptr) return;
  if (sprite == nullptr) {
    world->removeObj(this);
    return;
  }
  sprite->runAction(DisapperAction::create(kVanishSeconds, this, world));
}

void PicObject::setShake(const engine::Size& direction, float speed, float delay) {
  // A running shake is not restarted, because new values in mid-swing would mix with the offset
  // already travelled.
  if (shaking) return;
  shakeDirection = engine::Point(direction.width, direction.height);
  shakeSpeed = speed;
  shakeDelay = delay;
  shakeLimit = speed * kShakeLimitPerSpeed;
  shakeTravel = 0;
  shaking = true;
}

// Swings the sprite to and fro with shrinking width and speed. Speed 100 starts with a limit of
// 20; each turn multiplies limit and speed by 0.8, and the 14th turn brings the limit to about
// 0.88, which ends the shake.
void PicObject::updateShake(float dt) {
  if (!shaking) return;
  // The update that uses up the delay does not move the sprite; the motion starts with the next
  // one.
  if (shakeDelay > 0) {
    shakeDelay -= dt;
    return;
  }
  const float step = shakeSpeed * dt;
  shakeTravel += step;
  if (sprite != nullptr) sprite->setPosition(sprite->getPosition() + shakeDirection * step);
  if (shakeTravel <= shakeLimit) return;
  shakeDirection = -shakeDirection;
  // The negative start makes the way back lead through the home position: turning at 21 with a new
  // limit of 16, the sprite travels 37 and ends 16 beyond home on the other side.
  shakeTravel = -shakeTravel;
  shakeLimit *= kShakeDamping;
  shakeSpeed *= kShakeDamping;
  if (shakeLimit <= 1) {
    // The position was changed in small steps, so it is set exactly to home to leave no offset.
    if (sprite != nullptr) sprite->setPosition(homePosition);
    shaking = false;
  }
}

// Takes each weight off the draw until one covers the rest. With four weights of 0.25 a draw of
// 0.6 leaves 0.35, then 0.10, and gives outcome 2. A higher coin chance takes its share from
// outcome 3 first: 0.4 leaves that one about 0.1.
int getBoxRandomObjType() {
  const float coins = PlayerRecord::isAvalible() ? PlayerRecord::getInstance().boxCoinChance : 0.25f;
  const float weights[] = {coins, 0.25f, 0.25f, 0.25f};
  float u = getRandomFloat(0, 1);
  for (int outcome = 0; outcome < 4; ++outcome) {
    if (weights[outcome] >= u) return outcome;
    u -= weights[outcome];
  }
  // The weights sum to at least 1 while the coin chance is not lowered.
  return 3;
}

}  // namespace Corvale
