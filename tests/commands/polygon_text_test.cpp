// The polygon and text commands driven through the view: points clicked and
// typed, the polygon closed on its first or last point, the text dialog
// confirmed, cancelled or left empty, Esc and the right button. Each object
// goes into the project as one undo step.
#include <QString>
#include <fstream>

#include "support/temp_folder.h"

#include "annotation/annotation_services.h"
#include "annotation/polygon.h"
#include "annotation/rectangle.h"
#include "annotation/text.h"
#include "commands/cmd_polygon.h"
#include "commands/cmd_rectangle.h"
#include "commands/cmd_text.h"
#include "commands/context_menu.h"
#include "document/undo.h"
#include "harness.h"
#include "model/command_ids.h"
#include "platform/messages.h"
#include "widgets/menus.h"

namespace cmdtest {
namespace {

// The property dialogs: OK with the text set, or Cancel.
class CScriptedDialogs : public CRAnnotationDialogServices {
 public:
  int nRunDialog(ERAnnotationDialog eDialog, CObArray& objects, bool) override {
    ++m_nRuns;
    if (eDialog == ERAnnotationDialog::text)
      for (int i = 0; i < objects.GetSize(); ++i) static_cast<CRText*>(objects[i])->m_sText = m_sText;
    return m_nAnswer;
  }
  CString sAskImageFile(const CVogDoc&) override { return m_sImage; }
  int m_nAnswer = IDOK;
  CString m_sImage;
  CString m_sText = "Kitchen";
  int m_nRuns = 0;
};

class PolygonTextTest : public CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    m_pOldUndo = pSetAddUndoHook([](CVogDoc* pDoc, UINT nID, int nKind) { pDoc->vAddUndo(nID, nKind); });
    m_pOldDialogs = TRService<CRAnnotationDialogServices>::Get();
    TRService<CRAnnotationDialogServices>::Set(&m_dialogs);
    m_nOption = CRCmdPolygon::s_bOption;
    CRCmdPolygon::s_bOption = 0;
    Doc().m_nCoordMode = 0;
    Redraw();
  }
  void TearDown() override {
    CRCmdPolygon::s_bOption = m_nOption;
    TRService<CRAnnotationDialogServices>::Set(m_pOldDialogs);
    pSetAddUndoHook(m_pOldUndo);
    CommandHarness::TearDown();
  }
  int nUndo() { return Doc().m_pData->m_Undo.nGetCount(); }
  int nPolygons() {
    CObArray all;
    Doc().vGetDrawObjs(all);
    int n = 0;
    for (int i = 0; i < all.GetSize(); ++i) n += dynamic_cast<CRPolygon*>(all.GetAt(i)) ? 1 : 0;
    return n;
  }
  void vPoint(double x, double y) {
    Type(QString("%1,%2").arg(x).arg(y));
    Enter();
    Run();
  }
  void vRightClick(const CGPoint& pnt) {
    const auto old = CGContextMenu::SetChooser([](CGContextMenu&) { return 0; });
    Press(pnt, Qt::RightButton);
    Release(pnt, Qt::RightButton);
    CGContextMenu::SetChooser(old);
    Run();
  }

  CScriptedDialogs m_dialogs;
  CRAnnotationDialogServices* m_pOldDialogs = nullptr;
  FnAddUndo m_pOldUndo = nullptr;
  int m_nOption = 1;
};

TEST_F(PolygonTextTest, APolygonClosedOnItsFirstPointIsOneUndoStep) {
  Post(ID_BUILD_POLYGON);
  Run();
  auto* pCmd = dynamic_cast<CRCmdPolygon*>(Cmd());
  ASSERT_NE(pCmd, nullptr);
  const int nUndoBefore = nUndo();
  vPoint(0, 0);
  Click(CGPoint(4000, 0));
  Run();
  vPoint(4000, 3000);
  EXPECT_EQ(pCmd->m_aPnts.GetSize(), 3);
  EXPECT_EQ(pCmd->m_bBand, 1);
  vRightClick(CGPoint(-8000, -8000));
  EXPECT_EQ(pCmd->m_aPnts.GetSize(), 3) << "a right click changes nothing";
  vPoint(0, 0);  // the first point again closes it
  ASSERT_EQ(nPolygons(), 1);
  EXPECT_EQ(nUndo(), nUndoBefore + 1);
  EXPECT_EQ(Cmd(), pCmd) << "the next polygon is asked for";
  EXPECT_TRUE(pCmd->m_aPnts.IsEmpty());
}

TEST_F(PolygonTextTest, TooFewPointsStepBackAndEscMakeNoPolygon) {
  Post(ID_BUILD_POLYGON);
  Run();
  auto* pCmd = dynamic_cast<CRCmdPolygon*>(Cmd());
  ASSERT_NE(pCmd, nullptr);
  vPoint(0, 0);
  vPoint(1000, 0);
  vPoint(1000, 0);  // closed on the last point with two points: nothing
  EXPECT_EQ(nPolygons(), 0);
  vPoint(0, 0);
  vPoint(1000, 0);
  vPoint(1000, 1000);
  Post(ID_CMD_STEP_BACK);
  Run();
  EXPECT_EQ(pCmd->m_aPnts.GetSize(), 2) << "step back drops the last point";
  Escape();
  Run();
  EXPECT_TRUE(pCmd->m_aPnts.IsEmpty());
  EXPECT_EQ(Cmd(), pCmd);
  Escape();
  Run();
  EXPECT_EQ(dynamic_cast<CRCmdPolygon*>(Cmd()), nullptr) << "Esc at the first point leaves";
  EXPECT_EQ(nPolygons(), 0);
}

