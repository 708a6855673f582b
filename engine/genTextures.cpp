#include "genTextures.h"

#include <GL/gl.h>

// Registry placeholder until the texture list and decoders land.
uint16_t LoadTextureList(const std::string&) { return 0; }
TGLName GetTexture(const std::string&) { return 0; }
void BindTexture(TGLName name) { glBindTexture(GL_TEXTURE_2D, name); }
void DeleteTexture(TGLName& name) {
  glDeleteTextures(1, &name);
  name = 0;
}
TGLName CreateTexture(uint16_t, uint16_t, uint32_t, const uint8_t*) { return 0; }
bool LoadTexture(const std::string&, TGLName& name) {
  name = 0;
  return false;
}
void FreeTextureList() {}
