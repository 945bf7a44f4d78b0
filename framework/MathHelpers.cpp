/*
 * Turns an angle into a direction and reduces two integers by remainders, 12 and 18 giving 6.
 */
#include "framework/MathHelpers.h"

#include <cmath>

engine::Point createUnitDirectionByAngle(float radians) { return {std::cos(radians), std::sin(radians)}; }

int getGCD(int a, int b) {
  while (b != 0) {
    const int r = a % b;
    a = b;
    b = r;
  }
  return a;
}