TEST_F(PolygonTextTest, ATextIsPlacedOnlyWhenItsDialogIsConfirmedWithText) {
  Post(ID_DRAW_TEXT);
  Run();
  ASSERT_NE(dynamic_cast<CRCmdText*>(Cmd()), nullptr);
  const int nUndoBefore = nUndo();
  Click(CGPoint(1000, 2000));
  Run();
  ASSERT_EQ(Doc().pGetTextAr()->GetSize(), 1);
  EXPECT_EQ(static_cast<CRText*>(Doc().pGetTextAr()->GetAt(0))->m_sText, "Kitchen");
  EXPECT_NEAR(static_cast<CRText*>(Doc().pGetTextAr()->GetAt(0))->m_pntPos.y, 2000, 50);
  EXPECT_EQ(nUndo(), nUndoBefore + 1);
  m_dialogs.m_nAnswer = IDCANCEL;
  vPoint(0, 0);
  m_dialogs.m_nAnswer = IDOK;
  m_dialogs.m_sText = "";
  vPoint(0, 0);
  EXPECT_EQ(Doc().pGetTextAr()->GetSize(), 1) << "cancelled and empty texts are not added";
  EXPECT_EQ(nUndo(), nUndoBefore + 1);
  EXPECT_EQ(m_dialogs.m_nRuns, 3);
  Escape();
  Run();
  EXPECT_EQ(dynamic_cast<CRCmdText*>(Cmd()), nullptr);
}

}  // namespace
// A 4 x 2 pixel picture (24-bit BMP, all white): twice as wide as high.
std::string sWriteWideBmp(const CTempFolder& dir) {
  std::string b = "BM";
  const auto put32 = [&](unsigned n) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(n >> (8 * i)));
  };
  const auto put16 = [&](unsigned n) {
    b.push_back(static_cast<char>(n));
    b.push_back(static_cast<char>(n >> 8));
  };
  const unsigned nRow = 12;  // 4 pixels x 3 bytes
  put32(54 + 2 * nRow);
  put32(0);
  put32(54);
  put32(40);
  put32(4);
  put32(2);
  put16(1);
  put16(24);
  put32(0);
  put32(2 * nRow);
  put32(2835);
  put32(2835);
  put32(0);
  put32(0);
  b.append(2 * nRow, static_cast<char>(0xFF));
  return dir.Write("wide.bmp", b);
}

// An image rectangle: the first corner, the picture, the second corner; its
// height follows the picture's proportions whatever the second corner's y.
// A cancelled file choice asks for the first corner again; Esc after the
// choice drops the pending rectangle.
TEST_F(PolygonTextTest, AnImageRectangleKeepsThePicturesProportions) {
  CTempFolder dir;
  const auto nRects = [&]() {
    CObArray all;
    Doc().vGetDrawObjs(all);
    int n = 0;
    for (int i = 0; i < all.GetSize(); ++i) n += dynamic_cast<CRImageRect*>(all.GetAt(i)) ? 1 : 0;
    return n;
  };
  Post(ID_DRAW_IMAGE_RECT);
  Run();
  auto* pCmd = dynamic_cast<CRCmdImageRect2Pnt*>(Cmd());
  ASSERT_NE(pCmd, nullptr);
  // No file chosen: the first corner is asked again.
  vPoint(0, 0);
  EXPECT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdImageRect2Pnt::EStep::kFirst));
  EXPECT_EQ(pCmd->m_pImageRect, nullptr);

  m_dialogs.m_sImage = CString(sWriteWideBmp(dir).c_str());
  const int nUndoBefore = nUndo();
  vPoint(1000, 1000);
  ASSERT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdImageRect2Pnt::EStep::kSecond));
  EXPECT_FLOAT_EQ(pCmd->m_fAspect, 2.0f);
  vPoint(1800, 5000);
  ASSERT_EQ(nRects(), 1);
  EXPECT_EQ(nUndo(), nUndoBefore + 1);
  EXPECT_EQ(pCmd->m_pntCorner2.x, 1800);
  EXPECT_EQ(pCmd->m_pntCorner2.y, 1400) << "800 wide: 400 high, upwards as the point lay above";

  // Esc after the choice: nothing is added, the command asks the first corner.
  vPoint(0, 0);
  ASSERT_NE(pCmd->m_pImageRect, nullptr);
  Escape();
  Run();
  EXPECT_EQ(pCmd->m_pImageRect, nullptr);
  EXPECT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdImageRect2Pnt::EStep::kFirst));
  vRightClick(CGPoint(5000, 5000));
  Escape();
  Run();
  EXPECT_EQ(dynamic_cast<CRCmdImageRect2Pnt*>(Cmd()), nullptr);
  EXPECT_EQ(nRects(), 1);
}

}  // namespace cmdtest
