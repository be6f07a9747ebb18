// The polygon and text commands driven through the view: points clicked and
// typed, the polygon closed on its first or last point, the text dialog
// confirmed, cancelled or left empty, Esc and the right button. Each object
// goes into the project as one undo step.
#include <QString>

#include "annotation/annotation_services.h"
#include "annotation/polygon.h"
#include "annotation/text.h"
#include "commands/cmd_polygon.h"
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
  int m_nAnswer = IDOK;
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
}  // namespace cmdtest
