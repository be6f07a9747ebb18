// CRGlState: switches OpenGL capabilities and the depth-write flag for one
// block of 3-D drawing and puts them back when the block ends.
#pragma once

#include <vector>

using GLenumValue = unsigned int;

class CRGlState {
 public:
  CRGlState() = default;
  ~CRGlState();
  CRGlState(const CRGlState&) = delete;
  CRGlState& operator=(const CRGlState&) = delete;

  void vEnable(GLenumValue nCapability);
  void vDisable(GLenumValue nCapability);
  // Sets the depth-write flag; the first change remembers the flag it replaced.
  void vDepthMask(bool bWrite);

 private:
  std::vector<GLenumValue> m_arSwitchedOff;
  std::vector<GLenumValue> m_arSwitchedOn;
  bool m_bDepthSaved = false;
  bool m_bSavedDepthMask = true;
};

// Translucent drawing: lighting off, depth writing off, blending on with source
// alpha and one minus source alpha; every change is undone with the scope.
void vBeginTranslucent(CRGlState& state);
