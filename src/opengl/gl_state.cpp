/*
 * Keeps a list of the capabilities switched each way; the destructor switches both lists the
 * opposite way, and the depth mask, saved once, is set back last.
 */
#include "opengl/gl_state.h"

#include <GL/gl.h>

CRGlState::~CRGlState() {
  for (GLenumValue n : m_arSwitchedOff) glEnable(n);
  for (GLenumValue n : m_arSwitchedOn) glDisable(n);
  if (m_bDepthSaved) glDepthMask(m_bSavedDepthMask ? GL_TRUE : GL_FALSE);
}

void CRGlState::vEnable(GLenumValue nCapability) {
  m_arSwitchedOn.push_back(nCapability);
  glEnable(nCapability);
}

void CRGlState::vDisable(GLenumValue nCapability) {
  m_arSwitchedOff.push_back(nCapability);
  glDisable(nCapability);
}

void CRGlState::vDepthMask(bool bWrite) {
  GLboolean current = GL_TRUE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &current);
  const bool bCurrent = current != GL_FALSE;
  if (bCurrent == bWrite) return;
  // Later changes must not overwrite the saved flag: with writing on, calls of false, true, false
  // still restore true.
  if (!m_bDepthSaved) {
    m_bDepthSaved = true;
    m_bSavedDepthMask = bCurrent;
  }
  glDepthMask(bWrite ? GL_TRUE : GL_FALSE);
}

void vBeginTranslucent(CRGlState& state) {
  state.vDisable(GL_LIGHTING);
  state.vDepthMask(false);
  state.vEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}
