/*
 * Parses the atlas XML and turns pixel rectangles into texture coordinates. The constructor reads
 * the file and hands its text to loadFromText, which walks the Imagesets, has readImage build one
 * animation per Image, and gives each finished entity to the registry. A parse error stops the
 * load before the registry is touched; after that, a bad element costs only itself.
 */
#include "framework/PackTextureInfoManager.h"

#include <tinyxml.h>

#include <charconv>
#include <cstdint>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "framework/EntityInfo.h"
#include "framework/FileDataHelper.h"

namespace Corvale {
namespace {

// No texture holds more frames side by side than it has pixel columns, and
// no device's texture is wider: a larger count is damage, and would allocate
// without bound.
constexpr int kMaxFrames = 4096;

// Each carriage return becomes a line feed; a line feed right after one is dropped.
void normaliseLineEnds(std::string& text) {
  // Compacts in place: `out` never passes the character being read, so nothing unread is
  // overwritten. For "a\r\n\nb" the return becomes a line feed, the feed after it is dropped and
  // the second feed stays, giving "a\n\nb".
  size_t out = 0;
  bool afterReturn = false;
  for (char c : text) {
    if (c == '\n' && afterReturn) {
      afterReturn = false;
      continue;
    }
    afterReturn = c == '\r';
    text[out++] = afterReturn ? '\n' : c;
  }
  text.resize(out);
}

// A decimal integer and nothing else.
bool intAttribute(const TiXmlElement* element, const char* name, int& out) {
  const char* text = element->Attribute(name);
  if (text == nullptr) return false;
  const char* end = text + std::strlen(text);
  auto [at, error] = std::from_chars(text, end, out);
  // The parse must consume the whole text, so "12px", " 12", "+12" and an empty value all fail, as
  // does a number beyond int. `out` can change even on failure: "12px" leaves 12 in it.
  return error == std::errc() && at == end && at != text;
}

// The animation of one Image, or false (logged) when the element is unusable.
bool readImage(const TiXmlElement* image, const std::string& file, const std::string& texture, int width,
               int height, std::string& name, AnimationInfo& animation) {
  int x = 0, y = 0, w = 0, h = 0;
  const char* imageName = image->Attribute("Name");
  if (imageName == nullptr || !intAttribute(image, "XPos", x) || !intAttribute(image, "YPos", y) ||
      !intAttribute(image, "Width", w) || !intAttribute(image, "Height", h) || w <= 0 || h <= 0) {
    ENGINE_LOG_WARNING(
        "atlas description %s line %d: an Image needs Name, XPos, YPos and a positive Width and Height; "
        "skipped",
        file.c_str(), image->Row());
    return false;
  }
  int frames = 1;
  // AnimNum is optional. The reset matters because a failed parse such as "12px" may have left its
  // leading number in `frames`.
  if (!intAttribute(image, "AnimNum", frames)) frames = 1;
  // Zero passes and yields an animation without frames.
  if (frames < 0 || frames > kMaxFrames) {
    ENGINE_LOG_WARNING("atlas description %s line %d: Image %s has AnimNum %d, outside 0 to %d; skipped",
                       file.c_str(), image->Row(), imageName, frames, kMaxFrames);
    return false;
  }
  name = imageName;
  // The caller reuses one AnimationInfo for all Images of a set; without this reset the frames of
  // earlier Images would pile up in later ones.
  animation = AnimationInfo();
  animation.texture = texture;
  animation.textureWidth = width;
  animation.textureHeight = height;
  const float W = static_cast<float>(width), H = static_cast<float>(height);
  // Vertical coordinates are flipped, so the rectangle's bottom edge gives the lower v. With H
  // 256, y 64 and h 32, vLow is 1 - 96/256 = 0.625 and vHigh is 1 - 64/256 = 0.75. The sum is
  // taken in 64 bits because y + h may exceed int.
  const float vLow = 1.0f - static_cast<float>(int64_t{y} + h) / H;
  const float vHigh = 1.0f - static_cast<float>(y) / H;
  // Frames lie side by side, each w pixels further right. With W 512, x 0 and w 64, frame 2 covers
  // columns 128 to 192, so u runs from 0.25 to 0.375.
  for (int i = 0; i < frames; ++i) {
    const float u0 = static_cast<float>(int64_t{x} + int64_t{w} * i) / W;
    const float u1 = static_cast<float>(int64_t{x} + int64_t{w} * (i + 1)) / W;
    animation.frames.push_back(makeFromRect(u0, vLow, u1, vHigh));
  }
  return true;
}

}  // namespace

PackTextureInfoManager* PackTextureInfoManager::init() {
  if (PackTextureInfoManager* existing = getSingletonPtr()) return existing;
  // The pointer need not be stored: the Singleton base registers the object while it is being
  // constructed.
  return new PackTextureInfoManager();
}

// With no instance the pointer is null and delete does nothing; otherwise the base destructor
// clears the slot, and a later init() loads the file again.
void PackTextureInfoManager::destroy() { delete getSingletonPtr(); }

PackTextureInfoManager::PackTextureInfoManager() {
  // Tested first, so a missing file is this one line and not the file utilities' miss as well.
  if (!engine::FileUtils::getInstance()->isFileExist(kFileName)) {
    ENGINE_LOG_ERROR("atlas description %s is missing; no atlases registered", kFileName);
    // The instance exists all the same, so later init() calls return it without looking for the
    // file again.
    return;
  }
  loadFromText(getFileData(kFileName).toString(), kFileName);
}

// The text is taken by value because the line ends are rewritten in place.
int PackTextureInfoManager::loadFromText(std::string text, const std::string& fileName) {
  normaliseLineEnds(text);
  TiXmlDocument doc;
  doc.Parse(text.c_str());
  if (doc.Error()) {
    ENGINE_LOG_ERROR("atlas description %s is malformed at row %d, column %d: %s; no atlases registered",
                     fileName.c_str(), doc.ErrorRow(), doc.ErrorCol(), doc.ErrorDesc());
    return 0;
  }
  // Fetched only after a successful parse, so malformed text does not bring a registry into being.
  EntityInfoManager& registry = *EntityInfoManager::create();
  int sets = 0, images = 0;
  const TiXmlElement* root = doc.RootElement();
  // The root's own name is not checked; only its direct Imageset children are read.
  for (const TiXmlElement* set = root ? root->FirstChildElement("Imageset") : nullptr; set;
       set = set->NextSiblingElement("Imageset")) {
    const char* name = set->Attribute("Name");
    const char* texture = set->Attribute("Imagefile");
    int width = 0, height = 0;
    if (name == nullptr || texture == nullptr || !intAttribute(set, "Width", width) ||
        !intAttribute(set, "Height", height) || width <= 0 || height <= 0) {
      ENGINE_LOG_WARNING(
          "atlas description %s line %d: an Imageset needs Name, Imagefile and a positive Width and "
          "Height; skipped",
          fileName.c_str(), set->Row());
      continue;
    }
    EntityInfo entity;
    std::string imageName;
    AnimationInfo animation;
    for (const TiXmlElement* image = set->FirstChildElement("Image"); image;
         image = image->NextSiblingElement("Image")) {
      // A skipped Image does not drop its set: an Imageset is registered even when none of its
      // Images was usable.
      if (!readImage(image, fileName, texture, width, height, imageName, animation)) continue;
      entity.addAnimationInfo(imageName, animation);
    }
    // Counted from the finished entity, so skipped Images are left out of the total.
    images += static_cast<int>(entity.getAnimations().size());
    registry.addEntityInfo(name, entity);
    // Counts registrations, so two Imagesets with the same Name add two.
    ++sets;
  }
  ENGINE_LOG_INFO("atlas description %s: %d atlases with %d images registered", fileName.c_str(), sets,
                  images);
  return sets;
}

}  // namespace Corvale
