/*
 * Collects small stateless helpers for clamping, text, node geometry, stored counters and time
 * display. The counter functions go straight to the configuration store and keep no copy here.
 */
#include "ui/GameAssistant.h"

#include <climits>
#include <utility>

#include "engine/scene/Node.h"
#include "framework/ConfigStore.h"
#include "framework/StringFormat.h"

namespace Corvale {

// NaN fails both comparisons and comes out as the upper bound.
float clampf(float value, float a, float b) {
  if (a > b) std::swap(a, b);
  if (value < a) return a;
  if (value < b) return value;
  return b;
}

int replaceString(std::string& text, char from, char to) {
  int replaced = 0;
  for (char& c : text) {
    if (c != from) continue;
    c = to;
    ++replaced;
  }
  return replaced;
}

bool isPointInSprite(const engine::Point& worldPoint, const engine::Node* sprite) {
  if (!sprite) return false;
  // Converting the point into the node's space lets an upright rectangle test serve for a rotated
  // or scaled node.
  const engine::Point local = sprite->convertToNodeSpace(worldPoint);
  const engine::Size& size = sprite->getContentSize();
  return engine::Rect(0, 0, size.width, size.height).containsPoint(local);
}

float getWorldRotation(const engine::Node* node) {
  float rotation = 0;
  for (; node; node = node->getParent()) rotation += node->getRotation();
  return rotation;
}

float getWorldScale(const engine::Node* node) {
  float scale = 1;
  // A scale of 2 under a parent of 0.5 gives 1; a null node gives 1 as well. The y scale plays no
  // part.
  for (; node; node = node->getParent()) scale *= node->getScaleX();
  return scale;
}

engine::Point getWorldPostion(const engine::Node* node) {
  return node ? node->convertToWorldSpace(engine::Point()) : engine::Point();
}

}  // namespace Corvale

void ToUpperString(std::string& text) {
  for (char& c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    // An explicit range, unlike toupper, does not depend on the locale.
    if (byte >= 'a' && byte <= 'z') c = static_cast<char>(byte - 'a' + 'A');
  }
}

void ToLowerString(std::string& text) {
  for (char& c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte >= 'A' && byte <= 'Z') c = static_cast<char>(byte - 'A' + 'a');
  }
}

int achivementConfigAdd(const std::string& key, int& value) {
  const int stored = Corvale::getConfigInt(key);
  // Holds at INT_MAX, since adding 1 there would be signed overflow, which is undefined.
  value = stored == INT_MAX ? INT_MAX : stored + 1;
  Corvale::saveConfigInt(key, value);
  return value;
}

void achivementConfigChange(const std::string& key, int n) { Corvale::saveConfigInt(key, n); }

void achivementConfigReset(const std::string& key) { Corvale::saveConfigInt(key, 0); }

std::string getCommonTimeStr(int seconds) {
  if (seconds < 0) seconds = 0;
  // 3725 seconds leave 125 after the hours are dropped, shown as "02:05".
  return Corvale::createStringFromFormat("%02d:%02d", (seconds % 3600) / 60, seconds % 60);
}

std::string getCommonTimeStrHMS(int seconds) {
  if (seconds < 0) seconds = 0;
  // 3725 gives "01:02:05". The width of 2 is a minimum, so 360000 seconds show as "100:00:00".
  return Corvale::createStringFromFormat("%02d:%02d:%02d", seconds / 3600, (seconds % 3600) / 60,
                                         seconds % 60);
}
