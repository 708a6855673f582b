/*
 * Scales a vector by its Euclidean length.
 */
#include "Math3D.h"

#include <cmath>

float Normalize3(TVector3& v) {
  const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // Without this, 0 / 0 would give NaN.
  if (len == 0) return 0;
  v.x /= len;
  v.y /= len;
  v.z /= len;
  return len;
}
