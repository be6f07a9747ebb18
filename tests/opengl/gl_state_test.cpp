/*
 * Each test sets known GL values in an off-screen context, changes them through a CRGlState inside
 * a block, and reads GL again after the block to see what the object's end put back.
 */
#include "opengl/gl_state.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "support/osmesa_context.h"

namespace {

bool bDepthWrite() {
  GLboolean b = GL_FALSE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &b);
  return b != GL_FALSE;
}

GLint nBlend(GLenum which) {
  GLint n = 0;
  glGetIntegerv(which, &n);
  return n;
}

TEST(GlStateTest, TranslucentBlockIsUndoneWhenItEnds) {
  COffscreenGl gl;
  glEnable(GL_LIGHTING);
  glDisable(GL_BLEND);
  ASSERT_TRUE(bDepthWrite());
  {
    CRGlState state;
    vBeginTranslucent(state);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(bDepthWrite());
    EXPECT_EQ(nBlend(GL_BLEND_SRC), GL_SRC_ALPHA);
    EXPECT_EQ(nBlend(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
  }
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_TRUE(bDepthWrite());
}

TEST(GlStateTest, DepthMaskRemembersOnlyTheFirstFlagItReplaced) {
  COffscreenGl gl;
  glDepthMask(GL_TRUE);
  {
    CRGlState state;
    state.vDepthMask(false);
    // Replaces a false that the state itself set; were that remembered, the block would end with
    // false instead of true.
    state.vDepthMask(true);
    state.vDepthMask(false);
  }
  EXPECT_TRUE(bDepthWrite());
  glDepthMask(GL_FALSE);
  {
    CRGlState state;
    state.vDepthMask(false);  // no change: nothing to restore
    // Goes past the state, so a GL_FALSE remembered above would show up after the block.
    glDepthMask(GL_TRUE);
  }
  EXPECT_TRUE(bDepthWrite());
}

}  // namespace
