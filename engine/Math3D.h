// Math3D: the small vector helpers. Vector4 is used for every RGBA colour.
#pragma once

struct TVector4 {
  float x, y, z, w;
};
struct TVector3 {
  float x, y, z;
};

inline TVector4 Vector4(float a, float b, float c, float d) { return {a, b, c, d}; }
inline TVector3 Vector3(float x, float y, float z) { return {x, y, z}; }
// Normalises in place and returns the former length; a zero vector stays and gives 0.
float Normalize3(TVector3& v);
