// The 3-D window's logic that needs no OpenGL: the picture zoom and the light dialog.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "opengl/light_settings.h"
#include "support/qt_app.h"
#include "views/view3d.h"
#include "views/view3d_light_dlg.h"

namespace {

TEST(PictureZoom, SelectionFillsTheWindowAndZoomsCombine) {
  CR3DZoom z;
  // The right half of the lower half of a 400 x 200 window: twice as large.
  z.vSetFromRects(QRect(0, 0, 400, 200), QRect(200, 100, 200, 100));
  EXPECT_DOUBLE_EQ(z.m_dScale, 2.0);
  EXPECT_DOUBLE_EQ(z.m_dOffsetX, 0.5);
  EXPECT_DOUBLE_EQ(z.m_dOffsetY, 0.5);
  // Zooming again into the left top quarter of that picture.
  CR3DZoom second;
  second.vSetFromRects(QRect(0, 0, 400, 200), QRect(0, 0, 200, 100));
  z.vCombine(second);
  EXPECT_DOUBLE_EQ(z.m_dScale, 4.0);
  EXPECT_DOUBLE_EQ(z.m_dOffsetX, 0.5);
  EXPECT_DOUBLE_EQ(z.m_dOffsetY, 0.5);
  z.vReset();
  EXPECT_DOUBLE_EQ(z.m_dScale, 1.0);
  EXPECT_DOUBLE_EQ(z.m_dOffsetX, 0.0);
  // An empty selection changes nothing.
  z.vSetFromRects(QRect(0, 0, 400, 200), QRect(10, 10, 0, 0));
  EXPECT_DOUBLE_EQ(z.m_dScale, 1.0);
}

TEST(LightDialog, ShowsEditsAndRefusesTextThatIsNoNumber) {
  TestQtApp();
  CRLightSettings s;
  s.m_afRoof[1] = 0.25f;
  CLightDlg dlg(s);
  ASSERT_NE(dlg.pGetField(CLightDlg::kIdRoof1 + 1), nullptr);
  EXPECT_EQ(dlg.pGetField(CLightDlg::kIdRoof1 + 1)->text(), "0.25");
  EXPECT_EQ(dlg.pGetField(CLightDlg::kIdCompassAngle)->text(), "330");
  EXPECT_FALSE(dlg.pGetField(CLightDlg::kIdLight1 + 3)->isEnabled());
  EXPECT_TRUE(dlg.pGetField(CLightDlg::kIdLight1 + 2)->isEnabled());

  dlg.pGetField(CLightDlg::kIdLightHeight)->setText("60");
  dlg.pGetField(CLightDlg::kIdTruss1 + 3)->setText("12.5");
  CRLightSettings out;
  ASSERT_TRUE(dlg.bGetValues(out));
  EXPECT_FLOAT_EQ(out.m_fLightHeight, 60.0f);
  EXPECT_FLOAT_EQ(out.m_afTruss[3], 12.5f);
  EXPECT_FLOAT_EQ(out.m_afRoof[1], 0.25f);

  dlg.pGetField(CLightDlg::kIdWall1)->setText("abc");
  CRLightSettings kept = out;
  EXPECT_FALSE(dlg.bGetValues(kept));
  EXPECT_EQ(kept, out);  // nothing copied back
}

}  // namespace

#include "views/gl_view.h"

namespace {

TEST(SelectionHits, RecordsAreReadInBufferOrderAndAnOverflowKeepsTheCompleteOnes) {
  // Two records: names {7} and {1, 2}; depths as raw unsigned 32-bit values.
  const unsigned int buffer[] = {1, 0, 0xFFFFFFFFu, 7, 2, 0x80000000u, 0xFFFFFFFFu, 1, 2};
  std::vector<CGOpenGLHit> hits;
  CGOpenGLView::vReadHits(buffer, 9, 2, hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].m_anNames, std::vector<int>({7}));
  EXPECT_DOUBLE_EQ(hits[0].m_dMinDepth, 0.0);
  EXPECT_DOUBLE_EQ(hits[0].m_dMaxDepth, 1.0);
  EXPECT_EQ(hits[1].m_anNames, std::vector<int>({1, 2}));
  EXPECT_NEAR(hits[1].m_dMinDepth, 0.5, 1e-9);
  // Overflow (negative count): the record that reaches the buffer's end is cut off.
  CGOpenGLView::vReadHits(buffer, 9, -1, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].m_anNames, std::vector<int>({7}));
  // A name count running past the buffer ends the list.
  const unsigned int broken[] = {50, 0, 0, 1};
  CGOpenGLView::vReadHits(broken, 4, 1, hits);
  EXPECT_TRUE(hits.empty());
}

TEST(GlViewErrors, OnlyTheFirstErrorIsKept) {
  TestQtApp();
  CGOpenGLView view;
  EXPECT_STREQ(view.pszGetError(), "No Error");
  view.vSetError(GLVIEW_SWAP_BUFFERS);
  view.vSetError(GLVIEW_NO_DC);
  EXPECT_STREQ(view.pszGetError(), "SwapBuffers failed");
}

}  // namespace
