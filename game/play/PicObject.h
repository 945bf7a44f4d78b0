#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Sprite;
}

namespace Corvale {

class GameWorld;
class PicInfo;

// One picture on a level's board: a kind placed in a box of cells, turned and
// perhaps mirrored, drawn by a sprite fitted to the box. It grows under the
// finger and shakes when the board is jolted. The world owns and deletes it.
class PicObject {
 public:
  // No sprite until initPicObject; the box gives the shown size.
  PicObject(GameWorld* world, PicInfo* kind, const engine::Point& position, const engine::Size& box,
            float angle, bool flipped);
  ~PicObject();
  PicObject(const PicObject&) = delete;
  PicObject& operator=(const PicObject&) = delete;

  // Makes the sprite, fitted into the shown size, at the resting place. The
  // sprite stays null for a kind whose frame is gone.
  void initPicObject();
  // The sprite of the kind's first frame in the chapter's texture, and the
  // frame's size in pixels; null, logged, for a missing entity, animation or
  // frame size. fromCache: from the texture the cache holds already.
  static engine::Sprite* createSpriteFormInfo(const PicInfo* kind, float& width, float& height, int chapter,
                                              bool fromCache);
  // The picture's texture file in the running level's chapter.
  std::string getTextureName() const;
  // The chapter's variant of a pack texture "tex/<pack>_<variant>.png"; a
  // chapter's special pack keeps its name, and so does any other shape of
  // name (the first one logged) and a chapter outside 1 to 8.
  static std::string getTextureName(const std::string& name, int chapter);

  PicInfo* getInfo() const { return info; }
  bool isNormal() const;
  bool isShaking() const { return shaking; }
  engine::Sprite* getSprite() const { return sprite; }
  GameWorld* getWorld() const { return world; }
  float getAngle() const { return angle; }
  bool isFlipped() const { return flipped; }
  const engine::Point& getHomePosition() const { return homePosition; }
  const engine::Size& getDisplaySize() const { return displaySize; }
  const engine::Size& getNaturalSize() const { return naturalSize; }
  float getShakeLimit() const { return shakeLimit; }

  // A board point lies in the picture's box, turned with the picture, edges
  // included; never without a sprite.
  bool isPosIn(const engine::Point& point) const;

  // 1.1 times the shown size while the finger is down.
  void onTouchDown();
  // The three outcomes of a tap: a goal picture found, a wrong tap, a special
  // picture acting. Each may end in the world removing (deleting) the picture.
  void onTouchUpOK();
  void onTouchUpWrong();
  void onTouchUpSpecial();
  // Vanishes, then the world removes the picture.
  void disapperRemoved();
  // Back to the shown size.
  void onTouchCancel();

  // Swings along the direction, each swing back through the resting place 0.8
  // times as far and as fast as the one before; ignored while shaking.
  void setShake(const engine::Size& direction, float speed, float delay);
  void updateShake(float dt);

  // Creation order, which orders the world's pictures.
  const unsigned long long serial;

  // Set by the board filling after construction.
  int cellIndex = 0;
  int widthCells = 0;
  int heightCells = 0;

 private:
  engine::Sprite* sprite = nullptr;  // retained
  GameWorld* world;
  float angle;
  bool flipped;
  engine::Point homePosition;
  engine::Size displaySize;
  PicInfo* info;
  engine::Size naturalSize;
  bool shaking = false;
  float shakeDelay = 0;
  float shakeSpeed = 0;
  float shakeTravel = 0;
  float shakeLimit = 0;
  engine::Point shakeDirection{1, 0};
};

// A chest's content: 0 coins, 1 time, 2 dirt, 3 bomb, weighted by the
// record's coin chance and 0.25 each.
int getBoxRandomObjType();

}  // namespace Corvale
