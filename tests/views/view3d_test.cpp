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
