#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace Corvale {

// value within [a, b]; the bounds are swapped when a > b.
float clampf(float value, float a, float b);
// Replaces every byte `from` by `to`; returns how many were replaced.
int replaceString(std::string& text, char from, char to);

// The point (world coordinates) lies in the node's own rectangle (0, 0,
// content width, content height), wherever the node stands.
bool isPointInSprite(const engine::Point& worldPoint, const engine::Node* sprite);
// The node's rotation plus its ancestors'.
float getWorldRotation(const engine::Node* node);
// The node's x scale times its ancestors'.
float getWorldScale(const engine::Node* node);
// The world position of the node's local origin.
engine::Point getWorldPostion(const engine::Node* node);

}  // namespace Corvale

// In place, ASCII letters only; the bytes of multi-byte characters stay.
void ToUpperString(std::string& text);
void ToLowerString(std::string& text);

// Counters in the host's key-value store. Add reads the key, adds 1 (stopping
// at INT_MAX), saves it and gives the new count, also through `value`.
int achivementConfigAdd(const std::string& key, int& value);
void achivementConfigChange(const std::string& key, int n);
void achivementConfigReset(const std::string& key);

// "mm:ss" with the hours dropped, and "hh:mm:ss"; a negative time shows zeros.
std::string getCommonTimeStr(int seconds);
std::string getCommonTimeStrHMS(int seconds);
