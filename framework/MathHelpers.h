#pragma once

#include "engine/base/Geometry.h"

// (cos angle, sin angle) of an angle in radians.
engine::Point createUnitDirectionByAngle(float radians);
// Euclid's greatest common divisor; getGCD(a, 0) is a.
int getGCD(int a, int b);
