#pragma once

#include <set>
#include <string>

#include "engine/base/Geometry.h"

namespace Corvale {

// The kind of a board picture.
enum PicObjType {
  PIC_OBJ_NORMAL = 0,
  PIC_OBJ_COIN = 1,
  PIC_OBJ_DIRT = 2,
  PIC_OBJ_BOMB = 3,
  PIC_OBJ_CHEST = 4,
  PIC_OBJ_TIME = 5,
  PIC_OBJ_BEAN = 6
};

// One picture kind: a frame of a texture pack, the goal tags it counts for,
// its placement flags, its size in pixels and the board cells of its longer
// side. Made from one line of the picture table:
//   P<n>_<frame> [tag ...] [| secondary tag ...] <flags>
// (flags bit 0 no mirror, bit 1 no rotation).
class PicInfo {
 public:
  // Parses the line and takes the frame's size from the entity "P<n>_1" of
  // the entity catalogue; hasFrame() tells whether the frame was there.
  PicInfo(const std::string& line, PicObjType type);

  // Coin, dirt, bomb, chest and bean; not normal pictures nor time.
  bool isSpecial() const;
  bool isWidthLarge() const { return width >= height; }
  // The cell box of the picture when its longer side takes s cells.
  void getWidthHeightFromMaxSize(int& w, int& h, int s) const;
  // The picture's proportions with the longer side equal to the box's larger side.
  engine::Size getSizeFromSize(const engine::Size& box) const;
  bool isTagOK(const std::string& tag) const { return tags.count(tag) != 0 || extraTags.count(tag) != 0; }
  // The frame exists in the entity catalogue and has a size.
  bool hasFrame() const { return width > 0 && height > 0; }

  // The board cells of a picture's longer side, by the screen profile.
  static int cellSizeOf(float width, float height);
  // The number after "P" minus one; -1 for a name that is not "P" and a number.
  static int packIdOf(const std::string& packName);
  // The pixel size of a pack's atlas: 256 for P1, 1024 for the others.
  static float textureSizeOf(int packId) { return packId == 0 ? 256.0f : 1024.0f; }

  std::string packName;
  std::string subName;
  std::set<std::string> tags;       // goals it counts for and can be chosen for
  std::set<std::string> extraTags;  // goals it counts for only
  float width = 0;
  float height = 0;
  int minCellSize = 0;
  int maxCellSize = 0;
  PicObjType type = PIC_OBJ_NORMAL;
  float scale = 1.0f;
  int index = 0;    // position in the catalogue
  int packId = -1;  // pack number minus one; -1 for a pack name that is not "P<number>"
  bool noFlip = false;
  bool noRotate = false;
};

// The display texts of a goal tag: the Chinese counting word and the English
// names of one and of several objects.
class LocaleInfo {
 public:
  LocaleInfo() = default;
  LocaleInfo(std::string measure, std::string singular, std::string plural)
      : measureWord(std::move(measure)), singularName(std::move(singular)), pluralName(std::move(plural)) {}

  // Any of the three is empty.
  bool isNULL() const { return measureWord.empty() || singularName.empty() || pluralName.empty(); }

  static const LocaleInfo NULLLocaleInfo;

  std::string measureWord;
  std::string singularName;
  std::string pluralName;
};

}  // namespace Corvale
