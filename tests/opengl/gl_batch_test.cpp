// The batch's groups: lines recorded under states that only faces heed (the
// polygon mode of a solid's edge pass, culling, the fill offset) are one
// group, while faces keep apart whatever changes how they are drawn.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstddef>

#include "opengl/gl_batch.h"
#include "opengl/gl_draw.h"
#include "support/osmesa_context.h"

namespace {

// One primitive of two or three corners along x at height y.
void vBatchTestPrimitive(unsigned int nMode, double y) {
  vGlRawBegin(nMode);
  vGlRawVertex(0, y, 0);
  vGlRawVertex(1, y, 0);
  if (nMode == GL_TRIANGLES) vGlRawVertex(0, y + 1, 0);
  vGlRawEnd();
}

struct CFaceOnlyState {
  const char* pszName;
  void (*set)();
  void (*reset)();
};

TEST(GlBatchGroups, LinesIgnoreStatesThatOnlyFacesHeed) {
  COffscreenGl gl;
  const CFaceOnlyState states[] = {
      {"polygon mode", [] { glPolygonMode(GL_FRONT_AND_BACK, GL_LINE); },
       [] { glPolygonMode(GL_FRONT_AND_BACK, GL_FILL); }},
      {"culling", [] { glEnable(GL_CULL_FACE); }, [] { glDisable(GL_CULL_FACE); }},
      {"fill offset",
       [] {
         glEnable(GL_POLYGON_OFFSET_FILL);
         glPolygonOffset(1, 1);
       },
       [] { glDisable(GL_POLYGON_OFFSET_FILL); }},
  };
  for (const CFaceOnlyState& state : states) {
    SCOPED_TRACE(state.pszName);
    CRGlBatch batch;
    batch.vStart();
    vBatchTestPrimitive(GL_LINES, 0);
    vBatchTestPrimitive(GL_TRIANGLES, 0);
    state.set();
    vBatchTestPrimitive(GL_LINES, 2);
    vBatchTestPrimitive(GL_TRIANGLES, 2);
    state.reset();
    batch.vStop();
    size_t nLineGroups = 0;
    size_t nFaceGroups = 0;
    for (const CRGlBatch::CGroup& g : batch.Groups()) (g.state.bLines ? nLineGroups : nFaceGroups) += 1;
    EXPECT_EQ(nLineGroups, 1u);
    EXPECT_EQ(nFaceGroups, 2u);
    EXPECT_EQ(batch.nGetLineCount(), 2u);
    EXPECT_EQ(batch.nGetTriangleCount(), 2u);
  }
}

// A line drawn twice, once in each state, is kept once.
TEST(GlBatchGroups, ALineRepeatedUnderAnotherPolygonModeIsDrawnOnce) {
  COffscreenGl gl;
  CRGlBatch batch;
  batch.vStart();
  vBatchTestPrimitive(GL_LINES, 0);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  vBatchTestPrimitive(GL_LINES, 0);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  batch.vStop();
  EXPECT_EQ(batch.nGetLineCount(), 1u);
}

// Lines of another colour stay a group of their own.
TEST(GlBatchGroups, LinesOfAnotherColourStayApart) {
  COffscreenGl gl;
  CRGlBatch batch;
  batch.vStart();
  glColor3d(0, 0, 0);
  vBatchTestPrimitive(GL_LINES, 0);
  glColor3d(1, 0, 0);
  vBatchTestPrimitive(GL_LINES, 0);
  batch.vStop();
  EXPECT_EQ(batch.Groups().size(), 2u);
  EXPECT_EQ(batch.nGetLineCount(), 2u);
}

// Edges repeated soon after (a solid's faces share them) and long after, in
// either direction, and with a zero of the other sign, are kept once each in
// the order first drawn; lines drawn in the light keep their repeats.
TEST(GlBatchGroups, RepeatedEdgesAreKeptOnceInTheOrderFirstDrawn) {
  COffscreenGl gl;
  constexpr int kLines = 700;
  const auto vLine = [](double x0, double x1, int i) {
    vGlRawBegin(GL_LINES);
    vGlRawVertex(x0, i, 0);
    vGlRawVertex(x1, i, 0);
    vGlRawEnd();
  };
  CRGlBatch batch;
  batch.vStart();
  for (int i = 0; i < kLines; ++i) {
    vLine(0, 1, i);
    vLine(1, 0, i);  // at once, turned round
  }
  for (int i = kLines - 1; i >= 0; --i) vLine(0, 1, i);  // long after
  vLine(-0.0, 1, 3);
  glEnable(GL_LIGHTING);
  vLine(0, 1, 0);
  vLine(0, 1, 0);
  glDisable(GL_LIGHTING);
  batch.vStop();
  ASSERT_EQ(batch.Groups().size(), 2u);
  const CRGlBatch::CGroup& plain = batch.Groups()[0];
  ASSERT_FALSE(plain.state.bLighting);
  ASSERT_EQ(plain.aVertices.size(), 2u * kLines);
  for (int i = 0; i < kLines; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(plain.aVertices[2 * i].afPos[0], 0.0f);
    EXPECT_EQ(plain.aVertices[2 * i].afPos[1], static_cast<float>(i));
    EXPECT_EQ(plain.aVertices[2 * i + 1].afPos[0], 1.0f);
  }
  EXPECT_EQ(batch.Groups()[1].aVertices.size(), 4u) << "lit lines keep their repeats";

  // A second recording with the same batch starts with nothing seen.
  batch.vStart();
  vLine(0, 1, 5);
  batch.vStop();
  EXPECT_EQ(batch.nGetLineCount(), 1u);
}

}  // namespace
